// RestoreOffer: the question after a loss of memory and the two copies it can make.
#include "app/shell/RestoreOffer.h"

#include "app/backup/BackupFolder.h"
#include "app/data/Datasets.h"
#include "app/shell/CMainMenuDlg.h"
#include "app/shell/CValdrexApp.h"
#include "app/data/DatabaseAside.h"
#include "dataaccess/CVOConnection.h"
#include "platform/core/Clock.h"
#include "platform/core/FileApi.h"

namespace {
using namespace StorageFolders;
constexpr LPCWSTR kCardFolders[] = {SPEICHERKARTE, SPEICHERKARTE2, STORAGE_CARD, STORAGE_CARD2};

CString Join(const CString& folder, LPCWSTR name) {
    CString path;
    path.Format(L"%s\\%s", folder.GetString(), name);
    return path;
}

bool IsFile(const CString& path) {
    const DWORD attributes = ::GetFileAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool MemoryWasLost() {
    SYSTEMTIME st;
    ::GetLocalTime(&st);
    return st.wYear <= RestoreOffer::LAST_YEAR_OF_LOSS && StorageFolders::Exists(RestoreOffer::BUILT_IN_STORAGE);
}
} // namespace

std::vector<CString> RestoreOffer::CopyFolders(BOOL bCard) {
    if (!bCard)
        return {CString(BUILT_IN_STORAGE)};
    return std::vector<CString>(std::begin(kCardFolders), std::end(kCardFolders));
}

CString RestoreOffer::FindCopy(BOOL bCard) {
    for (const CString& folder : CopyFolders(bCard))
        if (IsFile(Join(folder, COPY_NAME)))
            return folder;
    return CString();
}

BOOL RestoreOffer::CopyFromFirst(const std::vector<CString>& folders, LPCWSTR lpszTarget, BOOL bSameFolder) {
    for (const CString& folder : folders) {
        const CString target = bSameFolder ? Join(folder, lpszTarget) : CString(lpszTarget);
        if (::CopyFile(Join(folder, COPY_NAME), target, FALSE))
            return TRUE;
    }
    return FALSE;
}

void RestoreOffer::Run(CValdrexApp& app) {
    if (!MemoryWasLost())
        return;
    const BOOL bCard = BackupFolder::CardWanted();
    if (FindCopy(bCard).IsEmpty())
        return;
    app.SetActiveDlg(app.m_pDlgMainMenu);
    const int answer =
        app.AskYesNo(L"Kam es zum Programmverlust", L"und wollen sie letzte Daten", L"wieder herstellen?");
    std::vector<CString> folders = CopyFolders(bCard);
    if (answer == CValdrexApp::ANSWER_YES) {
        // The database file is free while it is replaced: nothing holds it open or has writes waiting, and no
        // journal of it stays behind to be taken for the copy's. It is kept aside, and back in its place when the
        // copy fails.
        CloseAllDatasets();
        CVOConnection::Shared().ReleaseFile();
        const BOOL bHadFile = ::GetFileAttributes(VALDREX_DATABASE_PATH) != INVALID_FILE_ATTRIBUTES;
        const CString kept = bHadFile ? DatabaseAside::Move(L"replaced") : CString();
        if ((!bHadFile || !kept.IsEmpty()) && !CopyFromFirst(folders, VALDREX_DATABASE_PATH, FALSE) && bHadFile)
            DatabaseAside::MoveBack(kept);
        for (CTalvDBDataset* pDataset : AllDatasets())
            pDataset->Connect();
    } else {
        CopyFromFirst(folders, KEPT_NAME, TRUE);
    }
    app.SetActiveDlg(nullptr);
}
