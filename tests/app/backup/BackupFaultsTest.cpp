// What a backup and a restore leave behind when things go wrong: a full card, the program killed during the copy,
// a damaged backup chosen for a restore. No file ever carries a backup's name unless it is a complete, sound copy,
// the backups there before stay as they were, and the database in use keeps every row.
#include "BackupFixture.h"

#include "app/backup/DatabaseRestore.h"
#include "platform/core/DevicePath.h"
#include "support/ChildProcess.h"
#include "support/TempDeviceRoot.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <sys/mount.h>
#include <sys/resource.h>
#include <thread>

namespace backup {
namespace {

using namespace std::chrono_literals;

// The files of a folder with their bytes.
std::map<std::string, std::string> Contents(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const std::string& name : BackupTest::FilesIn(dir))
        files[name] = BackupTest::Bytes(dir + "/" + name);
    return files;
}

bool IsBackupName(const std::string& name) {
    return DevicePath::MatchPattern(L"????_????.cdb", DevicePath::FromHost(name));
}

// Nothing waits beside the database file, so that a backup under a write limit writes only its copy.
void SettleDatabase() {
    CloseAllDatasets();
    ASSERT_TRUE(CVOConnection::Shared().SettleFile());
    ReopenAllDatasets();
}

// A tmpfs mounted for the test, taken away again at its end.
class SmallMount {
public:
    SmallMount(const std::string& dir, const std::string& size) : m_dir(dir) {
        fs::create_directories(dir);
        const std::string options = "size=" + size;
        m_bMounted = ::mount("valdrex-test", dir.c_str(), "tmpfs", 0, options.c_str()) == 0;
        m_error = m_bMounted ? 0 : errno;
    }
    ~SmallMount() {
        if (m_bMounted)
            ::umount2(m_dir.c_str(), MNT_DETACH);
    }
    bool Mounted() const { return m_bMounted; }
    const char* Error() const { return std::strerror(m_error); }

private:
    std::string m_dir;
    bool m_bMounted = false;
    int m_error = 0;
};

// A write limit for this process while it stands: a write past it fails as on a full card (EFBIG, not the
// signal).
class WriteLimit {
public:
    explicit WriteLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~WriteLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_saved{};
    void (*m_oldHandler)(int) = SIG_DFL;
};

class BackupFaults : public BackupTest {
protected:
    // A card holding thirty automatic backups of the database as it was, and a database now too big for what
    // is left on it: a retention that deleted before copying would leave one backup fewer.
    std::string PrepareFullCard(const std::string& cardDir) {
        fs::create_directories(cardDir);
        fs::create_directory_symlink(cardDir, DeviceRootDir() + "/fs/Storage Card");
        ConfigStore::WriteInt(ConfigStore::BACKUP, L"Karte", 1);
        const std::string folder = cardDir + "/Valdrex_Save";
        for (int n = 1; n <= 30; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, "%04d_Auto.cdb", n);
            PutCopy(folder, name);
        }
        AddRows(11, 6000);
        SettleDatabase();
        return folder;
    }
    // The backup that fails: the message, the old backups as they were, nothing else in the folder.
    void ExpectFailedBackupLeftNoTrace(const std::string& folder, const std::function<void()>& backUp) {
        const std::map<std::string, std::string> before = Contents(folder);
        ASSERT_EQ(before.size(), 30u);
        AnswerModal(L"OK");
        backUp();
        ASSERT_EQ(ModalBoxes().size(), 1u);
        EXPECT_TRUE(ModalBoxes().back().Shows(L"Fehler bei der Datensicherung!"));
        EXPECT_EQ(Contents(folder), before);
        EXPECT_EQ(RowsInUse(), 6010);
        // The datasets are connected again: the tally goes on.
        AddRows(7000, 1);
        EXPECT_EQ(RowsInUse(), 6011);
    }
};

TEST_F(BackupFaults, AFullCardLeavesNoFileUnderABackupsNameAndTheOldBackupsAsTheyWere) {
    SettleDatabase();
    const uintmax_t small = (fs::file_size(Host(kDatabase)) + 4095) / 4096 * 4096;
    const std::string mountPoint = DeviceRootDir() + "/small-card";
    const SmallMount card(mountPoint, std::to_string(30 * small + 64 * 1024));
    if (!card.Mounted())
        GTEST_SKIP() << "a small tmpfs cannot be mounted here (" << card.Error()
                     << "); AWriteLimitFailsTheBackupTheSameWay fills the card in its place";
    const std::string folder = PrepareFullCard(mountPoint);
    ASSERT_GT(fs::file_size(Host(kDatabase)), 64u * 1024) << "the database fits on the card";
    ExpectFailedBackupLeftNoTrace(folder, [] { BackupDatabase(TRUE); });
}

TEST_F(BackupFaults, AWriteLimitFailsTheBackupTheSameWay) {
    const std::string folder = PrepareFullCard(DeviceRootDir() + "/card");
    const rlim_t limit = fs::file_size(Host(kDatabase)) / 2;
    ExpectFailedBackupLeftNoTrace(folder, [limit] {
        const WriteLimit writeLimit(limit);
        BackupDatabase(TRUE);
    });
}

// The child of the kill test: a database and two backups, then a backup during which it is killed (a write past
// a limit raises SIGXFSZ, whose handler sends SIGKILL at once), so it dies in the middle of the copy every time.
constexpr const char* kChildVariable = "VALDREX_BACKUP_CHILD_READY";

class BackupKilledChild : public BackupTest {};

TEST_F(BackupKilledChild, DiesDuringTheCopy) {
    const char* ready = std::getenv(kChildVariable);
    if (!ready || !*ready)
        GTEST_SKIP() << "runs only as the child of BackupFaults.AKillDuringTheCopyLeavesTheOldBackupsAlone";
    BackupDatabase(TRUE);
    BackupDatabase(FALSE);
    AddRows(11, 6000);
    SettleDatabase();
    {
        std::ofstream out(std::string(ready) + ".tmp");
        out << DeviceRootDir();
    }
    std::rename((std::string(ready) + ".tmp").c_str(), ready);
    std::signal(SIGXFSZ, [](int) { ::kill(::getpid(), SIGKILL); });
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = fs::file_size(Host(kDatabase)) / 2;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    BackupDatabase(TRUE);
    ADD_FAILURE() << "the copy was not cut";
}

TEST(BackupKill, AKillDuringTheCopyLeavesTheOldBackupsAlone) {
    const TempDeviceRoot dir(TempDeviceRoot::kLeaveCurrent); // for the ready file; the child has its own device
    const std::string readyFile = dir.Base() + "/ready";
    ChildProcess child;
    ASSERT_TRUE(child.Start(
        {"/proc/self/exe", "--gtest_filter=BackupKilledChild.DiesDuringTheCopy"},
        ChildProcess::Options().Set({std::string(kChildVariable) + "=" + readyFile}).StdoutTo("/dev/null")));
    EXPECT_EQ(child.Wait(60s), -1) << "the child was to be killed, not to end";
    std::string root;
    {
        std::ifstream in(readyFile);
        std::getline(in, root);
    }
    ASSERT_FALSE(root.empty()) << "the child did not come to the backup";
    const std::string folder = root + "/fs/Valdrex/Save";
    std::vector<std::string> backups, others;
    for (const std::string& name : BackupTest::FilesIn(folder))
        (IsBackupName(name) ? backups : others).push_back(name);
    EXPECT_EQ(backups, (std::vector<std::string>{"0001_Auto.cdb", "0002_Manu.cdb"}));
    EXPECT_FALSE(others.empty()) << "the kill came in the middle of the copy, whose part stays under another name";
    for (const std::string& name : backups)
        EXPECT_EQ(BackupTest::RowsOfFile(folder + "/" + name), 10) << name;
    EXPECT_EQ(BackupTest::RowsOfFile(root + "/fs/Valdrex/Valdrex.cdb"), 6010);
    std::error_code ec;
    fs::remove_all(fs::path(root).parent_path(), ec); // the child's temporary folder
}

TEST_F(BackupFaults, ADamagedBackupIsRefusedAndTheDatabaseKeepsEveryRow) {
    fs::create_directories(SaveDir());
    PutCopy(SaveDir(), "0001_Manu.cdb");
    std::string damaged = Bytes(SaveDir() + "/0001_Manu.cdb");
    ASSERT_GT(damaged.size(), 8192u);
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"pages overwritten", damaged.substr(0, 4096) + std::string(damaged.size() - 4096, '\xff')},
        {"cut short", damaged.substr(0, damaged.size() / 2)},
        {"no database", "Dies ist keine Datenbank"},
        {"empty", ""},
    };
    AddRows(11, 5);
    const int nBoxes = int(ModalBoxes().size());
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(SaveDir() + "/0001_Manu.cdb", c.bytes);
        AnswerModal(L"OK");
        EXPECT_FALSE(RestoreDatabase(L"\\Valdrex\\Save", L"0001_Manu.cdb"));
        ASSERT_EQ(int(ModalBoxes().size()), nBoxes + ++n);
        EXPECT_TRUE(ModalBoxes().back().Shows(L"Fehler beim Wiederherstellen!"));
        EXPECT_EQ(RowsInUse(), 15);
        EXPECT_EQ(FilesIn(SaveDir()), std::vector<std::string>{"0001_Manu.cdb"}) << "no backup was made";
        for (const std::string& name : FilesIn(Host("\\Valdrex")))
            EXPECT_EQ(name.find("restore"), std::string::npos) << name;
    }
}

TEST_F(BackupFaults, TheOldestOfExactlyThirtyAutomaticBackupsIsRestored) {
    fs::create_directories(SaveDir());
    PutCopy(SaveDir(), "0001_Auto.cdb"); // 10 rows
    AddRows(11, 20);
    for (int n = 2; n <= 30; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "%04d_Auto.cdb", n);
        PutCopy(SaveDir(), name); // 30 rows
    }
    EXPECT_TRUE(RestoreDatabase(L"\\Valdrex\\Save", L"0001_Auto.cdb"));
    EXPECT_TRUE(ModalBoxes().empty());
    EXPECT_EQ(RowsInUse(), 10);
    // The backup before the restore took the oldest's place in the thirty, and holds the database as it was.
    const std::vector<std::string> files = FilesIn(SaveDir());
    ASSERT_EQ(files.size(), 30u);
    EXPECT_EQ(files.front(), "0002_Auto.cdb");
    EXPECT_EQ(files.back(), "0031_Auto.cdb");
    EXPECT_EQ(RowsOfFile(SaveDir() + "/0031_Auto.cdb"), 30);
    // Nothing is left beside the database: the copy took its place, the old one is in the new backup.
    for (const std::string& name : FilesIn(Host("\\Valdrex")))
        EXPECT_TRUE(name == "Save" || (name.rfind("Valdrex.cdb", 0) == 0 && name.find(".restore") == std::string::npos))
            << name;
    AddRows(100, 1);
    EXPECT_EQ(RowsInUse(), 11);
}

TEST_F(BackupFaults, WhenTheBackupBeforeARestoreFailsTheDatabaseIsKeptAside) {
    PutCopy(SaveDir(), "0001_Manu.cdb"); // 10 rows
    AddRows(11, 6000);
    SettleDatabase();
    // The small backup can be copied next to the database, the big database not into a new backup.
    const rlim_t limit = fs::file_size(SaveDir() + "/0001_Manu.cdb") + 64 * 1024;
    ASSERT_LT(limit, fs::file_size(Host(kDatabase)));
    AnswerModal(L"OK");
    {
        const WriteLimit writeLimit(limit);
        EXPECT_TRUE(RestoreDatabase(L"\\Valdrex\\Save", L"0001_Manu.cdb"));
    }
    ASSERT_EQ(ModalBoxes().size(), 1u);
    EXPECT_TRUE(ModalBoxes().back().Shows(L"Fehler bei der Datensicherung!"));
    EXPECT_EQ(RowsInUse(), 10);
    EXPECT_EQ(FilesIn(SaveDir()), std::vector<std::string>{"0001_Manu.cdb"});
    std::vector<std::string> kept;
    for (const std::string& name : FilesIn(Host("\\Valdrex")))
        if (name.rfind("Valdrex.cdb.restored-", 0) == 0)
            kept.push_back(name);
    ASSERT_EQ(kept.size(), 1u) << "the database in use was kept aside";
    EXPECT_EQ(RowsOfFile(Host("\\Valdrex") + "/" + kept.front()), 6010);
}

} // namespace
} // namespace backup
