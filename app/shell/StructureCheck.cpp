// StructureCheck: the structure code of the database, the rebuild of a foreign one, and the structure row.
#include "app/shell/StructureCheck.h"

#include "app/data/ConfigStore.h"
#include "app/data/Datasets.h"
#include "app/resources/ProgramStrings.h"
#include "app/shell/CMainMenuDlg.h"
#include "app/shell/CValdrexApp.h"
#include "app/data/DatabaseAside.h"
#include "platform/core/FileApi.h"

namespace {
constexpr int kCodeLength = 6;
constexpr LPCWSTR kStructureField = L"STRUKTUR";
// A new database is made here and renamed into place when it holds its structure row.
constexpr LPCWSTR kMakingPath = VALDREX_DATABASE_PATH L".init";
constexpr LPCWSTR kJournalSuffixes[] = {L"-wal", L"-journal", L"-shm"};

struct Reason {
    CVOConnection::FileState state;
    LPCWSTR text;
};
constexpr Reason kReasons[] = {
    {CVOConnection::FILE_DAMAGED, L"Die Datei ist beschädigt."},
    {CVOConnection::FILE_LOCKED, L"Die Datei ist gesperrt."},
    {CVOConnection::FILE_UNREADABLE, L"Die Datei ist nicht lesbar."},
    {CVOConnection::FILE_READONLY, L"Die Datei ist schreibgeschützt."},
};

bool FileMissing(LPCWSTR path) {
    if (::GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES)
        return false;
    const DWORD error = ::GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// What a creation cut short left behind; it never held anything but the structure row.
void RemoveUnfinished() {
    ::DeleteFile(kMakingPath);
    for (LPCWSTR suffix : kJournalSuffixes)
        ::DeleteFile(CString(kMakingPath) + suffix);
}
} // namespace

LPCWSTR StructureCheck::ReasonText(CVOConnection::FileState state) {
    for (const Reason& r : kReasons)
        if (r.state == state)
            return r.text;
    return L"";
}

StructureCheck::State StructureCheck::Examine(LPCWSTR lpszExpected) {
    if (FileMissing(VALDREX_DATABASE_PATH))
        return NEW;
    CVOConnection& connection = CVOConnection::Shared();
    if (connection.Probe() != CVOConnection::FILE_OK)
        return UNUSABLE;
    // Read without Reset, which would create a missing table in a file that may not be ours.
    CVORecordset* pRecordset = g_dsStruktur.GetRecordset();
    if (!pRecordset || !pRecordset->Open(L"SELECT * FROM Struktur", adOpenKeyset, adLockOptimistic))
        return connection.Probe() == CVOConnection::FILE_OK ? FOREIGN : UNUSABLE;
    if (g_dsStruktur.Eof())
        return FOREIGN; // an empty structure table says as little as a foreign code
    g_dsStruktur.Read();
    return g_dsStruktur.LoadFormated(kStructureField) == lpszExpected ? CURRENT : FOREIGN;
}

BOOL StructureCheck::Rebuild(CValdrexApp& app, LPCWSTR lpszExpected) {
    app.SetActiveDlg(app.m_pDlgMainMenu);
    app.ShowWarning(L"Datenbank und Stammdaten", L"werden gelöscht!", L"Alte Datei wird aufbewahrt.");
    app.SetActiveDlg(nullptr);
    if (CMainMenuDlg* pMenu = app.m_pDlgMainMenu) {
        pMenu->RefreshClock();
        pMenu->ShowWindow(SW_SHOW);
        pMenu->ShowFullScreen();
    }
    app.BeginWaitCursor();
    // Nothing may hold the file or have writes waiting while it moves.
    CloseAllDatasets();
    const CString kept = DatabaseAside::Move(L"foreign");
    BOOL ok = !kept.IsEmpty() && MakeNew(lpszExpected);
    if (!kept.IsEmpty() && !ok)
        DatabaseAside::MoveBack(kept);
    ReopenAllDatasets();
    if (ok)
        ConfigStore::DeleteMasterDataSections(TRUE);
    app.EndWaitCursor();
    if (!ok)
        app.ShowWarning(L"Datenbank kann nicht", L"neu angelegt werden!", nullptr);
    return ok;
}

BOOL StructureCheck::MakeNew(LPCWSTR lpszExpected) {
    CloseAllDatasets();
    RemoveUnfinished();
    const CString path = CVOConnection::GetDatabasePath();
    CVOConnection::SetDatabasePath(kMakingPath);
    g_dsStruktur.Connect();
    WriteStructureRow(lpszExpected);
    g_dsStruktur.Disconnect();
    CVOConnection::SetDatabasePath(path);
    const BOOL ok = CVOConnection::Shared().MoveFileAside(kMakingPath, path);
    if (!ok)
        RemoveUnfinished();
    for (CTalvDBDataset* pDataset : AllDatasets())
        pDataset->Connect();
    return ok;
}

void StructureCheck::WriteStructureRow(LPCWSTR lpszExpected) {
    g_dsStruktur.Reset(L"");
    if (!g_dsStruktur.Eof())
        return;
    g_dsStruktur.ClearFields();
    g_dsStruktur.Field(kStructureField)->SetBstrValue(CString(lpszExpected).Left(kCodeLength));
    g_dsStruktur.SaveDS();
}

BOOL StructureCheck::Run(CValdrexApp& app, BOOL& bMadeNew) {
    const LPCWSTR expected = ProgramString(IDS_STRUCTURE);
    bMadeNew = FALSE;
    switch (Examine(expected)) {
    case CURRENT:
        // A database made by an earlier version gets the indexes added since.
        g_dsHolzdaten.CreateMissingIndexes();
        g_dsRegion.CreateMissingIndexes();
        return TRUE;
    case NEW:
        bMadeNew = MakeNew(expected);
        if (!bMadeNew)
            app.ShowWarning(L"Datenbank kann nicht", L"angelegt werden!", nullptr);
        return bMadeNew;
    case FOREIGN:
        bMadeNew = Rebuild(app, expected);
        return bMadeNew;
    case UNUSABLE:
        break;
    }
    app.SetActiveDlg(app.m_pDlgMainMenu);
    app.ShowWarning(L"Datenbank kann nicht", L"geöffnet werden!", ReasonText(CVOConnection::Shared().LastFileState()));
    app.SetActiveDlg(nullptr);
    return FALSE;
}
