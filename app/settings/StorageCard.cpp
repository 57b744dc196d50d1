// StorageCard: the card folder's candidates by device kind (see StorageCard.h).
#include "app/settings/StorageCard.h"

#include "platform/core/FileApi.h"

#include <initializer_list>

namespace StorageCard {

namespace {

bool IsFolder(LPCWSTR path) {
    const DWORD attributes = GetFileAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

CString FirstFolder(std::initializer_list<LPCWSTR> candidates) {
    for (LPCWSTR path : candidates)
        if (IsFolder(path))
            return path;
    return CString();
}

} // namespace

CString FindFolder() {
    if (GetFileAttributes(L"\\Windows\\externapi.dll") != INVALID_FILE_ATTRIBUTES) {
        if (IsFolder(L"\\Extended Storage"))
            return FirstFolder({L"\\Speicherkarte", L"\\Storage Card"});
        return FirstFolder({L"\\Speicherkarte2", L"\\Storage Card2"});
    }
    return FirstFolder({L"\\Speicherkarte2", L"\\Speicherkarte", L"\\Storage Card2", L"\\Storage Card"});
}

} // namespace StorageCard
