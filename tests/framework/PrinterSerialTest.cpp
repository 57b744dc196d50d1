// The printer layer on serial ports: the bytes each printer type receives (read from the far end of a
// pseudo-terminal), the line settings, the port table (which "COMn:", infrared, the held port value, the pause),
// page and line bookkeeping and the last page.
#include "PrinterFixture.h"

#include "platform/comm/SerialPort.h"
#include "platform/core/Clock.h"
#include "support/PseudoTerminal.h"

#include <gtest/gtest.h>

using namespace talvtest;

namespace {

constexpr char ESC = 27;

// Tests open a port through Open or Init_Printer, print through App(), then compare what
// ReceiveAll yields at the far end. ReceiveAll hands over the bytes that arrived since the
// previous call, so each comparison covers one step of a test.
class PrinterSerialTest : public PrinterTest {
protected:
    void SetUp() override {
        PrinterTest::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a
        // working pseudo-terminal.
        ASSERT_TRUE(m_far.Ok());
        CommClearInfraredRecord();
    }
    // Opens type nType on port 1 (COM1) and gives back what the initialisation wrote.
    std::string Open(BYTE nType, BYTE nPageLength = 0, int nBaud = 9600) {
        // The mapping has to stand before Init_Printer, which opens the port.
        m_far.MapTo(1);
        App().m_nPrinterPort = 1;
        // EXPECT rather than ASSERT, because gtest's fatal assertions need a function returning
        // void. After a failed open the test therefore runs on.
        EXPECT_EQ(App().Init_Printer(nType, nPageLength, L"", nBaud), 1);
        return m_far.ReceiveAll();
    }
    PseudoTerminal m_far;
};

TEST_F(PrinterSerialTest, TypeWithoutCodesWritesNoInitialisationButItsBoldCodes) {
    EXPECT_EQ(Open(0), "");
    App().Print_Bold(L"Fi");
    App().Print_LF();
    App().Close_Printer();
    EXPECT_EQ(m_far.ReceiveAll(), (std::string{ESC, 'G', 'F', 'i', ESC, 'H', '\n', '\r'}));
}

TEST_F(PrinterSerialTest, EpsonInitialisationSetsPageLengthModeElitePitchAndLeftMargin) {
    // ESC R 2 picks the German character set, ESC M elite pitch and ESC l 1 the left margin.
    // Before it come ESC @ (reset) and ESC C with the page length, 72 lines by default.
    const std::string tail = Bytes({27, 82, 2, 27, 77, 27, 108, 1});
    EXPECT_EQ(Open(1), Bytes({27, 64, 27, 67, 72}) + tail);
    App().Close_Printer();
    // A page length given replaces the type's default.
    EXPECT_EQ(Open(1, 60), Bytes({27, 64, 27, 67, 60}) + tail);
    App().Close_Printer();
}

TEST_F(PrinterSerialTest, EpsonWritesAtSignAndBracketsInTheUsaSet) {
    Open(1);
    Print(L"Ä[Ü]@");
    const std::string usa = Bytes({27, 82, 0}), german = Bytes({27, 82, 2});
    // In the German set the codes of [ and ] print as Ä and Ü, so the umlauts go out as those
    // codes while a real bracket or @ needs the USA set around it. Each such character is wrapped
    // separately: between ] and @ the printer goes back to German and to USA again.
    EXPECT_EQ(m_far.ReceiveAll(), "[" + usa + "[" + german + "]" + usa + "]" + german + usa + "@" + german);
    App().Close_Printer();
}

TEST_F(PrinterSerialTest, CharactersAreTranslatedForTheNationalSetAndForTheLaserJet) {
    // Besides the umlauts, three edge cases: 0x7F arrives as 0, 0x80 as 196, and í unchanged as
    // 237, for all three types.
    const wchar_t* text = L"ÄÖÜßäöü\x7f\x80í";
    struct Case {
        BYTE type;
        std::string bytes;
    };
    const Case cases[] = {
        {0, Bytes({91, 92, 93, 126, 123, 124, 125, 0, 196, 237})},
        {4, Bytes({91, 92, 93, 126, 123, 124, 125, 0, 196, 237})},
        {3, Bytes({142, 153, 154, 225, 132, 148, 129, 0, 196, 237})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        // Open also reads away the initialisation, leaving the translated text for the comparison.
        Open(c.type);
        Print(text);
        EXPECT_EQ(m_far.ReceiveAll(), c.bytes);
        App().Close_Printer();
    }
}

TEST_F(PrinterSerialTest, LaserJetTabMovesToTheColumnAndTabStopsStayInTheLayer) {
    Open(3);
    App().SetTabs(3, 5, 12, 0);
    EXPECT_EQ(m_far.ReceiveAll(), "");
    EXPECT_FALSE(App().m_bTabsInPrinter);
    App().Print_Tab();
    // ESC & a, the column padded with blanks to three characters, then C and a zero byte. Stop 5
    // gives "  5", stop 12 gives " 12".
    EXPECT_EQ(m_far.ReceiveAll(), Bytes({27, 38, 97, 32, 32, 53, 67, 0}));
    App().Print_Tab();
    EXPECT_EQ(m_far.ReceiveAll(), Bytes({27, 38, 97, 32, 49, 50, 67, 0}));
    // A new line starts again at the first stop.
    App().Print_LF();
    App().Print_Tab();
    EXPECT_EQ(m_far.ReceiveAll(), Bytes({10, 13, 27, 38, 97, 32, 32, 53, 67, 0}));
    App().Close_Printer();
}

TEST_F(PrinterSerialTest, NeedlePrinterLoadsTabStopsIntoThePrinter) {
    Open(1);
    App().SetTabs(3, 5, 12, 0);
    App().Print_Tab();
    // ESC D carries the stops, and the 0 that closes the SetTabs arguments ends the list for the
    // printer as well. Print_Tab is then a plain tab character (9).
    EXPECT_EQ(m_far.ReceiveAll(), Bytes({27, 68, 5, 12, 0, 9}));
    EXPECT_TRUE(App().m_bTabsInPrinter);
    App().Close_Printer();
}

TEST_F(PrinterSerialTest, LinesToTheEndOfThePage) {
    Open(1);
    EXPECT_EQ(App().Get_LFToEnd(), 71);
    for (int i = 0; i < 71; ++i)
        App().Print_LF();
    EXPECT_EQ(App().Get_Line(), 72);
    EXPECT_EQ(App().Get_LFToEnd(), 0);
    App().Print_FF();
    EXPECT_EQ(App().Get_Line(), 1);
    EXPECT_EQ(App().Get_Page(), 2);
    App().Close_Printer();
}

TEST_F(PrinterSerialTest, LastPageSuppressesThePageChangeHandlingOnce) {
    Open(1);
    App().m_bPrinterFrage = TRUE;
    App().Print_FF();
    EXPECT_EQ(App().m_nInfos, 1);
    EXPECT_EQ(m_far.ReceiveAll(), Bytes({12, 13}));

    App().m_bLastPage = TRUE;
    App().Print_FF();
    EXPECT_EQ(App().m_nInfos, 1);
    EXPECT_EQ(m_far.ReceiveAll(), Bytes({12, 13})); // the form feed still goes out
    EXPECT_FALSE(App().m_bLastPage);

    App().Print_FF();
    EXPECT_EQ(App().m_nInfos, 2);
    // Three form feeds from page 1; the one sent as last page counts too.
    EXPECT_EQ(App().Get_Page(), 4);
    App().Close_Printer();
}

TEST_F(PrinterSerialTest, DoubleWidthOnTheLaserJetGoesBackToThePitchInUse) {
    Open(3);
    App().Set_Double(1);
    App().Set_Double(0); // elite since the initialisation
    App().Set_Pica();
    App().Set_Double(1);
    App().Set_Double(0);
    // The pitch is sent as two digits: 08 for double width, 12 for elite, 10 for pica. Set_Pica
    // changes what the second Set_Double(0) returns to.
    const std::string dbl = Bytes({27, 40, 115, 48, 56, 72}), elite = Bytes({27, 40, 115, 49, 50, 72}),
                      pica = Bytes({27, 40, 115, 49, 48, 72});
    EXPECT_EQ(m_far.ReceiveAll(), dbl + elite + pica + dbl + pica);
    App().Close_Printer();
}

TEST_F(PrinterSerialTest, PortIsSetTo8N1WithXonXoffAndTheConfiguredBaudRate) {
    Open(2, 0, 19200);
    const termios t = m_far.Settings();
    EXPECT_EQ(cfgetospeed(&t), B19200);
    // CSIZE is a field of several bits, so it is compared whole; testing for CS8 bits alone would
    // also accept smaller sizes.
    EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_FALSE(t.c_cflag & PARENB);
    EXPECT_FALSE(t.c_cflag & CSTOPB);
    EXPECT_TRUE(t.c_iflag & IXON); // XON/XOFF output flow control
    App().Close_Printer();
}

TEST_F(PrinterSerialTest, PortTable) {
    struct Case {
        BYTE port;
        int com;
        BYTE held;     // the port value while printing
        DWORD ir;      // the transceiver switch
        DWORD pauseMs; // virtual time for the 3 bytes of "abc"
    };
    // Setting 3 opens COM8 and is held as 8, while setting 8 opens COM7 and is held as 9, so a
    // held value must never be read as a setting. The pause is 1 ms a byte, except on these two
    // ports.
    const Case cases[] = {
        {1, 1, 1, CLRIR, 3}, {2, 2, 2, CLRIR, 3}, {3, 8, 8, CLRIR, 0},
        {4, 4, 4, CLRIR, 3}, {5, 5, 5, SETIR, 3}, {8, 7, 9, CLRIR, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.port));
        PseudoTerminal far;
        far.MapTo(c.com);
        CommClearInfraredRecord();
        App().m_nPrinterPort = c.port;
        ASSERT_EQ(App().Init_Printer(0, 0, L"", 9600), 1);
        EXPECT_EQ(App().m_nPrinterPort, c.held);
        EXPECT_EQ(CommInfraredRecord(), (std::vector<CommInfraredSwitch>{{far.NearPath(), c.ir}}));
        // Taken after Init_Printer, so that time spent opening does not count.
        const DWORD before = GetTickCount();
        Print(L"abc");
        EXPECT_EQ(GetTickCount() - before, c.pauseMs);
        EXPECT_EQ(far.ReceiveAll(), "abc");
        EXPECT_EQ(App().Close_Printer(), 1);
        EXPECT_EQ(App().m_nPrinterPort, c.port);
    }
}

TEST_F(PrinterSerialTest, PortThatCannotBeOpenedFailsAndKeepsTheSetting) {
    // Setting 3 opens COM8, so this device path makes its open fail.
    RegistryValue::SetString(HKEY_LOCAL_MACHINE, L"Platform\\Serial", L"COM8", L"/nonexistent/tty");
    App().m_nPrinterPort = 3;
    EXPECT_EQ(App().Init_Printer(1, 0, L"", 9600), 0);
    // Were 8 left behind here, the next attempt would open COM7 instead.
    EXPECT_EQ(App().m_nPrinterPort, 3);
    // A port number the settings cannot hold opens nothing.
    for (BYTE port : {0, 9, 200}) {
        // 9 is refused although it is the value held while setting 8 prints.
        App().m_nPrinterPort = port;
        EXPECT_EQ(App().Init_Printer(1, 0, L"", 9600), 0);
    }
}

TEST_F(PrinterSerialTest, JobLeftOpenGivesBackItsPortAndPortValueToTheNext) {
    m_far.MapTo(8);
    App().m_nPrinterPort = 3;
    ASSERT_EQ(App().Init_Printer(0, 0, L"", 9600), 1);
    Print(L"a"); // no Close_Printer: the report was abandoned
    EXPECT_EQ(m_far.ReceiveAll(), "a");
    // The second Init_Printer has to put back setting 3 before it looks up the port; with the held
    // 8 it would go to COM7 and "b" would not arrive here.
    ASSERT_EQ(App().Init_Printer(0, 0, L"", 9600), 1);
    EXPECT_EQ(App().m_nPrinterPort, 8); // port 3 held as 8 again, not taken for port 8
    Print(L"b");
    EXPECT_EQ(m_far.ReceiveAll(), "b");
    App().Close_Printer();
    EXPECT_EQ(App().m_nPrinterPort, 3);
}

TEST_F(PrinterSerialTest, WriteToAVanishedPrinterGivesUpTheRestQuietly) {
    {
        PseudoTerminal gone;
        gone.MapTo(4);
        App().m_nPrinterPort = 4;
        ASSERT_EQ(App().Init_Printer(0, 0, L"", 9600), 1);
    } // the far end hangs up
    const DWORD before = GetTickCount();
    Print(L"abcdef");
    // Port 4 pauses 1 ms a byte, so trying all six would take 6 ms.
    EXPECT_EQ(GetTickCount() - before, 1u); // one pause, one failed byte, then nothing more
    EXPECT_EQ(App().Close_Printer(), 1);
}

} // namespace
