// BackupSet: the numbered backups of a backup folder. A backup is a file "NNNN_Auto.cdb" (automatic) or
// "NNNN_Manu.cdb" (manual); the four digits run from 0001 to 9999 in one sequence shared by both kinds. Every file
// of the folder that matches "????_????.cdb" counts as a backup (case ignored, as the device's names are); its
// number is what the leading digits of its first four characters say (none: 0). At most 30 automatic and 20 manual
// backups are kept: the oldest of a kind goes when exactly that many exist and a new one of its kind is made (a
// folder holding more, copied in by hand, keeps them all).
// Left out on purpose: sub-folders (only files count).
#pragma once

#include "platform/core/CString.h"

#include <vector>

class BackupSet {
public:
    static constexpr ULONG HIGHEST_NUMBER = 9999;
    static constexpr int KEEP_AUTOMATIC = 30;
    static constexpr int KEEP_MANUAL = 20;
    static constexpr LPCWSTR ANY_PATTERN = L"????_????.cdb";
    static constexpr LPCWSTR AUTO_PATTERN = L"????_Auto.cdb";
    static constexpr LPCWSTR MANUAL_PATTERN = L"????_Manu.cdb";

    // What a scan of one kind found.
    struct Kind {
        int nCount = 0;
        ULONG lLowest = 10000; // the lowest number, 10000 when there is none
    };

    // Scans the folder.
    explicit BackupSet(const CString& folder);

    const Kind& Automatic() const { return m_auto; }
    const Kind& Manual() const { return m_manual; }
    // The highest number of the automatic and manual backups (0 when there are none).
    ULONG Highest() const { return m_lHighest; }
    // The number the next backup gets: one above the highest, or 1 after 9999.
    ULONG NextNumber() const { return Wraps() ? 1 : m_lHighest + 1; }
    // The highest number is 9999: the next backup starts the numbers again, and every backup of the folder goes.
    BOOL Wraps() const { return m_lHighest >= HIGHEST_NUMBER; }
    // The backup to delete once a new one of the kind is complete; empty when none goes.
    CString Expiring(BOOL bAutomatic) const;

    // "0001_Auto.cdb" or "0001_Manu.cdb".
    static CString FileName(ULONG lNumber, BOOL bAutomatic);
    // The number of a backup's file name.
    static ULONG NumberOf(const CString& fileName);
    // A file of the folder: its name and the time of its last change (device local time).
    struct File {
        CString name;
        FILETIME ftLastWrite{};
    };
    // The files of the folder that match the pattern, in the order of the search (by name).
    static std::vector<File> List(const CString& folder, LPCWSTR lpszPattern);
    // Their names only.
    static std::vector<CString> Files(const CString& folder, LPCWSTR lpszPattern);
    // "<folder>\<name>".
    static CString PathOf(const CString& folder, const CString& name);

private:
    Kind Scan(LPCWSTR lpszPattern);

    CString m_folder;
    Kind m_auto;
    Kind m_manual;
    ULONG m_lHighest = 0;
};
