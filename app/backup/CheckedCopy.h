// CheckedCopy: the two things a backup and a restore share. ClosedDatabase keeps every dataset of the database
// disconnected and the file settled (nothing pending beside it) for as long as it stands, and connects them again
// when it goes, on every path. CopyChecked copies a database file to a temporary name, synced to storage, and keeps
// the copy only when SQLite finds it sound, so a full card, a crash during the copy or a damaged source never
// leaves a damaged file anywhere but under the temporary name.
// Left out on purpose: removing temporary files a crash left (the next copy to the same name replaces them).
#pragma once

#include "platform/core/CString.h"

class ClosedDatabase {
public:
    // Disconnects the six datasets and settles the database file.
    ClosedDatabase();
    // Connects them again and selects every list header and the master data, as after the start.
    ~ClosedDatabase();
    ClosedDatabase(const ClosedDatabase&) = delete;
    ClosedDatabase& operator=(const ClosedDatabase&) = delete;

    // The file stands alone and may be copied.
    BOOL IsSettled() const { return m_bSettled; }

private:
    BOOL m_bSettled = FALSE;
};

// Copies the file "from" to "temp" (replacing what is there) and checks the copy. TRUE when the copy is
// complete, on storage and sound; otherwise the copy is removed and FALSE returned.
BOOL CopyChecked(const CString& from, const CString& temp);
