// ProgramStrings: the string table as data.
#include "app/resources/ProgramStrings.h"

namespace {
struct StringEntry {
    UINT id;
    LPCWSTR text;
};

constexpr StringEntry kStrings[] = {
    {IDS_PROGRAM_TITLE, L"Valdrexerfassung V3.03t"},
    {IDS_STRUCTURE, L"T00300"},
};
} // namespace

LPCWSTR ProgramString(UINT nID) {
    for (const StringEntry& s : kStrings)
        if (s.id == nID)
            return s.text;
    return L"";
}
