// The printer layer's RTF file: written as "\temp.rtf" and put in place as the report's file on close; read back
// with a real RTF reader (unrtf), RTF's own characters and characters outside code page 1252 included; a file that
// cannot be put in place leaves the old report and the written one both as they were.
#include "PrinterFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace talvtest;
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class PrinterRtfTest : public PrinterTest {
protected:
    void SetUp() override {
        PrinterTest::SetUp();
        fs::create_directories(Fs("My Documents"));
        App().m_nPrinterPort = 7;
    }
    std::string Fs(const std::string& rel) const { return DeviceRootDir() + "/fs/" + rel; }

    // The text of an RTF file as unrtf reads it, through its HTML output (its text output has no UTF-8): the
    // body with the tags left out and the entities unrtf writes decoded.
    static std::string TextOf(const std::string& path) {
        if (std::system("command -v unrtf >/dev/null 2>&1") != 0)
            return "<unrtf missing>";
        const std::string out = path + ".html";
        const std::string command = "unrtf --html '" + path + "' > '" + out + "' 2>/dev/null";
        if (std::system(command.c_str()) != 0)
            return "<unrtf failed>";
        const std::string html = ReadFile(out);
        const size_t body = html.find("<body>");
        std::wstring text;
        for (size_t i = body == std::string::npos ? 0 : body; i < html.size();) {
            if (html[i] == '<') {
                const size_t end = html.find('>', i);
                if (html.compare(i, 3, "<br") == 0 || html.compare(i, 2, "<p") == 0)
                    text += L'\n';
                i = end == std::string::npos ? html.size() : end + 1;
            } else if (html[i] == '&') {
                const size_t end = html.find(';', i);
                text += Entity(html.substr(i + 1, end - i - 1));
                i = end + 1;
            } else if (html[i] != '\n') {
                text += wchar_t(static_cast<unsigned char>(html[i++]));
            } else {
                ++i;
            }
        }
        return CString(text).ToUtf8();
    }
    static std::wstring Entity(const std::string& name) {
        static const std::pair<const char*, const wchar_t*> kNamed[] = {
            {"amp", L"&"},    {"lt", L"<"},   {"gt", L">"},   {"Auml", L"Ä"},  {"Ouml", L"Ö"},
            {"Uuml", L"Ü"},   {"auml", L"ä"}, {"ouml", L"ö"}, {"uuml", L"ü"},  {"szlig", L"ß"},
            {"Oslash", L"Ø"}, {"euro", L"€"}, {"nbsp", L" "}, {"quot", L"\""},
        };
        if (name.starts_with("#"))
            return std::wstring(1, wchar_t(std::stoul(name.substr(1))));
        for (const auto& [n, c] : kNamed)
            if (name == n)
                return c;
        return L"&" + std::wstring(name.begin(), name.end()) + L";";
    }
};

TEST_F(PrinterRtfTest, ReportFileOpensInAnRtfReaderWithItsText) {
    ASSERT_EQ(App().Init_Printer(5, 0, L"My Documents\\ausdruck", 9600), 1);
    App().Print_Bold(L"Bestand Nord");
    App().Print_LF();
    Print(L"Fichte Ä Ö Ü ß í 32 cm");
    App().Print_LF();
    Print(L"a\\b {c} Ł€");
    App().Print_LF();
    App().m_bLastPage = TRUE;
    App().Print_FF();
    ASSERT_EQ(App().Close_Printer(), 1);

    const std::string file = Fs("My Documents/ausdruck.rtf");
    ASSERT_TRUE(fs::exists(file));
    EXPECT_FALSE(fs::exists(Fs("temp.rtf")));
    const std::string rtf = ReadFile(file);
    EXPECT_TRUE(
        rtf.starts_with("{\\rtf1\\ansi\\ansicpg1252 \\deff0{\\fonttbl{\\f0\\fmodern\\fcharset0\\fprq1 Courier "
                        "New;}}{\\info{\\title Ausdruck Kernomobil}{\\author TALVO}{\\operator TALVO}{\\*\\company "
                        "TALVO GmbH}}\\margl500\\margr400\\margt400\\margb400{\\f0 "));
    EXPECT_TRUE(rtf.ends_with("}}"));
    EXPECT_EQ(rtf.find("\\page"), std::string::npos); // no page break after the last page

    const std::string text = TextOf(file);
    EXPECT_NE(text.find("Bestand Nord"), std::string::npos) << text;
    EXPECT_NE(text.find("Fichte Ä Ö Ü ß Ø 32 cm"), std::string::npos) << text;
    EXPECT_NE(text.find("a\\b {c} Ł€"), std::string::npos) << text;
}

TEST_F(PrinterRtfTest, FormFeedBreaksThePageAndTabStopsGoIntoTheParagraph) {
    ASSERT_EQ(App().Init_Printer(5, 0, L"My Documents\\tabs", 9600), 1);
    App().SetTabs(3, 5, 12, 0);
    EXPECT_TRUE(App().m_bTabsInPrinter);
    Print(L"A");
    App().Print_Tab();
    Print(L"B");
    App().Print_FF();
    Print(L"C");
    App().Close_Printer();
    const std::string rtf = ReadFile(Fs("My Documents/tabs.rtf"));
    EXPECT_NE(rtf.find("}\\pard \\tx600\\tx1440{\\fs20 A\\tab B\\page C}}"), std::string::npos) << rtf;
}

TEST_F(PrinterRtfTest, ExistingReportIsReplacedOnlyByACompleteCopy) {
    std::ofstream(Fs("My Documents/ausdruck.rtf")) << "old report";
    ASSERT_EQ(App().Init_Printer(5, 0, L"My Documents\\ausdruck", 9600), 1);
    Print(L"neu");
    ASSERT_EQ(App().Close_Printer(), 1);
    EXPECT_NE(ReadFile(Fs("My Documents/ausdruck.rtf")).find("neu"), std::string::npos);

    // A target that cannot be replaced (a folder of that name) keeps everything and says so.
    fs::create_directories(Fs("My Documents/ordner.rtf/inhalt"));
    ASSERT_EQ(App().Init_Printer(5, 0, L"My Documents\\ordner", 9600), 1);
    Print(L"bleibt");
    EXPECT_EQ(App().Close_Printer(), 0);
    EXPECT_TRUE(fs::is_directory(Fs("My Documents/ordner.rtf/inhalt")));
    EXPECT_NE(ReadFile(Fs("temp.rtf")).find("bleibt"), std::string::npos);
    for (const auto& entry : fs::directory_iterator(Fs("My Documents")))
        EXPECT_TRUE(entry.path().filename() == "ausdruck.rtf" || entry.path().filename() == "ordner.rtf")
            << entry.path(); // no half-made copy left behind
}

TEST_F(PrinterRtfTest, TargetThatWouldLeaveItsFolderIsRefused) {
    for (const wchar_t* path : {L"", L"..\\x", L"My Documents\\..\\..\\x", L"a\\\\b", L"C:x", L"x\x01", L"\\"}) {
        SCOPED_TRACE(CString(path).ToUtf8());
        EXPECT_EQ(App().Init_Printer(5, 0, path, 9600), 0);
        EXPECT_FALSE(fs::exists(Fs("temp.rtf")));
        EXPECT_EQ(App().m_nPrinterPort, 7);
    }
}

} // namespace
