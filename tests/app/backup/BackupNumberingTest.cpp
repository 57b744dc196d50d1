// The numbers and the retention of the backups: the first one, the shared sequence of both kinds, the oldest of
// a kind going only at exactly its limit, the start again after 9999, and files that are no backups left alone.
#include "BackupFixture.h"

#include "dataaccess/DatabaseFileCheck.h"

#include <utility>

namespace backup {
namespace {

// What a folder holds before the backup: automatic backups autoFrom ... autoTo, manual ones manuFrom ... manuTo
// (none when from > to) and other files.
struct Folder {
    Folder(int autoFrom_ = 0, int autoTo_ = -1, int manuFrom_ = 0, int manuTo_ = -1,
           std::vector<std::string> others_ = {})
        : autoFrom(autoFrom_), autoTo(autoTo_), manuFrom(manuFrom_), manuTo(manuTo_), others(std::move(others_)) {}
    int autoFrom, autoTo, manuFrom, manuTo;
    std::vector<std::string> others;
};

std::vector<std::string> Numbered(int from, int to, const char* kind) {
    std::vector<std::string> names;
    for (int n = from; n <= to; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "%04d_%s.cdb", n, kind);
        names.push_back(name);
    }
    return names;
}

std::vector<std::string> Sorted(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    std::sort(all.begin(), all.end());
    return all;
}

class BackupNumbering : public BackupTest {};

TEST_F(BackupNumbering, NumbersAndRetention) {
    struct Case {
        const char* what;
        Folder before;
        BOOL bAutomatic;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"first manual backup", {}, FALSE, {"0001_Manu.cdb"}},
        {"first automatic backup", {}, TRUE, {"0001_Auto.cdb"}},
        {"one sequence for both kinds", {1, 1, 5, 5}, TRUE, {"0001_Auto.cdb", "0005_Manu.cdb", "0006_Auto.cdb"}},
        {"30 automatic: 0001 goes, 0031 comes", {1, 30}, TRUE, Numbered(2, 31, "Auto")},
        {"31 automatic: none goes", {1, 31}, TRUE, Numbered(1, 32, "Auto")},
        {"29 automatic: none goes", {1, 29}, TRUE, Numbered(1, 30, "Auto")},
        {"30 automatic and a manual one: the automatic stay",
         {1, 30},
         FALSE,
         Sorted({Numbered(1, 30, "Auto"), {"0031_Manu.cdb"}})},
        {"20 manual: the lowest goes", {0, -1, 3, 22}, FALSE, Numbered(4, 23, "Manu")},
        {"20 manual and an automatic one: the manual stay",
         {0, -1, 3, 22},
         TRUE,
         Sorted({Numbered(3, 22, "Manu"), {"0023_Auto.cdb"}})},
        {"9999: every backup goes, the new one is 0001", {1, 3, 9999, 9999}, TRUE, {"0001_Auto.cdb"}},
        {"9999 automatic, manual next", {9990, 9999}, FALSE, {"0001_Manu.cdb"}},
        {"other files stay",
         {7, 7, 0, -1, {"Valdrex.cdb", "notes.txt", "00011_Auto.cdb"}},
         TRUE,
         {"00011_Auto.cdb", "0007_Auto.cdb", "0008_Auto.cdb", "Valdrex.cdb", "notes.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(SaveDir());
        fs::create_directories(SaveDir());
        PutNumbered(SaveDir(), c.before.autoFrom, c.before.autoTo, "Auto");
        PutNumbered(SaveDir(), c.before.manuFrom, c.before.manuTo, "Manu");
        for (const std::string& other : c.before.others)
            Write(SaveDir() + "/" + other, "other");
        BackupDatabase(c.bAutomatic);
        EXPECT_EQ(FilesIn(SaveDir()), c.after);
        EXPECT_TRUE(ModalBoxes().empty());
    }
}

TEST_F(BackupNumbering, TheBackupIsASoundCopyOfEveryRowAndTheDatasetsAreBack) {
    AddRows(11, 40);
    BackupDatabase(FALSE);
    const std::string backup = SaveDir() + "/0001_Manu.cdb";
    ASSERT_TRUE(fs::exists(backup));
    EXPECT_EQ(RowsOfFile(backup), 50);
    EXPECT_TRUE(IsSoundDatabaseFile(L"\\Valdrex\\Save\\0001_Manu.cdb"));
    EXPECT_EQ(FilesIn(SaveDir()), std::vector<std::string>{"0001_Manu.cdb"}) << "no temporary file stays";
    // The datasets work again: the list headers are selected and a row can be added.
    AddRows(51, 1);
    EXPECT_EQ(RowsInUse(), 51);
    EXPECT_EQ(RowsOfFile(backup), 50);
}

TEST_F(BackupNumbering, AMissingCardGivesTheMessageAndNoFile) {
    ConfigStore::WriteInt(ConfigStore::BACKUP, L"Karte", 1);
    for (BOOL bVendor : {FALSE, TRUE}) {
        BackupFolder::SetVendorDevice(bVendor);
        AnswerModal(L"OK");
        BackupDatabase(TRUE);
        ASSERT_EQ(ModalBoxes().size(), size_t(bVendor ? 2 : 1));
        EXPECT_TRUE(ModalBoxes().back().Shows(L"Kein Zugriff auf externe"));
        EXPECT_TRUE(ModalBoxes().back().Shows(L"Speicherkarte möglich!"));
    }
    EXPECT_FALSE(fs::exists(SaveDir()));
    EXPECT_FALSE(fs::exists(Host("\\Speicherkarte")));
    EXPECT_EQ(RowsInUse(), 10);
}

TEST_F(BackupNumbering, TheCheckReadsACopyWhateverItsFolderIsCalled) {
    // Characters that mean something in a file URI stay part of the name.
    for (const char* folder : {"Karte #1", "50% voll", "a&b=c"}) {
        SCOPED_TRACE(folder);
        const std::string dir = DeviceRootDir() + "/fs/" + folder;
        PutCopy(dir, "0001_Manu.cdb");
        CString device;
        device.Format(L"\\%s\\0001_Manu.cdb", CString::FromUtf8(folder).GetString());
        EXPECT_TRUE(IsSoundDatabaseFile(device));
        EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"0001_Manu.cdb"});
    }
}

} // namespace
} // namespace backup
