// The tab control: a tap on another tab asks the parent, selects it and reports the change; the arrows do the
// same; messages select without a report.
#include "ControlTest.h"

#include "platform/mfc/CTabCtrl.h"

namespace {

constexpr int kTabs = 900;

class TabControlTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        Open({Control(WC_TABCONTROL, kTabs, nullptr, XYWH(0, 280, 240, 22), TCS_BOTTOM | WS_TABSTOP)});
        m_tabs.Attach(Item(kTabs));
        for (const wchar_t* t : {L"Holzaufnahme", L"  DÜ   ", L"Auswert."})
            m_tabs.InsertItem(m_tabs.GetItemCount(), t);
        RunUntilIdle();
    }

    void TearDown() override {
        m_tabs.Detach();
        ControlTest::TearDown();
    }

    void TapTab(int index) {
        RECT r;
        m_tabs.GetItemRect(index, &r);
        TapIn(kTabs, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }

    std::vector<UINT> Codes() const {
        std::vector<UINT> codes;
        for (const auto& n : Dialog().notifications)
            codes.push_back(n.code);
        return codes;
    }

    CTabCtrl m_tabs;
};

TEST_F(TabControlTest, TapSelectsAnotherTabAndReportsIt) {
    EXPECT_EQ(m_tabs.GetCurSel(), 0); // the first tab inserted is the current one
    TapTab(2);
    EXPECT_EQ(m_tabs.GetCurSel(), 2);
    EXPECT_EQ(Codes(), (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
    // A tap on the current tab changes nothing.
    Dialog().notifications.clear();
    Advance(1000);
    TapTab(2);
    EXPECT_TRUE(Codes().empty());
}

TEST_F(TabControlTest, ParentCanRefuseTheChange) {
    Dialog().refuseChanging = TRUE;
    TapTab(1);
    EXPECT_EQ(m_tabs.GetCurSel(), 0);
    EXPECT_EQ(Codes(), (std::vector<UINT>{TCN_SELCHANGING}));
}

TEST_F(TabControlTest, ArrowsMoveAndMessagesSelectSilently) {
    SetFocus(Item(kTabs));
    PressKey(VK_RIGHT);
    EXPECT_EQ(m_tabs.GetCurSel(), 1);
    PressKey(VK_LEFT);
    PressKey(VK_LEFT); // stays on the first tab
    EXPECT_EQ(m_tabs.GetCurSel(), 0);
    EXPECT_EQ(Dialog().Of(TCN_SELCHANGE).size(), 2u);
    EXPECT_EQ(Dialog().Of(TCN_KEYDOWN).size(), 3u);
    Dialog().notifications.clear();
    EXPECT_EQ(m_tabs.SetCurSel(2), 0);
    EXPECT_EQ(m_tabs.GetCurSel(), 2);
    EXPECT_TRUE(Codes().empty());
    // Texts come back as inserted; deleting the current tab keeps a current one.
    wchar_t text[32];
    TCITEM item;
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 32;
    ASSERT_TRUE(m_tabs.GetItem(1, &item));
    EXPECT_STREQ(text, L"  DÜ   ");
    m_tabs.DeleteItem(2);
    EXPECT_EQ(m_tabs.GetCurSel(), 1);
    m_tabs.DeleteAllItems();
    EXPECT_EQ(m_tabs.GetCurSel(), -1);
}

} // namespace
