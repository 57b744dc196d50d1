// StructureCheck: start-up's test that the database file belongs to this program's structure. The table Struktur
// holds one row whose STRUKTUR is the structure code ("T00300", string resource 2). A database that exists but
// holds another code, or none at all, is of a foreign structure: after the warning "Datenbank und Stammdaten" /
// "werden gelöscht!" the file is deleted and made again empty, and the master-data sections of the configuration
// (with "KONFIG", so the master data are imported again) are deleted. A new or rebuilt database gets its
// structure row.
// Left out on purpose: converting a database of an older structure (its data cannot be kept).
#pragma once

#include "platform/core/CString.h"

class CValdrexApp;

class StructureCheck {
public:
    enum State { NEW, CURRENT, FOREIGN };

    // What the database file is, measured against the expected code.
    static State Examine(LPCWSTR lpszExpected);
    // Examines, rebuilds a foreign database, and writes the structure row when the table is empty.
    static void Run(CValdrexApp& app);

private:
    static void Rebuild(CValdrexApp& app);
    static void WriteStructureRow(LPCWSTR lpszExpected);
};
