// Message maps: window messages reach the handler of the most derived class that maps them, with their parameters
// decoded; what no map takes reaches the window's default procedure; creation messages already reach the object.
#include "platform/mfc/Afx.h"
#include "platform/win/Backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
UINT g_probeMessage = 0; // a registered message, known only at run time

class CProbeWnd : public CWnd {
    DECLARE_DYNAMIC(CProbeWnd)
public:
    std::vector<std::string> log;
    CPoint point;
    UINT flags = 0;
    UINT_PTR timer = 0;
    UINT key[3] = {};

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs) {
        log.push_back("create " + CString(cs->lpszName).ToUtf8());
        return 0;
    }
    afx_msg void OnLButtonDown(UINT nFlags, CPoint pt) {
        log.push_back("down");
        flags = nFlags;
        point = pt;
    }
    afx_msg void OnTimer(UINT nIDEvent) { timer = nIDEvent; } // the older UINT form is accepted too
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
        key[0] = nChar;
        key[1] = nRepCnt;
        key[2] = nFlags;
    }
    afx_msg UINT OnGetDlgCode() { return DLGC_WANTCHARS | DLGC_WANTARROWS; }
    afx_msg LRESULT OnSum(WPARAM w, LPARAM l) { return LRESULT(w) + l; }
    afx_msg LRESULT OnProbe(WPARAM, LPARAM) { return 77; }
    afx_msg void OnRange(UINT nID) { log.push_back("command " + std::to_string(nID)); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNAMIC(CProbeWnd, CWnd)
// clang-format off
BEGIN_MESSAGE_MAP(CProbeWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_LBUTTONDOWN()
    ON_WM_TIMER()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_MESSAGE(WM_APP + 1, &CProbeWnd::OnSum)
    ON_REGISTERED_MESSAGE(g_probeMessage, &CProbeWnd::OnProbe)
    ON_COMMAND_RANGE(200, 209, &CProbeWnd::OnRange)
END_MESSAGE_MAP()
// clang-format on

// Overrides one handler; the rest of its base's map still applies.
class CDerivedProbe : public CProbeWnd {
    DECLARE_DYNAMIC(CDerivedProbe)
protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint pt) {
        log.push_back("derived down");
        CProbeWnd::OnLButtonDown(nFlags, pt);
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNAMIC(CDerivedProbe, CProbeWnd)
// clang-format off
BEGIN_MESSAGE_MAP(CDerivedProbe, CProbeWnd)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()
// clang-format on

class MessageMapTest : public ::testing::Test {
protected:
    void SetUp() override { ResetWindowSystem(); }
    void TearDown() override {
        ResetWindowSystem();
        AfxDeleteTempMaps();
    }
    static void Create(CWnd& w) {
        ASSERT_TRUE(w.CreateEx(0, nullptr, L"probe", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    }
};
} // namespace

TEST_F(MessageMapTest, HandlersGetTheirParametersDecoded) {
    g_probeMessage = RegisterWindowMessage(L"ValdrexTestProbe");
    CProbeWnd w;
    Create(w);
    ASSERT_EQ(w.log, (std::vector<std::string>{"create probe"})) << "WM_CREATE must reach the object";

    w.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-3, 17));
    EXPECT_EQ(w.flags, UINT(MK_LBUTTON));
    EXPECT_EQ(w.point, CPoint(-3, 17)); // signed coordinates
    w.SendMessage(WM_TIMER, 999);
    EXPECT_EQ(w.timer, 999u);
    w.SendMessage(WM_KEYDOWN, VK_RETURN, MAKELPARAM(2, 0x1C));
    EXPECT_EQ(std::vector<UINT>(w.key, w.key + 3), (std::vector<UINT>{VK_RETURN, 2, 0x1C}));
    EXPECT_EQ(w.SendMessage(WM_GETDLGCODE), LRESULT(DLGC_WANTCHARS | DLGC_WANTARROWS));
    EXPECT_EQ(w.SendMessage(WM_APP + 1, 40, 2), 42);
    EXPECT_EQ(w.SendMessage(g_probeMessage), 77);
    w.SendMessage(WM_COMMAND, MAKEWPARAM(205, 0), 0);
    w.SendMessage(WM_COMMAND, MAKEWPARAM(210, 0), 0); // outside the range: nobody
    EXPECT_EQ(w.log.back(), "command 205");
    EXPECT_EQ(w.log.size(), 3u);
}

TEST_F(MessageMapTest, UnmappedMessagesReachTheDefaultProcedure) {
    CProbeWnd w;
    Create(w);
    w.SetWindowText(L"Neu");
    CString text;
    w.GetWindowText(text);
    EXPECT_EQ(text, L"Neu");
    EXPECT_EQ(w.SendMessage(WM_APP + 2, 1, 2), 0); // no entry, default answer
}

TEST_F(MessageMapTest, DerivedEntryWinsAndBaseEntriesStillApply) {
    CDerivedProbe w;
    Create(w);
    w.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(5, 6));
    w.SendMessage(WM_TIMER, 3);
    EXPECT_EQ(w.log, (std::vector<std::string>{"create probe", "derived down", "down"}));
    EXPECT_EQ(w.timer, 3u);
    EXPECT_TRUE(w.IsKindOf(RUNTIME_CLASS(CProbeWnd)));
    EXPECT_STREQ(w.GetRuntimeClass()->m_lpszClassName, "CDerivedProbe");
}

TEST_F(MessageMapTest, ObjectLetsGoOfItsWindowWhenItIsDestroyed) {
    CProbeWnd w;
    Create(w);
    HWND h = w.m_hWnd;
    EXPECT_EQ(CWnd::FromHandlePermanent(h), &w);
    ::DestroyWindow(h);
    EXPECT_EQ(w.m_hWnd, nullptr);
    EXPECT_FALSE(::IsWindow(h));
    // A window no object wraps gets a temporary wrapper of the plain class.
    HWND plain = ::CreateWindowEx(0, L"AfxWnd", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    CWnd* temp = CWnd::FromHandle(plain);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->m_hWnd, plain);
    EXPECT_EQ(CWnd::FromHandlePermanent(plain), nullptr);
    EXPECT_STREQ(temp->GetRuntimeClass()->m_lpszClassName, "CWnd");
}

TEST_F(MessageMapTest, RepeatedMessagesFindTheSameHandlersAndARegisteredOneFollowsItsNumber) {
    g_probeMessage = RegisterWindowMessage(L"ValdrexTestProbe");
    CDerivedProbe w;
    Create(w);
    for (int round = 0; round < 3; ++round) {
        w.SendMessage(WM_COMMAND, MAKEWPARAM(209, 0), 0);
        w.SendMessage(WM_COMMAND, MAKEWPARAM(210, 0), 0); // outside the range each time
        w.SendMessage(WM_LBUTTONDOWN, 0, 0);
    }
    EXPECT_EQ(std::count(w.log.begin(), w.log.end(), "command 209"), 3);
    EXPECT_EQ(std::count(w.log.begin(), w.log.end(), "derived down"), 3);
    EXPECT_EQ(w.log.size(), 1u + 3u * 3u);

    // The map holds the variable, not the number: once it holds another one, the old number is nobody's.
    const UINT first = g_probeMessage;
    EXPECT_EQ(w.SendMessage(first), 77);
    g_probeMessage = RegisterWindowMessage(L"ValdrexTestProbeAgain");
    ASSERT_NE(g_probeMessage, first);
    EXPECT_EQ(w.SendMessage(first), 0);
    EXPECT_EQ(w.SendMessage(g_probeMessage), 77);
}
