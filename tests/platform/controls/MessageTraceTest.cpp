// The message trace over the controls: a message from a control's own range (WM_USER up to WM_APP) that the control
// does not know is named as its "unknown" message, with the control's class and id; the messages it knows and the
// standard ones its default answers are not. Registered messages, the controls' messages below WM_USER and the
// numbers that layers above name appear by their names.
#include "ControlTest.h"

#include "platform/win/Backend.h"

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kButton = 700;
constexpr int kEdit = 701;
constexpr int kList = 702;
constexpr UINT kOwnMessage = 0x1777; // a number of a layer above, which names it
constexpr char kOwnName[] = "WM_TEST_OWN_MESSAGE";
constexpr wchar_t kRegistered[] = L"Valdrex_Trace_Test";

// One line of the trace: "[msg] HOW NAME hwnd=0x... (CLASS #ID) wParam=... lParam=...".
struct TraceLine {
    std::string how;
    std::string name;
    std::string cls;
    int id = 0;
};

std::vector<TraceLine> Parse(const std::string& output) {
    std::vector<TraceLine> lines;
    std::istringstream in(output);
    for (std::string text; std::getline(in, text);) {
        std::istringstream words(text);
        std::string tag, hwnd, cls, id;
        TraceLine line;
        if (!(words >> tag >> line.how >> line.name >> hwnd >> cls >> id) || tag != "[msg]")
            continue;
        line.cls = cls.substr(1);
        line.id = std::atoi(id.c_str() + 1);
        lines.push_back(line);
    }
    return lines;
}

int CountOf(const std::vector<TraceLine>& lines, const std::string& how, const std::string& name, int id) {
    int n = 0;
    for (const TraceLine& l : lines)
        n += l.how == how && l.name == name && l.id == id;
    return n;
}

class MessageTraceTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        RegisterMessageName(kOwnMessage, kOwnName);
        Open({Control(WC_BUTTON, kButton, L"OK", XYWH(10, 10, 80, 30), BS_PUSHBUTTON | WS_TABSTOP),
              Control(WC_EDIT, kEdit, L"12", XYWH(10, 50, 100, 20), WS_BORDER | WS_TABSTOP),
              Control(WC_LISTVIEW, kList, nullptr, XYWH(10, 80, 200, 100), LVS_REPORT | WS_TABSTOP)});
    }
    void TearDown() override {
        SetMessageTrace(false);
        ControlTest::TearDown();
    }

    // The trace lines written while f runs.
    std::vector<TraceLine> Traced(const std::function<void()>& f) {
        ::testing::internal::CaptureStderr();
        SetMessageTrace(true);
        f();
        SetMessageTrace(false);
        return Parse(::testing::internal::GetCapturedStderr());
    }
};

TEST_F(MessageTraceTest, AControlNamesTheMessagesItDoesNotKnow) {
    const UINT registered = RegisterWindowMessage(kRegistered);
    struct Case {
        const char* what;
        int id;
        UINT message;
        std::string name; // as the trace names it
        bool unknown;
    };
    const Case cases[] = {
        {"a class message the button lacks", kButton, WM_USER + 0x155, "0x0555", true},
        {"a named number the edit does not handle", kEdit, kOwnMessage, kOwnName, true},
        {"a list view message it does not have", kList, LVM_FIRST + 0xF0, "0x10F0", true},
        {"a button message it knows", kButton, BM_SETCHECK, "BM_SETCHECK", false},
        {"an edit message it knows, by the controls' name for it", kEdit, EM_GETSEL, "EM_GETSEL", false},
        {"a standard message its default answers", kButton, WM_GETTEXTLENGTH, "WM_GETTEXTLENGTH", false},
        {"a registered message", kEdit, registered, "Valdrex_Trace_Test", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<TraceLine> lines = Traced([&] { Send(c.id, c.message); });
        EXPECT_EQ(CountOf(lines, "send", c.name, c.id), 1);
        EXPECT_EQ(CountOf(lines, "unknown", c.name, c.id), c.unknown ? 1 : 0);
    }
}

TEST_F(MessageTraceTest, TheUnknownLineNamesTheControlsClass) {
    const std::vector<TraceLine> lines = Traced([&] { Send(kList, kOwnMessage); });
    ASSERT_EQ(CountOf(lines, "unknown", kOwnName, kList), 1);
    for (const TraceLine& l : lines) {
        if (l.how == "unknown") {
            EXPECT_EQ(l.cls, "SysListView32");
        }
    }
}

TEST_F(MessageTraceTest, NothingIsTracedWhileTheTraceIsOff) {
    ::testing::internal::CaptureStderr();
    Send(kButton, WM_USER + 0x155);
    Send(kEdit, kOwnMessage);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(MessageTraceTest, RegisteredAndGivenNamesAreKeptAsFirstGiven) {
    const UINT registered = RegisterWindowMessage(kRegistered);
    EXPECT_STREQ(GetMessageName(registered), "Valdrex_Trace_Test");
    EXPECT_EQ(RegisterWindowMessage(L"VALDREX_TRACE_TEST"), registered) << "registered names ignore case";
    EXPECT_STREQ(GetMessageName(registered), "Valdrex_Trace_Test") << "the first spelling stays";

    RegisterMessageName(kOwnMessage, "WM_SOMETHING_ELSE");
    EXPECT_STREQ(GetMessageName(kOwnMessage), kOwnName);
    RegisterMessageName(WM_PAINT, "WM_NOT_PAINT");
    EXPECT_STREQ(GetMessageName(WM_PAINT), "WM_PAINT") << "the standard names stay";
    EXPECT_EQ(GetMessageName(0x1778), nullptr);
}

} // namespace
