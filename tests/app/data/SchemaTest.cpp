// The schema: the tables created on a fresh database with their columns in order, one index per key column and
// the list index of the tally and region tables, the buffer-only configuration table that is never created, and
// closing and reopening all datasets.
#include "../../dataaccess/TempDatabase.h"

#include "app/data/Datasets.h"

namespace {

class SchemaTest : public TempDatabase {
protected:
    void TearDown() override {
        for (CTalvDBDataset* pDataset : AllDatasets())
            pDataset->Connect(); // also after a test that failed between close and reopen
        TempDatabase::TearDown();
    }
};

TEST_F(SchemaTest, FreshDatabaseGetsEachTableWithItsColumnsInOrderAndItsKeyIndex) {
    struct Table {
        CTalvDBDataset* dataset;
        const char* create;
        std::vector<std::string> indexes; // the columns of each index, by index name
    };
    const Table tables[] = {
        {&g_dsKopfdaten,
         "CREATE TABLE Vald_Kopfdaten (ID_FILE INTEGER, LISTE_NR VARCHAR(8), ZUSATZ_A VARCHAR(40), "
         "DATUM_A VARCHAR(10), KOR_FAKTOR_N INTEGER, REGION_A VARCHAR(8), KOPF1_A VARCHAR(40), "
         "KOPF2_A VARCHAR(40), KOPF3_A VARCHAR(40), KOPF4_A VARCHAR(40), KOPF5_A VARCHAR(40), "
         "KOPF6_A VARCHAR(40), KOPF7_A VARCHAR(40), KOPF8_A VARCHAR(40), KOPF9_A VARCHAR(40), "
         "KOPF10_A VARCHAR(40), KOPF11_A VARCHAR(40), KOPF12_A VARCHAR(40), KOPF13_A VARCHAR(40), "
         "KOPF14_A VARCHAR(40), KOPF15_A VARCHAR(40), KOPF16_A VARCHAR(40), DUE_MARK INTEGER, "
         "EXPORTED_N_NI INTEGER, STRUKTUR VARCHAR(6))",
         {"ID_FILE"}},
        {&g_dsHolzdaten,
         "CREATE TABLE Vald_Holzdaten (ID INTEGER, ID_FILE INTEGER, ID_TYPE INTEGER, PARZ VARCHAR(5), "
         "STK INTEGER, BAUMART VARCHAR(3), BHD INTEGER, DMSTUFE VARCHAR(2), KUBATUR INTEGER, NA VARCHAR(2), "
         "KA VARCHAR(2), TARIF VARCHAR(5))",
         {"ID", "ID_FILE,ID"}},
        {&g_dsRegion,
         "CREATE TABLE Vald_Region (ID INTEGER, ID_FILE INTEGER, REGION_A VARCHAR(8), BAUMART VARCHAR(3), "
         "TARIF VARCHAR(5))",
         {"ID", "ID_FILE,ID"}},
        {&g_dsEinstellungen,
         "CREATE TABLE Vald_Einstellungen (ID INTEGER, ID_TYPE INTEGER, DMSTUFE VARCHAR(2), BHDBIS INTEGER, "
         "BHD INTEGER, TARIF VARCHAR(5), KUBATUR INTEGER, REGION_A VARCHAR(8), BAUMART VARCHAR(3), "
         "HS1 INTEGER, HS2 INTEGER, HS3 INTEGER, HS4 INTEGER, HS5 INTEGER, HS6 INTEGER)",
         {"ID"}},
        {&g_dsStruktur, "CREATE TABLE Struktur (STRUKTUR VARCHAR(6))", {}},
    };
    for (const Table& t : tables) {
        ASSERT_TRUE(t.dataset->Reset(L""));
        EXPECT_TRUE(t.dataset->Eof());
    }
    EXPECT_EQ(std::filesystem::exists(DbFile()), true);
    for (const Table& t : tables) {
        const std::string name = t.dataset->GetTableName().ToUtf8();
        SCOPED_TRACE(name);
        // The statement as sent, and the table it made: the same columns in the same order with their types.
        EXPECT_NE(std::find(m_sent.begin(), m_sent.end(), CString::FromUtf8(t.create).str()), m_sent.end());
        const std::string create = t.create;
        const std::string columns = create.substr(create.find('(') + 1, create.rfind(')') - create.find('(') - 1);
        EXPECT_EQ(Raw("SELECT group_concat(name || ' ' || type, ', ') FROM pragma_table_info('" + name + "')"),
                  std::vector<std::string>{columns});
        const std::vector<std::string> indexed =
            Raw("SELECT group_concat(name, ',') FROM (SELECT il.name AS ix, ii.name FROM pragma_index_list('" + name +
                "') il, pragma_index_info(il.name) ii ORDER BY il.name, ii.seqno) GROUP BY ix ORDER BY ix");
        EXPECT_EQ(indexed, t.indexes);
    }
    // The configuration table only lends its fields to the configuration screen.
    EXPECT_EQ(Raw("SELECT COUNT(*) FROM sqlite_master WHERE name = 'Vald_Konfiguration'"),
              std::vector<std::string>{"0"});
}

TEST_F(SchemaTest, OneListsRowsAreReadThroughTheListIndex) {
    // Reading a list walks that list's rows in the index, not every row of the table testing ID_FILE.
    for (CTalvDBDataset* pDataset :
         {static_cast<CTalvDBDataset*>(&g_dsHolzdaten), static_cast<CTalvDBDataset*>(&g_dsRegion)}) {
        const std::string name = pDataset->GetTableName().ToUtf8();
        SCOPED_TRACE(name);
        ASSERT_TRUE(pDataset->Reset(L"ID_FILE = 7"));
        const std::vector<std::string> plan =
            Raw("EXPLAIN QUERY PLAN SELECT * FROM " + name + " WHERE ID_FILE = 7 ORDER BY ID");
        ASSERT_EQ(plan.size(), 1u) << "no sorting step";
        EXPECT_NE(plan[0].find("USING INDEX " + name + ".indexID_FILE_ID (ID_FILE=?)"), std::string::npos) << plan[0];
    }
}

TEST_F(SchemaTest, ATableMadeBeforeGetsTheListIndex) {
    ASSERT_TRUE(g_dsHolzdaten.Reset(L""));
    ASSERT_TRUE(g_dsHolzdaten.ExecSQL(L"DROP INDEX \"Vald_Holzdaten.indexID_FILE_ID\""));
    ASSERT_TRUE(g_dsHolzdaten.CreateMissingIndexes());
    EXPECT_EQ(Raw("SELECT count(*) FROM sqlite_master WHERE name = 'Vald_Holzdaten.indexID_FILE_ID'"),
              std::vector<std::string>{"1"});
    EXPECT_TRUE(g_dsHolzdaten.CreateMissingIndexes()) << "once it is there, nothing is made";
}

TEST_F(SchemaTest, ConfigurationBuffersHoldTheScreensFieldsInOrder) {
    const std::pair<const wchar_t*, int> expected[] = {
        {L"FIRMENKOPF1_A", 40}, {L"FIRMENKOPF2_A", 40},  {L"FIRMENKOPF3_A", 80},   {L"FIRMENKOPF4_A", 80},
        {L"FIRMENKOPF5_A", 80}, {L"NAME1_A", 18},        {L"NUMBER1_A", 18},       {L"NAME2_A", 18},
        {L"NUMBER2_A", 18},     {L"NAME3_A", 18},        {L"NUMBER3_A", 18},       {L"NAME4_A", 18},
        {L"NUMBER4_A", 18},     {L"INIT_A", 20},         {L"FTP_SERVER", 100},     {L"FTP_NAME", 50},
        {L"FTP_PASSWORD", 50},  {L"FTP_DIRECTORY", 100}, {L"FTP_DIRECTORY2", 100},
    };
    ASSERT_EQ(g_dsKonfiguration.GetFieldCount(), int(std::size(expected)));
    for (int i = 0; i < g_dsKonfiguration.GetFieldCount(); ++i) {
        const CTalvDBField* f = g_dsKonfiguration.GetField(i);
        EXPECT_EQ(f->GetName(), expected[i].first);
        EXPECT_EQ(f->GetType(), FT_TEXT);
        EXPECT_EQ(f->GetWidth(), expected[i].second);
    }
}

TEST_F(SchemaTest, ScaledColumnsStoreWholeNumbers) {
    ASSERT_TRUE(g_dsEinstellungen.Reset(L""));
    g_dsEinstellungen.ClearFields();
    g_dsEinstellungen.Field(L"KUBATUR")->SetLValue(35);
    g_dsEinstellungen.Field(L"HS1")->SetLValue(1250);
    ASSERT_TRUE(g_dsEinstellungen.SaveDS());
    ASSERT_TRUE(g_dsEinstellungen.Reset(L""));
    EXPECT_EQ(g_dsEinstellungen.LoadFormated(L"KUBATUR"), L"   0.35");
    EXPECT_EQ(g_dsEinstellungen.LoadFormated(L"HS1"), L" 12.50");
    EXPECT_EQ(Raw("SELECT KUBATUR, HS1, typeof(HS1) FROM Vald_Einstellungen"),
              std::vector<std::string>{"35|1250|integer"});
}

TEST_F(SchemaTest, CloseAllFreesTheFileAndReopenAllRecreatesWhatIsMissing) {
    ASSERT_TRUE(g_dsHolzdaten.Reset(L""));
    for (LONG id = 1; id <= 3; ++id) {
        g_dsHolzdaten.ClearFields();
        g_dsHolzdaten.Field(L"ID")->SetLValue(id);
        ASSERT_TRUE(g_dsHolzdaten.SaveDSNoUpdate());
        g_dsHolzdaten.MoveNextDS();
    }
    CloseAllDatasets();
    EXPECT_FALSE(CVOConnection::Shared().IsFileOpen());
    EXPECT_EQ(Raw("SELECT COUNT(*) FROM Vald_Holzdaten"), std::vector<std::string>{"3"}); // committed first

    // With the file free it can be deleted; reopening builds a new one.
    ASSERT_TRUE(std::filesystem::remove(DbFile()));
    m_sent.clear();
    ReopenAllDatasets();
    const std::wstring createKopf =
        L"CREATE TABLE Vald_Kopfdaten (ID_FILE INTEGER, LISTE_NR VARCHAR(8), ZUSATZ_A VARCHAR(40), "
        L"DATUM_A VARCHAR(10), KOR_FAKTOR_N INTEGER, REGION_A VARCHAR(8), KOPF1_A VARCHAR(40), "
        L"KOPF2_A VARCHAR(40), KOPF3_A VARCHAR(40), KOPF4_A VARCHAR(40), KOPF5_A VARCHAR(40), "
        L"KOPF6_A VARCHAR(40), KOPF7_A VARCHAR(40), KOPF8_A VARCHAR(40), KOPF9_A VARCHAR(40), "
        L"KOPF10_A VARCHAR(40), KOPF11_A VARCHAR(40), KOPF12_A VARCHAR(40), KOPF13_A VARCHAR(40), "
        L"KOPF14_A VARCHAR(40), KOPF15_A VARCHAR(40), KOPF16_A VARCHAR(40), DUE_MARK INTEGER, "
        L"EXPORTED_N_NI INTEGER, STRUKTUR VARCHAR(6))";
    const std::wstring createEinst =
        L"CREATE TABLE Vald_Einstellungen (ID INTEGER, ID_TYPE INTEGER, DMSTUFE VARCHAR(2), BHDBIS INTEGER, "
        L"BHD INTEGER, TARIF VARCHAR(5), KUBATUR INTEGER, REGION_A VARCHAR(8), BAUMART VARCHAR(3), "
        L"HS1 INTEGER, HS2 INTEGER, HS3 INTEGER, HS4 INTEGER, HS5 INTEGER, HS6 INTEGER)";
    const std::vector<std::wstring> expected = {
        L"CREATE DATABASE '\\Valdrex\\Valdrex.cdb'",
        L"SELECT * FROM Vald_Kopfdaten ORDER BY ID_FILE",
        createKopf,
        L"CREATE INDEX indexID_FILE ON Vald_Kopfdaten (ID_FILE)",
        L"SELECT * FROM Vald_Kopfdaten ORDER BY ID_FILE",
        L"SELECT * FROM Vald_Einstellungen ORDER BY ID",
        L"SELECT * FROM Vald_Einstellungen ORDER BY ID",
        createEinst,
        L"CREATE INDEX indexID ON Vald_Einstellungen (ID)",
        L"SELECT * FROM Vald_Einstellungen ORDER BY ID",
        L"SELECT * FROM Vald_Einstellungen ORDER BY ID",
    };
    EXPECT_EQ(m_sent, expected);
    EXPECT_TRUE(g_dsKopfdaten.Eof());
    EXPECT_TRUE(g_dsEinstellungen.Eof());
    EXPECT_TRUE(CVOConnection::Shared().IsFileOpen());
}

} // namespace
