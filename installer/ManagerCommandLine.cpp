// Building the application manager's command line; see ManagerCommandLine.h.
#include "installer/ManagerCommandLine.h"

namespace ManagerCommandLine {

std::wstring QuoteArgument(const std::wstring& argument) {
    std::wstring out = L"\"";
    size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Before a quote every backslash is doubled and the quote escaped; elsewhere they stand for themselves.
        out.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        out += c;
        backslashes = 0;
    }
    out.append(2 * backslashes, L'\\');
    return out + L"\"";
}

std::wstring ProgramPart(const std::wstring& managerPath) {
    const bool quoted = !managerPath.empty() && managerPath.front() == L'"';
    if (quoted || managerPath.find_first_of(L" \t") == std::wstring::npos)
        return managerPath;
    return L"\"" + managerPath + L"\"";
}

std::wstring Build(const std::wstring& managerPath, const std::wstring& folder) {
    std::wstring file = folder;
    if (file.empty() || file.back() != L'/')
        file += L'/';
    return ProgramPart(managerPath) + L" " + QuoteArgument(file + kDescriptionFile);
}

} // namespace ManagerCommandLine
