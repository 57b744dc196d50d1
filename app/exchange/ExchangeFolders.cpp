// ExchangeFolders: the export and import folders and the file operations of the exchange.
#include "app/exchange/ExchangeFolders.h"

#include "app/common/DeleteFolderFiles.h"

#include "platform/core/FileApi.h"

namespace ExchangeFolders {

CString Join(LPCWSTR lpszFolder, LPCWSTR lpszName) {
    CString path;
    // The folder is given without a closing backslash: "\Export" and "a.dat" become
    // "\Export\a.dat".
    path.Format(L"%s\\%s", lpszFolder, lpszName);
    return path;
}

std::vector<CString> FileNames(LPCWSTR lpszFolder, LPCWSTR lpszPattern) {
    std::vector<CString> names;
    WIN32_FIND_DATA fd;
    HANDLE find = FindFirstFile(Join(lpszFolder, lpszPattern), &fd);
    // A missing folder and a pattern without a match both end here with an empty list, so callers
    // cannot tell them apart.
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(fd.cFileName);
    } while (FindNextFile(find, &fd));
    FindClose(find);
    return names; // the search lists a folder sorted by name
}

void Empty(LPCWSTR lpszFolder) {
    DeleteFolderFiles(lpszFolder);
}

BOOL Ensure(LPCWSTR lpszFolder) {
    const DWORD attributes = GetFileAttributes(lpszFolder);
    // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit too, so it is ruled out first;
    // otherwise a missing path would pass for a folder. A plain file of that name gives FALSE.
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? TRUE : FALSE;
    // Makes just the last level of the path; the parent must already be there.
    return CreateDirectory(lpszFolder, nullptr);
}

BOOL Exists(LPCWSTR lpszPath) {
    const DWORD attributes = GetFileAttributes(lpszPath);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

BOOL CreateEmpty(LPCWSTR lpszPath) {
    HANDLE h = CreateFile(lpszPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return FALSE;
    // The file was opened without sharing, so others can open the marker only once this handle is
    // closed.
    CloseHandle(h);
    return TRUE;
}

} // namespace ExchangeFolders
