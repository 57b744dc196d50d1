// BackupSet: scanning, numbering and retention of the backups of a folder (see the header).
#include "app/backup/BackupSet.h"

#include "platform/core/FileApi.h"

BackupSet::BackupSet(const CString& folder) : m_folder(folder) {
    m_auto = Scan(AUTO_PATTERN);
    m_manual = Scan(MANUAL_PATTERN);
}

BackupSet::Kind BackupSet::Scan(LPCWSTR lpszPattern) {
    Kind kind;
    for (const CString& name : Files(m_folder, lpszPattern)) {
        const ULONG lNumber = NumberOf(name);
        ++kind.nCount;
        if (lNumber < kind.lLowest)
            kind.lLowest = lNumber;
        if (lNumber > m_lHighest)
            m_lHighest = lNumber;
    }
    return kind;
}

CString BackupSet::Expiring(BOOL bAutomatic) const {
    const Kind& kind = bAutomatic ? m_auto : m_manual;
    if (kind.nCount != (bAutomatic ? KEEP_AUTOMATIC : KEEP_MANUAL))
        return CString();
    return PathOf(m_folder, FileName(kind.lLowest, bAutomatic));
}

CString BackupSet::FileName(ULONG lNumber, BOOL bAutomatic) {
    CString name;
    name.Format(L"%04lu_%s.cdb", lNumber, bAutomatic ? L"Auto" : L"Manu");
    return name;
}

ULONG BackupSet::NumberOf(const CString& fileName) {
    ULONG lNumber = 0;
    for (int i = 0; i < 4 && i < fileName.GetLength() && fileName[i] >= L'0' && fileName[i] <= L'9'; ++i)
        lNumber = lNumber * 10 + ULONG(fileName[i] - L'0');
    return lNumber;
}

std::vector<BackupSet::File> BackupSet::List(const CString& folder, LPCWSTR lpszPattern) {
    std::vector<File> files;
    WIN32_FIND_DATA fd;
    HANDLE hFind = ::FindFirstFile(PathOf(folder, lpszPattern), &fd);
    if (hFind == INVALID_HANDLE_VALUE)
        return files;
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            files.push_back({CString(fd.cFileName), fd.ftLastWriteTime});
    } while (::FindNextFile(hFind, &fd));
    ::FindClose(hFind);
    return files;
}

std::vector<CString> BackupSet::Files(const CString& folder, LPCWSTR lpszPattern) {
    std::vector<CString> names;
    for (const File& file : List(folder, lpszPattern))
        names.push_back(file.name);
    return names;
}

CString BackupSet::PathOf(const CString& folder, const CString& name) {
    CString path;
    path.Format(L"%s\\%s", folder.GetString(), name.GetString());
    return path;
}
