// The sortable list: the order of each column type (tapped on the real heading), ties, the item data that travels
// with its row, the selection rules, the minimum widths and hidden columns, and deleting a column.
#include "framework/CAutoListCtrl.h"
#include "platform/controls/ControlPaint.h"
#include "platform/mfc/CDialog.h"
#include "support/ScreenTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr UINT kListTemplate = 9302;
constexpr int kList = 1145;

const DialogTemplate s_listTemplate{
    kListTemplate,
    L"Liste",
    WS_POPUP | WS_VISIBLE,
    0,
    XYWH(0, 0, 240, 320),
    L"Tahoma",
    9,
    {
        {WC_LISTVIEW, UINT(kList), L"", XYWH(0, 20, 240, 200), WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT, 0},
    }};

class CListScreen : public CDialog {
public:
    CListScreen() : CDialog(kListTemplate) {}
    CAutoListCtrl m_list;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, kList, m_list); }
};

class AutoListTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        RegisterDialogTemplate(&s_listTemplate);
        m_screen = std::make_unique<CListScreen>();
        ASSERT_TRUE(m_screen->Create(kListTemplate));
        RunUntilIdle();
    }
    void TearDown() override {
        m_screen.reset();
        ScreenTest::TearDown();
    }

    CAutoListCtrl& List() { return m_screen->m_list; }

    // Two columns: a name and the sort key of the given type; one row per value, named "r0", "r1", ...
    void Fill(int nType, const std::vector<const wchar_t*>& values, const std::vector<const wchar_t*>& names = {}) {
        List().DeleteAllItems();
        while (List().GetColumnCount() > 0)
            List().DeleteColumn(0);
        List().InsertColumn(-1, L"Name", LVCFMT_LEFT, 80);
        List().InsertColumn(-1, L"Wert", LVCFMT_LEFT, 80);
        ASSERT_TRUE(List().SetColumnType(1, nType));
        for (size_t i = 0; i < values.size(); ++i) {
            CString name;
            name.Format(L"r%d", int(i));
            const int row = List().InsertItem(-1, names.empty() ? name.GetString() : names[i]);
            ASSERT_EQ(row, int(i));
            List().SetItemText(row, 1, values[i]);
            List().SetItemData(row, DWORD_PTR(100 + i));
        }
    }

    std::vector<CString> Column(int nCol) {
        std::vector<CString> out;
        for (int i = 0; i < List().GetItemCount(); ++i)
            out.push_back(List().GetItemText(i, nCol));
        return out;
    }

    // A tap on the heading of column 1.
    void TapSecondHeading() {
        CRect rc;
        List().GetWindowRect(&rc);
        TapAt(rc.left + List().GetColumnWidth(0) + 4, rc.top + 6);
    }

    std::unique_ptr<CListScreen> m_screen;
};

std::vector<CString> Texts(std::initializer_list<const wchar_t*> items) {
    return {items.begin(), items.end()};
}

TEST_F(AutoListTest, EachColumnTypeSortsByItsKey) {
    struct Case {
        const char* name;
        int type;
        std::vector<const wchar_t*> values;
        std::vector<CString> ascending; // the first tap
    };
    const Case cases[] = {
        // Whole numbers compare B - A: the first tap ("ascending") puts the largest first.
        {"whole numbers", CAutoListCtrl::TypeNumber, {L"3", L"10", L"2"}, Texts({L"10", L"3", L"2"})},
        {"sizes with units", CAutoListCtrl::TypeSize, {L"2M", L"512", L"3000K"}, Texts({L"3000K", L"2M", L"512"})},
        {"dates",
         CAutoListCtrl::TypeDate,
         {L"31.12.2004", L"01.01.2005", L"15.06.2003"},
         Texts({L"15.06.2003", L"31.12.2004", L"01.01.2005"})},
        {"texts by character code",
         CAutoListCtrl::TypeText,
         {L"b", L"B", L"a", L"ab"},
         Texts({L"B", L"a", L"ab", L"b"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(c.type, c.values);
        TapSecondHeading();
        EXPECT_EQ(List().GetSortColumn(), 1);
        EXPECT_TRUE(List().IsSortAscending());
        EXPECT_EQ(Column(1), c.ascending);
        TapSecondHeading();
        EXPECT_FALSE(List().IsSortAscending());
        const std::vector<CString> descending(c.ascending.rbegin(), c.ascending.rend());
        EXPECT_EQ(Column(1), descending);
    }
}

TEST_F(AutoListTest, EqualKeysKeepTheOrderOfTheFirstColumnAndRowsKeepTheirData) {
    Fill(CAutoListCtrl::TypeNumber, {L"5", L"1", L"5"}, {L"zeta", L"alpha", L"mu"});
    List().SortOnColumn(1);
    EXPECT_EQ(Column(0), Texts({L"mu", L"zeta", L"alpha"}));
    // The item data went with the rows: "mu" was row 2, "zeta" row 0.
    EXPECT_EQ(List().GetItemData(0), DWORD_PTR(102));
    EXPECT_EQ(List().GetItemData(1), DWORD_PTR(100));
    EXPECT_EQ(List().GetItemData(2), DWORD_PTR(101));
    List().SortOnColumn(1);
    EXPECT_EQ(Column(0), Texts({L"alpha", L"zeta", L"mu"}));
    List().SortOnColumn(-1); // nothing
    EXPECT_EQ(List().GetSortColumn(), 1);
}

TEST_F(AutoListTest, SelectionStaysWhenTheRowDoesNotExist) {
    EXPECT_EQ(List().SetCurSel(0), -1) << "an empty list has no row 0";
    Fill(CAutoListCtrl::TypeText, {L"a", L"b", L"c"});
    EXPECT_EQ(List().SetCurSel(1), 0);
    EXPECT_EQ(List().GetCurSel(), 1);
    EXPECT_EQ(List().SetCurSel(3), -1);
    EXPECT_EQ(List().GetCurSel(), 1);
    EXPECT_EQ(List().SetCurSel(2), 0);
    int selected[4] = {};
    EXPECT_EQ(List().GetSelectedItems(4, selected), 1);
    EXPECT_EQ(selected[0], 2);
    EXPECT_EQ(List().GetItemState(2, LVIS_FOCUSED), UINT(LVIS_FOCUSED));
    EXPECT_EQ(List().SetCurSel(-1), 0);
    EXPECT_EQ(List().GetCurSel(), -1);
}

TEST_F(AutoListTest, ColumnsNeverShrinkBelowTheirMinimumAndEmptyHeadingsHide) {
    // Column 1 is not the last (the list view lets its last column reach the right edge); its minimum, 100, is
    // wider than its heading.
    List().InsertColumn(-1, L"Nr", LVCFMT_LEFT, 40);
    List().InsertColumn(-1, L"Zusatz", LVCFMT_LEFT, 100);
    List().InsertColumn(-1, L"Ende", LVCFMT_LEFT, 40);
    EXPECT_EQ(List().GetHeaderWidth(1), 100);
    EXPECT_EQ(List().GetColumnCount(), 3);

    List().InsertItem(-1, L"1");
    List().SetItemText(0, 1, L"ein recht langer Zusatztext");
    EXPECT_GT(List().GetColumnWidth(1), 100) << "widened to its content";
    List().SetItemText(0, 1, L"x");
    EXPECT_EQ(List().GetColumnWidth(1), 100) << "fits the content, but not below the minimum";

    EXPECT_TRUE(List().SetColumnText(1, L""));
    EXPECT_EQ(List().GetColumnWidth(1), 0);
    EXPECT_EQ(List().GetHeaderWidth(1), 0);
    EXPECT_TRUE(List().SetColumnText(1, L"Zusatz"));
    const int shown = List().GetColumnWidth(1);
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 100) << "shown again at the width of its text, the old minimum is gone";

    EXPECT_FALSE(List().SetColumnType(3, CAutoListCtrl::TypeText)) << "no such column";
    EXPECT_FALSE(List().SetColumnType(1, 4)) << "no such type";
    EXPECT_EQ(List().GetColumnType(3), -1);
}

TEST_F(AutoListTest, DeletingAColumnMovesTheOnesBehindIt) {
    List().InsertColumn(-1, L"A", LVCFMT_LEFT, 40);
    List().InsertColumn(-1, L"Breite Spalte");
    List().InsertColumn(-1, L"C");
    List().SetColumnType(2, CAutoListCtrl::TypeDate);
    const int widthOfC = List().GetHeaderWidth(2);
    List().InsertItem(-1, L"x");
    List().SetItemText(0, 2, L"01.02.2003");
    ASSERT_TRUE(List().DeleteColumn(1));
    EXPECT_EQ(List().GetColumnCount(), 2);
    EXPECT_EQ(List().GetColumnType(1), CAutoListCtrl::TypeDate);
    EXPECT_EQ(List().GetHeaderWidth(1), widthOfC);
    EXPECT_EQ(List().GetCellText(0, 1), L"01.02.2003");
}

TEST_F(AutoListTest, RowRecordsFollowInsertAndDelete) {
    List().InsertColumn(-1, L"A");
    List().InsertColumn(-1, L"B");
    EXPECT_EQ(List().InsertItem(LVIF_TEXT | LVIF_PARAM, -1, L"eins", 0, 0, 0, 4711), 0);
    EXPECT_EQ(List().GetItemData(0), DWORD_PTR(4711)) << "the caller's parameter is the row's item data";
    EXPECT_EQ(List().GetCellText(0, 0), L"eins");
    EXPECT_EQ(List().GetCellText(0, 1), L"");
    List().InsertItem(-1, L"zwei");
    EXPECT_EQ(List().GetItemData(1), DWORD_PTR(0));
    EXPECT_TRUE(List().DeleteItem(0));
    EXPECT_EQ(List().GetCellText(0, 0), L"zwei");
    EXPECT_TRUE(List().DeleteAllItems());
    EXPECT_EQ(List().GetItemCount(), 0);
    EXPECT_EQ(List().GetItemData(0), DWORD_PTR(0));
}

TEST_F(AutoListTest, AddingARowMeasuresOnlyItsOwnTexts) {
    List().InsertColumn(-1, L"Liste", LVCFMT_LEFT, 40);
    List().InsertColumn(-1, L"DÜ", LVCFMT_LEFT, 30);
    List().InsertColumn(-1, L"Zusatz", LVCFMT_LEFT, 60);
    // One row as a screen adds it (its first text, then the other cells, each fitting its column); the texts it
    // measured.
    auto addRow = [&](int n) {
        const unsigned long long before = ctl::TextWidthCount();
        CString name, extra;
        name.Format(L"%04d", n);
        extra.Format(L"Abteilung %d", n);
        const int row = List().InsertItem(-1, name);
        List().SetItemText(row, 1, L"A1");
        List().SetItemText(row, 2, extra);
        return ctl::TextWidthCount() - before;
    };
    const unsigned long long first = addRow(0);
    for (int n = 1; n < 500; ++n)
        addRow(n);
    EXPECT_EQ(addRow(500), first) << "no text of the rows before is measured again";
}

} // namespace
