// What survives a crash: a child process writes rows, tells the parent it is done and is killed with SIGKILL
// right away (no destructor, no exit handler runs); the parent then opens the file and counts the rows. And what a
// crash leaves beside the file (its write-ahead log) is taken into the file before the file is copied or moved.
#include "TempDatabase.h"
#include "TestTables.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

// A forked child has only the thread that forked: memory held by the parent's other threads (the window
// endpoint server that screen tests of this program start) would look leaked when the child ends through exit().
static int g_forkedChild = 0;
extern "C" int __lsan_is_turned_off() {
    return g_forkedChild;
}

namespace {

class DurabilityTest : public TempDatabase {
protected:
    // Runs work in a child process, which is killed as soon as work has returned (or, with exitNormally,
    // ends through exit() as a program does).
    void RunAndKill(const std::function<void()>& work, bool exitNormally = false) {
        // The parent holds no handle on the file while the child writes to it.
        CVOConnection::Shared().ReleaseFile();
        ASSERT_FALSE(CVOConnection::Shared().IsFileOpen());
        int done[2];
        ASSERT_EQ(pipe(done), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            g_forkedChild = 1;
            close(done[0]);
            work();
            if (exitNormally)
                std::exit(0);
            const char byte = 1;
            if (write(done[1], &byte, 1) != 1)
                _exit(1);
            for (;;)
                pause();
        }
        close(done[1]);
        char byte = 0;
        EXPECT_EQ(read(done[0], &byte, 1), exitNormally ? 0 : 1);
        close(done[0]);
        if (!exitNormally)
            kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (exitNormally)
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        else
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }

    LONG CountRows() {
        RegionTable t;
        EXPECT_TRUE(t.Reset(L""));
        return t.RecordCount();
    }
};

TEST_F(DurabilityTest, AcknowledgedRowsSurviveAKill) {
    struct Case {
        const char* name;
        std::function<void(RegionTable&)> work;
        LONG rows;
        bool exitNormally = false;
    };
    const Case cases[] = {
        {"one SaveDS", [](RegionTable& t) { t.Add(1, 7, L"WR"); }, 1},
        {"1000 unflushed, then one SaveDS",
         [](RegionTable& t) {
             for (LONG id = 1; id <= 1000; ++id)
                 t.Add(id, 7, L"WR", L"FI", L"T1", false);
             t.Add(1001, 7, L"WR");
         },
         1001},
        {"unflushed, then CommitPending",
         [](RegionTable& t) {
             for (LONG id = 1; id <= 20; ++id)
                 t.Add(id, 7, L"WR", L"FI", L"T1", false);
             CVOConnection::Shared().CommitPending();
         },
         20},
        {"unflushed, then Disconnect",
         [](RegionTable& t) {
             for (LONG id = 1; id <= 20; ++id)
                 t.Add(id, 7, L"WR", L"FI", L"T1", false);
             t.Disconnect();
         },
         20},
        {"unflushed, then the program ends",
         [](RegionTable& t) {
             for (LONG id = 1; id <= 20; ++id)
                 t.Add(id, 7, L"WR", L"FI", L"T1", false);
         },
         20, true},
        // Rows that were never committed are lost, but the file still opens with everything committed before.
        {"one SaveDS, then unflushed only",
         [](RegionTable& t) {
             t.Add(1, 7, L"WR");
             for (LONG id = 2; id <= 50; ++id)
                 t.Add(id, 7, L"WR", L"FI", L"T1", false);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            RegionTable t;
            ASSERT_TRUE(t.ExecSQL(L"DELETE FROM Vald_Region"));
        }
        RunAndKill(
            [&] {
                // A dataset that lives to the end, as the program's global ones do; when the child is killed
                // no destructor runs, when it exits they run as at the end of the program.
                static RegionTable t;
                t.Reset(L"");
                c.work(t);
            },
            c.exitNormally);
        EXPECT_EQ(CountRows(), c.rows);
    }
}

// Rows of Vald_Region in a database file, read by SQLite directly; -1 when it cannot be read.
int RawRegionRows(const std::string& file) {
    sqlite3* db = nullptr;
    int rows = -1;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT count(*) FROM Vald_Region", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        rows = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

TEST_F(DurabilityTest, WhatACrashLeftBesideTheFileIsTakenInBeforeTheFileIsCopied) {
    {
        RegionTable t;
        ASSERT_TRUE(t.ExecSQL(L"DELETE FROM Vald_Region"));
    }
    RunAndKill([] {
        static RegionTable t;
        t.Reset(L"");
        for (LONG id = 1; id <= 30; ++id)
            t.Add(id, 7, L"WR");
    });
    ASSERT_GT(std::filesystem::file_size(DbFile() + "-wal"), 0u) << "the killed program left its log";

    ASSERT_TRUE(CVOConnection::Shared().SettleFile());
    EXPECT_FALSE(std::filesystem::exists(DbFile() + "-wal"));
    // The file alone holds every row: a copy without its neighbours has them all.
    const std::string copy = m_root + "/copy.cdb";
    std::filesystem::copy_file(DbFile(), copy);
    EXPECT_EQ(RawRegionRows(copy), 30);
}

TEST_F(DurabilityTest, MovingTheFileAsideNeverReplacesAnotherFile) {
    {
        RegionTable t;
        ASSERT_TRUE(t.ExecSQL(L"DELETE FROM Vald_Region"));
        ASSERT_TRUE(t.Reset(L""));
        t.Add(1, 7, L"WR");
    }
    const std::string taken = m_root + "/fs/Valdrex/taken.cdb";
    std::ofstream(taken) << "keep me";
    CVOConnection& connection = CVOConnection::Shared();
    EXPECT_FALSE(connection.MoveFileAside(L"\\Valdrex\\Valdrex.cdb", L"\\Valdrex\\taken.cdb"));
    std::ifstream in(taken);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me");
    EXPECT_EQ(RawRegionRows(DbFile()), 1) << "the database stays where it was";

    ASSERT_TRUE(connection.MoveFileAside(L"\\Valdrex\\Valdrex.cdb", L"\\Valdrex\\kept.cdb"));
    EXPECT_FALSE(std::filesystem::exists(DbFile()));
    EXPECT_FALSE(std::filesystem::exists(DbFile() + "-wal"));
    EXPECT_EQ(RawRegionRows(m_root + "/fs/Valdrex/kept.cdb"), 1);
}

} // namespace
