// CVORecordset over SQLite: file creation, statements without rows, keyset cursor moves and writes, and failures.
#include "TempDatabase.h"

#include "dataaccess/CVORecordset.h"

#include <fstream>
#include <map>

namespace {

class RecordsetTest : public TempDatabase {
protected:
    // Runs statements that must succeed.
    void Run(std::initializer_list<const wchar_t*> statements) {
        CVORecordset rs(CVOConnection::Shared());
        for (const wchar_t* sql : statements)
            ASSERT_TRUE(rs.Open(sql)) << CString(sql).ToUtf8();
    }

    // The first column of every row, walking the whole result forwards.
    static std::vector<LONG> Forward(CVORecordset& rs) {
        std::vector<LONG> ids;
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
            ids.push_back(rs.GetFieldValue(0).ToLong());
        return ids;
    }

    static std::vector<LONG> Backward(CVORecordset& rs) {
        std::vector<LONG> ids;
        for (rs.MoveLast(); !rs.IsBOF(); rs.MovePrevious())
            ids.push_back(rs.GetFieldValue(0).ToLong());
        return ids;
    }
};

TEST_F(RecordsetTest, FirstOpenCreatesTheMissingFileThenRunsTheStatement) {
    CVORecordset rs(CVOConnection::Shared());
    EXPECT_TRUE(rs.Open(L"CREATE TABLE T (A INTEGER)"));
    EXPECT_TRUE(std::filesystem::exists(DbFile()));
    EXPECT_TRUE(rs.Open(L"SELECT * FROM T"));
    const std::vector<std::wstring> expected = {L"CREATE DATABASE '\\Valdrex\\Valdrex.cdb'",
                                                L"CREATE TABLE T (A INTEGER)", L"SELECT * FROM T"};
    EXPECT_EQ(m_sent, expected);
    EXPECT_EQ(Raw("SELECT name FROM sqlite_master"), std::vector<std::string>{"T"});
}

TEST_F(RecordsetTest, EmptyDatabasePathCreatesNothingAndOpensNothing) {
    CVOConnection::SetDatabasePath(L"");
    CVORecordset rs(CVOConnection::Shared());
    EXPECT_FALSE(rs.Open(L"CREATE TABLE T (A INTEGER)"));
    EXPECT_FALSE(rs.IsOpen());
    EXPECT_EQ(m_sent, std::vector<std::wstring>{L"CREATE TABLE T (A INTEGER)"}); // no CREATE DATABASE
    EXPECT_FALSE(std::filesystem::exists(DbFile()));
}

TEST_F(RecordsetTest, RejectedStatementsReturnFalse) {
    Run({L"CREATE TABLE T (A INTEGER)", L"INSERT INTO T VALUES (1)"});
    const wchar_t* rejected[] = {
        L"SELECT * FROM Missing",         // missing table
        L"SELEC * FROM T",                // not SQL
        L"CREATE TABLE T (A INTEGER)",    // exists already
        L"SELECT * FROM T; DROP TABLE T", // a second statement is never run
        L"DELETE FROM T; DELETE FROM T",
    };
    CVORecordset rs(CVOConnection::Shared());
    for (const wchar_t* sql : rejected) {
        EXPECT_FALSE(rs.Open(sql)) << CString(sql).ToUtf8();
        EXPECT_FALSE(rs.IsOpen());
        EXPECT_TRUE(rs.IsBOF() && rs.IsEOF());
        EXPECT_EQ(rs.GetFieldCount(), 0);
    }
    EXPECT_EQ(Raw("SELECT A FROM T"), std::vector<std::string>{"1"});
}

TEST_F(RecordsetTest, EmptyResultIsBothBofAndEof) {
    Run({L"CREATE TABLE T (A INTEGER, B VARCHAR(3))"});
    CVORecordset rs(CVOConnection::Shared());
    ASSERT_TRUE(rs.Open(L"SELECT * FROM T"));
    EXPECT_TRUE(rs.IsBOF());
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_FALSE(rs.MoveFirst());
    EXPECT_FALSE(rs.MoveNext());
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_EQ(rs.GetFieldCount(), 2);
}

TEST_F(RecordsetTest, SelectStarGivesTheColumnsInTheOrderOfTheDefinition) {
    Run({L"CREATE TABLE T (ZETA INTEGER, ALPHA VARCHAR(4), MID INTEGER)", L"INSERT INTO T VALUES (7, 'ab', -3)"});
    CVORecordset rs(CVOConnection::Shared());
    ASSERT_TRUE(rs.Open(L"SELECT * FROM T"));
    ASSERT_EQ(rs.GetFieldCount(), 3);
    EXPECT_STREQ(rs.GetFieldName(0), L"ZETA");
    EXPECT_STREQ(rs.GetFieldName(1), L"ALPHA");
    EXPECT_STREQ(rs.GetFieldName(2), L"MID");
    const COleVariant zeta = rs.GetFieldValue(0), alpha = rs.GetFieldValue(1), mid = rs.GetFieldValue(2);
    EXPECT_EQ(zeta.vt, VT_I4);
    EXPECT_EQ(zeta.lVal, 7);
    EXPECT_EQ(alpha.vt, VT_BSTR);
    EXPECT_EQ(alpha.bstrVal, L"ab");
    EXPECT_EQ(mid.lVal, -3);
    // Beyond the last column (and before the first): a 32-bit integer 0, and no name.
    for (LONG beyond : {3, 100, -1}) {
        const COleVariant v = rs.GetFieldValue(beyond);
        EXPECT_EQ(v.vt, VT_I4);
        EXPECT_EQ(v.lVal, 0);
        EXPECT_EQ(rs.GetFieldName(beyond), nullptr);
    }
}

TEST_F(RecordsetTest, MovesBothWaysWithBofAndEofAtTheEnds) {
    Run({L"CREATE TABLE T (A INTEGER)", L"INSERT INTO T VALUES (1)", L"INSERT INTO T VALUES (2)",
         L"INSERT INTO T VALUES (3)"});
    CVORecordset rs(CVOConnection::Shared());
    ASSERT_TRUE(rs.Open(L"SELECT * FROM T ORDER BY A"));
    EXPECT_EQ(rs.GetFieldValue(0).lVal, 1); // the first row is current after opening
    EXPECT_FALSE(rs.IsBOF());

    struct Step {
        BOOL (CVORecordset::*move)();
        BOOL ok;
        LONG value; // 0: no current row
        BOOL bof, eof;
    };
    const Step steps[] = {
        {&CVORecordset::MoveNext, TRUE, 2, FALSE, FALSE},
        {&CVORecordset::MoveNext, TRUE, 3, FALSE, FALSE},
        {&CVORecordset::MoveNext, TRUE, 0, FALSE, TRUE}, // from the last row onto EOF
        {&CVORecordset::MoveNext, FALSE, 0, FALSE, TRUE},
        {&CVORecordset::MovePrevious, TRUE, 3, FALSE, FALSE},
        {&CVORecordset::MoveFirst, TRUE, 1, FALSE, FALSE},
        {&CVORecordset::MovePrevious, TRUE, 0, TRUE, FALSE}, // from the first row onto BOF
        {&CVORecordset::MovePrevious, FALSE, 0, TRUE, FALSE},
        {&CVORecordset::MoveNext, TRUE, 1, FALSE, FALSE},
        {&CVORecordset::MoveLast, TRUE, 3, FALSE, FALSE},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        EXPECT_EQ((rs.*s.move)(), s.ok) << "step " << i;
        EXPECT_EQ(rs.GetFieldValue(0).lVal, s.value) << "step " << i;
        EXPECT_EQ(rs.IsBOF(), s.bof) << "step " << i;
        EXPECT_EQ(rs.IsEOF(), s.eof) << "step " << i;
    }
}

TEST_F(RecordsetTest, KeysetIsFixedAtOpenAndValuesAreReadWhenVisited) {
    Run({L"CREATE TABLE T (A INTEGER, B VARCHAR(8))", L"INSERT INTO T VALUES (1, 'one')",
         L"INSERT INTO T VALUES (2, 'two')", L"INSERT INTO T VALUES (3, 'three')"});
    CVORecordset rs(CVOConnection::Shared());
    ASSERT_TRUE(rs.Open(L"SELECT * FROM T ORDER BY A"));
    EXPECT_EQ(rs.RecordCount(), 3);

    // Changes made through another recordset after this one opened.
    Run({L"INSERT INTO T VALUES (4, 'four')", L"UPDATE T SET B = 'TWO' WHERE A = 2", L"DELETE FROM T WHERE A = 3"});

    std::vector<std::wstring> seen;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
        seen.push_back(rs.GetFieldValue(1).bstrVal.str());
    // The added row is not part of the result, the changed one shows its new value, the deleted one is skipped.
    EXPECT_EQ(seen, (std::vector<std::wstring>{L"one", L"TWO"}));
}

TEST_F(RecordsetTest, UpdateInsertAndDeleteTheCurrentRow) {
    Run({L"CREATE TABLE T (A INTEGER, B VARCHAR(8), C INTEGER)", L"INSERT INTO T VALUES (1, 'x', 10)",
         L"INSERT INTO T VALUES (2, 'y', 20)"});
    CVORecordset rs(CVOConnection::Shared());
    ASSERT_TRUE(rs.Open(L"SELECT * FROM T ORDER BY A"));
    const std::vector<LONG> all = {0, 1, 2};

    // All columns of the current row in one call.
    ASSERT_TRUE(rs.Update(all, {COleVariant(LONG(1)), COleVariant(L"changed"), COleVariant(LONG(11))}, TRUE));
    EXPECT_EQ(rs.GetFieldValue(1).bstrVal, L"changed");

    // A new row: Insert, then Update with its values; it becomes the current row at the end of the result.
    ASSERT_TRUE(rs.Insert());
    ASSERT_TRUE(rs.Update(all, {COleVariant(LONG(3)), COleVariant(L"new"), COleVariant(LONG(30))}, TRUE));
    EXPECT_EQ(rs.GetFieldValue(0).lVal, 3);
    EXPECT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.RecordCount(), 3);

    // Delete the middle row; moving on skips it.
    ASSERT_TRUE(rs.MoveFirst() && rs.MoveNext());
    ASSERT_TRUE(rs.Delete());
    EXPECT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(Forward(rs), (std::vector<LONG>{1, 3}));
    EXPECT_EQ(Backward(rs), (std::vector<LONG>{3, 1}));

    EXPECT_EQ(Raw("SELECT * FROM T ORDER BY A"), (std::vector<std::string>{"1|changed|11", "3|new|30"}));
}

TEST_F(RecordsetTest, RowsAreReadBackCorrectlyInAnyOrderAndDirection) {
    // 300 rows whose sort order scatters their rowids, and one that follows them: both ways of reading a block.
    Run({L"CREATE TABLE T (A INTEGER, B VARCHAR(8))"});
    {
        CVORecordset rs(CVOConnection::Shared());
        ASSERT_TRUE(rs.Open(L"SELECT * FROM T"));
        for (LONG i = 0; i < 300; ++i) {
            ASSERT_TRUE(rs.Insert());
            CString text;
            text.Format(L"r%ld", i);
            ASSERT_TRUE(rs.Update({0, 1}, {COleVariant(LONG((i * 7919) % 300)), COleVariant(text)}, FALSE));
        }
        ASSERT_TRUE(CVOConnection::Shared().CommitPending());
    }
    for (const wchar_t* order :
         {L"SELECT * FROM T", L"SELECT * FROM T ORDER BY A", L"SELECT * FROM T ORDER BY B DESC"}) {
        std::vector<std::string> expected = Raw(CString(order).ToUtf8());
        CVORecordset rs(CVOConnection::Shared());
        ASSERT_TRUE(rs.Open(order));
        std::vector<std::string> forward, backward;
        auto row = [&] {
            return std::to_string(rs.GetFieldValue(0).lVal) + "|" + rs.GetFieldValue(1).bstrVal.ToUtf8();
        };
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
            forward.push_back(row());
        for (rs.MoveLast(); !rs.IsBOF(); rs.MovePrevious())
            backward.insert(backward.begin(), row());
        EXPECT_EQ(forward, expected);
        EXPECT_EQ(backward, expected);
    }
}

TEST_F(RecordsetTest, OtherSelectsAreReadWholeAndCannotBeChanged) {
    Run({L"CREATE TABLE T (A INTEGER, B VARCHAR(8))", L"INSERT INTO T VALUES (1, 'x')",
         L"INSERT INTO T VALUES (2, 'x')", L"INSERT INTO T VALUES (5, 'y')"});
    CVORecordset rs(CVOConnection::Shared());
    ASSERT_TRUE(rs.Open(L"SELECT B, SUM(A) FROM T GROUP BY B ORDER BY B"));
    EXPECT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.GetFieldValue(0).bstrVal, L"x");
    EXPECT_EQ(rs.GetFieldValue(1).lVal, 3);
    EXPECT_FALSE(rs.Update({0}, {COleVariant(L"z")}, TRUE));
    EXPECT_FALSE(rs.Insert());
    EXPECT_FALSE(rs.Delete());
    ASSERT_TRUE(rs.MoveNext());
    EXPECT_EQ(rs.GetFieldValue(1).lVal, 5);
}

TEST_F(RecordsetTest, OnlyPlainSelectsOfOneTableCanBeChanged) {
    Run({L"CREATE TABLE T (A INTEGER, B VARCHAR(8))", L"INSERT INTO T VALUES (1, 'x')"});
    struct Case {
        const wchar_t* sql;
        BOOL updatable;
    };
    const Case cases[] = {
        {L"SELECT * FROM T ORDER BY A", TRUE},
        {L"select A, B from T where A > 0 limit 5", TRUE},
        {L"SELECT * FROM T WHERE B <> 'x GROUP BY y' AND B <> 'JOIN'", TRUE}, // keywords inside a literal
        {L"SELECT DISTINCT B FROM T", FALSE},
        {L"SELECT T.A FROM T", FALSE},
        {L"SELECT * FROM T AS u WHERE u.A = 1", FALSE},
        {L"SELECT A FROM T UNION SELECT A FROM T", FALSE},
        {L"SELECT A + 1 FROM T", FALSE},
    };
    for (const Case& c : cases) {
        CVORecordset rs(CVOConnection::Shared());
        ASSERT_TRUE(rs.Open(c.sql)) << CString(c.sql).ToUtf8();
        EXPECT_EQ(rs.RecordCount(), 1) << CString(c.sql).ToUtf8();
        EXPECT_EQ(rs.Insert(), c.updatable) << CString(c.sql).ToUtf8();
    }
}

TEST_F(RecordsetTest, IndexNamesBelongToTheirTable) {
    // The same index name on two tables: both are created, and each table is indexed.
    Run({L"CREATE TABLE A1 (ID INTEGER)", L"CREATE TABLE B1 (ID INTEGER)", L"CREATE INDEX indexID ON A1 (ID)",
         L"CREATE INDEX indexID ON B1 (ID)"});
    EXPECT_EQ(Raw("SELECT tbl_name FROM sqlite_master WHERE type = 'index' ORDER BY tbl_name"),
              (std::vector<std::string>{"A1", "B1"}));
    CVORecordset rs(CVOConnection::Shared());
    EXPECT_FALSE(rs.Open(L"CREATE INDEX indexID ON A1 (ID)")); // but not twice on one table
}

TEST_F(RecordsetTest, FileThatIsNotADatabaseFailsCleanlyAndStaysAsItWas) {
    const std::string garbage(5000, '\x5a');
    std::ofstream(DbFile(), std::ios::binary) << garbage;
    CVORecordset rs(CVOConnection::Shared());
    EXPECT_FALSE(rs.Open(L"SELECT * FROM T"));
    EXPECT_FALSE(rs.Open(L"CREATE TABLE T (A INTEGER)"));
    EXPECT_TRUE(rs.IsBOF() && rs.IsEOF());
    EXPECT_FALSE(rs.Insert());
    std::ifstream in(DbFile(), std::ios::binary);
    const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(after, garbage);
}

TEST_F(RecordsetTest, ClosingCommitsAndTheLastRecordsetReleasesTheFile) {
    Run({L"CREATE TABLE T (A INTEGER)"});
    auto rs = std::make_unique<CVORecordset>(CVOConnection::Shared());
    ASSERT_TRUE(rs->Open(L"SELECT * FROM T"));
    ASSERT_TRUE(rs->Insert());
    ASSERT_TRUE(rs->Update({0}, {COleVariant(LONG(1))}, FALSE));
    EXPECT_TRUE(CVOConnection::Shared().HasPendingWrites());
    EXPECT_TRUE(rs->Close());
    EXPECT_FALSE(CVOConnection::Shared().HasPendingWrites());
    EXPECT_EQ(Raw("SELECT COUNT(*) FROM T"), std::vector<std::string>{"1"});
    EXPECT_TRUE(CVOConnection::Shared().IsFileOpen());
    rs.reset();
    EXPECT_FALSE(CVOConnection::Shared().IsFileOpen());
}

TEST_F(RecordsetTest, ADeletedFileIsCreatedAgainByTheNextOpen) {
    CVORecordset keep(CVOConnection::Shared()); // keeps the connection bound while the file goes
    Run({L"CREATE TABLE T (A INTEGER)"});
    ASSERT_TRUE(std::filesystem::remove(DbFile()));
    m_sent.clear();
    CVORecordset rs(CVOConnection::Shared());
    EXPECT_FALSE(rs.Open(L"SELECT * FROM T")); // a new, empty database
    EXPECT_EQ(m_sent.front(), L"CREATE DATABASE '\\Valdrex\\Valdrex.cdb'");
    EXPECT_TRUE(rs.Open(L"CREATE TABLE T (A INTEGER)"));
}

} // namespace
