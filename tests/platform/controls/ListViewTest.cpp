// The report-view list view: headings that click, taps and double taps on rows, the keys (Delete reported, arrows
// moving the selection and keeping it in view), sorting by a call-back, the state rules and the scroll bar.
#include "ControlTest.h"

#include "platform/gfx/Framebuffer.h"
#include "platform/mfc/CListCtrl.h"
#include "platform/win/Backend.h"
#include "support/TextInk.h"

namespace {

constexpr int kList = 300;

class ListViewTest : public ControlTest {
protected:
    // A list of rows "row 0" ... with item data 100 + row, in a 240 x 120 control.
    void OpenList(int rows, DWORD style = LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS) {
        m_list.Detach(); // from the list of a dialog shown before
        Open({Control(WC_LISTVIEW, kList, nullptr, XYWH(0, 0, 240, 120), WS_BORDER | WS_TABSTOP | style)});
        m_list.Attach(Item(kList));
        m_list.InsertColumn(0, L"Liste", LVCFMT_LEFT, 80);
        m_list.InsertColumn(1, L"DÜ", LVCFMT_RIGHT, 40);
        m_list.InsertColumn(2, L"Zusatz", LVCFMT_LEFT, 100);
        for (int r = 0; r < rows; ++r) {
            CString text;
            text.Format(L"row %d", r);
            m_list.InsertItem(LVIF_TEXT | LVIF_PARAM, r, text, 0, 0, 0, 100 + r);
            m_list.SetItemText(r, 1, L"A");
        }
        SetFocus(Item(kList));
        RunUntilIdle();
        Dialog().notifications.clear();
    }

    void TearDown() override {
        m_list.Detach();
        ControlTest::TearDown();
    }

    // The centre of a row's cell in the list's client coordinates.
    POINT CellCentre(int row, int column) {
        CRect r;
        m_list.GetSubItemRect(row, column, LVIR_BOUNDS, r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    int Selected() const { return m_list.GetNextItem(-1, LVNI_SELECTED); }

    CListCtrl m_list;
};

TEST_F(ListViewTest, HeadingTapReportsTheColumnUnlessHeadingsDoNotSort) {
    struct Case {
        DWORD extra;
        size_t clicks;
    };
    for (const Case c : {Case{0, 1}, Case{LVS_NOSORTHEADER, 0}}) {
        SCOPED_TRACE(testing::Message() << "style " << c.extra);
        OpenList(3, LVS_REPORT | LVS_SINGLESEL | c.extra);
        TapIn(kList, 80 + 20, 5); // the heading of column 1
        const auto clicks = Dialog().Of(LVN_COLUMNCLICK);
        ASSERT_EQ(clicks.size(), c.clicks);
        if (c.clicks) {
            EXPECT_EQ(clicks[0].subItem, 1);
            EXPECT_EQ(clicks[0].item, -1);
        }
        EXPECT_EQ(Selected(), -1); // a heading tap selects no row
    }
}

TEST_F(ListViewTest, TapSelectsAndDoubleTapReportsTheRow) {
    OpenList(5);
    // Without full-row selection only the first column holds the row.
    const POINT other = CellCentre(2, 2);
    TapIn(kList, other.x, other.y);
    EXPECT_EQ(Selected(), -1);
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    Advance(1000); // so that the next tap is not the second of a double tap
    Dialog().notifications.clear();
    const POINT p = CellCentre(2, 2);
    TapIn(kList, p.x, p.y);
    EXPECT_EQ(Selected(), 2);
    EXPECT_EQ(m_list.GetSelectionMark(), 2);
    EXPECT_EQ(m_list.GetNextItem(-1, LVNI_FOCUSED), 2);
    ASSERT_EQ(Dialog().Of(NM_CLICK).size(), 1u);
    EXPECT_EQ(Dialog().Of(NM_CLICK)[0].item, 2);

    Advance(1000);
    Dialog().notifications.clear();
    const POINT q = CellCentre(3, 0);
    DoubleTapIn(kList, q.x, q.y);
    const auto dbl = Dialog().Of(NM_DBLCLK);
    ASSERT_EQ(dbl.size(), 1u);
    EXPECT_EQ(dbl[0].item, 3);
    EXPECT_EQ(Dialog().Of(NM_CLICK).size(), 1u); // the first tap of the two
    EXPECT_EQ(Dialog().Of(LVN_ITEMACTIVATE).size(), 1u);
    EXPECT_EQ(Selected(), 3);
}

TEST_F(ListViewTest, SelectionMovesOneRowWithItsNotifications) {
    OpenList(5);
    m_list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    Dialog().notifications.clear();
    const POINT p = CellCentre(3, 0);
    TapIn(kList, p.x, p.y);
    // Row 1 loses the selection and the focus, then row 3 gets both.
    const auto changed = Dialog().Of(LVN_ITEMCHANGED);
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[0].item, 1);
    EXPECT_EQ(changed[0].newState & LVIS_SELECTED, 0u);
    EXPECT_EQ(changed[1].item, 3);
    EXPECT_EQ(changed[1].newState & (LVIS_SELECTED | LVIS_FOCUSED), UINT(LVIS_SELECTED | LVIS_FOCUSED));
    EXPECT_EQ(m_list.GetSelectedCount(), 1u);

    // A parent that refuses the change keeps the old selection.
    Dialog().refuseChanging = TRUE;
    const POINT q = CellCentre(4, 0);
    TapIn(kList, q.x, q.y);
    EXPECT_EQ(Selected(), 3);
}

TEST_F(ListViewTest, DeleteKeyIsReportedAndLeavesTheRows) {
    OpenList(3);
    m_list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    PressKey(VK_DELETE);
    const auto keys = Dialog().Of(LVN_KEYDOWN);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].key, VK_DELETE);
    EXPECT_EQ(keys[0].id, kList);
    EXPECT_EQ(m_list.GetItemCount(), 3);
}

TEST_F(ListViewTest, ArrowKeysMoveTheSelectionAndKeepItInView) {
    OpenList(20);
    const int page = m_list.GetCountPerPage();
    ASSERT_GT(page, 2);
    ASSERT_LT(page, 20);
    m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    for (int i = 0; i < page + 2; ++i)
        PressKey(VK_DOWN);
    EXPECT_EQ(Selected(), page + 2);
    EXPECT_EQ(m_list.GetTopIndex(), 3);
    PressKey(VK_HOME);
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(m_list.GetTopIndex(), 0);
    PressKey(VK_UP); // stays at the first row
    EXPECT_EQ(Selected(), 0);
    PressKey(VK_END);
    EXPECT_EQ(Selected(), 19);
    EXPECT_EQ(m_list.GetTopIndex(), 20 - page);
    // Every key is reported, also those the list handles itself.
    EXPECT_EQ(Dialog().Of(LVN_KEYDOWN).size(), size_t(page + 2 + 3));
}

TEST_F(ListViewTest, TapOnTheScrollBarPages) {
    OpenList(20);
    const int page = m_list.GetCountPerPage();
    RECT client;
    GetClientRect(Item(kList), &client);
    TapIn(kList, client.right - 5, client.bottom - 20); // the track below the thumb
    EXPECT_EQ(m_list.GetTopIndex(), page);
    TapIn(kList, client.right - 5, client.bottom - 4); // the down arrow
    EXPECT_EQ(m_list.GetTopIndex(), page + 1);
    EXPECT_EQ(Selected(), -1); // scrolling selects nothing
}

int CALLBACK ByDataDescending(LPARAM a, LPARAM b, LPARAM sortParam) {
    EXPECT_EQ(sortParam, 77);
    return a == b ? 0 : (a > b ? -1 : 1);
}

TEST_F(ListViewTest, SortItemsOrdersByTheCallBackAndKeepsStates) {
    OpenList(0);
    const int data[] = {3, 10, 2, 10};
    const wchar_t* names[] = {L"three", L"ten", L"two", L"ten again"};
    for (int i = 0; i < 4; ++i)
        m_list.InsertItem(LVIF_TEXT | LVIF_PARAM, i, names[i], 0, 0, 0, data[i]);
    m_list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED); // "two"
    m_list.SetSelectionMark(2);
    ASSERT_TRUE(m_list.SortItems(ByDataDescending, 77));
    // Equal keys keep their order.
    const wchar_t* expected[] = {L"ten", L"ten again", L"three", L"two"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m_list.GetItemText(i, 0), expected[i]) << i;
    EXPECT_EQ(Selected(), 3);
    EXPECT_EQ(m_list.GetSelectionMark(), 3);
}

TEST_F(ListViewTest, ItemsAreFoundByDataAndStatesFollowTheRules) {
    OpenList(6);
    LVFINDINFO find;
    find.flags = LVFI_PARAM;
    find.lParam = 104;
    EXPECT_EQ(m_list.FindItem(&find), 4);
    EXPECT_EQ(m_list.FindItem(&find, 4), -1); // the search starts after the start row
    find.flags = LVFI_STRING;
    find.psz = L"ROW 2";
    EXPECT_EQ(m_list.FindItem(&find), 2);
    EXPECT_EQ(m_list.GetItemData(5), DWORD_PTR(105));

    // One selected and one focused row in a single-selection list.
    m_list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.SetItemState(4, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(m_list.GetSelectedCount(), 1u);
    EXPECT_EQ(m_list.GetNextItem(-1, LVNI_FOCUSED), 4);
    EXPECT_EQ(m_list.GetNextItem(4, LVNI_SELECTED), -1);
    // Deleting a row before the mark moves the mark with its row.
    m_list.SetSelectionMark(4);
    m_list.DeleteItem(0);
    EXPECT_EQ(m_list.GetSelectionMark(), 3);
    EXPECT_EQ(m_list.GetItemText(3, 0), L"row 4");
    EXPECT_EQ(Dialog().Of(LVN_DELETEITEM).size(), 1u);
    m_list.DeleteAllItems();
    EXPECT_EQ(m_list.GetItemCount(), 0);
    EXPECT_EQ(m_list.GetSelectionMark(), -1);
}

TEST_F(ListViewTest, ColumnsTextsAndWidths) {
    OpenList(2);
    EXPECT_EQ(m_list.GetItemText(1, 1), L"A");
    EXPECT_EQ(m_list.GetItemText(1, 2), L"");
    // Auto-size to the contents, then the last column to the rest of the control with USEHEADER.
    m_list.SetItemText(0, 0, L"a much longer first cell");
    m_list.SetColumnWidth(0, LVSCW_AUTOSIZE);
    EXPECT_GT(m_list.GetColumnWidth(0), m_list.GetStringWidth(L"a much longer first cell"));
    m_list.SetColumnWidth(0, 60);
    m_list.SetColumnWidth(2, LVSCW_AUTOSIZE_USEHEADER);
    RECT client;
    GetClientRect(Item(kList), &client);
    EXPECT_EQ(60 + 40 + m_list.GetColumnWidth(2), client.right);
    // Heading text and format; the first column is always left-aligned.
    LVCOLUMN col;
    wchar_t buffer[32];
    col.mask = LVCF_TEXT | LVCF_FMT;
    col.pszText = buffer;
    col.cchTextMax = 32;
    ASSERT_TRUE(m_list.GetColumn(1, &col));
    EXPECT_STREQ(buffer, L"DÜ");
    EXPECT_EQ(col.fmt, LVCFMT_RIGHT);
    col.mask = LVCF_FMT;
    col.fmt = LVCFMT_RIGHT;
    m_list.SetColumn(0, &col);
    m_list.GetColumn(0, &col);
    EXPECT_EQ(col.fmt, LVCFMT_LEFT);
    // Deleting a column takes its texts along.
    m_list.DeleteColumn(1);
    EXPECT_EQ(m_list.GetItemText(1, 1), L"");
}

// Fitting a column to its contents gives the width of its widest text however the texts came and went: the list's
// own measure of each text, plus the margin an empty column gets.
TEST_F(ListViewTest, AutosizeFitsTheWidestTextThroughEveryChange) {
    OpenList(0);
    const int margin = [&] {
        m_list.SetColumnWidth(1, LVSCW_AUTOSIZE);
        return m_list.GetColumnWidth(1);
    }();
    auto expectFitted = [&](const char* step) {
        SCOPED_TRACE(step);
        LVCOLUMN col;
        col.mask = LVCF_WIDTH;
        for (int c = 0; m_list.GetColumn(c, &col); ++c) {
            int widest = 0;
            for (int r = 0; r < m_list.GetItemCount(); ++r)
                widest = std::max(widest, m_list.GetStringWidth(m_list.GetItemText(r, c)));
            m_list.SetColumnWidth(c, LVSCW_AUTOSIZE);
            EXPECT_EQ(m_list.GetColumnWidth(c), widest + margin) << "column " << c;
        }
    };
    const wchar_t* firsts[] = {L"kurz", L"ein langer erster Text", L"mittel lang", L"x"};
    for (int r = 0; r < 4; ++r) {
        m_list.InsertItem(r, firsts[r]);
        m_list.SetItemText(r, 1, r == 2 ? L"WWWWWW" : L"A");
        m_list.SetItemText(r, 2, L"Zusatz");
        expectFitted("a row added");
    }
    m_list.SetItemText(3, 2, L"ein noch viel längerer Zusatz");
    expectFitted("a longer text");
    m_list.SetItemText(3, 2, L"z");
    expectFitted("the widest text made short");
    m_list.SetItem(2, 1, LVIF_TEXT, L"B", 0, 0, 0, 0);
    expectFitted("the widest text replaced through LVM_SETITEM");
    m_list.DeleteItem(1);
    expectFitted("the row with the widest first text deleted");
    m_list.InsertColumn(0, L"Neu", LVCFMT_LEFT, 30);
    m_list.SetItemText(0, 0, L"neue Spalte");
    expectFitted("a column inserted in front");
    m_list.DeleteColumn(0);
    expectFitted("that column deleted again");
    LOGFONT lf{};
    lf.lfHeight = -24;
    wcscpy(lf.lfFaceName, L"Tahoma");
    const HFONT before = HFONT(SendMessage(Item(kList), WM_GETFONT, 0, 0));
    const HFONT big = CreateFontIndirect(&lf);
    SendMessage(Item(kList), WM_SETFONT, WPARAM(big), FALSE);
    expectFitted("a larger font");
    m_list.DeleteAllItems();
    m_list.InsertItem(0, L"neu");
    expectFitted("all rows deleted, one added");
    SendMessage(Item(kList), WM_SETFONT, WPARAM(before), FALSE);
    DeleteObject(big);
}

// A cell text longer than its column, or running past the right edge of the list, ends in "..." where it is cut;
// a text that fits shows whole.
TEST_F(ListViewTest, ACellTextThatIsCutEndsInDots) {
    struct Case {
        const char* name;
        int width; // of the third column (the list is 240 wide, the first two columns 120)
        const wchar_t* text;
        bool dots;
    };
    const Case cases[] = {
        {"fits its column", 100, L"Abt. 12", false},
        {"longer than its column", 100, L"Vorlage Revier Hochwald Nord", true},
        {"past the edge of the list", 400, L"Vorlage Revier Hochwald Nord und S\u00FCd, Abteilung 12", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenList(1);
        m_list.SetColumnWidth(2, c.width);
        m_list.SetItemText(0, 2, c.text);
        RunUntilIdle();
        CRect cell;
        m_list.GetSubItemRect(0, 2, LVIR_BOUNDS, cell);
        RECT client;
        GetClientRect(Item(kList), &client);
        const RECT list = ScreenRectOf(kList);
        const int border = (list.right - list.left - client.right) / 2;
        RECT area{list.left + border + cell.left, list.top + border + cell.top,
                  list.left + border + std::min(int(cell.right), int(client.right)), list.top + border + cell.bottom};
        Framebuffer screen;
        ComposeScreen(screen);
        EXPECT_EQ(textink::EndsInDots([&](int x, int y) { return screen.GetPixel(x, y); }, area), c.dots);
    }
}

} // namespace
