// StructureCheck: the structure code of the database, the rebuild of a foreign one, and the structure row.
#include "app/shell/StructureCheck.h"

#include "app/data/ConfigStore.h"
#include "app/data/Datasets.h"
#include "app/resources/ProgramStrings.h"
#include "app/shell/CMainMenuDlg.h"
#include "app/shell/CValdrexApp.h"
#include "dataaccess/CVOConnection.h"
#include "platform/core/FileApi.h"

namespace {
constexpr int kCodeLength = 6;
constexpr LPCWSTR kStructureField = L"STRUKTUR";
} // namespace

StructureCheck::State StructureCheck::Examine(LPCWSTR lpszExpected)
{
    if (::GetFileAttributes(VALDREX_DATABASE_PATH) == INVALID_FILE_ATTRIBUTES)
        return NEW;
    g_dsStruktur.Reset(L"");
    if (g_dsStruktur.Eof())
        return FOREIGN; // an empty structure table says as little as a foreign code
    g_dsStruktur.Read();
    return g_dsStruktur.LoadFormated(kStructureField) == lpszExpected ? CURRENT : FOREIGN;
}

void StructureCheck::Rebuild(CValdrexApp& app)
{
    app.SetActiveDlg(app.m_pDlgMainMenu);
    app.ShowWarning(L"Datenbank und Stammdaten", L"werden gelöscht!");
    app.SetActiveDlg(nullptr);
    if (CMainMenuDlg* pMenu = app.m_pDlgMainMenu) {
        pMenu->RefreshClock();
        pMenu->ShowWindow(SW_SHOW);
        pMenu->ShowFullScreen();
    }
    app.BeginWaitCursor();
    // Nothing may hold the file or have writes waiting while it is deleted.
    CloseAllDatasets();
    CVOConnection::Shared().ReleaseFile();
    ::DeleteFile(VALDREX_DATABASE_PATH);
    ReopenAllDatasets();
    ConfigStore::DeleteMasterDataSections(TRUE);
    app.EndWaitCursor();
}

void StructureCheck::WriteStructureRow(LPCWSTR lpszExpected)
{
    g_dsStruktur.Reset(L"");
    if (!g_dsStruktur.Eof())
        return;
    g_dsStruktur.ClearFields();
    g_dsStruktur.Field(kStructureField)->SetBstrValue(CString(lpszExpected).Left(kCodeLength));
    g_dsStruktur.SaveDS();
}

void StructureCheck::Run(CValdrexApp& app)
{
    const LPCWSTR expected = ProgramString(IDS_STRUCTURE);
    if (Examine(expected) == FOREIGN)
        Rebuild(app);
    WriteStructureRow(expected);
}
