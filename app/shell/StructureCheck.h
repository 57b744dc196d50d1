// StructureCheck: start-up's test that the database file belongs to this program's structure. The table Struktur
// holds one row whose STRUKTUR is the structure code ("T00300", string resource 2).
// - A database that cannot be opened or read (damaged, cut short, locked by another program longer than the busy
//   time-out, not readable, not writable) is never rebuilt: the warning "Datenbank kann nicht" / "geöffnet
//   werden!" names the reason, the file stays as it is, and the program does not go on.
// - A database whose structure table is empty, missing or holds another code is of a foreign structure: after the
//   warning "Datenbank und Stammdaten" / "werden gelöscht!" the file is kept aside under a name of its own
//   (DatabaseAside), a new one is made, and the master-data sections of the configuration (with "KONFIG", so the
//   master data are imported again) are deleted.
// - A new database is made complete with its structure row before it appears at its path, so a crash in the
//   first moments of a first start leaves either no database or a current one.
// Left out on purpose: converting a database of an older structure (its file is kept aside instead).
#pragma once

#include "dataaccess/CVOConnection.h"
#include "platform/core/CString.h"

class CValdrexApp;

class StructureCheck {
public:
    enum State { NEW, CURRENT, FOREIGN, UNUSABLE };

    // What the database file is, measured against the expected code. Reads only.
    static State Examine(LPCWSTR lpszExpected);
    // Examines, then makes a new or foreign database anew. FALSE when the database cannot be used (the user was
    // told; the program must not go on). bMadeNew: the database was made anew, so it holds no master data.
    static BOOL Run(CValdrexApp& app, BOOL& bMadeNew);

    // The third line of the warning for a file that cannot be used.
    static LPCWSTR ReasonText(CVOConnection::FileState state);

private:
    static BOOL Rebuild(CValdrexApp& app, LPCWSTR lpszExpected);
    static BOOL MakeNew(LPCWSTR lpszExpected);
    static void WriteStructureRow(LPCWSTR lpszExpected);
};
