// DatabaseAside: keeps the database file under a name of its own before anything takes its place, so that a
// rebuild or a restore never throws stored lists away. The name is the file's with what happened and the device's
// local time: "\Valdrex\Valdrex.cdb.foreign-20110315-141500" (a number is added when that name is taken). Nothing
// is pending beside the file when it moves (see CVOConnection::MoveFileAside).
// Left out on purpose: removing old kept files (they stay until the user removes them).
#pragma once

#include "platform/core/CString.h"

class DatabaseAside {
public:
    // Moves the database file aside; the kept name, or empty when the file could not be moved (it then stays as
    // it is). The datasets must be disconnected.
    static CString Move(LPCWSTR lpszWhy);
    // Moves a kept file back to its place, when what was to replace it could not be made.
    static BOOL MoveBack(const CString& kept);
};
