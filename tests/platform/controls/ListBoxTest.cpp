// The list box: sorted and unsorted items, selection by tap and keys with LBN_SELCHANGE, double taps, searches.
#include "ControlTest.h"

#include "platform/mfc/CListBox.h"

namespace {

constexpr int kSorted = 1000;
constexpr int kPlain = 1001;

class ListBoxTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        Open({Control(WC_LISTBOX, kSorted, nullptr, XYWH(10, 10, 150, 60), WS_BORDER | LBS_SORT | LBS_NOTIFY),
              Control(WC_LISTBOX, kPlain, nullptr, XYWH(10, 100, 150, 60), WS_BORDER)});
        m_sorted.Attach(Item(kSorted));
        m_plain.Attach(Item(kPlain));
        for (const wchar_t* s : {L"0003_Manu.cdb", L"0001_Auto.cdb", L"0002_manu.cdb", L"0001_auto.cdb"}) {
            m_sorted.AddString(s);
            m_plain.AddString(s);
        }
        Dialog().commands.clear();
    }

    void TearDown() override {
        m_sorted.Detach();
        m_plain.Detach();
        ControlTest::TearDown();
    }

    CString TextAt(CListBox& box, int i) {
        CString s;
        box.GetText(i, s);
        return s;
    }

    std::vector<int> Codes() const {
        std::vector<int> codes;
        for (const auto& c : Dialog().CommandsOf(kSorted))
            codes.push_back(c.code);
        return codes;
    }

    CListBox m_sorted;
    CListBox m_plain;
};

TEST_F(ListBoxTest, SortedListsIgnoreCaseAndKeepEqualTextsInOrder) {
    const wchar_t* sorted[] = {L"0001_Auto.cdb", L"0001_auto.cdb", L"0002_manu.cdb", L"0003_Manu.cdb"};
    const wchar_t* plain[] = {L"0003_Manu.cdb", L"0001_Auto.cdb", L"0002_manu.cdb", L"0001_auto.cdb"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(TextAt(m_sorted, i), sorted[i]) << i;
        EXPECT_EQ(TextAt(m_plain, i), plain[i]) << i;
    }
    // Inserting at a place never sorts.
    EXPECT_EQ(m_sorted.InsertString(0, L"zzz"), 0);
    EXPECT_EQ(m_sorted.FindStringExact(-1, L"0002_MANU.CDB"), 3);
    EXPECT_EQ(m_sorted.FindString(3, L"0001"), 1); // after item 3, round to the start
    EXPECT_EQ(m_sorted.FindStringExact(-1, L"0004"), LB_ERR);
}

TEST_F(ListBoxTest, TapAndKeysSelectAndNotify) {
    const int row = m_sorted.GetItemHeight(0);
    TapIn(kSorted, 20, row * 2 + row / 2);
    EXPECT_EQ(m_sorted.GetCurSel(), 2);
    EXPECT_EQ(GetFocus(), Item(kSorted));
    PressKey(VK_DOWN);
    EXPECT_EQ(m_sorted.GetCurSel(), 3);
    PressKey(VK_DOWN); // the last item stays selected, nothing is reported
    EXPECT_EQ(Codes(), (std::vector<int>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_SELCHANGE}));
    // Selecting by message is not reported.
    m_sorted.SetCurSel(0);
    EXPECT_EQ(Codes().size(), 3u);
    EXPECT_EQ(m_sorted.SetCurSel(9), LB_ERR);
    EXPECT_EQ(m_sorted.GetCurSel(), LB_ERR);
}

TEST_F(ListBoxTest, DoubleTapIsReported) {
    const int row = m_sorted.GetItemHeight(0);
    DoubleTapIn(kSorted, 20, row / 2);
    EXPECT_EQ(m_sorted.GetCurSel(), 0);
    const auto codes = Codes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), LBN_DBLCLK), 1);
}

TEST_F(ListBoxTest, ItemDataFollowsItsItem) {
    m_sorted.SetItemData(2, 22);
    m_sorted.SetCurSel(3);
    m_sorted.DeleteString(0);
    EXPECT_EQ(m_sorted.GetItemData(1), DWORD_PTR(22));
    EXPECT_EQ(m_sorted.GetCurSel(), 2);
    EXPECT_EQ(m_sorted.GetCount(), 3);
    m_sorted.ResetContent();
    EXPECT_EQ(m_sorted.GetCount(), 0);
    EXPECT_EQ(m_sorted.GetCurSel(), LB_ERR);
}

} // namespace
