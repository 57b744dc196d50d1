// The import files: each record type and the numbering of the new lists, the number columns, line ends and long
// lines, the files refused for their structure, and a file whose storing fails or is cut short by a crash.
#include "ExchangeFixture.h"

#include "app/exchange/ExchangeFolders.h"
#include "platform/core/DeviceRoot.h"
#include "support/ChildProcess.h"

#include <chrono>
#include <cstdlib>
#include <sqlite3.h>
#include <thread>
#include <unistd.h>

namespace exchangetest {
namespace {

using namespace std::chrono_literals;

// A text longer than n is returned whole, not cut. The comparison is needed because the unsigned
// difference would wrap to a huge count. Pad("WALD1", 8) adds three blanks.
std::string Pad(const std::string& s, size_t n) {
    return s + std::string(n > s.size() ? n - s.size() : 0, ' ');
}

// The import's list record: number, date, factor, region and structure code at their offsets.
std::string ListRecord(const std::string& number, const std::string& date, const std::string& factor,
                       const std::string& region, const std::string& structure = "T00300") {
    // The offsets that result are: number 3, label 11, date 31, label 41, factor 61, label 65,
    // region 85, structure code 93. A value wider than its column would move all columns after it.
    return "001" + Pad(number, 8) + Pad("Liste", 20) + Pad(date, 10) + Pad("Datum", 20) + Pad(factor, 4) +
           Pad("Faktor", 20) + Pad(region, 8) + structure;
}
// Record n holds the header fields 2n-3 and 2n-2: 2 fills KOPF1_A and KOPF2_A, 9 fills KOPF15_A
// and KOPF16_A. n must have one digit, or the type would be longer than three characters. The
// values start at 23 and 83.
std::string FieldRecord(int n, const std::string& first, const std::string& second) {
    return "00" + std::to_string(n) + Pad("Feld a", 20) + Pad(first, 40) + Pad("Feld b", 20) + Pad(second, 40) + "01";
}
std::string RegionRecord(const std::string& type, const std::string& region, const std::string& species,
                         const std::string& tariff) {
    return type + Pad(region, 8) + Pad(species, 3) + Pad(tariff, 5);
}
// The caller lays out the columns: plot 5, stems 2, species 3, BHD 3, class 2, volume 7, NA 2, KA
// 2, tariff 5. So "P1   12FI  2503  12.34A1K2FI28 " is plot P1, 12 stems, FI, BHD 25, class 03,
// volume 12.34, A1, K2, FI28.
std::string TreeRecord(const std::string& type, const std::string& columns) {
    return type + columns;
}
// The last line gets the line end too, and no lines give an empty file.
std::string Lines(const std::vector<std::string>& lines, const char* end = "\r\n") {
    std::string out;
    for (const std::string& l : lines)
        out += l + end;
    return out;
}

// A small list: header, one assignment, two trees.
std::string SmallList(const std::string& number) {
    return Lines({"TD0" + Pad(number, 8) + ".DATKalvento     0Valdrex_V300_D",
                  ListRecord(number, "02.03.2026", "0.9", "WR"), RegionRecord("REG", "WR", "FI", "FI28"),
                  TreeRecord("10A", "P1   12FI  2503  12.34A1K2FI28 "),
                  TreeRecord("10B", "      1KI 10510   0.5    KI24")});
}

class ListImportTest : public ExchangeTest {
protected:
    // Writes all files before the import starts, because one ImportAll works through the whole
    // folder.
    void ImportFiles(const std::vector<std::pair<std::string, std::string>>& files) {
        for (const auto& [name, bytes] : files)
            WriteHost("Import/" + name, bytes);
        ListImport::ImportAll();
    }
    // Runs SQL on the program's own connection, past the datasets. A failed ASSERT leaves this
    // helper but not the test that called it.
    static void Exec(const char* sql) {
        Sqlite::Database* db = CVOConnection::Shared().Handle();
        ASSERT_NE(db, nullptr);
        ASSERT_EQ(sqlite3_exec(db->Raw(), sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
};

TEST_F(ListImportTest, NumberColumnsTakeTheFieldsImpliedDecimals) {
    struct Case {
        const char* column;
        int decimals;
        LONG value;
    };
    // With a decimal point, missing decimals are filled with zeros and surplus ones stay: "1.5"
    // gives 150, "1.234" gives 1234. Without a point the number is scaled, "12" to 1200. Blanks
    // between digits or after the sign are skipped, and another character ends the number, so
    // "12x4" is 12.
    const Case cases[] = {
        {"  12.34", 2, 1234},   {"1.5", 2, 150},           {"12", 2, 1200},   {"       ", 2, 0},
        {"1.234", 2, 1234},     {"1.00", 2, 100},          {"    ", 2, 0},    {" 7", 0, 7},
        {"1 2", 0, 12},         {"12x4", 0, 12},           {"x", 2, 0},       {".5", 2, 50},
        {"9999.99", 2, 999999}, {"1234567", 2, 123456700}, {"+1.50", 2, 150}, {"  -1.5", 2, -150},
        {"- 3", 0, -3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListImport::ReadNumber(c.column, c.decimals), c.value) << '"' << c.column << "\" " << c.decimals;
}

TEST_F(ListImportTest, EveryFileBecomesANewListNumberedAfterTheLast) {
    // The last three lines must leave no trace: a type that is not known although its columns are
    // valid, an empty line, and plain text. None of them may stop the import either.
    const std::string first = Lines({
        "TD0WALD1   .DATKalvento     0Valdrex_V300_D",
        ListRecord("WALD1", "01.06.2026", "1.00", "WR"),
        FieldRecord(2, "", "Nord"),
        FieldRecord(9, "Feld 15", "Feld 16"),
        RegionRecord("REG", "WR", "FI", "FI28"),
        RegionRecord("REG", "WR", "KI", "KI24"),
        TreeRecord("10A", "P1    0FI  2503   0.00    FI28 "),
        TreeRecord("10B", "     12KI 10510 123.45A1K2KI24 "),
        RegionRecord("712", "WR", "BU", "BU28"),
        "",
        "XYZ whatever comes",
    });
    // A tree line that ends after the BHD is still a record: the text columns it lacks are stored
    // as blanks and the volume as 0. The blank factor becomes 0, not 100.
    const std::string second = Lines({ListRecord("WALD1", "", "    ", "WR"), TreeRecord("10A", "      1FI  30")});
    ImportFiles({{"B.DAT", second}, {"a.dat", first}}); // name order, whatever the case

    EXPECT_EQ(ListIds(), (std::vector<LONG>{0, 1})) << "an empty database: the first list is 0";
    EXPECT_TRUE(FilesIn("Import").empty());
    EXPECT_EQ(Header(0, L"LISTE_NR").ToString(), L"WALD1   ");
    EXPECT_EQ(Header(1, L"LISTE_NR").ToString(), L"WALD1   ") << "the same number again is another list";
    EXPECT_EQ(Header(0, L"DATUM_A").ToString(), L"01.06.2026");
    EXPECT_EQ(Header(0, L"KOR_FAKTOR_N").ToLong(), 100);
    EXPECT_EQ(Header(1, L"KOR_FAKTOR_N").ToLong(), 0);
    EXPECT_EQ(Header(0, L"REGION_A").ToString(), L"WR      ");
    EXPECT_EQ(Header(0, L"STRUKTUR").ToString(), L"T00300");
    // Header texts keep the blanks of their 40-character column, so "Nord" is followed by 36 of
    // them and an empty field is 40 blanks.
    EXPECT_EQ(Header(0, L"KOPF1_A").ToString(), CString(std::wstring(40, L' ').c_str()));
    EXPECT_EQ(Header(0, L"KOPF2_A").ToString(), L"Nord" + CString(std::wstring(36, L' ').c_str()));
    EXPECT_EQ(Header(0, L"KOPF15_A").ToString().Left(7), L"Feld 15");
    EXPECT_EQ(Header(0, L"KOPF16_A").ToString().Left(7), L"Feld 16");
    // KOPF3_A belongs to a record that the file does not have, and no record carries ZUSATZ_A.
    // Trim lets the check hold for an empty text as well as for blanks.
    for (const wchar_t* empty : {L"KOPF3_A", L"ZUSATZ_A"})
        EXPECT_EQ(Header(0, empty).ToString().Trim(), L"") << CString(empty).ToUtf8();
    EXPECT_EQ(Header(0, L"DUE_MARK").ToLong(), 0);
    EXPECT_EQ(Header(0, L"EXPORTED_N_NI").ToLong(), 0);

    using Rows = std::vector<std::vector<CString>>;
    EXPECT_EQ(RowsOf(L"Vald_Region", 0),
              (Rows{{L"0", L"WR      ", L"FI ", L"FI28 "}, {L"1", L"WR      ", L"KI ", L"KI24 "}}));
    // ID, ID_TYPE, PARZ, STK, BAUMART, BHD, DMSTUFE, KUBATUR, NA, KA, TARIF
    EXPECT_EQ(RowsOf(L"Vald_Holzdaten", 0),
              (Rows{{L"0", L"1", L"P1   ", L"0", L"FI ", L"25", L"03", L"0", L"  ", L"  ", L"FI28 "},
                    {L"1", L"2", L"     ", L"12", L"KI ", L"105", L"10", L"12345", L"A1", L"K2", L"KI24 "}}));
    EXPECT_EQ(RowsOf(L"Vald_Holzdaten", 1),
              (Rows{{L"0", L"1", L"     ", L"1", L"FI ", L"30", L"  ", L"0", L"  ", L"  ", L"     "}}));
    EXPECT_EQ(RowsOf(L"Vald_Region", 1), Rows{});
}

// The new number is one above the highest in use, 7 to 8, although 0 to 6 are free. The new list
// also becomes the current one.
TEST_F(ListImportTest, ANewListFollowsTheLastListOfTheDevice) {
    AddHeader({7, L"OLD"});
    ASSERT_EQ(ListImport::ImportBytes(SmallList("NEU")), ListImport::IMPORTED);
    EXPECT_EQ(ListIds(), (std::vector<LONG>{7, 8}));
    EXPECT_EQ(g_lCurrentList, 8);
}

// The tree line ends one character short of its tariff column. A carriage return that was not
// removed would be stored there, and the rows of the two lists would differ.
TEST_F(ListImportTest, CrLfAndLfFilesGiveTheSameRows) {
    const std::vector<std::string> lines = {ListRecord("A", "01.01.2026", "1.5", "WR"), FieldRecord(3, "x", ""),
                                            RegionRecord("REG", "WR", "FI", "FI28"),
                                            TreeRecord("10A", "P1   12FI  2503  12.34A1K2FI28")};
    LONG crlf = -1, lf = -1;
    ASSERT_EQ(ListImport::ImportBytes(Lines(lines, "\r\n"), &crlf), ListImport::IMPORTED);
    ASSERT_EQ(ListImport::ImportBytes(Lines(lines, "\n"), &lf), ListImport::IMPORTED);
    for (const wchar_t* table : {L"Vald_Kopfdaten", L"Vald_Region", L"Vald_Holzdaten"}) {
        const auto a = RowsOf(table, crlf);
        // Two empty results would be equal as well, so the rows must exist before they are
        // compared.
        EXPECT_FALSE(a.empty()) << CString(table).ToUtf8();
        const auto b = RowsOf(table, lf);
        EXPECT_EQ(a, b) << CString(table).ToUtf8();
    }
    EXPECT_EQ(Header(crlf, L"KOR_FAKTOR_N").ToLong(), 150);
}

// The first long line is a region record filled up to 499 characters with a tree record directly
// behind it, so the tree is read as a record of its own. The last line has exactly 499 characters,
// which leaves just its line end for the next piece.
TEST_F(ListImportTest, ALineOver499CharactersGoesOnAsTheNextRecord) {
    const std::string region = Pad(RegionRecord("REG", "WR", "FI", "FI28"), 499);
    const std::string bytes =
        Lines({ListRecord("A", "", "1.00", "WR"), region + TreeRecord("10A", "P1    3FI  25"), Pad("REG", 499)});
    LONG list = -1;
    ASSERT_EQ(ListImport::ImportBytes(bytes, &list), ListImport::IMPORTED);
    EXPECT_EQ(RowsOf(L"Vald_Region", list).size(), 2u) << "499 characters and the line feed: a record and a blank";
    const auto trees = RowsOf(L"Vald_Holzdaten", list);
    ASSERT_EQ(trees.size(), 1u);
    // Column 3 is STK, after ID, ID_TYPE and PARZ, since RowsOf leaves out the list number.
    EXPECT_EQ(trees[0][3], L"3");
}

TEST_F(ListImportTest, AFileOfAnotherStructureStopsTheImportAndEmptiesTheFolder) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // An export file is refused because its list line has 60 more characters after the number, so
    // the structure code is not where the import looks for it. The other cases have a wrong code
    // or no list line to take one from.
    const Case refused[] = {
        {"an export file", Golden("WALD1.DAT")},
        {"another structure code", Lines({ListRecord("A", "", "1.00", "WR", "T00200")})},
        {"no list record", Lines({"TD0A       .DATKalvento     0Valdrex_V300_D", TreeRecord("10A", "P1    3FI  25")})},
        {"nothing at all", ""},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ListImport::ImportBytes(c.bytes), ListImport::WRONG_STRUCTURE);
        EXPECT_TRUE(ListIds().empty());
    }

    // The folder is worked through in name order: a.dat is stored, b.dat is refused, c.dat is not
    // imported any more. The folder is then emptied, including notes.txt, which is no import file.
    AnswerModal(L"OK");
    ImportFiles(
        {{"a.dat", SmallList("A")}, {"b.dat", Golden("WALD1.DAT")}, {"c.dat", SmallList("C")}, {"notes.txt", "kept?"}});
    EXPECT_TRUE(LastBoxShows(L"Falsche Struktur der Liste!"));
    EXPECT_EQ(ListIds(), (std::vector<LONG>{0})) << "the list of the file before stays";
    EXPECT_EQ(Header(0, L"LISTE_NR").ToString(), L"A       ");
    EXPECT_TRUE(FilesIn("Import").empty());
}

TEST_F(ListImportTest, ARefusedWriteLeavesNoHalfListAndKeepsTheFilesNotStored) {
    // SQLite cannot create a trigger on a table that does not exist, so the tables must be there
    // first.
    ListIds(); // the tables exist
    g_dsHolzdaten.Reset(L"");
    Exec("CREATE TRIGGER refuse BEFORE INSERT ON Vald_Holzdaten WHEN NEW.ID = 1 BEGIN SELECT RAISE(ABORT, 'full'); "
         "END");
    const std::string oneTree = Lines({ListRecord("A", "", "1.00", "WR"), RegionRecord("REG", "WR", "FI", "FI28"),
                                       TreeRecord("10A", "P1    3FI  25")});
    AnswerModal(L"OK");
    ImportFiles({{"a.dat", oneTree}, {"b.dat", SmallList("B")}, {"c.dat", oneTree}});
    EXPECT_TRUE(LastBoxShows(L"gespeichert werden!"));
    EXPECT_EQ(ListIds(), (std::vector<LONG>{0}));
    EXPECT_EQ(Count(g_dsRegion), 1);
    EXPECT_EQ(Count(g_dsHolzdaten), 1);
    EXPECT_EQ(FilesIn("Import"), (std::vector<std::string>{"b.dat", "c.dat"}));

    // Once the database takes them, the files kept are imported.
    Exec("DROP TRIGGER refuse");
    // The failed list used up no number: b.dat becomes list 1 and c.dat list 2, and list 1 has
    // both of its trees.
    ListImport::ImportAll();
    EXPECT_EQ(ListIds(), (std::vector<LONG>{0, 1, 2}));
    EXPECT_EQ(ListsFor(1, g_dsHolzdaten), 2);
    EXPECT_TRUE(FilesIn("Import").empty());
}

// Holds the path of the file with which the child reports that it has stopped. It also marks the
// process as the child, since the child's test skips itself without it.
constexpr const char* kReadyVariable = "VALDREX_IMPORT_CHILD_READY";

// The child: imports a long list and stops in the middle of its tally rows, telling the parent where.
class ListImportChild : public ListImportTest {};

// Called as an SQL function from the trigger, so the process stands still inside the insert, with
// its transaction open. It writes its device root for the parent, which needs it to open the
// child's database.
void StopHere(sqlite3_context* context, int, sqlite3_value**) {
    const char* ready = std::getenv(kReadyVariable);
    {
        std::ofstream out(std::string(ready) + ".tmp");
        out << DeviceRoot::Get();
    }
    // The path is written under another name and renamed once the stream is closed. A rename is
    // atomic, so the parent sees either no file or the complete path.
    std::rename((std::string(ready) + ".tmp").c_str(), ready);
    // pause() returns after a handled signal, so it is called again until the process is killed.
    for (;;)
        ::pause();
    sqlite3_result_null(context);
}

TEST_F(ListImportChild, ImportsAndIsKilledInTheMiddle) {
    const char* ready = std::getenv(kReadyVariable);
    if (!ready || !*ready)
        GTEST_SKIP() << "runs only as the child of ListImportTest.AKillInTheMiddleLeavesNoHalfList";
    g_dsHolzdaten.Reset(L"");
    Sqlite::Database* db = CVOConnection::Shared().Handle();
    // SQLite knows such a function on this one connection only, so it is registered on the
    // connection that the import uses.
    ASSERT_EQ(sqlite3_create_function(db->Raw(), "stop_here", 0, SQLITE_UTF8, nullptr, &StopHere, nullptr, nullptr),
              SQLITE_OK);
    // IDs start at 0, so 50 of the 100 trees, the header and the region row are already written
    // when the import stops.
    Exec("CREATE TRIGGER stop BEFORE INSERT ON Vald_Holzdaten WHEN NEW.ID = 50 BEGIN SELECT stop_here(); END");
    std::vector<std::string> lines = {ListRecord("A", "", "1.00", "WR"), RegionRecord("REG", "WR", "FI", "FI28")};
    for (int i = 0; i < 100; ++i)
        lines.push_back(TreeRecord("10A", "P1    3FI  25"));
    ListImport::ImportBytes(Lines(lines));
    ADD_FAILURE() << "the import did not stop";
}

// Starts this test program again with the child's test alone, waits for its report, kills it, and
// then opens the database it left behind. SQLite discards the unfinished transaction at that
// point, so the three tables must be empty.
TEST_F(ListImportTest, AKillInTheMiddleLeavesNoHalfList) {
    const TempDeviceRoot dir(TempDeviceRoot::kLeaveCurrent);
    const std::string readyFile = dir.Base() + "/ready";
    ChildProcess child;
    ASSERT_TRUE(child.Start(
        {"/proc/self/exe", "--gtest_filter=ListImportChild.ImportsAndIsKilledInTheMiddle"},
        ChildProcess::Options().Set({std::string(kReadyVariable) + "=" + readyFile}).StdoutTo("/dev/null")));
    std::string root;
    // Waits at most 600 times 50 ms, that is 30 seconds, and gives up sooner if the child has
    // ended without reporting.
    for (int i = 0; i < 600 && root.empty(); ++i) {
        std::this_thread::sleep_for(50ms);
        std::ifstream in(readyFile);
        std::getline(in, root);
        if (root.empty() && child.Ended())
            break;
    }
    // Killed before the check below, so that a failing test leaves no child waiting forever.
    child.Kill();
    ASSERT_FALSE(root.empty()) << "the child did not reach the middle of its import";

    const std::string mine = DeviceRoot::Get();
    // The datasets of this process are closed before the root changes to the child's. Afterwards
    // the connection lets go of that file before the own root is set again and the datasets
    // connect to it.
    CloseAllDatasets();
    ASSERT_TRUE(DeviceRoot::Set(root));
    {
        CVORecordset rs(CVOConnection::Shared());
        for (const wchar_t* table : {L"Vald_Kopfdaten", L"Vald_Region", L"Vald_Holzdaten"}) {
            CString sql = CString(L"SELECT COUNT(*) FROM ") + table;
            ASSERT_TRUE(rs.Open(sql, adOpenKeyset, adLockReadOnly));
            EXPECT_EQ(rs.GetFieldValue(0).ToLong(), 0) << CString(table).ToUtf8();
            rs.Close();
        }
    }
    CVOConnection::Shared().ReleaseFile();
    ASSERT_TRUE(DeviceRoot::Set(mine));
    for (CTalvDBDataset* pDataset : AllDatasets())
        pDataset->Connect();
    // A killed child does not clean up its temporary folder, so the parent removes it. With the
    // error code given, a failure to do so is ignored and throws nothing.
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(root).parent_path(), ec);
}

} // namespace
} // namespace exchangetest
