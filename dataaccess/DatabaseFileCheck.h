// DatabaseFileCheck: whether a copy of the database file is sound before it is given a backup's name or takes the
// database's place. The file is opened read-only as an unchangeable file (no lock, no journal or log made beside
// it), SQLite's quick integrity check ("PRAGMA quick_check") reads every page and checks the structure of every
// table and index, the free list and the records, and the file must hold at least one table (an empty file opens as
// an empty database).
// Left out on purpose: the full integrity check's comparison of each index with its table (it costs three times as
// much, and a copy cut short or with damaged pages is already refused without it); repairing a damaged file.
#pragma once

#include "platform/core/CString.h"

// TRUE when the file at the device path is a sound database with at least one table. The file must stand alone
// (settled: nothing pending beside it), as a copy of a settled database does.
BOOL IsSoundDatabaseFile(const CString& devicePath);
