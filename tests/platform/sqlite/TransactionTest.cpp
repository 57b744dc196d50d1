// Sqlite::Transaction: rolled back unless committed; immediate, deferred and nested kinds; an end the engine chose.
#include "platform/sqlite/Transaction.h"
#include "platform/sqlite/Statement.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

namespace {

using Kind = Sqlite::Transaction::Kind;

class SqliteTransaction : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(m_db.Open(m_folder.File("a.db"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE), SQLITE_OK);
        ASSERT_EQ(m_db.Exec("CREATE TABLE t(v)"), SQLITE_OK);
    }

    int Rows() {
        Sqlite::Statement count;
        if (count.Prepare(m_db, "SELECT count(*) FROM t") != SQLITE_OK || count.Step() != SQLITE_ROW)
            return -1;
        return count.ColumnInt(0);
    }

    // Whether a second connection of the file may write now (it does not wait).
    bool OtherMayWrite() {
        Sqlite::Database other;
        return other.Open(m_folder.File("a.db"), SQLITE_OPEN_READWRITE) == SQLITE_OK &&
               other.Exec("BEGIN IMMEDIATE; ROLLBACK") == SQLITE_OK;
    }

    TempFolder m_folder;
    Sqlite::Database m_db;
};

TEST_F(SqliteTransaction, EndsRolledBackUnlessCommitted) {
    for (const Kind kind : {Kind::Deferred, Kind::Immediate, Kind::Savepoint}) {
        SCOPED_TRACE(int(kind));
        ASSERT_EQ(m_db.Exec("DELETE FROM t"), SQLITE_OK);
        {
            Sqlite::Transaction tx(m_db, kind);
            ASSERT_EQ(tx.Result(), SQLITE_OK);
            EXPECT_TRUE(tx.IsOpen());
            ASSERT_EQ(m_db.Exec("INSERT INTO t VALUES (1)"), SQLITE_OK);
        }
        EXPECT_FALSE(m_db.InTransaction());
        EXPECT_EQ(Rows(), 0);
        {
            Sqlite::Transaction tx(m_db, kind);
            ASSERT_EQ(m_db.Exec("INSERT INTO t VALUES (1)"), SQLITE_OK);
            EXPECT_EQ(tx.Commit(), SQLITE_OK);
            EXPECT_FALSE(tx.IsOpen());
            EXPECT_EQ(tx.Commit(), SQLITE_MISUSE) << "committed already";
            EXPECT_EQ(tx.Rollback(), SQLITE_OK) << "nothing left to roll back";
        }
        EXPECT_EQ(Rows(), 1);
    }
}

TEST_F(SqliteTransaction, ImmediateTakesTheWriteLockAtOnceDeferredAtTheFirstWrite) {
    Sqlite::Transaction deferred(m_db, Kind::Deferred);
    EXPECT_TRUE(OtherMayWrite());
    ASSERT_EQ(m_db.Exec("INSERT INTO t VALUES (1)"), SQLITE_OK);
    EXPECT_FALSE(OtherMayWrite());
    ASSERT_EQ(deferred.Commit(), SQLITE_OK);

    Sqlite::Transaction immediate(m_db, Kind::Immediate);
    EXPECT_FALSE(OtherMayWrite());
    ASSERT_EQ(immediate.Rollback(), SQLITE_OK);
    EXPECT_TRUE(OtherMayWrite());
}

TEST_F(SqliteTransaction, ASavepointUndoesOnlyItsOwnPart) {
    Sqlite::Transaction outer(m_db, Kind::Immediate);
    ASSERT_EQ(m_db.Exec("INSERT INTO t VALUES (1)"), SQLITE_OK);
    {
        Sqlite::Transaction inner(m_db, Kind::Savepoint);
        ASSERT_EQ(m_db.Exec("INSERT INTO t VALUES (2)"), SQLITE_OK);
    }
    EXPECT_TRUE(outer.IsOpen()) << "the transaction around the savepoint goes on";
    EXPECT_EQ(Rows(), 1);
    {
        Sqlite::Transaction inner(m_db, Kind::Savepoint);
        ASSERT_EQ(m_db.Exec("INSERT INTO t VALUES (3)"), SQLITE_OK);
        ASSERT_EQ(inner.Commit(), SQLITE_OK);
    }
    ASSERT_EQ(outer.Commit(), SQLITE_OK);
    EXPECT_EQ(Rows(), 2);
}

TEST_F(SqliteTransaction, ATransactionTheEngineEndedIsNoLongerOpen) {
    Sqlite::Transaction tx(m_db, Kind::Deferred);
    ASSERT_EQ(m_db.Exec("INSERT INTO t VALUES (1)"), SQLITE_OK);
    ASSERT_EQ(m_db.Exec("ROLLBACK"), SQLITE_OK); // as the engine does on some failures (a full disk)
    EXPECT_FALSE(tx.IsOpen());
    EXPECT_EQ(tx.Commit(), SQLITE_ABORT) << "what it held is lost, and the caller hears so";
    EXPECT_EQ(Rows(), 0);
}

TEST_F(SqliteTransaction, ABeginThatFailsLeavesNothingOpen) {
    Sqlite::Transaction outer(m_db, Kind::Deferred);
    Sqlite::Transaction second(m_db, Kind::Deferred);
    EXPECT_EQ(second.Result(), SQLITE_ERROR) << "no transaction within a transaction";
    EXPECT_EQ(second.Commit(), SQLITE_MISUSE);
    EXPECT_TRUE(outer.IsOpen());
}

TEST_F(SqliteTransaction, AdoptTakesOverATransactionBegunByText) {
    Sqlite::Transaction tx;
    EXPECT_FALSE(tx.Adopt(m_db)) << "nothing open to take over";
    ASSERT_EQ(m_db.Exec("BEGIN; INSERT INTO t VALUES (1)"), SQLITE_OK);
    ASSERT_TRUE(tx.Adopt(m_db));
    EXPECT_TRUE(tx.IsOpen());
    ASSERT_EQ(tx.Commit(), SQLITE_OK);
    EXPECT_EQ(Rows(), 1);
}

TEST_F(SqliteTransaction, MovingHandsTheTransactionOn) {
    Sqlite::Transaction moved;
    {
        Sqlite::Transaction tx(m_db, Kind::Immediate);
        ASSERT_EQ(m_db.Exec("INSERT INTO t VALUES (1)"), SQLITE_OK);
        moved = std::move(tx);
        EXPECT_FALSE(tx.IsOpen());
    }
    EXPECT_TRUE(moved.IsOpen()) << "the moved-from object rolled nothing back";
    ASSERT_EQ(moved.Commit(), SQLITE_OK);
    EXPECT_EQ(Rows(), 1);
}

} // namespace
