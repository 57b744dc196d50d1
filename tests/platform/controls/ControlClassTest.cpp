// The MFC classes of the controls: their run-time class names (a focus walk of the screens compares them),
// DDX_Control attaching a member to a template control, Create making a control of the right window class, and
// the members that pack their arguments into the messages.
#include "ControlTest.h"

#include "platform/mfc/CButton.h"
#include "platform/mfc/CComboBox.h"
#include "platform/mfc/CDataExchange.h"
#include "platform/mfc/CDateTimeCtrl.h"
#include "platform/mfc/CEdit.h"
#include "platform/mfc/CListBox.h"
#include "platform/mfc/CListCtrl.h"
#include "platform/mfc/CProgressCtrl.h"
#include "platform/mfc/CSliderCtrl.h"
#include "platform/mfc/CStatic.h"
#include "platform/mfc/CTabCtrl.h"

#include <cstring>
#include <memory>

namespace {

TEST(ControlClassNames, AreTheClassNames) {
    struct Case {
        std::unique_ptr<CWnd> object;
        const char* name;
    };
    Case cases[] = {
        {std::make_unique<CStatic>(), "CStatic"},
        {std::make_unique<CButton>(), "CButton"},
        {std::make_unique<CEdit>(), "CEdit"},
        {std::make_unique<CListCtrl>(), "CListCtrl"},
        {std::make_unique<CTabCtrl>(), "CTabCtrl"},
        {std::make_unique<CComboBox>(), "CComboBox"},
        {std::make_unique<CListBox>(), "CListBox"},
        {std::make_unique<CSliderCtrl>(), "CSliderCtrl"},
        {std::make_unique<CDateTimeCtrl>(), "CDateTimeCtrl"},
        {std::make_unique<CProgressCtrl>(), "CProgressCtrl"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.object->GetRuntimeClass()->m_lpszClassName, c.name);
        EXPECT_TRUE(c.object->IsKindOf(RUNTIME_CLASS(CWnd))) << c.name;
    }
}

constexpr int kEdit = 1200;
constexpr int kList = 1201;

class CExchangeDialog : public RecordingDialog {
public:
    using RecordingDialog::RecordingDialog;
    CEdit m_edit;
    CListCtrl m_list;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, kEdit, m_edit);
        DDX_Control(pDX, kList, m_list);
    }
};

class ControlClassTest : public ControlTest {};

TEST_F(ControlClassTest, DataExchangeAttachesMembersToTemplateControls) {
    Open({Control(WC_EDIT, kEdit, L"abc", XYWH(10, 10, 100, 20), WS_BORDER | WS_TABSTOP),
          Control(WC_LISTVIEW, kList, nullptr, XYWH(10, 40, 200, 100), LVS_REPORT)});
    // A second dialog object over the same template, exchanging with its members.
    CExchangeDialog dlg(kTemplateId);
    ASSERT_TRUE(dlg.Create(kTemplateId));
    ASSERT_TRUE(dlg.UpdateData(FALSE));
    ASSERT_EQ(dlg.m_edit.m_hWnd, dlg.GetDlgItem(kEdit)->m_hWnd);
    EXPECT_EQ(CWnd::FromHandle(dlg.m_edit.m_hWnd), &dlg.m_edit);
    EXPECT_STREQ(CWnd::FromHandle(dlg.m_list.m_hWnd)->GetRuntimeClass()->m_lpszClassName, "CListCtrl");
    // The member drives the control through its messages.
    dlg.m_edit.SetSel(1, 2);
    int start = 0, end = 0;
    dlg.m_edit.GetSel(start, end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 2);
    dlg.m_edit.ReplaceSel(L"X");
    CString text;
    dlg.m_edit.GetWindowText(text);
    EXPECT_EQ(text, L"aXc");
    dlg.m_list.InsertColumn(0, L"Liste", LVCFMT_LEFT, 80);
    EXPECT_EQ(dlg.m_list.InsertItem(0, L"4711"), 0);
    dlg.m_list.SetItemData(0, 9);
    EXPECT_EQ(dlg.m_list.GetItemData(0), DWORD_PTR(9));
    EXPECT_EQ(dlg.m_list.GetItemText(0, 0), L"4711");
    dlg.DestroyWindow();
}

TEST_F(ControlClassTest, CreateMakesAControlOfItsWindowClass) {
    Open({});
    CStatic label;
    CButton button;
    CEdit edit;
    CComboBox combo;
    CListCtrl list;
    CDateTimeCtrl picker;
    const RECT r = XYWH(10, 10, 100, 20);
    const std::pair<CWnd*, const wchar_t*> made[] = {
        {label.Create(L"Text", WS_CHILD | WS_VISIBLE, r, &Dialog()) ? &label : nullptr, WC_STATIC},
        {button.Create(L"OK", WS_CHILD | WS_VISIBLE, r, &Dialog(), 1) ? &button : nullptr, WC_BUTTON},
        {edit.Create(WS_CHILD | WS_VISIBLE, r, &Dialog(), 2) ? &edit : nullptr, WC_EDIT},
        {combo.Create(WS_CHILD | CBS_DROPDOWNLIST, r, &Dialog(), 3) ? &combo : nullptr, WC_COMBOBOX},
        {list.Create(WS_CHILD | LVS_REPORT, r, &Dialog(), 4) ? &list : nullptr, WC_LISTVIEW},
        {picker.Create(WS_CHILD, r, &Dialog(), 5) ? &picker : nullptr, DATETIMEPICK_CLASS},
    };
    for (const auto& [wnd, cls] : made) {
        ASSERT_NE(wnd, nullptr) << CString(cls).ToUtf8();
        wchar_t name[64];
        GetClassName(wnd->m_hWnd, name, 64);
        EXPECT_STREQ(name, cls);
    }
    EXPECT_EQ(label.GetDlgCtrlID(), 0xffff);
}

} // namespace
