// What start-up does with the database file when it is not simply there and current: a file that cannot be opened
// or read (damaged, cut short, locked by another program, not readable) is kept as it is and the user is told why;
// a lock held briefly is waited for; a restored copy never takes the place of the database without keeping it
// aside; a missing database gets the kept master data again; a new database never
// appears at its path without its structure row; and a start and an end that change nothing write nothing.
#include "ProgramFixture.h"

#include "app/data/ConfigStore.h"
#include "dataaccess/CVOConnection.h"
#include "platform/core/Clock.h"
#include "support/RecordingVfs.h"

#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kTrees = 30;

// Another program holding the database: a child process takes an exclusive lock on the file and keeps it for
// holdMs (or until the object ends, with -1).
class LockHolder {
public:
    LockHolder(const std::string& file, int holdMs) {
        int ready[2];
        if (::pipe(ready) != 0 || ::pipe(m_release) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            ::close(m_release[1]);
            sqlite3* db = nullptr;
            const bool locked =
                sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM sqlite_master",
                             nullptr, nullptr, nullptr) == SQLITE_OK;
            const char byte = locked ? 1 : 0;
            if (::write(ready[1], &byte, 1) != 1)
                ::_exit(1);
            pollfd pfd{m_release[0], POLLIN, 0};
            ::poll(&pfd, 1, holdMs);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(m_release[0]);
        char byte = 0;
        m_locked = ::read(ready[0], &byte, 1) == 1 && byte == 1;
        ::close(ready[0]);
    }
    ~LockHolder() { Release(); }
    void Release() {
        if (m_pid <= 0)
            return;
        ::close(m_release[1]); // the child's wait ends when the pipe closes
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
    bool Locked() const { return m_locked; }

private:
    pid_t m_pid = -1;
    int m_release[2] = {-1, -1};
    bool m_locked = false;
};

class DatabaseStartTest : public ProgramFixture {
protected:
    std::string DbFile() const { return Host("\\Valdrex\\Valdrex.cdb"); }

    // A first start, one list "EINS" with kTrees trees, and the end.
    void MakeDatabaseWithTrees() {
        ASSERT_TRUE(Start());
        AddList(L"EINS");
        CTalvDBDataset& ds = g_dsHolzdaten;
        ds.Reset(L"ID_FILE = -99");
        for (LONG id = 1; id <= kTrees; ++id) {
            ds.ClearFields();
            ds.Field(L"ID")->SetLValue(id);
            ds.Field(L"ID_FILE")->SetLValue(1);
            ds.Field(L"BAUMART")->SetBstrValue(L"FI ");
            ds.Field(L"BHD")->SetLValue(20 + id);
            ASSERT_TRUE(ds.SaveDS());
            ds.MoveNextDS();
        }
        Quit();
    }
    // Every list and every tree is there.
    void ExpectEveryTree() {
        EXPECT_EQ(ListNames(), std::vector<CString>{CString(L"EINS")});
        EXPECT_EQ(RowCount(g_dsHolzdaten), kTrees);
    }
    // The files of "\Valdrex" whose names begin with the prefix.
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(DeviceRoot::FsDir() + "/Valdrex"))
            if (entry.path().filename().string().rfind(prefix, 0) == 0)
                found.push_back(entry.path().filename().string());
        return found;
    }
    bool AnyBoxShows(const wchar_t* text) const {
        for (const ModalBox& box : ModalBoxes())
            if (box.Shows(text))
                return true;
        return false;
    }
    static std::string RawStructure(const std::string& file) {
        std::string code;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT STRUKTUR FROM Struktur", -1, &stmt, nullptr) == SQLITE_OK &&
                sqlite3_step(stmt) == SQLITE_ROW)
                code = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
        return code;
    }
};

void WriteHost(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST_F(DatabaseStartTest, ADatabaseThatCannotBeUsedIsKeptAsItIsAndTheUserIsToldWhy) {
    // Each case spoils the file in its way and gives back what mends it (null: nothing to mend).
    struct Case {
        const char* name;
        std::function<std::function<void()>(const std::string& file)> spoil;
        const wchar_t* reason;
    };
    std::unique_ptr<LockHolder> lock;
    std::unique_ptr<RecordingVfs> vfs;
    const std::vector<Case> cases = {
        {"a damaged header byte",
         [](const std::string& file) -> std::function<void()> {
             std::string bytes = ReadHost(file);
             const std::string good = bytes;
             bytes[3] = 'X'; // "SQLite format 3" no more
             WriteHost(file, bytes);
             return [file, good] { WriteHost(file, good); };
         },
         L"Die Datei ist beschädigt."},
        {"a file cut short",
         [](const std::string& file) -> std::function<void()> {
             const std::string good = ReadHost(file);
             WriteHost(file, good.substr(0, good.size() / 2));
             return [file, good] { WriteHost(file, good); };
         },
         L"Die Datei ist beschädigt."},
        {"another program holds a lock",
         [&lock](const std::string& file) -> std::function<void()> {
             lock = std::make_unique<LockHolder>(file, -1);
             EXPECT_TRUE(lock->Locked());
             return [&lock] { lock.reset(); };
         },
         L"Die Datei ist gesperrt."},
        {"the system refuses to open the file",
         // As a file the user may not read; permissions cannot show it to a test that runs as root.
         [&vfs](const std::string& file) -> std::function<void()> {
             vfs = std::make_unique<RecordingVfs>();
             vfs->RefuseOpen(fs::canonical(file).string());
             return [&vfs] { vfs.reset(); };
         },
         L"Die Datei ist nicht lesbar."},
        {"a folder in the file's place",
         [](const std::string& file) -> std::function<void()> {
             fs::rename(file, file + ".kept-by-test");
             fs::create_directory(file);
             return [file] {
                 EXPECT_TRUE(fs::is_empty(file)) << "nothing was made in the folder";
                 fs::remove(file);
                 fs::rename(file + ".kept-by-test", file);
             };
         },
         L"Die Datei ist nicht lesbar."},
        {"a file the user may not read",
         [](const std::string& file) -> std::function<void()> {
             if (::geteuid() == 0)
                 return nullptr; // root reads it all the same: the refused opening above stands for it
             ::chmod(file.c_str(), 0);
             return [file] { ::chmod(file.c_str(), 0600); };
         },
         L"Die Datei ist nicht lesbar."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(DbFile());
        MakeDatabaseWithTrees();
        const std::function<void()> mend = c.spoil(DbFile());
        if (!mend)
            continue;
        const std::string spoiled = fs::is_regular_file(DbFile()) ? ReadHost(DbFile()) : std::string();

        const size_t boxes = ModalBoxes().size();
        AnswerModal(L"OK");
        EXPECT_FALSE(Start()) << "the program does not go on without its database";
        ASSERT_EQ(ModalBoxes().size(), boxes + 1);
        const ModalBox& box = ModalBoxes().back();
        EXPECT_TRUE(box.Shows(L"Datenbank kann nicht"));
        EXPECT_TRUE(box.Shows(L"geöffnet werden!"));
        EXPECT_TRUE(box.Shows(c.reason)) << "the box tells why";
        ReleaseDatabase();
        if (fs::is_regular_file(DbFile())) {
            EXPECT_TRUE(ReadHost(DbFile()) == spoiled) << "the file is as it was";
        }
        EXPECT_TRUE(FilesStartingWith("Valdrex.cdb.foreign").empty()) << "nothing was moved aside or rebuilt";

        mend();
        ASSERT_TRUE(Start());
        ExpectEveryTree();
        Quit();
    }
    EXPECT_FALSE(AnyBoxShows(L"werden gelöscht!"));
}

TEST_F(DatabaseStartTest, ALockHeldBrieflyIsWaitedFor) {
    MakeDatabaseWithTrees();
    LockHolder lock(DbFile(), 700);
    ASSERT_TRUE(lock.Locked());
    const size_t boxes = ModalBoxes().size();
    ASSERT_TRUE(Start());
    EXPECT_EQ(ModalBoxes().size(), boxes) << "no message";
    ExpectEveryTree();
    Quit();
}

TEST_F(DatabaseStartTest, ARestoredCopyTakesThePlaceOfTheDatabaseWhichIsKeptAside) {
    ASSERT_TRUE(Start());
    AddList(L"SICHER");
    Quit();
    CopyHost("\\Valdrex\\Valdrex.cdb", "\\Built-in Storage\\Valdrex.cdb");
    ASSERT_TRUE(Start());
    AddList(L"LIVE");
    Quit();
    // The memory is lost: the clock starts in the past.
    SYSTEMTIME st{};
    GetLocalTime(&st);
    st.wYear = 2003;
    ASSERT_TRUE(SetLocalTime(&st));

    AnswerModal(L"JA");
    ASSERT_TRUE(Start());
    EXPECT_EQ(ListNames(), std::vector<CString>{CString(L"SICHER")});
    Quit();
    const std::vector<std::string> kept = FilesStartingWith("Valdrex.cdb.replaced-");
    ASSERT_EQ(kept.size(), 1u);
    const std::string bytes = ReadHost(DeviceRoot::FsDir() + "/Valdrex/" + kept.front());
    EXPECT_NE(bytes.find("LIVE"), std::string::npos) << "the database before the restore is kept";
}

TEST_F(DatabaseStartTest, AMissingDatabaseGetsTheKeptMasterDataAgain) {
    ASSERT_TRUE(Start());
    ASSERT_GT(RowCount(g_dsEinstellungen), 0);
    Quit();
    ASSERT_TRUE(ConfigStore::IsMasterDataLoaded());
    fs::remove(DbFile());

    ASSERT_TRUE(Start());
    EXPECT_GT(RowCount(g_dsEinstellungen), 0) << "the kept master data are imported again";
    EXPECT_TRUE(ConfigStore::IsMasterDataLoaded());
    Quit();
}

TEST_F(DatabaseStartTest, ANewDatabaseAppearsOnlyWithItsStructureRow) {
    // At every statement of a first start the file at the database path is either not there or current, so a
    // kill at any moment leaves nothing the next start would take for a foreign structure.
    int checked = 0;
    bool sawCurrent = false;
    std::string seen;
    CVOConnection::Shared().SetStatementHook([&](const CString&) {
        if (sawCurrent)
            return;
        ++checked;
        if (!fs::exists(DbFile()))
            return;
        const std::string code = RawStructure(DbFile());
        sawCurrent = code == "T00300";
        if (!sawCurrent && seen.empty())
            seen = code.empty() ? "a database without its structure row" : code;
    });
    const bool started = Start();
    CVOConnection::Shared().SetStatementHook({});
    ASSERT_TRUE(started);
    EXPECT_TRUE(sawCurrent);
    EXPECT_TRUE(seen.empty()) << "the path showed " << seen;
    EXPECT_GT(checked, 1);
    EXPECT_TRUE(FilesStartingWith("Valdrex.cdb.").empty()) << "nothing of the making is left";
    Quit();
}

TEST_F(DatabaseStartTest, AStartAndAnEndThatChangeNothingWriteNothing) {
    // The device's hardware buttons belong to its own programs, as on a Pocket PC.
    for (const wchar_t* key : {L"40C1", L"40C2", L"40C3", L"40C4", L"40C5", L"40C6"}) {
        const std::wstring path = std::wstring(L"Software\\Microsoft\\Shell\\Keys\\") + key;
        SetString(HKEY_LOCAL_MACHINE, path.c_str(), nullptr, L"\\Windows\\calendar.exe");
        SetDword(HKEY_LOCAL_MACHINE, path.c_str(), L"Flags", 8);
    }
    MakeDatabaseWithTrees();
    // The second start finds everything as it should be.
    RecordingVfs vfs;
    CVOConnection::Shared().ReleaseFile();
    Registry_Reset();
    std::vector<CString> tallySelects;
    CVOConnection::Shared().SetStatementHook([&](const CString& sql) {
        if (sql.Find(L"FROM Vald_Holzdaten") >= 0)
            tallySelects.push_back(sql);
    });
    const BOOL started = Start();
    CVOConnection::Shared().SetStatementHook({});
    ASSERT_TRUE(started);
    for (const CString& sql : tallySelects)
        EXPECT_GE(sql.Find(L" WHERE "), 0) << "no list is chosen yet, so no tree is read: " << sql.ToUtf8();
    Quit();
    std::string names;
    for (const std::string& name : vfs.Syncs())
        names += name + " ";
    EXPECT_EQ(vfs.SyncsOf(fs::canonical(DbFile()).string()), 0) << names;
    // The registry changes four times: the buttons are taken over and the wake-up start of Messenger registered at
    // the start, both given back at the end; one sync each, and one more for the log's header when the first
    // commit starts it anew. Everything else it is given (the runtime components, its own schema) is as it stands
    // and costs nothing.
    EXPECT_LE(vfs.Syncs().size(), 5u) << names;
}

} // namespace
