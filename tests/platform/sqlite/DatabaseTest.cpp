// Sqlite::Database: opening, failing to open, handing the file on, closing.
#include "platform/sqlite/Database.h"
#include "platform/sqlite/Statement.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

namespace {

constexpr int kCreate = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;

// How many rows table t of the file holds, read through a connection of its own; -1 when it cannot be read.
int RowsIn(const std::string& file) {
    Sqlite::Database db;
    Sqlite::Statement count;
    if (db.Open(file, SQLITE_OPEN_READONLY) != SQLITE_OK || count.Prepare(db, "SELECT count(*) FROM t") != SQLITE_OK ||
        count.Step() != SQLITE_ROW)
        return -1;
    return count.ColumnInt(0);
}

TEST(SqliteDatabase, WhatOneConnectionWritesAnotherReads) {
    TempFolder folder;
    Sqlite::Database db;
    ASSERT_EQ(db.Open(folder.File("a.db"), kCreate), SQLITE_OK);
    EXPECT_TRUE(db.IsOpen());
    ASSERT_EQ(db.Exec("CREATE TABLE t(v); INSERT INTO t VALUES (1), (2)"), SQLITE_OK);
    EXPECT_EQ(db.Changes(), 2);
    EXPECT_EQ(db.LastInsertRowid(), 2);
    EXPECT_EQ(RowsIn(folder.File("a.db")), 2);
}

TEST(SqliteDatabase, AFailedOpeningLeavesNothingOpenAndKeepsItsMessage) {
    TempFolder folder;
    Sqlite::Database db;
    EXPECT_EQ(db.Open(folder.File("no-such-folder/a.db"), kCreate), SQLITE_CANTOPEN);
    EXPECT_FALSE(db.IsOpen());
    EXPECT_EQ(db.Raw(), nullptr);
    EXPECT_EQ(db.Message(), "unable to open database file");
    // Calls on the closed handle fail without touching anything.
    EXPECT_EQ(db.Exec("SELECT 1"), SQLITE_MISUSE);
    EXPECT_EQ(db.SetBusyTimeout(10), SQLITE_MISUSE);
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(db.Close(), SQLITE_OK);
}

TEST(SqliteDatabase, MessageNamesTheLastFailure) {
    Sqlite::Database db;
    ASSERT_EQ(db.Open(":memory:", kCreate), SQLITE_OK);
    EXPECT_EQ(db.Exec("SELECT * FROM missing"), SQLITE_ERROR);
    EXPECT_EQ(db.Message(), "no such table: missing");
    ASSERT_EQ(db.SetExtendedResultCodes(true), SQLITE_OK);
    ASSERT_EQ(db.Exec("CREATE TABLE t(v UNIQUE); INSERT INTO t VALUES (1)"), SQLITE_OK);
    EXPECT_EQ(db.Exec("INSERT INTO t VALUES (1)"), SQLITE_CONSTRAINT_UNIQUE);
}

TEST(SqliteDatabase, ReadOnlyOpeningIsSaidSo) {
    TempFolder folder;
    {
        Sqlite::Database db;
        ASSERT_EQ(db.Open(folder.File("a.db"), kCreate), SQLITE_OK);
        ASSERT_EQ(db.Exec("CREATE TABLE t(v)"), SQLITE_OK);
        EXPECT_FALSE(db.IsReadOnly());
    }
    Sqlite::Database db;
    ASSERT_EQ(db.Open(folder.File("a.db"), SQLITE_OPEN_READONLY), SQLITE_OK);
    EXPECT_TRUE(db.IsReadOnly());
    EXPECT_EQ(db.Exec("INSERT INTO t VALUES (1)"), SQLITE_READONLY);
}

TEST(SqliteDatabase, MovingHandsTheFileOnAndAssigningClosesWhatWasOpen) {
    TempFolder folder;
    Sqlite::Database first;
    ASSERT_EQ(first.Open(folder.File("a.db"), kCreate), SQLITE_OK);
    ASSERT_EQ(first.Exec("CREATE TABLE t(v)"), SQLITE_OK);
    // The first connection holds the file's lock; giving the handle up must release it.
    ASSERT_EQ(first.Exec("BEGIN EXCLUSIVE; INSERT INTO t VALUES (1)"), SQLITE_OK);
    Sqlite::Database moved(std::move(first));
    EXPECT_FALSE(first.IsOpen());
    ASSERT_TRUE(moved.IsOpen());
    EXPECT_TRUE(moved.InTransaction());

    Sqlite::Database other;
    ASSERT_EQ(other.Open(folder.File("b.db"), kCreate), SQLITE_OK);
    moved = std::move(other); // closes a.db: its open transaction is rolled back and the lock released
    EXPECT_FALSE(other.IsOpen());
    EXPECT_FALSE(moved.InTransaction());
    EXPECT_EQ(RowsIn(folder.File("a.db")), 0);
    Sqlite::Database writer;
    ASSERT_EQ(writer.Open(folder.File("a.db"), SQLITE_OPEN_READWRITE), SQLITE_OK);
    EXPECT_EQ(writer.Exec("INSERT INTO t VALUES (2)"), SQLITE_OK);
}

TEST(SqliteDatabase, CloseWaitsForItsStatements) {
    Sqlite::Database db;
    ASSERT_EQ(db.Open(":memory:", kCreate), SQLITE_OK);
    Sqlite::Statement select;
    ASSERT_EQ(select.Prepare(db, "SELECT 1"), SQLITE_OK);
    EXPECT_EQ(db.Close(), SQLITE_BUSY);
    EXPECT_TRUE(db.IsOpen());
    select.Finalize();
    EXPECT_EQ(db.Close(), SQLITE_OK);
    EXPECT_FALSE(db.IsOpen());
}

TEST(SqliteDatabase, DestroyedBeforeItsStatementItClosesWithTheLastOfThem) {
    TempFolder folder;
    Sqlite::Statement select;
    {
        Sqlite::Database db;
        ASSERT_EQ(db.Open(folder.File("a.db"), kCreate), SQLITE_OK);
        ASSERT_EQ(db.Exec("CREATE TABLE t(v); BEGIN EXCLUSIVE; INSERT INTO t VALUES (1)"), SQLITE_OK);
        ASSERT_EQ(select.Prepare(db, "SELECT v FROM t"), SQLITE_OK);
    }
    select.Finalize(); // the handle goes now: its transaction rolled back, its lock released
    Sqlite::Database writer;
    ASSERT_EQ(writer.Open(folder.File("a.db"), SQLITE_OPEN_READWRITE), SQLITE_OK);
    EXPECT_EQ(writer.Exec("INSERT INTO t VALUES (2)"), SQLITE_OK);
    EXPECT_EQ(RowsIn(folder.File("a.db")), 1);
}

TEST(SqliteDatabase, ALockHeldElsewhereAnswersBusyAfterTheTimeOut) {
    TempFolder folder;
    Sqlite::Database holder, waiter;
    ASSERT_EQ(holder.Open(folder.File("a.db"), kCreate), SQLITE_OK);
    ASSERT_EQ(holder.Exec("CREATE TABLE t(v); BEGIN IMMEDIATE"), SQLITE_OK);
    ASSERT_EQ(waiter.Open(folder.File("a.db"), SQLITE_OPEN_READWRITE), SQLITE_OK);
    ASSERT_EQ(waiter.SetBusyTimeout(20), SQLITE_OK);
    EXPECT_EQ(waiter.Exec("INSERT INTO t VALUES (1)"), SQLITE_BUSY);
    ASSERT_EQ(holder.Exec("COMMIT"), SQLITE_OK);
    EXPECT_EQ(waiter.Exec("INSERT INTO t VALUES (1)"), SQLITE_OK);
}

} // namespace
