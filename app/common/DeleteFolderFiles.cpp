// DeleteFolderFiles: the folder's listing, then one deletion per entry.
#include "app/common/DeleteFolderFiles.h"

#include "platform/core/CString.h"
#include "platform/core/FileApi.h"

#include <vector>

void DeleteFolderFiles(LPCWSTR lpszFolder) {
    if (!lpszFolder)
        return;
    CString pattern;
    pattern.Format(L"%s\\*.*", lpszFolder);
    // The names are collected first, so the deletions do not disturb the listing.
    std::vector<CString> names;
    WIN32_FIND_DATA fd;
    HANDLE hFind = ::FindFirstFile(pattern, &fd);
    if (hFind == INVALID_HANDLE_VALUE)
        return;
    do {
        names.emplace_back(fd.cFileName);
    } while (::FindNextFile(hFind, &fd));
    ::FindClose(hFind);
    for (const CString& name : names) {
        CString path;
        path.Format(L"%s\\%s", lpszFolder, name.GetString());
        ::DeleteFile(path);
    }
}
