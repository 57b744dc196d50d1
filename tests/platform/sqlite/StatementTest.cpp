// Sqlite::Statement: preparing, binding, stepping, reading columns, handing the statement on.
#include "platform/sqlite/Statement.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

class SqliteStatement : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(m_db.Open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE), SQLITE_OK);
        ASSERT_EQ(m_db.Exec("CREATE TABLE t(n INTEGER, s VARCHAR(8), b BLOB)"), SQLITE_OK);
    }

    Sqlite::Database m_db;
};

// A value bound to a parameter comes back with its type and its bytes.
struct BindCase {
    const char* what;
    std::function<int(Sqlite::Statement&)> bind;
    int type;
    std::string bytes; // the column as text or blob bytes; for an integer its decimal text
};

TEST_F(SqliteStatement, BoundValuesComeBackAsTheyWere) {
    static const unsigned char kBlob[] = {0, 1, 0xFF};
    const BindCase cases[] = {
        {"int", [](Sqlite::Statement& s) { return s.BindInt(1, -7); }, SQLITE_INTEGER, "-7"},
        {"int64", [](Sqlite::Statement& s) { return s.BindInt64(1, int64_t(1) << 40); }, SQLITE_INTEGER,
         "1099511627776"},
        {"text", [](Sqlite::Statement& s) { return s.BindText(1, "F\xC3\xBChre"); }, SQLITE_TEXT, "F\xC3\xBChre"},
        {"text with a zero byte",
         [](Sqlite::Statement& s) { return s.BindText(1, std::string_view("a\0b", 3), Sqlite::Statement::Copy::Yes); },
         SQLITE_TEXT, std::string("a\0b", 3)},
        {"empty text", [](Sqlite::Statement& s) { return s.BindText(1, ""); }, SQLITE_TEXT, ""},
        {"blob", [](Sqlite::Statement& s) { return s.BindBlob(1, kBlob, 3); }, SQLITE_BLOB, std::string("\0\1\xFF", 3)},
        {"zero blob", [](Sqlite::Statement& s) { return s.BindZeroBlob(1, 0); }, SQLITE_BLOB, ""},
        {"null", [](Sqlite::Statement& s) { return s.BindNull(1); }, SQLITE_NULL, ""},
    };
    Sqlite::Statement select;
    ASSERT_EQ(select.Prepare(m_db, "SELECT ?1"), SQLITE_OK);
    for (const BindCase& c : cases) {
        SCOPED_TRACE(c.what);
        select.Reset();
        select.ClearBindings();
        ASSERT_EQ(c.bind(select), SQLITE_OK);
        ASSERT_EQ(select.Step(), SQLITE_ROW);
        ASSERT_EQ(select.ColumnType(0), c.type);
        std::string bytes;
        if (c.type == SQLITE_INTEGER)
            bytes = std::to_string(select.ColumnInt64(0));
        else if (c.type == SQLITE_TEXT)
            bytes.assign(select.ColumnText(0), size_t(select.ColumnBytes(0)));
        else if (c.type == SQLITE_BLOB && select.ColumnBytes(0) > 0)
            bytes.assign(static_cast<const char*>(select.ColumnBlob(0)), size_t(select.ColumnBytes(0)));
        EXPECT_EQ(bytes, c.bytes);
        EXPECT_EQ(select.Step(), SQLITE_DONE);
    }
}

TEST_F(SqliteStatement, ACopiedTextDoesNotFollowItsBuffer) {
    Sqlite::Statement insert;
    ASSERT_EQ(insert.Prepare(m_db, "INSERT INTO t(s) VALUES (?1)"), SQLITE_OK);
    std::string buffer = "first";
    ASSERT_EQ(insert.BindText(1, buffer, Sqlite::Statement::Copy::Yes), SQLITE_OK);
    buffer = "other";
    ASSERT_EQ(insert.Step(), SQLITE_DONE);
    Sqlite::Statement select;
    ASSERT_EQ(select.Prepare(m_db, "SELECT s FROM t"), SQLITE_OK);
    ASSERT_EQ(select.Step(), SQLITE_ROW);
    EXPECT_STREQ(select.ColumnText(0), "first");
}

TEST_F(SqliteStatement, ResetStepsAgainAndClearedBindingsAreNull) {
    ASSERT_EQ(m_db.Exec("INSERT INTO t(n) VALUES (1), (2)"), SQLITE_OK);
    Sqlite::Statement select;
    ASSERT_EQ(select.Prepare(m_db, "SELECT count(*) FROM t WHERE n >= ?1", true), SQLITE_OK);
    ASSERT_EQ(select.BindInt(1, 2), SQLITE_OK);
    ASSERT_EQ(select.Step(), SQLITE_ROW);
    EXPECT_TRUE(select.IsBusy());
    EXPECT_EQ(select.ColumnInt(0), 1);
    select.Reset();
    EXPECT_FALSE(select.IsBusy());
    ASSERT_EQ(select.Step(), SQLITE_ROW) << "the binding stands after a reset";
    EXPECT_EQ(select.ColumnInt(0), 1);
    select.Reset();
    select.ClearBindings();
    ASSERT_EQ(select.Step(), SQLITE_ROW);
    EXPECT_EQ(select.ColumnInt(0), 0) << "n >= NULL holds for no row";
}

TEST_F(SqliteStatement, ColumnsHaveTheirNamesAndDeclaredTypes) {
    Sqlite::Statement select;
    ASSERT_EQ(select.Prepare(m_db, "SELECT n, s AS label, n + 1 FROM t"), SQLITE_OK);
    ASSERT_EQ(select.ColumnCount(), 3);
    EXPECT_STREQ(select.ColumnName(0), "n");
    EXPECT_STREQ(select.ColumnName(1), "label");
    EXPECT_STREQ(select.ColumnDeclType(0), "INTEGER");
    EXPECT_STREQ(select.ColumnDeclType(1), "VARCHAR(8)");
    EXPECT_EQ(select.ColumnDeclType(2), nullptr) << "an expression has no declared type";
}

TEST_F(SqliteStatement, ARejectedTextLeavesNothingPreparedAndSaysWhy) {
    Sqlite::Statement select;
    ASSERT_EQ(select.Prepare(m_db, "SELECT 1"), SQLITE_OK);
    EXPECT_EQ(select.Prepare(m_db, "SELECT * FROM missing"), SQLITE_ERROR);
    EXPECT_FALSE(select.IsPrepared());
    EXPECT_STREQ(select.Message(), "no such table: missing");
    EXPECT_EQ(m_db.Close(), SQLITE_OK) << "the statement prepared before was finalized";
}

TEST_F(SqliteStatement, ConsumedEndsAtTheFirstStatement) {
    const std::string text = "SELECT 1; SELECT 2";
    Sqlite::Statement first;
    ASSERT_EQ(first.Prepare(m_db, text), SQLITE_OK);
    EXPECT_EQ(text.substr(first.Consumed()), " SELECT 2");
    // A text of blanks and comments prepares to nothing.
    Sqlite::Statement none;
    EXPECT_EQ(none.Prepare(m_db, "  -- nothing\n"), SQLITE_OK);
    EXPECT_FALSE(none.IsPrepared());
}

TEST_F(SqliteStatement, MovingHandsTheStatementOnAndAssigningFinalizesTheOldOne) {
    Sqlite::Statement a, b;
    ASSERT_EQ(a.Prepare(m_db, "SELECT 1"), SQLITE_OK);
    ASSERT_EQ(b.Prepare(m_db, "SELECT 2"), SQLITE_OK);
    Sqlite::Statement moved(std::move(a));
    EXPECT_FALSE(a.IsPrepared());
    ASSERT_EQ(moved.Step(), SQLITE_ROW);
    EXPECT_EQ(moved.ColumnInt(0), 1);
    moved = std::move(b);
    EXPECT_FALSE(b.IsPrepared());
    ASSERT_EQ(moved.Step(), SQLITE_ROW);
    EXPECT_EQ(moved.ColumnInt(0), 2);
    moved.Finalize();
    EXPECT_EQ(m_db.Close(), SQLITE_OK) << "no statement is left behind";
}

} // namespace
