// The printer layer's PrinterCE path: pages drawn into a PDF, read back with poppler (text, fonts, and the
// underline as a drawn rule in the rendered page); "Print to file" writes the report's PDF, every other port hands
// it to CUPS, here a private cupsd started by the test with a capture printer; a missing or old engine is refused.
#include "PrinterFixture.h"

#include "support/ChildProcess.h"
#include "support/RegistryValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <thread>

#include <sys/stat.h>

using namespace talvtest;
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The output of a shell command (empty when it failed).
std::string Output(const std::string& command) {
    const std::string out = fs::temp_directory_path() / ("valdrex-cmd-" + std::to_string(::getpid()));
    const int rc = std::system((command + " > '" + out + "' 2>/dev/null").c_str());
    std::string text = ReadFile(out);
    fs::remove(out);
    return rc == 0 ? text : std::string();
}

class PrinterCETest : public PrinterTest {
protected:
    void SetUp() override {
        PrinterTest::SetUp();
        App().m_bFieldSoftware = TRUE;
        App().m_nFieldSoftwarePrinterType = 22;
        App().m_nFieldSoftwareComPort = 8; // Print to file
        fs::create_directories(Fs("Berichte"));
    }
    std::string Fs(const std::string& rel) const { return DeviceRootDir() + "/fs/" + rel; }

    // A short report: a bold heading, an underlined line, a plain one with the diameter sign and a tab.
    void PrintReport() {
        App().Print_Bold(L"Bestand Nord");
        App().Print_LF();
        App().Set_UnderLine(1);
        Print(L"Summe 12");
        App().Set_UnderLine(0);
        App().Print_LF();
        App().SetTabs(2, 20, 0);
        Print(L"Fichte í");
        App().Print_Tab();
        Print(L"32");
        App().Print_LF();
    }

    // The width in points of a word on the first page, as pdftotext places it (-1 when it is not there).
    static double WordWidth(const std::string& pdf, const std::string& word) {
        const std::string html = Output("pdftotext -bbox -f 1 -l 1 '" + pdf + "' -");
        std::smatch m;
        const std::regex re("xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">" + word + "<");
        if (!std::regex_search(html, m, re))
            return -1;
        return std::stod(m[2]) - std::stod(m[1]);
    }

    // Rows of the first page (rendered at 144 dpi, grey) holding a dark run of at least minRun pixels.
    static std::vector<int> RowsWithLongRuns(const std::string& pdf, int minRun) {
        const std::string pgm = pdf + ".page";
        if (std::system(("pdftoppm -r 144 -gray -f 1 -l 1 '" + pdf + "' '" + pgm + "'").c_str()) != 0)
            return {-1};
        std::string file;
        for (const auto& e : fs::directory_iterator(fs::path(pdf).parent_path()))
            if (e.path().string().starts_with(pgm) && e.path().extension() == ".pgm")
                file = e.path().string();
        std::ifstream in(file, std::ios::binary);
        std::string magic;
        int w = 0, h = 0, max = 0;
        in >> magic >> w >> h >> max;
        in.get();
        std::vector<int> rows;
        std::string row(size_t(w), '\0');
        for (int y = 0; y < h && in.read(row.data(), w); ++y) {
            int run = 0, best = 0;
            for (char c : row) {
                run = static_cast<unsigned char>(c) < 128 ? run + 1 : 0;
                best = std::max(best, run);
            }
            if (best >= minRun)
                rows.push_back(y);
        }
        fs::remove(file);
        return rows;
    }
};

TEST_F(PrinterCETest, PrintToFileWritesTheReportAsPdfWithBoldAndUnderline) {
    ASSERT_EQ(App().Init_Printer(0, 0, L"Berichte\\bestand", 0), 1);
    EXPECT_EQ(App().Get_LFToEnd(), 71); // the engine's page length
    PrintReport();
    App().m_bLastPage = TRUE;
    App().Print_FF();
    Print(L"Seite 2");
    ASSERT_EQ(App().Close_Printer(), 1);

    const std::string pdf = Fs("Berichte/bestand.pdf");
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_EQ(std::distance(fs::directory_iterator(Fs("Berichte")), fs::directory_iterator()), 1); // no leftovers
    EXPECT_TRUE(ReadFile(pdf).starts_with("%PDF"));
    std::error_code ec; // a copy in the test output, for looking
    fs::copy_file(pdf, OutputDir() + "/printer_report.pdf", fs::copy_options::overwrite_existing, ec);

    const std::string text = Output("pdftotext -layout '" + pdf + "' -");
    EXPECT_NE(text.find("Bestand Nord"), std::string::npos) << text;
    EXPECT_NE(text.find("Summe 12"), std::string::npos) << text;
    EXPECT_NE(text.find("Fichte ø"), std::string::npos) << text;
    EXPECT_NE(text.find("\f"), std::string::npos) << "two pages";
    EXPECT_NE(text.find("Seite 2"), std::string::npos) << text;
    // The tab stop at column 20 moves "32" well to the right of the text before it.
    EXPECT_TRUE(std::regex_search(text, std::regex("Fichte ø {5,}32"))) << text;

    const std::string fonts = Output("pdffonts '" + pdf + "'");
    EXPECT_NE(fonts.find("DejaVuSansMono-Bold"), std::string::npos) << fonts;
    EXPECT_NE(fonts.find("DejaVuSansMono "), std::string::npos) << fonts;

    // The underline is a rule under "Summe 12" (8 characters of 6 points: 96 pixels at 144 dpi), on the second line
    // (lines of 12 points from the top margin of 36 points) and nowhere else.
    const auto rows = RowsWithLongRuns(pdf, 80);
    ASSERT_FALSE(rows.empty());
    for (int y : rows) {
        EXPECT_GE(y, 2 * 48) << y;
        EXPECT_LT(y, 2 * 62) << y;
    }
}

TEST_F(PrinterCETest, DoubleSizeMarksTheLineAndTheSmallPrinterTypeUsesSmallerSizes) {
    struct Case {
        BYTE type;
        const wchar_t* file;
        double normal, dbl; // font sizes in points
    };
    // The last job comes after type 20 and has the usual sizes again.
    const Case cases[] = {{22, L"a", 10, 16}, {20, L"b", 7, 10}, {22, L"c", 10, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(CString(c.file).ToUtf8());
        App().m_nFieldSoftwarePrinterType = c.type;
        ASSERT_EQ(App().Init_Printer(0, 0, CString(L"Berichte\\") + c.file, 0), 1);
        App().Set_Double(1);
        Print(L"Gross");
        EXPECT_TRUE(App().m_bDoubleLine);
        App().Print_LF();
        App().Set_Double(0);
        Print(L"klein");
        EXPECT_FALSE(App().m_bDoubleLine);
        ASSERT_EQ(App().Close_Printer(), 1);
        // Five characters of the fixed-pitch face are about three font sizes wide.
        const std::string pdf = Fs("Berichte/" + CString(c.file).ToUtf8() + ".pdf");
        EXPECT_NEAR(WordWidth(pdf, "Gross"), 3.0 * c.dbl, 0.5);
        EXPECT_NEAR(WordWidth(pdf, "klein"), 3.0 * c.normal, 0.5);
    }
}

TEST_F(PrinterCETest, EngineOpenedWithAFontOfItsOwn) {
    App().m_strPrinterPath = L"Berichte\\eigen";
    App().m_nFieldSoftwarePageLength = 60;
    ASSERT_EQ(App().Init_Printer_FieldSoftware(L"Lucida Console", 12), 1);
    EXPECT_EQ(App().Get_LFToEnd(), 59);
    Print(L"Lucida");
    ASSERT_EQ(App().Close_Printer(), 1);
    const std::string pdf = Fs("Berichte/eigen.pdf");
    EXPECT_NE(Output("pdftotext '" + pdf + "' -").find("Lucida"), std::string::npos);
    EXPECT_NE(Output("pdffonts '" + pdf + "'").find("DejaVuSansMono"), std::string::npos);
}

TEST_F(PrinterCETest, APageOfTheDefaultLengthStaysOneSheetWithItsLastLine) {
    // 72 lines of 10 points are more than A4 holds: the sheet is made as long as the page's lines need, so the
    // report's page (and its footer on the last line) is never split over two sheets.
    ASSERT_EQ(App().Init_Printer(0, 0, L"Berichte\\lang", 0), 1);
    for (int n = 1; n <= 72; ++n) {
        CString line;
        line.Format(L"Zeile %d", n);
        App().Print_String(line);
        App().Print_LF();
    }
    App().m_bLastPage = TRUE;
    App().Print_FF();
    ASSERT_EQ(App().Close_Printer(), 1);
    const std::string pdf = Fs("Berichte/lang.pdf");
    const std::string info = Output("pdfinfo '" + pdf + "'");
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +1\n"))) << info;
    const std::string text = Output("pdftotext -layout '" + pdf + "' -");
    EXPECT_NE(text.find("Zeile 72"), std::string::npos) << text;
    EXPECT_EQ(text.find('\f'), text.rfind('\f')) << "one page end only: " << text;
}

TEST_F(PrinterCETest, PageChangeHandlingFollowsTheEngineSettingAndTheLastPage) {
    App().m_bFieldSoftwareFrage = 1;
    ASSERT_EQ(App().Init_Printer(0, 0, L"Berichte\\seiten", 0), 1);
    Print(L"1");
    App().Print_FF();
    EXPECT_EQ(App().m_nInfos, 1);
    App().m_bLastPage = TRUE;
    App().Print_FF();
    EXPECT_EQ(App().m_nInfos, 1);
    EXPECT_FALSE(App().m_bLastPage);
    EXPECT_EQ(App().Get_Page(), 3);
    EXPECT_EQ(App().Get_Line(), 1);
    ASSERT_EQ(App().Close_Printer(), 1);
    // Two form feeds: the page with "1" and an empty one; nothing drawn after the last, so no third page.
    const std::string info = Output("pdfinfo '" + Fs("Berichte/seiten.pdf") + "'");
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +2\n"))) << info;
}

TEST_F(PrinterCETest, MissingOrOldEngineIsRefusedWithItsMessage) {
    struct Case {
        const wchar_t* value;
        DWORD data;
        const char* caption;
        const char* textStart;
    };
    const Case cases[] = {
        {L"Present", 0, "Init Failed...", "Failed to init PrinterCE"},
        {L"Version", 2710, "Error - Cannot continue", "An early version of the PrinterCE printer engine"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        RegistryValue::SetDword(HKEY_LOCAL_MACHINE, L"Platform\\PrinterCE", c.value, c.data);
        AnswerModal(L"OK");
        EXPECT_EQ(App().Init_Printer(0, 0, L"Berichte\\x", 0), 0);
        ASSERT_FALSE(ModalBoxes().empty());
        EXPECT_EQ(ModalBoxes().back().caption.ToUtf8(), c.caption);
        const auto& texts = ModalBoxes().back().texts;
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                [&](const CString& t) { return t.ToUtf8().starts_with(c.textStart); }));
        RunUntilIdle();
        RegistryValue::SetDword(HKEY_LOCAL_MACHINE, L"Platform\\PrinterCE", c.value, c.value[0] == L'P' ? 1 : 2711);
    }
    EXPECT_EQ(App().Init_Printer(0, 0, L"Berichte\\x", 0), 1);
    App().Close_Printer();
}

TEST_F(PrinterCETest, TargetOutsideTheFolderOrAPortTheEngineLacksIsRefused) {
    EXPECT_EQ(App().Init_Printer(0, 0, L"..\\..\\x", 0), 0);
    App().m_nFieldSoftwareComPort = 14;
    EXPECT_EQ(App().Init_Printer(0, 0, L"Berichte\\x", 0), 0);
    EXPECT_TRUE(ModalBoxes().empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(Fs("Berichte")), fs::directory_iterator()), 0);
}

// ---- CUPS ----

// A cupsd of the test's own: private configuration, socket, spool and logs in a folder the job user (lp) can read,
// and a private server-binaries folder whose one backend "capture" appends each job to the file its device names.
class PrivateCups {
public:
    PrivateCups() {
        if (std::system("command -v cupsd >/dev/null 2>&1 && command -v lpadmin >/dev/null 2>&1") != 0) {
            m_why = "cupsd or lpadmin is not installed";
            return;
        }
        char dir[] = "/tmp/valdrex-cups-XXXXXX";
        if (!::mkdtemp(dir)) {
            m_why = "no temporary folder";
            return;
        }
        m_dir = dir;
        for (const char* sub : {"bin/backend", "bin/daemon", "spool", "cache", "state", "log", "out"})
            fs::create_directories(m_dir + "/" + sub);
        // cupsd runs the backend as the unprivileged job user: it must reach and read the binaries and write
        // the capture files.
        for (const char* sub : {"", "/bin", "/bin/backend", "/bin/daemon"})
            ::chmod((m_dir + sub).c_str(), 0755);
        ::chmod((m_dir + "/out").c_str(), 01777);
        std::error_code ec;
        fs::create_symlink("/usr/lib/cups/daemon/cups-exec", m_dir + "/bin/daemon/cups-exec", ec);
        const std::string backend = m_dir + "/bin/backend/capture";
        std::ofstream(backend) << "#!/bin/sh\n"
                                  "# Lists its device without arguments, else appends the job to the file it names.\n"
                                  "if [ $# -eq 0 ]; then echo 'file capture \"Capture\" \"Capture\"'; exit 0; fi\n"
                                  "out=${DEVICE_URI#capture:}\n"
                                  "if [ $# -ge 6 ]; then cat \"$6\" >> \"$out\"; else cat >> \"$out\"; fi\n";
        ::chmod(backend.c_str(), 0755);
        m_socket = m_dir + "/cups.sock";
        std::ofstream(m_dir + "/cupsd.conf") << "Listen " << m_socket << "\n"
                                             << "LogLevel warn\nWebInterface No\nBrowsing Off\n"
                                                "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                                                "<Location /admin>\nOrder allow,deny\nAllow all\n</Location>\n"
                                                "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n"
                                                "</Policy>\n";
        std::ofstream(m_dir + "/cups-files.conf")
            << "ServerBin " << m_dir << "/bin\nServerRoot " << m_dir << "\nRequestRoot " << m_dir << "/spool\nCacheDir "
            << m_dir << "/cache\nStateDir " << m_dir << "/state\nTempDir " << m_dir << "/spool\nErrorLog " << m_dir
            << "/log/error_log\nAccessLog " << m_dir << "/log/access_log\nPageLog " << m_dir
            << "/log/page_log\nDataDir /usr/share/cups\nSandboxing Relaxed\n";
        const std::string cupsd = fs::exists("/usr/sbin/cupsd") ? "/usr/sbin/cupsd" : "cupsd";
        if (!m_cupsd.Start({cupsd, "-f", "-c", m_dir + "/cupsd.conf", "-s", m_dir + "/cups-files.conf"},
                           ChildProcess::Options().StderrTo(m_dir + "/log/stderr"))) {
            m_why = "cupsd did not start";
            return;
        }
        for (int i = 0; i < 100 && !fs::exists(m_socket) && !m_cupsd.Ended(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!fs::exists(m_socket))
            m_why = "cupsd did not open its socket: " + ReadFile(m_dir + "/log/stderr") +
                    ReadFile(m_dir + "/log/error_log");
    }
    ~PrivateCups() {
        if (m_cupsd.Started()) {
            m_cupsd.Signal(SIGTERM);
            if (m_cupsd.Wait(std::chrono::seconds(10)) < 0)
                m_cupsd.Kill();
        }
        std::error_code ec;
        if (!m_dir.empty())
            fs::remove_all(m_dir, ec);
    }
    // Empty when it runs, else why not.
    const std::string& WhyNot() const { return m_why; }
    const std::string& Socket() const { return m_socket; }
    std::string CaptureFile(const std::string& printer) const { return m_dir + "/out/" + printer; }

    // A raw queue whose device appends to CaptureFile(name).
    bool AddPrinter(const std::string& name, bool isDefault) const {
        const std::string base = "lpadmin -h '" + m_socket + "' ";
        if (std::system(
                (base + "-p " + name + " -v capture:" + CaptureFile(name) + " -m raw -E >/dev/null 2>&1").c_str()) != 0)
            return false;
        return !isDefault || std::system((base + "-d " + name + " >/dev/null 2>&1").c_str()) == 0;
    }
    // What the printer received, once a complete PDF has arrived (or after a while, whatever came).
    std::string Received(const std::string& printer) const {
        std::string got;
        for (int i = 0; i < 400; ++i) {
            got = ReadFile(CaptureFile(printer));
            if (got.find("%%EOF") != std::string::npos)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return got;
    }
    std::string Log() const { return ReadFile(m_dir + "/log/error_log"); }

private:
    std::string m_dir;
    std::string m_socket;
    std::string m_why;
    ChildProcess m_cupsd;
};

TEST_F(PrinterCETest, OtherPortsPrintThroughCupsToTheNamedOrTheDefaultPrinter) {
    PrivateCups cups;
    if (!cups.WhyNot().empty())
        GTEST_SKIP() << "no private cupsd: " << cups.WhyNot();
    ASSERT_TRUE(cups.AddPrinter("standard", true));
    ASSERT_TRUE(cups.AddPrinter("buero", false));
    ::setenv("CUPS_SERVER", cups.Socket().c_str(), 1);

    struct Case {
        const wchar_t* named; // the registry's printer, null for none
        const char* reaches;
        const wchar_t* line;
    };
    const Case cases[] = {{L"buero", "buero", L"Bestand Buero"}, {nullptr, "standard", L"Bestand Standard"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reaches);
        if (c.named)
            RegistryValue::SetString(HKEY_LOCAL_MACHINE, L"Platform\\Print", L"Printer", c.named);
        else
            RegistryValue::SetString(HKEY_LOCAL_MACHINE, L"Platform\\Print", L"Printer", L"");
        App().m_nFieldSoftwareComPort = 3; // IR Infrared port: a printer of the host
        ASSERT_EQ(App().Init_Printer(0, 0, L"", 0), 1);
        App().Print_Bold(c.line);
        App().Print_LF();
        ASSERT_EQ(App().Close_Printer(), 1) << cups.Log();

        const std::string job = cups.Received(c.reaches);
        ASSERT_TRUE(job.starts_with("%PDF")) << cups.Log();
        const std::string copy = cups.CaptureFile(c.reaches) + ".pdf";
        std::ofstream(copy, std::ios::binary) << job;
        EXPECT_NE(Output("pdftotext '" + copy + "' -").find(CString(c.line).ToUtf8()), std::string::npos);
    }
    ::unsetenv("CUPS_SERVER");
}

TEST_F(PrinterCETest, PrinterThatCupsDoesNotKnowFailsTheJobInsteadOfPrintingElsewhere) {
    PrivateCups cups;
    if (!cups.WhyNot().empty())
        GTEST_SKIP() << "no private cupsd: " << cups.WhyNot();
    ASSERT_TRUE(cups.AddPrinter("standard", true));
    ::setenv("CUPS_SERVER", cups.Socket().c_str(), 1);
    RegistryValue::SetString(HKEY_LOCAL_MACHINE, L"Platform\\Print", L"Printer", L"nirgends");
    App().m_nFieldSoftwareComPort = 0;
    ASSERT_EQ(App().Init_Printer(0, 0, L"", 0), 1);
    Print(L"x");
    EXPECT_EQ(App().Close_Printer(), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_FALSE(fs::exists(cups.CaptureFile("standard"))); // not sent to the default printer instead
    ::unsetenv("CUPS_SERVER");
}

} // namespace
