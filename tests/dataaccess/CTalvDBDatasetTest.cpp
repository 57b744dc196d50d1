// CTalvDBDataset: the statements it builds (checked as sent), appending and overwriting rows, moves at the ends,
// reading and comparing rows, unknown field names, quoting of outside text, and Disconnect.
#include "TempDatabase.h"
#include "TestTables.h"

#include "dataaccess/CVORecordset.h"

#include <fstream>

namespace {

struct FieldMessage {
    std::wstring text, caption;
};
std::vector<FieldMessage> g_messages;

int RecordFieldMessage(LPCWSTR text, LPCWSTR caption) {
    g_messages.push_back({text, caption});
    return 1;
}

class DatasetTest : public TempDatabase {
protected:
    void SetUp() override {
        TempDatabase::SetUp();
        g_messages.clear();
        m_previous = CTalvDBDataset::SetFieldMessage(RecordFieldMessage);
    }
    void TearDown() override {
        CTalvDBDataset::SetFieldMessage(m_previous);
        TempDatabase::TearDown();
    }

    // Three rows of list 7 (ids 1..3) and one of list 8, written through the dataset.
    void Fill(RegionTable& t) {
        ASSERT_TRUE(t.Reset(L""));
        ASSERT_TRUE(t.Add(1, 7, L"WR", L"FI", L"T1"));
        ASSERT_TRUE(t.Add(2, 7, L"WR", L"BU", L"T2"));
        ASSERT_TRUE(t.Add(3, 7, L"W'R", L"TA", L"T3"));
        ASSERT_TRUE(t.Add(4, 8, L"NO", L"KI", L"T4"));
    }

    CTalvDBDataset::FieldMessageFn m_previous = nullptr;
};

TEST_F(DatasetTest, ResetOnAFreshDatabaseCreatesTableAndIndexThenOpensTheSelect) {
    RegionTable t;
    EXPECT_TRUE(t.Reset(L"ID_FILE = 7"));
    EXPECT_TRUE(t.Eof());
    const std::vector<std::wstring> expected = {
        L"CREATE DATABASE '\\Valdrex\\Valdrex.cdb'",
        L"SELECT * FROM Vald_Region WHERE ID_FILE = 7 ORDER BY ID",
        L"CREATE TABLE Vald_Region (ID INTEGER, ID_FILE INTEGER, REGION_A VARCHAR(8), BAUMART VARCHAR(3), "
        L"TARIF VARCHAR(5))",
        L"CREATE INDEX indexID ON Vald_Region (ID)",
        L"SELECT * FROM Vald_Region WHERE ID_FILE = 7 ORDER BY ID",
    };
    EXPECT_EQ(m_sent, expected);
    EXPECT_EQ(Raw("SELECT name FROM pragma_table_info('Vald_Region')"),
              (std::vector<std::string>{"ID", "ID_FILE", "REGION_A", "BAUMART", "TARIF"}));
    EXPECT_EQ(Raw("SELECT name FROM pragma_index_info((SELECT name FROM pragma_index_list('Vald_Region')))"),
              std::vector<std::string>{"ID"});

    // The table exists now: an empty where text sorts by the key only, a where text goes in verbatim.
    m_sent.clear();
    EXPECT_TRUE(t.Reset(L""));
    EXPECT_TRUE(t.Reset(L"REGION_A = 'WR' AND ID > 2"));
    EXPECT_EQ(m_sent, (std::vector<std::wstring>{L"SELECT * FROM Vald_Region ORDER BY ID",
                                                 L"SELECT * FROM Vald_Region WHERE REGION_A = 'WR' AND ID > 2 "
                                                 L"ORDER BY ID"}));
}

TEST_F(DatasetTest, KeyFieldsOrderTheSelectAndEachGetsAnIndex) {
    struct TwoKeys : CTalvDBDataset {
        TwoKeys() { SetTable(L"K2", f.data(), int(f.size())); }
        std::array<CTalvDBField, 3> f{{{L"NAME", FT_TEXT, 4, TRUE},
                                       {L"X", FT_NUMERIC, 3, 1, 0},
                                       {L"N", FT_NUMERIC, 2, 0, FF_KEY | FF_ZEROPADDED}}};
    } t;
    // A table without a key field is read in no particular order.
    struct NoKey : CTalvDBDataset {
        NoKey() { SetTable(L"K0", f.data(), int(f.size())); }
        std::array<CTalvDBField, 1> f{{{L"S", FT_TEXT, 6, FALSE}}};
    } u;
    ASSERT_TRUE(t.Reset(L""));
    ASSERT_TRUE(u.Reset(L""));
    const std::vector<std::wstring> expected = {
        L"CREATE DATABASE '\\Valdrex\\Valdrex.cdb'",
        L"SELECT * FROM K2 ORDER BY NAME, N",
        L"CREATE TABLE K2 (NAME VARCHAR(4), X INTEGER, N INTEGER)",
        L"CREATE INDEX indexNAME ON K2 (NAME)",
        L"CREATE INDEX indexN ON K2 (N)",
        L"SELECT * FROM K2 ORDER BY NAME, N",
        L"SELECT * FROM K0",
        L"CREATE TABLE K0 (S VARCHAR(6))",
        L"SELECT * FROM K0",
    };
    EXPECT_EQ(m_sent, expected);
}

TEST_F(DatasetTest, ExecSqlCreatesAMissingTableAndRunsTheStatementAgain) {
    RegionTable t;
    EXPECT_TRUE(t.ExecSQL(L"DELETE FROM Vald_Region WHERE ID_FILE = 7"));
    const std::vector<std::wstring> expected = {
        L"CREATE DATABASE '\\Valdrex\\Valdrex.cdb'",
        L"DELETE FROM Vald_Region WHERE ID_FILE = 7",
        L"SELECT * FROM Vald_Region ORDER BY ID",
        L"CREATE TABLE Vald_Region (ID INTEGER, ID_FILE INTEGER, REGION_A VARCHAR(8), BAUMART VARCHAR(3), "
        L"TARIF VARCHAR(5))",
        L"CREATE INDEX indexID ON Vald_Region (ID)",
        L"SELECT * FROM Vald_Region ORDER BY ID",
        L"DELETE FROM Vald_Region WHERE ID_FILE = 7",
    };
    EXPECT_EQ(m_sent, expected);
    EXPECT_FALSE(t.ExecSQL(L"SELECT NOPE FROM Vald_Region"));
}

TEST_F(DatasetTest, SaveAtTheEndAppendsAndOnARowOverwritesIt) {
    RegionTable t;
    Fill(t);
    EXPECT_EQ(Raw("SELECT ID, ID_FILE, REGION_A, BAUMART, TARIF FROM Vald_Region ORDER BY ID"),
              (std::vector<std::string>{"1|7|WR|FI|T1", "2|7|WR|BU|T2", "3|7|W'R|TA|T3", "4|8|NO|KI|T4"}));

    ASSERT_TRUE(t.Reset(L"ID_FILE = 7"));
    ASSERT_TRUE(t.MoveNextDS());
    t.Read();
    t.Field(L"TARIF")->SetBstrValue(L"NEU");
    ASSERT_TRUE(t.SaveDS());
    // A where text that matches nothing places the cursor past the end: SaveDS appends.
    ASSERT_TRUE(t.Reset(L"ID = -1"));
    t.ClearFields();
    t.Field(L"ID")->SetLValue(9);
    ASSERT_TRUE(t.SaveDS());
    EXPECT_EQ(Raw("SELECT ID, TARIF FROM Vald_Region ORDER BY ID"),
              (std::vector<std::string>{"1|T1", "2|NEU", "3|T3", "4|T4", "9|"}));
}

TEST_F(DatasetTest, WalkingAndSavingRowByRowChangesEachRowOnce) {
    RegionTable t;
    ASSERT_TRUE(t.Reset(L""));
    for (LONG id = 1; id <= 150; ++id) // more rows than the cursor reads at a time
        ASSERT_TRUE(t.Add(id, id % 3 ? 7 : 8, L"WR", L"FI", L"T1", false));
    ASSERT_TRUE(t.Reset(L""));
    for (; !t.Eof(); t.MoveNextDS()) {
        t.Read();
        if (t.Field(L"ID_FILE")->GetLValue() != 7)
            continue;
        CString tariff;
        tariff.Format(L"N%ld", t.Field(L"ID")->GetLValue());
        t.Field(L"TARIF")->SetBstrValue(tariff);
        ASSERT_TRUE(t.SaveDSNoUpdate());
        EXPECT_FALSE(t.DSChanged()); // the cursor sees its own write
    }
    // Walking back over the same result shows every change.
    int changed = 0, rows = 0;
    ASSERT_TRUE(t.MoveLastDS());
    for (;; t.MovePrevDS()) {
        const LONG id = t.Load(L"ID").lVal;
        const CString expected = id % 3 ? CString(L"N" + std::to_wstring(id)) : CString(L"T1");
        EXPECT_EQ(t.Load(L"TARIF").bstrVal, expected);
        changed += id % 3 ? 1 : 0;
        ++rows;
        if (t.Bof())
            break;
    }
    EXPECT_EQ(rows, 150);
    EXPECT_EQ(changed, 100);
    ASSERT_TRUE(CVOConnection::Shared().CommitPending());
    EXPECT_EQ(Raw("SELECT COUNT(*) FROM Vald_Region WHERE TARIF = 'N' || ID"), std::vector<std::string>{"100"});
}

TEST_F(DatasetTest, MovesStopAtTheFirstRowAndJustPastTheLast) {
    RegionTable t;
    Fill(t);
    ASSERT_TRUE(t.Reset(L"ID_FILE = 7"));
    EXPECT_TRUE(t.Bof());
    EXPECT_FALSE(t.MovePrevDS()); // on the first row: FALSE, and it stays there
    EXPECT_EQ(t.Load(L"ID").lVal, 1);
    EXPECT_FALSE(t.Eof());

    ASSERT_TRUE(t.MoveLastDS());
    EXPECT_FALSE(t.Bof());
    EXPECT_TRUE(t.MoveNextDS()); // on the last row: TRUE, landing past the end
    EXPECT_TRUE(t.Eof());
    EXPECT_FALSE(t.MoveNextDS());
    EXPECT_TRUE(t.MovePrevDS());
    EXPECT_EQ(t.Load(L"ID").lVal, 3);
    EXPECT_TRUE(t.MovePrevDS());
    EXPECT_TRUE(t.MovePrevDS());
    EXPECT_TRUE(t.Bof());
    EXPECT_EQ(t.Load(L"ID").lVal, 1);
    EXPECT_EQ(t.RecordCount(), 3);
}

TEST_F(DatasetTest, ReadCopiesTheRowAndDsChangedComparesFieldsWithIt) {
    RegionTable t;
    Fill(t);
    ASSERT_TRUE(t.Reset(L"ID = 3"));
    ASSERT_TRUE(t.Read());
    EXPECT_EQ(t.Field(L"ID_FILE")->GetLValue(), 7);
    EXPECT_EQ(t.Field(L"REGION_A")->GetBstrValue(), L"W'R");
    EXPECT_FALSE(t.DSChanged());

    struct Change {
        const wchar_t* field;
        std::function<void(CTalvDBField&)> change;
    };
    const Change changes[] = {
        {L"ID_FILE", [](CTalvDBField& f) { f.SetLValue(8); }},
        {L"BAUMART", [](CTalvDBField& f) { f.SetBstrValue(L"ta"); }}, // case matters
        {L"TARIF", [](CTalvDBField& f) { f.SetBstrValue(L"T3 "); }},  // so does a trailing blank
    };
    for (const Change& c : changes) {
        t.Read();
        c.change(*t.Field(c.field));
        EXPECT_TRUE(t.DSChanged()) << CString(c.field).ToUtf8();
    }
    t.MoveNextDS();
    EXPECT_FALSE(t.DSChanged()); // past the end there is nothing to differ from
}

TEST_F(DatasetTest, LoadFormatedShowsZeroAndLoadIsEmptyLooksAtTheFirstCharacter) {
    RegionTable t;
    ASSERT_TRUE(t.Reset(L""));
    ASSERT_TRUE(t.Add(0, 123456, L"", L"FI", L"T1"));
    ASSERT_TRUE(t.Reset(L""));
    EXPECT_EQ(t.LoadFormated(L"ID"), L"     0");
    EXPECT_TRUE(t.LoadIsEmpty(L"ID"));
    EXPECT_EQ(t.LoadFormated(1), L"123456");
    EXPECT_FALSE(t.LoadIsEmpty(1));
    EXPECT_EQ(t.LoadFormated(L"REGION_A"), L"        ");
    EXPECT_TRUE(t.LoadIsEmpty(L"REGION_A"));
    EXPECT_EQ(t.LoadFormated(L"BAUMART"), L"FI ");
    EXPECT_FALSE(t.LoadIsEmpty(L"BAUMART"));
    EXPECT_EQ(t.LoadFormated(99), L"");
    EXPECT_TRUE(g_messages.empty());
}

TEST_F(DatasetTest, UnknownFieldNameShowsTheMessageAndFallsBackToTheFirstColumn) {
    RegionTable t;
    Fill(t);
    ASSERT_TRUE(t.Reset(L"ID = 2"));
    EXPECT_EQ(t.Field(L"Tarif"), t.GetField(0)); // names compare exactly
    EXPECT_EQ(t.Load(L"NOPE").lVal, 2);
    EXPECT_EQ(t.LoadFormated(L"NOPE"), L"");
    EXPECT_FALSE(t.LoadIsEmpty(L"NOPE"));
    ASSERT_EQ(g_messages.size(), 4u);
    EXPECT_EQ(g_messages[0].text, L"Tarif");
    EXPECT_EQ(g_messages[0].caption, L"Field doesn't exist!");
    EXPECT_EQ(g_messages[3].text, L"NOPE");
}

TEST_F(DatasetTest, QuotedTextNeitherBreaksTheFilterNorChangesWhatItSelects) {
    RegionTable t;
    Fill(t);
    struct Case {
        std::wstring region;
        std::vector<LONG> ids;
    };
    const Case cases[] = {
        {L"W'R", {3}},
        {L"WR", {1, 2}},
        {L"WR      ", {1, 2}}, // in the blank-padded form of the column width, as lists show it
        {L"W'R     ", {3}},
        {L"x' OR '1'='1", {}},
        {L"'; DROP TABLE Vald_Region; --", {}},
        {std::wstring(L"WR\0'", 4), {1, 2}}, // the text ends at its null character, also for the literal
    };
    EXPECT_EQ(CTalvDBDataset::QuoteLiteral(L"W'R"), L"'W''R'");
    for (const Case& c : cases) {
        CString where;
        where.Format(L"REGION_A = %s", CTalvDBDataset::QuoteLiteral(CString(c.region)).GetString());
        ASSERT_TRUE(t.Reset(where)) << where.ToUtf8();
        std::vector<LONG> ids;
        for (; !t.Eof(); t.MoveNextDS())
            ids.push_back(t.Load(L"ID").lVal);
        EXPECT_EQ(ids, c.ids) << where.ToUtf8();
    }
    EXPECT_EQ(Raw("SELECT COUNT(*) FROM Vald_Region"), std::vector<std::string>{"4"});
}

TEST_F(DatasetTest, DeleteRemovesTheCurrentRowAndDeleteTableDropsTheTable) {
    RegionTable t;
    Fill(t);
    ASSERT_TRUE(t.Reset(L"ID = 2"));
    ASSERT_TRUE(t.Delete());
    EXPECT_EQ(Raw("SELECT ID FROM Vald_Region ORDER BY ID"), (std::vector<std::string>{"1", "3", "4"}));

    m_sent.clear();
    ASSERT_TRUE(t.DeleteTable());
    EXPECT_EQ(m_sent, std::vector<std::wstring>{L"DROP TABLE Vald_Region"});
    EXPECT_EQ(Raw("SELECT COUNT(*) FROM sqlite_master WHERE tbl_name = 'Vald_Region'"), std::vector<std::string>{"0"});
    EXPECT_TRUE(t.Reset(L"")); // created again
}

TEST_F(DatasetTest, DisconnectCommitsAndFreesTheFileUntilConnect) {
    RegionTable t;
    ASSERT_TRUE(t.Reset(L""));
    for (LONG id = 1; id <= 5; ++id)
        ASSERT_TRUE(t.Add(id, 7, L"WR", L"FI", L"T1", /*flush=*/false));
    t.Disconnect();
    EXPECT_FALSE(CVOConnection::Shared().IsFileOpen());
    EXPECT_EQ(Raw("SELECT COUNT(*) FROM Vald_Region"), std::vector<std::string>{"5"});

    // Without a recordset nothing is done, and reading loops end at once.
    EXPECT_FALSE(t.Reset(L""));
    EXPECT_TRUE(t.Eof());
    EXPECT_TRUE(t.Bof());
    EXPECT_FALSE(t.SaveDS());
    EXPECT_EQ(t.RecordCount(), 0);

    t.Connect();
    ASSERT_TRUE(t.Reset(L""));
    EXPECT_EQ(t.RecordCount(), 5);
}

TEST_F(DatasetTest, OnAFileThatIsNotADatabaseNothingOpensAndSavingFails) {
    std::ofstream(DbFile(), std::ios::binary) << std::string(3000, '\x01');
    RegionTable t;
    EXPECT_FALSE(t.Reset(L""));
    EXPECT_TRUE(t.Eof());
    EXPECT_TRUE(t.Bof());
    EXPECT_FALSE(t.MoveNextDS());
    t.Field(L"ID")->SetLValue(1);
    EXPECT_FALSE(t.SaveDS()); // the write is refused and reported
    EXPECT_EQ(std::filesystem::file_size(DbFile()), 3000u);
}

} // namespace

TEST_F(DatasetTest, AReplacementRolledBackLeavesTheRowsAsTheyWere) {
    RegionTable t;
    Fill(t);
    // A bulk replacement: the delete and the new rows wait in the group of unflushed writes.
    ASSERT_TRUE(CVOConnection::Shared().ExecUnflushed(L"DELETE FROM Vald_Region"));
    ASSERT_TRUE(t.Reset(L""));
    EXPECT_TRUE(t.Eof()) << "the delete is seen before it commits";
    ASSERT_TRUE(t.Add(9, 9, L"NEU", L"FI", L"T9", false));
    EXPECT_TRUE(CVOConnection::Shared().HasPendingWrites());

    EXPECT_TRUE(CVOConnection::Shared().RollbackPending());
    EXPECT_FALSE(CVOConnection::Shared().HasPendingWrites());
    ASSERT_TRUE(t.Reset(L""));
    EXPECT_EQ(t.RecordCount(), 4);
    EXPECT_EQ(Raw("SELECT REGION_A FROM Vald_Region ORDER BY ID"), (std::vector<std::string>{"WR", "WR", "W'R", "NO"}))
        << "what another reader of the file sees";
    EXPECT_TRUE(CVOConnection::Shared().RollbackPending()) << "nothing pending: nothing to do";
}
