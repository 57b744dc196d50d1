// Reflection: a control's notification goes to the control's own object first; a control class that takes it
// (ON_CONTROL_REFLECT, ON_NOTIFY_REFLECT, ON_WM_CTLCOLOR_REFLECT) keeps it from the parent, one that declines it
// (the _EX forms returning FALSE) lets the parent have it too, and a plain control leaves it to the parent.
#include "platform/mfc/CWinApp.h"
#include "platform/win/Backend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
constexpr WORD kChange = 0x0300; // the edit's change notification
constexpr UINT kNotifyCode = UINT(-12);
constexpr int kChildId = 100;
std::vector<std::string> g_log;

// A control of the window system as the dialog manager makes it: a plain window procedure that tells its parent.
LRESULT CALLBACK NotifyingControlProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
    if (msg == WM_CHAR) {
        SendMessage(GetParent(h), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(h), kChange), LPARAM(h));
        return 0;
    }
    if (msg == WM_APP) {
        NMHDR nm;
        nm.hwndFrom = h;
        nm.idFrom = UINT_PTR(GetDlgCtrlID(h));
        nm.code = kNotifyCode;
        return SendMessage(GetParent(h), WM_NOTIFY, nm.idFrom, LPARAM(&nm));
    }
    if (msg == WM_APP + 1)
        return SendMessage(GetParent(h), WM_CTLCOLOREDIT, 0, LPARAM(h));
    return DefWindowProc(h, msg, w, l);
}

void RegisterNotifyingControl() {
    WNDCLASS existing;
    if (GetClassInfo(nullptr, L"NotifyingControl", &existing))
        return;
    WNDCLASS wc;
    wc.lpfnWndProc = NotifyingControlProc;
    wc.lpszClassName = L"NotifyingControl";
    RegisterClass(&wc);
}

class CParentWnd : public CWnd {
protected:
    afx_msg void OnChildChange() { g_log.push_back("parent change"); }
    afx_msg void OnChildNotify(NMHDR* nm, LRESULT* result) {
        g_log.push_back("parent notify " + std::to_string(nm->idFrom));
        *result = 5;
    }
    DECLARE_MESSAGE_MAP()
};
// clang-format off
BEGIN_MESSAGE_MAP(CParentWnd, CWnd)
    ON_CONTROL(kChange, kChildId, &CParentWnd::OnChildChange)
    ON_NOTIFY(kNotifyCode, kChildId, &CParentWnd::OnChildNotify)
END_MESSAGE_MAP()
// clang-format on

// Takes its own notifications, as an edit class that formats its text on every change does.
class CTakingControl : public CWnd {
public:
    CBrush brush{RGB(1, 2, 3)};

protected:
    afx_msg void OnOwnChange() { g_log.push_back("control change"); }
    afx_msg void OnOwnNotify(NMHDR*, LRESULT* result) {
        g_log.push_back("control notify");
        *result = 9;
    }
    afx_msg HBRUSH CtlColor(CDC*, UINT nCtlColor) {
        g_log.push_back("control colour " + std::to_string(nCtlColor));
        return brush;
    }
    DECLARE_MESSAGE_MAP()
};
// clang-format off
BEGIN_MESSAGE_MAP(CTakingControl, CWnd)
    ON_CONTROL_REFLECT(kChange, &CTakingControl::OnOwnChange)
    ON_NOTIFY_REFLECT(kNotifyCode, &CTakingControl::OnOwnNotify)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()
// clang-format on

// Looks at its notifications and passes them on.
class CPassingControl : public CWnd {
protected:
    afx_msg BOOL OnOwnChange() {
        g_log.push_back("control change");
        return FALSE;
    }
    afx_msg BOOL OnOwnNotify(NMHDR*, LRESULT*) {
        g_log.push_back("control notify");
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()
};
// clang-format off
BEGIN_MESSAGE_MAP(CPassingControl, CWnd)
    ON_CONTROL_REFLECT_EX(kChange, &CPassingControl::OnOwnChange)
    ON_NOTIFY_REFLECT_EX(kNotifyCode, &CPassingControl::OnOwnNotify)
END_MESSAGE_MAP()
// clang-format on

enum class Child { Plain, Taking, Passing };
struct Case {
    Child child;
    std::vector<std::string> afterChange;
    std::vector<std::string> afterNotify;
    LRESULT notifyResult;
};

class ReflectionTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        ResetWindowSystem();
        RegisterNotifyingControl();
        g_log.clear();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
        hChild = CreateWindowEx(0, L"NotifyingControl", L"", WS_CHILD, 0, 0, 50, 20, parent.m_hWnd,
                                HMENU(UINT_PTR(kChildId)), nullptr, nullptr);
        ASSERT_NE(hChild, nullptr);
    }
    void TearDown() override {
        ResetWindowSystem();
        AfxDeleteTempMaps();
    }
    CParentWnd parent;
    HWND hChild = nullptr;
};
} // namespace

TEST_P(ReflectionTest, NotificationGoesToTheControlFirst) {
    const Case& c = GetParam();
    CTakingControl taking;
    CPassingControl passing;
    if (c.child == Child::Taking) {
        ASSERT_TRUE(taking.SubclassWindow(hChild));
    } else if (c.child == Child::Passing) {
        ASSERT_TRUE(passing.SubclassWindow(hChild));
    }

    SendMessage(hChild, WM_CHAR, 'x', 0);
    EXPECT_EQ(g_log, c.afterChange);
    g_log.clear();
    EXPECT_EQ(SendMessage(hChild, WM_APP, 0, 0), c.notifyResult);
    EXPECT_EQ(g_log, c.afterNotify);
}

INSTANTIATE_TEST_SUITE_P(Controls, ReflectionTest,
                         ::testing::Values(Case{Child::Plain, {"parent change"}, {"parent notify 100"}, 5},
                                           Case{Child::Taking, {"control change"}, {"control notify"}, 9},
                                           Case{Child::Passing,
                                                {"control change", "parent change"},
                                                {"control notify", "parent notify 100"},
                                                5}));

TEST(ReflectionColours, ControlChoosesItsOwnColoursThroughItsParent) {
    ResetWindowSystem();
    RegisterNotifyingControl();
    g_log.clear();
    CWnd parent; // a parent without colour handling of its own
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    HWND hChild = CreateWindowEx(0, L"NotifyingControl", L"", WS_CHILD, 0, 0, 50, 20, parent.m_hWnd,
                                 HMENU(UINT_PTR(kChildId)), nullptr, nullptr);
    CTakingControl control;
    ASSERT_TRUE(control.SubclassWindow(hChild));
    EXPECT_EQ(HBRUSH(SendMessage(hChild, WM_APP + 1, 0, 0)), HBRUSH(control.brush));
    EXPECT_EQ(g_log, (std::vector<std::string>{"control colour " + std::to_string(CTLCOLOR_EDIT)}));
    ResetWindowSystem();
    AfxDeleteTempMaps();
}
