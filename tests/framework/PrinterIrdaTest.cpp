// The printer layer on an IrDA IrLPT printer (port 6): a test printer listens where the IrDA stand-in finds
// devices in range and records what it is asked and what it receives. The page goes out at the end, or at each
// form feed with page-change handling on; every failure of the sender shows its message under "Fehler".
#include "PrinterFixture.h"

#include "platform/core/Clock.h"
#include "platform/net/IrDA.h"
#include "support/TestIrlptPrinter.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace talvtest;

namespace {

class PrinterIrdaTest : public PrinterTest {
protected:
    void SetUp() override {
        PrinterTest::SetUp();
        IrdaClearFailures();
        App().m_nPrinterPort = 6;
    }
    void TearDown() override {
        IrdaClearFailures();
        PrinterTest::TearDown();
    }
    // The one box shown since the last look, as "caption: text".
    std::string OnlyBox() {
        const size_t seen = m_seen;
        m_seen = ModalBoxes().size();
        if (m_seen != seen + 1)
            return std::to_string(m_seen - seen) + " boxes";
        const auto& box = ModalBoxes().back();
        std::string s = box.caption.ToUtf8() + ":";
        for (const auto& t : box.texts)
            if (t != L"OK")
                s += " " + t.ToUtf8();
        return s;
    }
    size_t m_seen = 0;
};

TEST_F(PrinterIrdaTest, PrinterReceivesThePagesAtTheEnd) {
    TestPrinter printer({"INT 5"}, "OK 64");
    ASSERT_EQ(App().Init_Printer(1, 0, L"", 9600), 1);
    Print(L"Kopf");
    App().Print_LF();
    App().Print_FF();
    Print(L"Ende]");
    EXPECT_TRUE(printer.Jobs(0).empty());
    EXPECT_EQ(App().Close_Printer(), 1);

    const auto jobs = printer.Jobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0], Bytes({27, 64, 27, 67, 72, 27, 82, 2, 27, 77, 27, 108, 1}) + "Kopf\n\r\f\rEnde]");
    EXPECT_EQ(printer.Requests(),
              (std::vector<std::string>{"IAS IrLPT IrDA:IrLMP:LsapSel", "CONNECT LSAP-SEL5 IRLPT"}));
    EXPECT_TRUE(App().m_strIrdaBuffer.IsEmpty());
}

TEST_F(PrinterIrdaTest, WithPageChangeHandlingEachFormFeedSendsThePageSoFar) {
    TestPrinter printer({"INT 3"}, "OK 64");
    App().m_bPrinterFrage = TRUE;
    ASSERT_EQ(App().Init_Printer(0, 0, L"", 9600), 1);
    Print(L"Seite 1");
    App().Print_FF();
    Print(L"Seite 2");
    App().Print_FF();
    Print(L"Rest");
    App().m_bLastPage = TRUE;
    App().Print_FF(); // the last page waits for the end
    EXPECT_EQ(App().Close_Printer(), 1);
    EXPECT_EQ(printer.Jobs(3), (std::vector<std::string>{"Seite 1\f\r", "Seite 2\f\r", "Rest\f\r"}));
    EXPECT_EQ(App().m_nInfos, 2);
}

TEST_F(PrinterIrdaTest, BytesGoOutInBlocksOfTheLargestSizeWithNulForDel) {
    TestPrinter printer({"INT 5"}, "OK 7");
    App().m_nPrinterType = 5; // a type that keeps 127 in the buffer
    CString buffer(L"0123456789\x7f"
                   L"abcdefghijklmnopqrs");
    const DWORD before = GetTickCount();
    EXPECT_EQ(App().PrintOut(buffer), 1);
    // One discovery pause, then 8 ms per byte sent.
    EXPECT_EQ(GetTickCount() - before, 100u + 8u * 30u);
    EXPECT_EQ(printer.Jobs(1), (std::vector<std::string>{std::string("0123456789\0abcdefghijklmnopqrs", 30)}));
}

TEST_F(PrinterIrdaTest, NoPrinterInRangeShowsTheTypesNotFoundText) {
    // A socket nobody listens on is a printer out of range.
    std::filesystem::create_directories(IrdaLink::DeviceFolder());
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", (IrdaLink::DeviceFolder() + "/Gone.sock").c_str());
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        ::close(fd);
    }
    const std::pair<BYTE, const char*> cases[] = {
        {0, "No devices found"},
        {1, "Epson LX-30 Drucker nicht gefunden !"},
        {2, "Canon BJC85 Drucker nicht gefunden !"},
        {3, "LaserJet Drucker nicht gefunden !"},
        {4, "Canon LBP-4 Drucker nicht gefunden !"},
        {5, "No devices found"},
    };
    for (const auto& [type, text] : cases) {
        SCOPED_TRACE(int(type));
        ASSERT_EQ(App().Init_Printer(type, 0, L"", 9600), 1);
        Print(L"x");
        AnswerModal(L"OK");
        const DWORD before = GetTickCount();
        EXPECT_EQ(App().Close_Printer(), 0);
        EXPECT_EQ(GetTickCount() - before, 600u); // six looks, 100 ms apart
        EXPECT_EQ(OnlyBox(), std::string("Fehler: ") + text);
        RunUntilIdle();
    }
}

TEST_F(PrinterIrdaTest, EveryFailureShowsItsMessage) {
    struct Case {
        const char* name;
        std::deque<std::string> ias;
        std::string connect;
        IrdaCall injected;
        int error; // 0: nothing injected
        const char* message;
        int result;
    };
    const Case cases[] = {
        {"startup", {"INT 5"}, "OK 64", IrdaCall::Startup, 10091, "WSAStartup failed", 0},
        {"socket", {"INT 5"}, "OK 64", IrdaCall::Socket, 10050, "socket failed 10050", 0},
        {"discovery", {"INT 5"}, "OK 64", IrdaCall::Enumerate, 10050, "getsockopt failed 10050", 0},
        {"first query", {"ERR 10060"}, "OK 64", IrdaCall::Startup, 0, "1st IAS Query failed: rc 10060", 0},
        {"second query", {"NONE", "ERR 10060"}, "OK 64", IrdaCall::Startup, 0, "2nd IAS Query failed: rc 10060", 0},
        {"no attribute", {"NONE"}, "OK 64", IrdaCall::Startup, 0, "Can't find LSAP-SEL", 0},
        {"text attribute", {"STR LPT"}, "OK 64", IrdaCall::Startup, 0, "Entry is bad type : 3", 0},
        {"irlpt mode", {"INT 5"}, "OK 64", IrdaCall::IrlptMode, 10022, "setsockopt failed 10022", 0},
        {"connect", {"INT 9"}, "ERR 10061", IrdaCall::Startup, 0, "Connection failed: rc 10061 port LSAP-SEL9", 0},
        {"send size", {"INT 5"}, "OK 64", IrdaCall::SendPduLength, 10057, "getsockopt LEN failed 10057", 0},
        {"send", {"INT 5"}, "OK 64", IrdaCall::Send, 10054, "MemPtr send error 10054", 0},
        {"shutdown", {"INT 5"}, "OK 64", IrdaCall::Shutdown, 10050, "shutdown failed: rc 10050", 1},
        {"close", {"INT 5"}, "OK 64", IrdaCall::Close, 10038, "closesocket failed: rc 10038", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestPrinter printer(c.ias, c.connect);
        if (c.error)
            IrdaFailNextCall(c.injected, c.error);
        CString buffer(L"Seite");
        AnswerModal(L"OK");
        EXPECT_EQ(App().PrintOut(buffer), c.result);
        EXPECT_EQ(OnlyBox(), std::string("Fehler: ") + c.message);
        RunUntilIdle();
        IrdaClearFailures();
    }
}

TEST_F(PrinterIrdaTest, AttributeFoundOnTheSecondQueryPrints) {
    TestPrinter printer({"NONE", "INT 2"}, "OK 64");
    CString buffer(L"Seite");
    EXPECT_EQ(App().PrintOut(buffer), 1);
    EXPECT_EQ(printer.Jobs(1), std::vector<std::string>{"Seite"});
    EXPECT_TRUE(ModalBoxes().empty());
}

TEST_F(PrinterIrdaTest, PeerAnswersAreReadStrictly) {
    using A = IrdaLink::Answer;
    const std::pair<const char*, A::Kind> cases[] = {
        {"INT 5", A::Int}, {"INT -3", A::Int},  {"INT", A::Bad},   {"INT 5x", A::Bad}, {"INT 99999999999", A::Bad},
        {"STR ", A::Str},  {"STR a b", A::Str}, {"NONE", A::None}, {"NONE x", A::Bad}, {"ERR 10060", A::Error},
        {"OK 64", A::Ok},  {"OK", A::Bad},      {"", A::Bad},      {"int 5", A::Bad},
    };
    for (const auto& [line, kind] : cases)
        EXPECT_EQ(IrdaLink::ParseAnswer(line).kind, kind) << line;
    EXPECT_EQ(IrdaLink::ParseAnswer("STR a b").text, "a b");
    EXPECT_EQ(IrdaLink::ParseAnswer("INT -3").number, -3);
}

} // namespace
