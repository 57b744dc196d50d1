// DatabaseRestore: copies a backup back over the database. The backup is first copied next to the database
// ("\Valdrex\Valdrex.cdb.restore") and checked there; a backup that cannot be read or is damaged is refused and
// the database stays as it was. Then the automatic backup of the database in use is made (its retention may now
// delete even the backup being restored: its checked copy is already made), and the copy takes the database's
// place by rename. The database in use is moved aside first and put back when the rename fails; once the restore
// is done the aside file is removed when the automatic backup saved it, and kept
// ("\Valdrex\Valdrex.cdb.restored-<time>") when that backup could not be made.
// Left out on purpose: choosing the backup (the restore screen does).
#pragma once

#include "platform/core/CString.h"

// Restores "<folder>\<fileName>"; reports a failure with "Fehler beim Wiederherstellen!". TRUE when the database
// is now the backup's.
BOOL RestoreDatabase(const CString& folder, const CString& fileName);
