// The restore screen: one entry per backup with the day and time of its file, the backup with the highest number
// selected, "OK" only when there is a backup, and what "OK", "Abbruch" and a missing card do.
#include "BackupFixture.h"

#include "app/backup/CRestoreDlg.h"
#include "app/resources/BackupTemplates.h"
#include "platform/core/Clock.h"
#include "platform/core/FileApi.h"
#include "support/SystemTimes.h"

namespace backup {
namespace {

using systemtimes::Time;

class RestoreScreen : public BackupTest {
protected:
    // Gives a backup of "\Valdrex\Save" the time of its last change.
    static void SetTime(const wchar_t* name, const SYSTEMTIME& st) {
        CString path;
        path.Format(L"\\Valdrex\\Save\\%s", name);
        FILETIME ft;
        ASSERT_TRUE(SystemTimeToFileTime(&st, &ft));
        HANDLE h = ::CreateFile(path, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        EXPECT_TRUE(::SetFileTime(h, nullptr, nullptr, &ft));
        ::CloseHandle(h);
    }
    // Three backups whose text order is not their number order ("1ab2" is number 1), and a file that is none.
    void PutThreeBackups() {
        PutCopy(SaveDir(), "0003_Auto.cdb");
        PutCopy(SaveDir(), "0099_Manu.cdb");
        PutCopy(SaveDir(), "1ab2_Auto.cdb");
        Write(SaveDir() + "/Valdrex.cdb", "none");
        SetTime(L"0003_Auto.cdb", Time(2011, 3, 5, 8, 4));
        SetTime(L"0099_Manu.cdb", Time(2026, 12, 31, 23, 59));
        SetTime(L"1ab2_Auto.cdb", Time(2027, 1, 3, 14, 5));
    }
    // The screen, made as a modeless window so that the test can look at it while it stands.
    std::unique_ptr<CRestoreDlg> Open() {
        auto dlg = std::make_unique<CRestoreDlg>(L"\\Valdrex\\Save");
        EXPECT_EQ(dlg->Create(), 1);
        dlg->ShowWindow(SW_SHOW);
        RunUntilIdle();
        return dlg;
    }
    static std::vector<CString> Entries(CRestoreDlg& dlg, int& nSelected) {
        CListBox* pList = static_cast<CListBox*>(dlg.GetDlgItem(int(IDC_RESTORE_LIST)));
        std::vector<CString> entries(size_t(pList->GetCount()));
        for (int i = 0; i < pList->GetCount(); ++i)
            pList->GetText(i, entries[size_t(i)]);
        nSelected = pList->GetCurSel();
        return entries;
    }
    static bool OkEnabled(CRestoreDlg& dlg) { return dlg.GetDlgItem(int(IDC_RESTORE_OK))->IsWindowEnabled(); }
};

TEST_F(RestoreScreen, EntriesFromTheFileTimesAndTheHighestNumberSelected) {
    PutThreeBackups();
    auto dlg = Open();
    int nSelected = -1;
    const std::vector<CString> entries = Entries(*dlg, nSelected);
    EXPECT_EQ(entries, (std::vector<CString>{L"0003_Auto.cdb 05.03.2011, 08:04", L"0099_Manu.cdb 31.12.2026, 23:59",
                                             L"1ab2_Auto.cdb 03.01.2027, 14:05"}));
    EXPECT_EQ(nSelected, 1);
    EXPECT_TRUE(OkEnabled(*dlg));
    EXPECT_EQ(FocusId(), int(IDC_RESTORE_LIST));
    EXPECT_EQ(TextOf(IDC_RESTORE_TITLE), L"Auswahl Datensicherung");
    EXPECT_EQ(TextOf(0), L"Wiederherstellen");
    dlg->DestroyWindow();
}

TEST_F(RestoreScreen, OkStaysDisabledWithoutBackups) {
    for (const char* what : {"no folder", "a folder without backups"}) {
        SCOPED_TRACE(what);
        if (std::string(what) != "no folder")
            Write(SaveDir() + "/0001_Auto.txt", "no backup");
        auto dlg = Open();
        int nSelected = 0;
        EXPECT_TRUE(Entries(*dlg, nSelected).empty());
        EXPECT_EQ(nSelected, -1);
        EXPECT_FALSE(OkEnabled(*dlg));
        dlg->DestroyWindow();
    }
}

TEST_F(RestoreScreen, OkRestoresTheSelectedBackupAbbruchNothing) {
    PutCopy(SaveDir(), "0001_Manu.cdb"); // 10 rows
    AddRows(11, 5);
    AnswerModal(L"Abbruch");
    EXPECT_EQ(ShowRestoreScreen(), 7);
    EXPECT_EQ(RowsInUse(), 15);
    EXPECT_EQ(FilesIn(SaveDir()), std::vector<std::string>{"0001_Manu.cdb"});

    AnswerModal(L"OK");
    EXPECT_EQ(ShowRestoreScreen(), 6);
    ASSERT_EQ(ModalBoxes().size(), 2u);
    EXPECT_EQ(ModalBoxes().back().templateId, IDD_RESTORE);
    EXPECT_EQ(RowsInUse(), 10);
    // The database as it was before is the new automatic backup.
    EXPECT_EQ(FilesIn(SaveDir()), (std::vector<std::string>{"0001_Manu.cdb", "0002_Auto.cdb"}));
    EXPECT_EQ(RowsOfFile(SaveDir() + "/0002_Auto.cdb"), 15);
}

TEST_F(RestoreScreen, AMissingCardGivesTheMessageAndNoScreen) {
    ConfigStore::WriteInt(ConfigStore::BACKUP, L"Karte", 1);
    AnswerModal(L"OK");
    EXPECT_EQ(ShowRestoreScreen(), 7);
    ASSERT_EQ(ModalBoxes().size(), 1u);
    EXPECT_TRUE(ModalBoxes().back().Shows(L"Kein Zugriff auf externe"));
    EXPECT_EQ(RowsInUse(), 10);
}

TEST_F(RestoreScreen, Pictures) {
    PutThreeBackups();
    auto dlg = Open();
    ExpectMatchesReference("backup/restore");
    dlg->DestroyWindow();
    fs::remove_all(SaveDir());
    dlg = Open();
    ExpectMatchesReference("backup/restore_empty");
    dlg->DestroyWindow();
}

} // namespace
} // namespace backup
