// The master-data import: every record type into the configuration store and Vald_Einstellungen, the counters,
// columns and numbers, long lines, the files it refuses and the writes refused on the way (both keep the master data
// there were), the guarantee that "Loaded" = 1 means complete master data, and the load-configuration command
// around it.
#include "app/data/ConfigStore.h"
#include "app/data/Configuration.h"
#include "app/data/MasterDataGenerator.h"
#include "app/data/MasterDataImport.h"
#include "ConfigUiRecorder.h"
#include "DatabaseFixture.h"
#include "platform/core/Synch.h"
#include "platform/registry/Registry.h"

#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char kHeader[] = "TD0STAMM300.DAT";

class MasterDataImportTest : public DatabaseFixture {
protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        std::filesystem::create_directories(Host("\\Import"));
        SetBattTimeout(300);
        EventObserver::Reset();
    }

    static std::string File(std::initializer_list<std::string> lines) {
        std::string f;
        for (const auto& l : lines)
            f += l + "\r\n";
        return f;
    }
    void WriteFile(const std::string& devicePath, const std::string& bytes) const {
        std::ofstream(Host(devicePath), std::ios::binary | std::ios::trunc) << bytes;
    }
    std::string Read(const std::string& devicePath) const {
        std::ifstream f(Host(devicePath), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    }
    MasterDataImport::Result Import(const std::string& bytes) {
        WriteFile("\\Valdrex\\passive.dtr", bytes);
        return MasterDataImport::Import();
    }

    static void SetBattTimeout(DWORD seconds) {
        HKEY key = nullptr;
        RegCreateKeyEx(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Control\\Power\\Timeouts", 0, nullptr, 0,
                       KEY_ALL_ACCESS, nullptr, &key, nullptr);
        RegSetValueEx(key, L"BattSuspendTimeout", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&seconds), 4);
        RegCloseKey(key);
    }

    // The rows of Vald_Einstellungen in ID order, each as "ID kind class upper bhd tariff volume region species".
    static std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        CTalvDBDataset& ds = g_dsEinstellungen;
        ds.Reset(L"");
        for (ds.MoveFirstDS(); !ds.Eof(); ds.MoveNextDS()) {
            CString r;
            r.Format(L"%d %d [%s] %d %d [%s] %d [%s] [%s]", ds.Load(L"ID").ToLong(), ds.Load(L"ID_TYPE").ToLong(),
                     ds.Load(L"DMSTUFE").ToString().GetString(), ds.Load(L"BHDBIS").ToLong(), ds.Load(L"BHD").ToLong(),
                     ds.Load(L"TARIF").ToString().GetString(), ds.Load(L"KUBATUR").ToLong(),
                     ds.Load(L"REGION_A").ToString().GetString(), ds.Load(L"BAUMART").ToString().GetString());
            rows.push_back(r.ToUtf8());
        }
        return rows;
    }
    static std::string Str(LPCWSTR section, LPCWSTR entry) { return ConfigStore::GetString(section, entry).ToUtf8(); }

    // Some master data from before, to see what an import replaces and what it keeps.
    void StoreEarlierMasterData() {
        AddClass(L"99", 99, 99);
        ConfigStore::WriteString(L"HOLZART", L"Holzart01", L"OLD");
        ConfigStore::WriteString(L"KOPF01", L"AUSWAHL01", L"old choice");
        ConfigStore::WriteInt(L"ALLG", L"Stufenanzahl", 7);
        ConfigStore::WriteString(L"FIRMENKOPF", L"1", L"Kopf von vorher");
        ConfigStore::WriteInt(L"DUE", L"DueMode", 3);
        ConfigStore::WriteInt(L"KONFIG", L"Loaded", 1);
    }

    // What StoreEarlierMasterData stored is all still there.
    void ExpectEarlierMasterData(const std::string& what) {
        EXPECT_EQ(ConfigStore::GetInt(L"KONFIG", L"Loaded"), 1) << what;
        EXPECT_EQ(Rows(), std::vector<std::string>{"0 1 [99] 99 99 [] 0 [] []"}) << what;
        EXPECT_EQ(Str(L"HOLZART", L"Holzart01"), "OLD") << what;
        EXPECT_EQ(Str(L"KOPF01", L"AUSWAHL01"), "old choice") << what;
        EXPECT_EQ(ConfigStore::GetInt(L"ALLG", L"Stufenanzahl"), 7) << what;
    }

    // The database file may grow by this many pages at most (a full disk); 0 lifts the limit.
    static void LimitDatabaseGrowth(int pages) {
        Sqlite::Database* db = CVOConnection::Shared().Handle();
        ASSERT_NE(db, nullptr);
        Sqlite::Statement count;
        ASSERT_EQ(count.Prepare(*db, "PRAGMA page_count"), SQLITE_OK);
        ASSERT_EQ(count.Step(), SQLITE_ROW);
        const int now = count.ColumnInt(0);
        count.Finalize();
        const std::string pragma = "PRAGMA max_page_count = " + std::to_string(pages > 0 ? now + pages : 1073741823);
        ASSERT_EQ(db->Exec(pragma), SQLITE_OK);
    }

    ConfigUiRecorder m_ui;
};

const char kStructureWarning[] = "Falsche Struktur der Konfigura-|tion!";
const char kWriteWarning[] = "Fehler beim Speichern der|Stammdaten (Speicher voll?)!";

} // namespace

TEST_F(MasterDataImportTest, ANewFileReplacesTheMasterDataItHolds) {
    StoreEarlierMasterData();
    EXPECT_EQ(Import(File({kHeader, "a15FI "})), MasterDataImport::LOADED);
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(Str(L"HOLZART", L"Holzart01"), "FI ");
    EXPECT_EQ(Str(L"KOPF01", L"AUSWAHL01"), "");
    EXPECT_EQ(Str(L"ALLG", L"Stufenanzahl"), "0") << "written, not just missing";
    EXPECT_EQ(ConfigStore::GetInt(L"KONFIG", L"Loaded"), 1);
    EXPECT_EQ(Str(L"FIRMENKOPF", L"1"), "Kopf von vorher") << "the company header stays without a b16 record";
    EXPECT_EQ(ConfigStore::GetInt(L"DUE", L"DueMode"), 3);
    EXPECT_EQ(m_ui.titles, std::vector<std::string>{"Konfiguration wird eingelesen..."});
    EXPECT_EQ(m_ui.closed, 1);
    EXPECT_TRUE(m_ui.warnings.empty());
    EXPECT_EQ(EventObserver::SetCount(L"PowerManager/ReloadActivityTimeouts"), 2u) << "power-off off and on again";
}

TEST_F(MasterDataImportTest, LabelsGoToKopfAndMandatoryFlagsFromTheFifthOn) {
    ASSERT_EQ(Import(File({kHeader, "20CZusatz              1", "20CDatum", "20CK-Faktor", "20CWuchsregion        1",
                           "20CForstamt            1", "20CRevier             J",
                           "20CFlurst\xFC"
                           "ck"})),
              MasterDataImport::LOADED);
    EXPECT_EQ(Str(L"HDL_KOPF", L"KOPF00"), "Zusatz              ") << "padded to 20";
    EXPECT_EQ(Str(L"HDL_KOPF", L"KOPF01"), "Datum               ");
    EXPECT_EQ(Str(L"HDL_KOPF", L"KOPF04"), "Forstamt            ");
    EXPECT_EQ(Str(L"HDL_KOPF", L"KOPF06"), "Flurstück           ") << "code page 1252";
    EXPECT_EQ(Str(L"HDL_KOPF", L"PLAUSI00"), "") << "the first four records carry no flag";
    EXPECT_EQ(Str(L"HDL_KOPF", L"PLAUSI01"), "1");
    EXPECT_EQ(Str(L"HDL_KOPF", L"PLAUSI02"), "0") << "anything but 1 stores 0";
    EXPECT_EQ(Str(L"HDL_KOPF", L"PLAUSI03"), "0");
    EXPECT_EQ(Str(L"HDL_KOPF", L"PLAUSI04"), "") << "seven records write three flags";
}

TEST_F(MasterDataImportTest, FiveLabelsWriteOnlyTheFirstFlag) {
    ASSERT_EQ(Import(File({kHeader, "20CA                   1", "20CB                   1", "20CC                   1",
                           "20CD                   1", "20CE                   1"})),
              MasterDataImport::LOADED);
    for (LPCWSTR e : {L"KOPF00", L"KOPF01", L"KOPF02", L"KOPF03", L"KOPF04"})
        EXPECT_EQ(Str(L"HDL_KOPF", e).size(), 20u) << CString(e).ToUtf8();
    EXPECT_EQ(Str(L"HDL_KOPF", L"KOPF05"), "");
    EXPECT_EQ(Str(L"HDL_KOPF", L"PLAUSI01"), "1");
    EXPECT_EQ(Str(L"HDL_KOPF", L"PLAUSI02"), "");
}

TEST_F(MasterDataImportTest, ChoicesCountWithinARunOfTheSameField) {
    // Field numbers outside 1 ... 16 belong to no field: such records are passed over and break no run.
    ASSERT_EQ(Import(File({kHeader, "510 3Staatswald", "51017Bundeswald", "510 0Landeswald", "510-3Kirchenwald",
                           "510 3Privatwald", "510 5Vollaufnahme", "510 3Gemeindewald", "20DST", "20DAS"})),
              MasterDataImport::LOADED);
    for (LPCWSTR section : {L"KOPF17", L"KOPF00", L"KOPF-3", L"KOPF-03"})
        EXPECT_EQ(Str(section, L"AUSWAHL01"), "") << CString(section).ToUtf8();
    auto padded = [](std::string s) { return s.append(40 - s.size(), ' '); };
    EXPECT_EQ(Str(L"KOPF03", L"AUSWAHL01"), padded("Gemeindewald")) << "a new run of field 3 starts again at 1";
    EXPECT_EQ(Str(L"KOPF03", L"AUSWAHL02"), padded("Privatwald"));
    EXPECT_EQ(Str(L"KOPF03", L"AUSWAHL03"), "");
    EXPECT_EQ(Str(L"KOPF05", L"AUSWAHL01"), padded("Vollaufnahme"));
    EXPECT_EQ(Str(L"HDL_KOPF", L"SORTE00"), "ST");
    EXPECT_EQ(Str(L"HDL_KOPF", L"SORTE01"), "AS");
}

TEST_F(MasterDataImportTest, DecimalNumbersAreHundredthsRoundedAsTheDeviceDoes) {
    struct Case {
        const char* text; // columns 11-17 of a 40F record
        LONG kubatur;
    } cases[] = {
        {"  1.234", 123}, {"  0.350", 35}, {"   12.5", 1250}, {"  99.99", 9999}, {"      7", 700},
        {"  0.004", 0},   {"       ", 0},  {"    abc", 0},    {"  3,5  ", 300},  {"+2.5   ", 250},
    };
    std::vector<std::string> lines = {kHeader};
    for (const auto& c : cases)
        lines.push_back(std::string("40FFI28 05") + c.text);
    std::string file;
    for (const auto& l : lines)
        file += l + "\r\n";
    ASSERT_EQ(Import(file), MasterDataImport::LOADED);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), std::size(cases));
    for (size_t i = 0; i < rows.size(); ++i) {
        char expected[128];
        std::snprintf(expected, sizeof expected, "%zu 2 [05] 0 0 [FI28 ] %d [] []", i, cases[i].kubatur);
        EXPECT_EQ(rows[i], expected) << "\"" << cases[i].text << "\"";
    }

    ASSERT_EQ(Import(File({kHeader, "611FI 05 12.50100.00  0.35     1     x      "})), MasterDataImport::LOADED);
    g_dsEinstellungen.Reset(L"");
    ASSERT_FALSE(g_dsEinstellungen.Eof());
    const LONG shares[] = {1250, 10000, 35, 100, 0, 0};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(g_dsEinstellungen.Load(ConfigStore::Entry(L"HS%d", k + 1)).ToLong(), shares[k]) << k + 1;
}

TEST_F(MasterDataImportTest, RowsAreNumberedAcrossAllKindsInFileOrder) {
    StoreEarlierMasterData();
    ASSERT_EQ(Import(File({kHeader, "30E01 11 10", "40FFI28 01  0.089", "a15FI ", "712WR      FI FI28 ",
                           "611FI 01  0.00  0.00 40.00 30.00  5.00 25.00", "30E02 15 14", "xyz ignored",
                           "712ALB     FI FI24 1", "712ALB     BU BU24 x"})),
              MasterDataImport::LOADED);
    const std::vector<std::string> expected = {
        "0 1 [01] 11 10 [] 0 [] []",
        "1 2 [01] 0 0 [FI28 ] 9 [] []",
        "2 3 [] 0 0 [FI28 ] 0 [WR      ] [FI ]",
        "3 4 [01] 0 0 [] 0 [] [FI ]",
        "4 1 [02] 15 14 [] 0 [] []",
        "5 3 [] 0 1 [FI24 ] 0 [ALB     ] [FI ]",
        "6 3 [] 0 0 [BU24 ] 0 [ALB     ] [BU ]", // column 20 "1" marks a default tariff, anything else does not
    };
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(ConfigStore::GetInt(L"ALLG", L"Stufenanzahl"), 2);
}

TEST_F(MasterDataImportTest, CodeListsSpeciesAndCompanyHeader) {
    std::string b16 = "b16" + std::string(40, 'a') + std::string(40, 'b') + std::string(40, 'c') +
                      std::string(80, 'd') + std::string(79, 'e') + "E";
    ASSERT_EQ(Import(File({kHeader, "813A G\xFCte A", "813IHIndustrieholz", "914SWSturmwurf", "a15FI", "a15DGL", b16})),
              MasterDataImport::LOADED);
    EXPECT_EQ(Str(L"NA", L"NA_Kurz01"), "A ");
    EXPECT_EQ(Str(L"NA", L"NA_Lang01"), "Güte A          ");
    EXPECT_EQ(Str(L"NA", L"NA_Kurz02"), "IH");
    EXPECT_EQ(Str(L"KAL", L"KAL_Kurz01"), "SW");
    EXPECT_EQ(Str(L"KAL", L"KAL_Lang01"), "Sturmwurf       ");
    EXPECT_EQ(Str(L"HOLZART", L"Holzart01"), "FI ");
    EXPECT_EQ(Str(L"HOLZART", L"Holzart02"), "DGL");
    EXPECT_EQ(Str(L"FIRMENKOPF", L"1"), std::string(40, 'a'));
    EXPECT_EQ(Str(L"FIRMENKOPF", L"3"), std::string(40, 'c'));
    EXPECT_EQ(Str(L"FIRMENKOPF", L"4"), std::string(80, 'd'));
    EXPECT_EQ(Str(L"FIRMENKOPF", L"5"), std::string(79, 'e') + "E");
}

TEST_F(MasterDataImportTest, ARefusedFileKeepsTheMasterDataThereWere) {
    const std::string sample = CMasterDataGenerator(CMasterDataGenerator::Sample()).Generate();
    struct Case {
        const char* what;
        std::string file;
    } cases[] = {
        {"empty file", ""},
        {"wrong header", File({"TD0STAMM200.DAT", "30E01 11 10"})},
        {"header in lower case", File({"td0stamm300.dat", "30E01 11 10"})},
        {"foreign TD0 line", File({kHeader, "30E01 11 10", "TD0STAMM999.DAT", "30E02 15 14"})},
        {"foreign TD0 line at the very end", sample + "TD0STAMM200.DAT\r\n"},
        {"header only", File({kHeader})},
        {"headers and blank lines only", File({kHeader, "", kHeader, "   "})},
        {"no record the import takes", File({kHeader, "xyz", "51017Bundeswald", "510 0Landeswald"})},
    };
    StoreEarlierMasterData();
    for (const auto& c : cases) {
        m_ui.warnings.clear();
        m_ui.titles.clear();
        EventObserver::Reset();
        EXPECT_EQ(Import(c.file), MasterDataImport::STRUCTURE_ERROR) << c.what;
        EXPECT_EQ(m_ui.warnings, std::vector<std::string>{kStructureWarning}) << c.what;
        ExpectEarlierMasterData(c.what);
        EXPECT_TRUE(m_ui.titles.empty()) << c.what << ": refused before the import starts";
        EXPECT_EQ(EventObserver::SetCount(L"PowerManager/ReloadActivityTimeouts"), 0u) << c.what;
        EXPECT_EQ(ConfigStore::GetInt(L"DUE", L"DueMode"), 3) << c.what;
    }
    // A repeated header of the right kind is accepted.
    EXPECT_EQ(Import(File({kHeader, "30E01 11 10", "TD0STAMM300.DAT and more", "30E02 15 14"})),
              MasterDataImport::LOADED);
    EXPECT_EQ(Rows().size(), 2u);
}

TEST_F(MasterDataImportTest, AWriteRefusedOnTheWayKeepsTheMasterDataAndSaysSo) {
    const std::string sample = CMasterDataGenerator(CMasterDataGenerator::Sample()).Generate();
    StoreEarlierMasterData();
    CVOConnection::Shared().CommitPending();
    LimitDatabaseGrowth(3); // room for a few rows, not for the sample's thousands
    EXPECT_EQ(Import(sample), MasterDataImport::WRITE_FAILED);
    EXPECT_EQ(m_ui.warnings, std::vector<std::string>{kWriteWarning});
    ExpectEarlierMasterData("after the refused write");
    EXPECT_EQ(m_ui.closed, 1) << "the progress box is closed";
    EXPECT_EQ(EventObserver::SetCount(L"PowerManager/ReloadActivityTimeouts"), 2u) << "power-off back on";
    EXPECT_FALSE(CVOConnection::Shared().HasPendingWrites()) << "nothing of the file waits for a later commit";

    // Nothing is left half done: with room again the same file loads.
    LimitDatabaseGrowth(0);
    m_ui.warnings.clear();
    EXPECT_EQ(Import(sample), MasterDataImport::LOADED);
    EXPECT_TRUE(m_ui.warnings.empty());
    EXPECT_EQ(Str(L"HOLZART", L"Holzart05"), "DGL");
    EXPECT_GT(Rows().size(), 1000u);
}

TEST_F(MasterDataImportTest, AFirstImportThatCannotBeWrittenSaysSoEveryTime) {
    // No master data yet, so every start imports again: each time the user is told why there are none.
    LimitDatabaseGrowth(1);
    const std::string sample = CMasterDataGenerator(CMasterDataGenerator::Sample()).Generate();
    for (int start = 1; start <= 2; ++start) {
        EXPECT_EQ(Import(sample), MasterDataImport::WRITE_FAILED) << start;
        EXPECT_EQ(m_ui.warnings.size(), size_t(start)) << start;
        EXPECT_FALSE(ConfigStore::IsMasterDataLoaded()) << start;
        EXPECT_TRUE(Rows().empty()) << start;
        EXPECT_EQ(Str(L"HOLZART", L"Holzart01"), "") << start;
    }
    LimitDatabaseGrowth(0);
}

TEST_F(MasterDataImportTest, MissingFileChangesNothing) {
    StoreEarlierMasterData();
    EXPECT_EQ(MasterDataImport::Import(), MasterDataImport::NOT_READ);
    EXPECT_EQ(Rows().size(), 1u);
    EXPECT_EQ(ConfigStore::GetInt(L"KONFIG", L"Loaded"), 1);
    EXPECT_EQ(Str(L"HOLZART", L"Holzart01"), "OLD");
    EXPECT_TRUE(m_ui.titles.empty());
    EXPECT_TRUE(m_ui.warnings.empty());
}

TEST_F(MasterDataImportTest, LinesLongerThan999CharactersAreReadInParts) {
    // Without CR LF (a bare LF ends a line too); the second part of the long line is a record of its own.
    const std::string longLine = std::string(999, 'x') + "40FFI28 05  0.699";
    ASSERT_EQ(Import(std::string(kHeader) + "\n" + longLine + "\n30E05 27 26"), MasterDataImport::LOADED);
    const std::vector<std::string> expected = {"0 2 [05] 0 0 [FI28 ] 70 [] []", "1 1 [05] 27 26 [] 0 [] []"};
    EXPECT_EQ(Rows(), expected);
}

TEST_F(MasterDataImportTest, AfterAnImportTheSettingsAreReadFromTheirFirstRow) {
    // Over old master data, so that the result the import wrote through is not the first one opened.
    ASSERT_EQ(Import(std::string(kHeader) + "\n30E01 10 9\n30E02 12 11\n30E03 14 13"), MasterDataImport::LOADED);
    ASSERT_EQ(Import(std::string(kHeader) + "\n30E05 27 26\n30E06 31 30"), MasterDataImport::LOADED);
    CTalvDBDataset& ds = g_dsEinstellungen;
    std::vector<std::string> classes;
    for (; !ds.Eof(); ds.MoveNextDS())
        classes.push_back(std::to_string(ds.Load(L"ID").ToLong()) + " " + ds.Load(L"DMSTUFE").ToString().ToUtf8());
    EXPECT_EQ(classes, (std::vector<std::string>{"0 05", "1 06"}));
    EXPECT_EQ(ds.RecordCount(), 2);
}

TEST_F(MasterDataImportTest, LineEndsAsTextModeReadsThem) {
    // CR LF and a bare LF end a line; a NUL ends a line's text; a line of 999 characters is a read of its own,
    // and the CR LF after it an empty line.
    const std::string first = "0 1 [05] 27 26 [] 0 [] []";
    const std::string second = "1 1 [06] 31 30 [] 0 [] []";
    const struct {
        std::string body;
        std::vector<std::string> rows;
    } cases[] = {
        {"30E05 27 26\r\n30E06 31 30\n", {first, second}},
        {"30E05 27 26\n30E06 31 30\r\n", {first, second}},
        {std::string("30E05 27 26\0"
                     "30E07 1 1\r\n30E06 31 30",
                     34),
         {first, second}},
        {"30E05 27 26" + std::string(988, ' ') + "\r\n30E06 31 30", {first, second}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(Import(std::string(kHeader) + "\r\n" + c.body), MasterDataImport::LOADED);
        EXPECT_EQ(Rows(), c.rows);
    }
}

TEST_F(MasterDataImportTest, ProgressEveryThirtyLines) {
    std::vector<std::string> lines = {kHeader};
    for (int i = 0; i < 95; ++i)
        lines.push_back("a15S" + std::to_string(10 + i % 90).substr(0, 2));
    std::string file;
    for (const auto& l : lines)
        file += l + "\r\n";
    ASSERT_EQ(Import(file), MasterDataImport::LOADED);
    // 0 at the start, then after lines 30, 60 and 90; each line counts its length and one line end.
    const int total = int(file.size());
    const std::vector<int> expected = {0, 30 * 7 * 100 / total, 60 * 7 * 100 / total, 90 * 7 * 100 / total};
    EXPECT_EQ(m_ui.progress, expected);
}

TEST_F(MasterDataImportTest, SampleFileImportsAndLoads) {
    CMasterDataGenerator gen(CMasterDataGenerator::Sample());
    ASSERT_EQ(Import(gen.Generate()), MasterDataImport::LOADED);
    EXPECT_EQ(ConfigStore::GetInt(L"ALLG", L"Stufenanzahl"), 20);
    EXPECT_EQ(Str(L"HOLZART", L"Holzart05"), "DGL");
    EXPECT_EQ(Str(L"FIRMENKOPF", L"3"), "Bahnhofstraße 12, 79999 Musterhausen    ");
    EXPECT_EQ(Str(L"HDL_KOPF", L"PLAUSI01"), "1");
    EXPECT_EQ(Str(L"KOPF07", L"AUSWAHL02"), "Körperschaftswald" + std::string(23, ' '));
    const size_t expectedRows =
        gen.Classes().size() * (1 + gen.Tariffs().size() + gen.SpeciesList().size()) + gen.RegionTariffs().size();
    EXPECT_EQ(Rows().size(), expectedRows);
    for (size_t i = 1; i < m_ui.progress.size(); ++i)
        EXPECT_LE(m_ui.progress[i - 1], m_ui.progress[i]);
    EXPECT_LE(m_ui.progress.back(), 100);
    EXPECT_GE(m_ui.progress.back(), 90);
}

TEST_F(MasterDataImportTest, LoadedIsOneOnlyOverCompleteMasterData) {
    // A child process imports the large file and dies without any cleanup: once in the middle of the import, once
    // right after it returned. The parent then looks at what the files hold: the master data from before, or
    // all of the new.
    const std::string large = CMasterDataGenerator(CMasterDataGenerator::Large()).Generate();
    for (int dieAt : {50, -1}) {
        ASSERT_EQ(Import(File({kHeader, "30E01 11 10", "a15OLD"})), MasterDataImport::LOADED);
        WriteFile("\\Valdrex\\passive.dtr", large);
        CloseAllDatasets();
        Registry_Reset();
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ReopenAllDatasets();
            m_ui.onProgress = [dieAt](int percent) {
                if (dieAt >= 0 && percent >= dieAt)
                    ::_exit(3);
            };
            MasterDataImport::Result r = MasterDataImport::Import();
            ::_exit(r == MasterDataImport::LOADED ? 0 : 4);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        ReopenAllDatasets();
        const size_t rows = Rows().size();
        EXPECT_EQ(ConfigStore::GetInt(L"KONFIG", L"Loaded"), 1) << rows << " rows";
        if (dieAt >= 0) {
            EXPECT_EQ(WEXITSTATUS(status), 3);
            EXPECT_EQ(rows, 1u) << "the rows from before";
            EXPECT_EQ(Str(L"HOLZART", L"Holzart01"), "OLD");
        } else {
            EXPECT_EQ(WEXITSTATUS(status), 0);
            EXPECT_EQ(rows, 50u + 10000u + 3000u +
                                CMasterDataGenerator(CMasterDataGenerator::Large()).RegionTariffs().size());
            EXPECT_EQ(Str(L"HOLZART", L"Holzart60"), "S60");
        }
    }
}

TEST_F(MasterDataImportTest, LoadConfigurationTakesTheReceivedFile) {
    WriteFile("\\Valdrex\\passive.dtr", File({kHeader, "a15OLD"}));
    m_ui.onTransfer = [this] { WriteFile("\\Import\\STAMM.DAT", File({kHeader, "a15FI ", "813A G\xFCte A"})); };
    ConfigStore::WriteInt(L"DUE", L"DueMode", 3);
    ASSERT_TRUE(MasterDataImport::LoadConfiguration());
    EXPECT_EQ(m_ui.questions, std::vector<std::string>{"Wollen Sie die neue|Konfiguration laden?"});
    EXPECT_EQ(m_ui.transfers, std::vector<int>{3});
    EXPECT_TRUE(std::filesystem::is_empty(Host("\\Import")));
    EXPECT_EQ(Str(L"HOLZART", L"Holzart01"), "FI ");
    EXPECT_EQ(ConfigStore::GetInt(L"KONFIG", L"Loaded"), 1);
    EXPECT_EQ(g_configuration.m_strNaShort[0], L"A ") << "the configuration is loaded afterwards";
    EXPECT_NE(Read("\\Valdrex\\passive.dtr").find("a15FI"), std::string::npos) << "the received file is kept";
    EXPECT_EQ(Read("\\Valdrex\\passive.bak"), File({kHeader, "a15OLD"})) << "the one before is moved aside";
    EXPECT_FALSE(std::filesystem::exists(Host("\\Valdrex\\passive.new")));
}

TEST_F(MasterDataImportTest, ARefusedReceivedFileLeavesTheKeptOne) {
    const std::string kept = File({kHeader, "a15OLD"});
    WriteFile("\\Valdrex\\passive.dtr", kept);
    ASSERT_EQ(MasterDataImport::Import(), MasterDataImport::LOADED);
    struct Case {
        const char* what;
        std::string received;
    } cases[] = {
        {"cut off before its header ends", "TD0STAMM3"},
        {"header only", File({kHeader})},
    };
    for (const auto& c : cases) {
        m_ui.onTransfer = [&] { WriteFile("\\Import\\STAMM.DAT", c.received); };
        EXPECT_TRUE(MasterDataImport::LoadConfiguration()) << c.what;
        EXPECT_EQ(Read("\\Valdrex\\passive.dtr"), kept) << c.what;
        EXPECT_EQ(Read("\\Valdrex\\passive.new"), c.received) << c.what << ": the refused file is kept to look at";
        EXPECT_EQ(Str(L"HOLZART", L"Holzart01"), "OLD") << c.what;
        EXPECT_TRUE(ConfigStore::IsMasterDataLoaded()) << c.what;
        EXPECT_TRUE(std::filesystem::is_empty(Host("\\Import"))) << c.what;
    }
    // A database initialisation later imports the kept file again, which still holds the old master data.
    EXPECT_EQ(MasterDataImport::Import(), MasterDataImport::LOADED);
    EXPECT_EQ(Str(L"HOLZART", L"Holzart01"), "OLD");
}

TEST_F(MasterDataImportTest, LoadConfigurationStopsOnNoOrAFailedTransfer) {
    WriteFile("\\Valdrex\\passive.dtr", File({kHeader, "a15OLD"}));
    WriteFile("\\Import\\STAMM.DAT", File({kHeader, "a15NEW"}));

    m_ui.answer = FALSE;
    EXPECT_FALSE(MasterDataImport::LoadConfiguration());
    EXPECT_TRUE(m_ui.transfers.empty());
    m_ui.answer = TRUE;
    m_ui.transferResult = FALSE;
    EXPECT_FALSE(MasterDataImport::LoadConfiguration());
    EXPECT_TRUE(std::filesystem::exists(Host("\\Import\\STAMM.DAT")));
    EXPECT_EQ(Str(L"HOLZART", L"Holzart01"), "");

    // With nothing received the kept file is imported again.
    std::filesystem::remove(Host("\\Import\\STAMM.DAT"));
    m_ui.transferResult = TRUE;
    EXPECT_TRUE(MasterDataImport::LoadConfiguration());
    EXPECT_EQ(Str(L"HOLZART", L"Holzart01"), "OLD");
}
