// The printed tally record and assortment distribution of a list: byte for byte against golden files written from
// the report rules (EPSON on a pseudo-terminal, the RTF file), the RTF file read back with unrtf and the PrinterCE
// path's PDF with pdftotext; the cases that catch faults in the chain, the matrix, the page frame and the header
// block; the missing master data and the opening messages; the print keys of the list selection and the totals
// screen.
#include "ReportFixture.h"

#include "app/reports/ReportFrame.h"
#include "app/reports/TallyReport.h"

#include <cstdlib>
#include <cstring>
#include <regex>

namespace {

using namespace reportstest;

const std::string kSerialLineEnd = "\n\r";

// The printed lines of a NOCODES or EPSON output with the attribute codes taken out: each line end (LF CR) and page
// end (FF CR) ends a line; a page end also starts the next line with "\f" (none after the last page).
std::vector<std::string> Lines(std::string bytes) {
    for (const char* code : {"\x1bG", "\x1bH", "\x1b-\x01", "\x1b-", "\x0e", "\x14"}) {
        for (size_t at = bytes.find(code); at != std::string::npos; at = bytes.find(code, at))
            bytes.erase(at, std::strlen(code));
    }
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if ((bytes[i] == '\n' || bytes[i] == '\f') && i + 1 < bytes.size() && bytes[i + 1] == '\r') {
            lines.push_back(line);
            line = bytes[i] == '\f' ? "\f" : "";
            ++i;
        } else {
            line += bytes[i];
        }
    }
    if (!line.empty() && line != "\f")
        lines.push_back(line);
    return lines;
}

// The index of the first line at or after from that starts with text; -1 for none.
int Find(const std::vector<std::string>& lines, const std::string& text, int from = 0) {
    for (size_t i = size_t(from); i < lines.size(); ++i)
        if (lines[i].starts_with(text))
            return int(i);
    return -1;
}

std::string Output(const std::string& command) {
    const std::string out = fs::temp_directory_path() / ("valdrex-report-" + std::to_string(::getpid()));
    const int rc = std::system((command + " > '" + out + "' 2>/dev/null").c_str());
    std::string text = ReadFile(out);
    fs::remove(out);
    return rc == 0 ? text : std::string();
}

class PrintedReports : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        UseReportMasterData();
        AddFixtureList();
    }
    // A report of list 1 on NOCODES (type 0) at COM1, as lines.
    std::vector<std::string> PlainLines(void (*print)(CWnd*)) {
        UsePrinter(0, 1);
        return Lines(PrintToSerial(print));
    }
};

// The golden files (tests/app/reports/golden) were written line by line from the report rules, not saved from a
// run. What each part checks:
// - lines 1 to 15, the list header block: company lines 1 and 2 in double width, 3 to 5 in bold ("ß" in the
//   printer's German set), an empty line, "Liste:" with 18 blanks and the formatted list number, the four list
//   data with their labels and four blanks, an empty line, the filled free fields 1 and 3 (field 2 is empty and
//   left out), an empty line;
// - assortment body: heading A in bold and the dash line; FI's classes 01 and 02 both under the master limit "02"
//   (one element line, the limit as "%3s"), the dash line, FI's bold subtotal (bold off after its line end) and
//   the empty line; KI in two elements (limits 01 and 03), shares of 0 as seven blanks, each volume corrected row
//   by row at 0.95 (42 -> 39, 55 -> 52, 180 -> 171, 21 -> 19, 240 -> 228); the underlined "Gesamtsummen:",
//   heading B, the grand total, the "=" line;
// - tally body: one block of the two species in order of first appearance, the three classes with their
//   diameters, 13 blanks for an empty cell, "Summen", the mean volume of a stem in single precision under the
//   diameter sign, the underlined "Gesamtsumme:" with the grand totals;
// - the page end: empty lines up to the page's last line (72 for EPSON, 65 for RTF as configured), the bold
//   footer with 64 blanks, "Seite: 1" (the tally record "Seite: 1/1"), the form feed (none for RTF's last page).
TEST_F(PrintedReports, BothReportsMatchTheirGoldenFilesOnEpsonAndRtf) {
    UsePrinter(1, 1);
    EXPECT_EQ(PrintToSerial(ListHandOvers::PrintAssortmentReport), Golden("assortment_epson.txt", kSerialLineEnd));
    EXPECT_TRUE(LastBoxShows(L"Ausdruck wurde gesendet."));
    EXPECT_EQ(PrintToSerial(ListHandOvers::PrintTallyReport), Golden("tally_epson.txt", kSerialLineEnd));
    EXPECT_TRUE(LastBoxShows(L"Ausdruck wurde gesendet."));

    UsePrinter(5, 7);
    const std::string file = Fs("My Documents/0815.rtf");
    for (const auto& [print, golden] : {std::pair{&ListHandOvers::PrintAssortmentReport, "assortment_rtf.txt"},
                                        std::pair{&ListHandOvers::PrintTallyReport, "tally_rtf.txt"}}) {
        SelectList(1);
        AnswerModal(L"OK");
        print(m_selection);
        EXPECT_TRUE(LastBoxShows(L"Ausdruck wurde gesendet.")) << golden;
        EXPECT_EQ(ReadFile(file), Golden(golden, "")) << golden;
    }
}

TEST_F(PrintedReports, TheRtfReaderAndThePdfOfThePrinterEngineHoldTheFooterAndTheTotals) {
    UsePrinter(5, 7);
    SelectList(1);
    AnswerModal(L"OK");
    ListHandOvers::PrintTallyReport(m_selection);
    ASSERT_EQ(std::system("command -v unrtf >/dev/null 2>&1"), 0) << "unrtf is missing (scripts/bootstrap)";
    const std::string rtfText = Output("unrtf --text '" + Fs("My Documents/0815.rtf") + "'");
    const std::regex footer("Liste: 0815 +Seite: 1/1");
    EXPECT_TRUE(std::regex_search(rtfText, footer)) << rtfText;
    EXPECT_TRUE(std::regex_search(rtfText, std::regex("Gesamtsumme: +9 Stk +5\\.09 m3"))) << rtfText;
    EXPECT_TRUE(std::regex_search(rtfText, std::regex("Summen +6 +2\\.62 +3 +2\\.47"))) << rtfText;

    CS::WriteInt(CS::PRINTER, L"FieldSoftware", 1);
    CS::WriteInt(CS::PRINTER, L"FieldSoftwareComPort", 8); // print to file
    // A page length the engine's A4 page holds (64 plain lines of 10 points; the double-width lines take more).
    CS::WriteInt(CS::PRINTER, L"FieldSoftwareSeitenlaenge", 60);
    g_configuration.Load();
    SelectList(1);
    AnswerModal(L"OK");
    ListHandOvers::PrintTallyReport(m_selection);
    EXPECT_TRUE(LastBoxShows(L"Ausdruck wurde gesendet."));
    const std::string pdf = Fs("My Documents/0815.pdf");
    ASSERT_TRUE(fs::exists(pdf));
    std::error_code ec; // a copy in the test output, for looking
    fs::copy_file(pdf, OutputDir() + "/tally_record.pdf", fs::copy_options::overwrite_existing, ec);
    const std::string pdfText = Output("pdftotext -layout '" + pdf + "' -");
    EXPECT_TRUE(std::regex_search(pdfText, footer)) << pdfText;
    EXPECT_NE(Output("pdfinfo '" + pdf + "'").find("Pages:           1\n"), std::string::npos)
        << Output("pdfinfo '" + pdf + "'");
    EXPECT_TRUE(std::regex_search(pdfText, std::regex("Gesamtsumme: +9 Stk +5\\.09 m3"))) << pdfText;
    EXPECT_TRUE(std::regex_search(pdfText, std::regex("Summen +6 +2\\.62 +3 +2\\.47"))) << pdfText;
}

TEST_F(PrintedReports, OneSpeciesUnderOneLimitPrintsOneLineAndTheSameSubtotalAndGrandTotal) {
    AddList({2, L"0816", L"nur FI"});
    AddTree(2, L"FI ", L"01", 2, 100);
    AddTree(2, L"FI ", L"02", 1, 50);
    UsePrinter(0, 1);
    PseudoTerminal printer;
    printer.MapTo(1);
    SelectList(2);
    AnswerModal(L"OK");
    const auto lines = Lines(ReceiveWhile(printer, [&] { ListHandOvers::PrintAssortmentReport(m_selection); }));
    const int heading = Find(lines, "HA   Bis_DMS");
    ASSERT_GE(heading, 0);
    const std::string figures = "           3       1.50      0.90   0.45   0.15" + std::string(21, ' ');
    EXPECT_EQ(lines[size_t(heading) + 2], "FI     02" + figures);
    EXPECT_EQ(lines[size_t(heading) + 3], std::string(89, '-'));
    EXPECT_EQ(lines[size_t(heading) + 4], "FI       " + figures);
    EXPECT_EQ(lines[size_t(heading) + 5], "");
    const int grand = Find(lines, "Gesamtsummen:");
    ASSERT_GE(grand, 0);
    EXPECT_EQ(lines[size_t(grand) + 3], "         " + figures);
}

TEST_F(PrintedReports, MissingAssortmentRowsStopTheReportBeforeAnyByte) {
    AddTree(1, L"KI ", L"04", 1, 30); // KI's last limit is "03"
    UsePrinter(1, 1);
    const std::string got = PrintToSerial(ListHandOvers::PrintAssortmentReport);
    EXPECT_EQ(got, "");
    ASSERT_FALSE(ModalBoxes().empty());
    const ModalBox& box = ModalBoxes().back();
    EXPECT_TRUE(box.Shows(L"Holzsorten-Verteilung für 'KI '"));
    EXPECT_TRUE(box.Shows(L"fehlt in Stammdaten. Stamm-"));
    EXPECT_TRUE(box.Shows(L"daten ergänzen und neu laden !"));
}

TEST_F(PrintedReports, ARowOfAClassWithoutLabelIsCountedNowhereInTheTallyRecord) {
    UsePrinter(0, 1);
    const std::string before = PrintToSerial(ListHandOvers::PrintTallyReport);
    AddTree(1, L"FI ", L"07", 5, 900);
    AddTree(1, L"FI ", L"", 1, 100); // an empty class matches no unused label either
    EXPECT_EQ(PrintToSerial(ListHandOvers::PrintTallyReport), before);
}

TEST_F(PrintedReports, SevenSpeciesPrintInTwoBlocksAndTheFooterCountsTwoPages) {
    for (const wchar_t* species : {L"BU ", L"EI ", L"ES ", L"LA ", L"TA "})
        AddTree(1, species, L"02", 1, 30);
    const auto lines = PlainLines(ListHandOvers::PrintTallyReport);
    const int first = Find(lines, "Stufe");
    ASSERT_GE(first, 0);
    auto heading = [](std::initializer_list<const char*> codes) {
        std::string h = "Stufe";
        for (const char* c : codes)
            h += std::string(7, ' ') + c + "   ";
        return h;
    };
    EXPECT_EQ(lines[size_t(first)], heading({"FI ", "KI ", "BU ", "EI ", "ES ", "LA "}));
    const int second = Find(lines, "Stufe", first + 1);
    ASSERT_GE(second, 0);
    EXPECT_EQ(lines[size_t(second)], heading({"TA "}));
    EXPECT_EQ(lines[size_t(second) + 5], "03/ 32             ");
    EXPECT_EQ(Find(lines, "Stufe", second + 1), -1);
    EXPECT_TRUE(std::regex_match(lines.back(), std::regex("Liste: 0815     {64}Seite: 1/2")));
}

TEST_F(PrintedReports, APageBreakInTheAssortmentBodyRepeatsHeadingA) {
    // Twelve limits of FI, one tree each, on pages of 30 lines: the header block takes 15 lines, so the body runs
    // over the first page's end.
    for (int c = 4; c <= 15; ++c) {
        CString limit;
        limit.Format(L"%02d", c);
        AddMaster(4, limit, 0, L"FI ", {5000, 5000, 0, 0, 0, 0});
        AddTree(1, L"FI ", limit, 1, 100);
    }
    CS::WriteInt(CS::PRINTER, L"Seitenlaenge0", 30);
    const auto lines = PlainLines(ListHandOvers::PrintAssortmentReport);
    ASSERT_GT(lines.size(), 32u);
    // Line 30 holds the footer, line 31 (on the new page) heading A and line 32 the dash line.
    EXPECT_TRUE(std::regex_match(lines[29], std::regex("Liste: 0815     {64}Seite: 1"))) << lines[29];
    EXPECT_TRUE(lines[30].starts_with("\fHA   Bis_DMS   St}ck")) << lines[30];
    EXPECT_EQ(lines[31], std::string(89, '-'));
    EXPECT_TRUE(lines[32].starts_with("FI     ")) << lines[32];
    // Only the body repeats the heading: no heading after the grand total's page break.
    int headings = 0;
    for (const std::string& l : lines)
        headings += l.find("HA   Bis_DMS") != std::string::npos;
    EXPECT_EQ(headings, 2);
    EXPECT_TRUE(std::regex_match(lines.back(), std::regex("Liste: 0815     {64}Seite: 2")));
}

TEST_F(PrintedReports, TheGrandTotalStartsANewPageWhenFiveLinesOrFewerAreLeft) {
    // The fixture's body ends on line 26 of 32: 5 lines left, so the grand total goes to the next page, without
    // heading A (the body is over).
    CS::WriteInt(CS::PRINTER, L"Seitenlaenge0", 32);
    const auto lines = PlainLines(ListHandOvers::PrintAssortmentReport);
    ASSERT_GT(lines.size(), 33u);
    EXPECT_EQ(lines[25], "");
    EXPECT_TRUE(std::regex_match(lines[31], std::regex("Liste: 0815     {64}Seite: 1"))) << lines[31];
    EXPECT_EQ(lines[32], "\fGesamtsummen:");
    EXPECT_TRUE(lines[33].starts_with("               St}ck")) << lines[33];
}

TEST_F(PrintedReports, APageTooShortForTheHeadingStillEnds) {
    // Two lines a page (the settings screen refuses it, the configuration may hold it): every line end ends the
    // page, and the heading's own line ends do not repeat it again.
    CS::WriteInt(CS::PRINTER, L"Seitenlaenge0", 2);
    const auto lines = PlainLines(ListHandOvers::PrintAssortmentReport);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(std::regex_match(lines.back(), std::regex("Liste: 0815     {64}Seite: [0-9]+"))) << lines.back();
    EXPECT_TRUE(LastBoxShows(L"Ausdruck wurde gesendet."));
}

TEST_F(PrintedReports, CompanyLinesAreLeftOutOnlyWhenExactlyBlankAndDefaultWhenNotStored) {
    const std::string b40(40, ' '), b80(80, ' ');
    struct Case {
        int line;
        std::string value;                // empty: not stored
        std::vector<std::string> printed; // the lines before "Liste:" (and its empty line)
    };
    const std::vector<Case> cases = {
        {1, b40, {"Revier Nord", "Abteilung Holzverkauf", "Hauptstra~e 1, 12345 Waldstadt", "Tel. 01234 5678"}},
        {1, b80, {b80, "Revier Nord", "Abteilung Holzverkauf", "Hauptstra~e 1, 12345 Waldstadt", "Tel. 01234 5678"}},
        {3, b40, {"Forstbetrieb Muster", "Revier Nord", "Hauptstra~e 1, 12345 Waldstadt", "Tel. 01234 5678"}},
        {4, b80, {"Forstbetrieb Muster", "Revier Nord", "Abteilung Holzverkauf", "Tel. 01234 5678"}},
        {5,
         b40,
         {"Forstbetrieb Muster", "Revier Nord", "Abteilung Holzverkauf", "Hauptstra~e 1, 12345 Waldstadt", b40}},
        {1,
         "",
         {"Valdrex", "Revier Nord", "Abteilung Holzverkauf", "Hauptstra~e 1, 12345 Waldstadt", "Tel. 01234 5678"}},
        {4, "", {"Forstbetrieb Muster", "Revier Nord", "Abteilung Holzverkauf", "", "Tel. 01234 5678"}},
    };
    const std::wstring company[] = {L"Forstbetrieb Muster", L"Revier Nord", L"Abteilung Holzverkauf",
                                    L"Hauptstraße 1, 12345 Waldstadt", L"Tel. 01234 5678"};
    for (const Case& c : cases) {
        CS::DeleteSection(CS::FIRMENKOPF);
        for (int i = 0; i < 5; ++i)
            if (i + 1 != c.line)
                CS::WriteString(CS::FIRMENKOPF, CS::Entry(L"%d", i + 1), company[i].c_str());
        if (!c.value.empty())
            CS::WriteString(CS::FIRMENKOPF, CS::Entry(L"%d", c.line), CString::FromUtf8(c.value));
        auto lines = PlainLines(ListHandOvers::PrintTallyReport);
        const int liste = Find(lines, "Liste:");
        ASSERT_GE(liste, 1) << c.line;
        lines.resize(size_t(liste) - 1);
        EXPECT_EQ(lines, c.printed) << "company line " << c.line << " of " << c.value.size() << " characters";
    }
    // Without any stored line: the built-in lines 1 to 3 and two empty lines.
    CS::DeleteSection(CS::FIRMENKOPF);
    auto lines = PlainLines(ListHandOvers::PrintTallyReport);
    lines.resize(6);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"Valdrex", "Holzaufnahme", "Bestandsaufnahme stehendes Holz", "", "", ""}));
}

TEST_F(PrintedReports, MoreThanSixtySpeciesPrintTheFirstSixtyAndSaySoAndAStemlessSpeciesHasNoMean) {
    // A00 ... A60 after FI and KI: 63 species, of which A58, A59 and A60 find no column. A00 has only a row of no
    // stems, the others one tree each.
    AddTree(1, L"A00", L"01", 0, 50);
    for (int i = 1; i <= 60; ++i) {
        CString code;
        code.Format(L"A%02d", i);
        AddTree(1, code, L"01", 1, 100);
    }
    const auto lines = PlainLines(ListHandOvers::PrintTallyReport);
    int blocks = 0;
    for (const std::string& l : lines)
        blocks += l.starts_with("Stufe") || l.starts_with("\fStufe");
    EXPECT_EQ(blocks, 10);
    for (const std::string& l : lines)
        for (const char* leftOut : {"A58", "A59", "A60"})
            EXPECT_EQ(l.find(leftOut), std::string::npos) << l;
    const int note = Find(lines, "Weitere Baumarten");
    ASSERT_GE(note, 0);
    // FI and KI (9 stems, 5.09 m3), A00 (0.47 m3 without stems), A01 ... A57 (57 trees of 0.95 m3).
    EXPECT_EQ(lines[size_t(note) + 1], "Gesamtsumme:      66 Stk       59.71 m3");
    EXPECT_TRUE(std::regex_match(lines.back(), std::regex("Liste: 0815     {64}Seite: [0-9]+/6")));
    // A00 stands in the first block, third column: its sums "0  0.47", its mean blank.
    const int summen = Find(lines, "Summen");
    ASSERT_GE(summen, 0);
    EXPECT_EQ(lines[size_t(summen)].substr(6 + 2 * 13, 13), "    0    0.47");
    EXPECT_EQ(lines[size_t(summen) + 1].substr(6 + 2 * 13, 13), std::string(13, ' '));
}

TEST_F(PrintedReports, AMissingRtfFolderOrAPortThatDoesNotOpenPrintsNothing) {
    UsePrinter(5, 7);
    fs::remove_all(Fs("My Documents"));
    SelectList(1);
    AnswerModal(L"OK");
    ListHandOvers::PrintTallyReport(m_selection);
    EXPECT_TRUE(LastBoxShows(L"RTF-Datei konnte nicht erstellt"));
    EXPECT_TRUE(LastBoxShows(L"werden!"));
    EXPECT_FALSE(fs::exists(Fs("temp.rtf")));

    UsePrinter(1, 1);
    RegistryValue::SetString(HKEY_LOCAL_MACHINE, L"Platform\\Serial", L"COM1", L"/nonexistent/tty");
    AnswerModal(L"OK");
    ListHandOvers::PrintAssortmentReport(m_selection);
    EXPECT_TRUE(LastBoxShows(L"Schnittstelle kann nicht"));
    EXPECT_TRUE(LastBoxShows(L"geöffnet werden!"));
    EXPECT_EQ(Boxes(), 2u);
}

} // namespace

namespace {

using namespace reportstest;

constexpr liststest::KeyPos kKeyPrintTally{2, 120, 264};
constexpr liststest::KeyPos kKeyPrintAssortment{2, 200, 264};

using ReportKeys = PrintedReports;

TEST_F(ReportKeys, TheListSelectionsPrintKeysPrintTheChosenListOrRefuseAnEmptyOne) {
    AddList({2, L"0816", L"leer"});
    UsePrinter(5, 7);
    ShowSelection();
    const std::string file = Fs("My Documents/0815.rtf");
    for (const auto& [key, golden] :
         {std::pair{kKeyPrintTally, "tally_rtf.txt"}, std::pair{kKeyPrintAssortment, "assortment_rtf.txt"}}) {
        ChooseRow(0);
        AnswerModal(L"OK");
        TapKey(key);
        EXPECT_TRUE(LastBoxShows(L"Ausdruck wurde gesendet.")) << golden;
        EXPECT_EQ(ReadFile(file), Golden(golden, "")) << golden;
        EXPECT_EQ(ScreenId(), IDD_LIST_SELECTION);
        fs::remove(file);

        ChooseRow(1);
        AnswerModal(L"OK");
        TapKey(key);
        EXPECT_TRUE(LastBoxShows(L"Keine Daten vorhanden!")) << golden;
        EXPECT_FALSE(fs::exists(Fs("My Documents/0816.rtf")));
    }
}

TEST_F(ReportKeys, TheTotalsScreenOfAListWithoutRowsStartsNoReport) {
    AddList({2, L"0816", L"leer"});
    UsePrinter(5, 7);
    SelectList(2);
    g_dsHolzdaten.Reset(L"ID_FILE = 2");
    Show(m_totals);
    ASSERT_EQ(ScreenId(), IDD_TOTALS);
    for (POINT key : {POINT{35, 264}, POINT{115, 264}}) {
        AnswerModal(L"OK");
        TapAt(key.x, key.y);
        Advance(200);
        EXPECT_TRUE(LastBoxShows(L"Keine Daten vorhanden!"));
    }
    EXPECT_EQ(Boxes(), 2u);
    EXPECT_FALSE(fs::exists(Fs("My Documents/0816.rtf")));
}

// Every own printer type prints the report; the type's codes and character set differ, the lines do not.
TEST_F(ReportKeys, EverySerialTypeAndTheIrdaPrinterGetTheReport) {
    struct Case {
        int type;
        std::string boldOn;
        std::string stueck; // "Stück" in the type's character set
    };
    const std::vector<Case> cases = {
        {0, "\x1bG", "St}ck"},
        {1, "\x1bG", "St}ck"},
        {2,
         "\x1b"
         "E",
         "St}ck"},
        {3, "\x1b(s1B",
         "St\x81"
         "ck"},
        {4, "\x1b[1m", "St}ck"},
    };
    for (const Case& c : cases) {
        UsePrinter(c.type, 1);
        const std::string got = PrintToSerial(ListHandOvers::PrintAssortmentReport);
        EXPECT_NE(got.find(c.boldOn + "HA   Bis_DMS   " + c.stueck + "      Gesamt"), std::string::npos) << c.type;
        EXPECT_NE(got.find("FI     02           6       2.62      1.57   0.79   0.26"), std::string::npos) << c.type;
        EXPECT_NE(got.find("Liste: 0815" + std::string(68, ' ') + "Seite: 1"), std::string::npos) << c.type;
        EXPECT_TRUE(got.ends_with("\f\r")) << c.type;
    }

    // The IrDA printer (port 6) gets the EPSON bytes in one job at the end.
    TestPrinter printer({"INT 5"}, "OK 64");
    UsePrinter(1, 6);
    SelectList(1);
    AnswerModal(L"OK");
    ListHandOvers::PrintTallyReport(m_selection);
    EXPECT_TRUE(LastBoxShows(L"Ausdruck wurde gesendet."));
    EXPECT_EQ(printer.Jobs(1), std::vector<std::string>{Golden("tally_epson.txt", kSerialLineEnd)});
}

} // namespace
