// Dialogs: DDX_Control attaches member objects to template controls (the others stay plain "CWnd"), DDX_Text moves
// values both ways, and DoModal runs the same dialog modally and returns what EndDialog was given.
#include "platform/mfc/CDialog.h"
#include "platform/mfc/CWinApp.h"
#include "platform/win/Backend.h"

#include <gtest/gtest.h>

namespace {
constexpr UINT kTemplate = 9101;
constexpr int kName = 1001, kCount = 1002, kPlain = 1003;
constexpr UINT kEndNow = WM_APP + 7;

const DialogTemplate s_template = {kTemplate,
                                   L"Probe",
                                   WS_POPUP | WS_CAPTION,
                                   0,
                                   XYWH(10, 10, 200, 150),
                                   nullptr,
                                   0,
                                   {
                                       {L"AfxWnd", kName, L"", XYWH(5, 5, 100, 20), WS_TABSTOP},
                                       {L"AfxWnd", kCount, L"", XYWH(5, 30, 100, 20), WS_TABSTOP},
                                       {L"AfxWnd", kPlain, L"plain", XYWH(5, 55, 100, 20), 0},
                                   }};
DialogTemplateRegistration s_reg(s_template);

class CNameField : public CWnd {
    DECLARE_DYNAMIC(CNameField)
};
IMPLEMENT_DYNAMIC(CNameField, CWnd)

class CProbeDlg : public CDialog {
public:
    explicit CProbeDlg(CWnd* pParent = nullptr) : CDialog(kTemplate, pParent) {}
    CNameField m_name;
    CString m_text = L"Fichte";
    int m_count = 12;
    int m_initCount = 0;
    bool m_ownerEnabledWhileModal = true;
    int m_endWith = 0; // when set, the dialog ends itself with this result right after it starts

    BOOL OnInitDialog() override {
        ++m_initCount;
        CDialog::OnInitDialog();
        if (m_endWith)
            PostMessage(kEndNow);
        return TRUE;
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, kName, m_name);
        DDX_Text(pDX, kName, m_text);
        DDX_Text(pDX, kCount, m_count);
    }
    afx_msg LRESULT OnEndNow(WPARAM, LPARAM) {
        if (m_pParentWnd)
            m_ownerEnabledWhileModal = m_pParentWnd->IsWindowEnabled();
        if (m_endWith == IDOK) {
            SetDlgItemText(kName, L"Ahorn"); // what the user typed
            OnOK();
        } else
            EndDialog(m_endWith);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
// clang-format off
BEGIN_MESSAGE_MAP(CProbeDlg, CDialog)
    ON_MESSAGE(kEndNow, &CProbeDlg::OnEndNow)
END_MESSAGE_MAP()
// clang-format on

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWindowSystem();
        // The layer's own window class stands in for the controls.
        CWnd probe;
        probe.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr);
    }
    void TearDown() override {
        ResetWindowSystem();
        AfxDeleteTempMaps();
    }
    static CString Text(CWnd* w) {
        CString s;
        w->GetWindowText(s);
        return s;
    }
};
} // namespace

TEST_F(DialogTest, DdxControlAttachesMembersAndLeavesOtherControlsPlain) {
    CProbeDlg dlg;
    ASSERT_TRUE(dlg.Create(kTemplate));
    EXPECT_EQ(dlg.m_initCount, 1);
    EXPECT_EQ(dlg.GetTemplateID(), kTemplate);
    EXPECT_EQ(dlg.GetDlgItem(kName), &dlg.m_name);
    EXPECT_STREQ(dlg.GetDlgItem(kName)->GetRuntimeClass()->m_lpszClassName, "CNameField");
    EXPECT_STREQ(dlg.GetDlgItem(kPlain)->GetRuntimeClass()->m_lpszClassName, "CWnd");
    EXPECT_EQ(CDialog::FromHandleDialog(dlg.m_hWnd), &dlg);
    // The members went into the controls when the dialog started...
    EXPECT_EQ(Text(&dlg.m_name), L"Fichte");
    EXPECT_EQ(Text(dlg.GetDlgItem(kCount)), L"12");
    // ...and come back from them.
    dlg.m_name.SetWindowText(L"Buche");
    dlg.GetDlgItem(kCount)->SetWindowText(L" -7 ");
    EXPECT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_text, L"Buche");
    EXPECT_EQ(dlg.m_count, -7);
}

TEST_F(DialogTest, DoModalReturnsTheEndDialogResultAndCleansUp) {
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr));
    CProbeDlg dlg(&owner);
    dlg.m_endWith = 42;
    EXPECT_EQ(dlg.DoModal(), 42);
    EXPECT_EQ(dlg.m_initCount, 1);
    EXPECT_FALSE(dlg.m_ownerEnabledWhileModal) << "the owner is disabled while the dialog runs";
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_EQ(dlg.m_hWnd, nullptr) << "the dialog window is gone afterwards";
    EXPECT_FALSE(dlg.IsModal());

    // OK saves the controls into the members before the dialog ends; the object can run again.
    dlg.m_endWith = IDOK;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_text, L"Ahorn");
    EXPECT_EQ(dlg.m_initCount, 2);
}

TEST_F(DialogTest, MissingTemplateFailsWithoutAWindow) {
    CDialog dlg(4711);
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_FALSE(dlg.Create(4711));
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}
