// The gallery: one picture per control, each shown normal, with the focus and disabled, compared with its reference
// picture (tests/ref/gallery/) and written into the test output folder (gallery/) for looking at. The other tests
// check the pixels that matter one by one; these catch any change of a control's looks.
#include "ControlTest.h"

#include "platform/gfx/Framebuffer.h"
#include "platform/win/Backend.h"
#include "support/ReferenceImage.h"

#include <functional>

namespace {

constexpr int kFirst = 200;

struct Exhibit {
    const char* name;
    const wchar_t* className;
    const wchar_t* text;
    DWORD style;
    int width;
    int height;
    std::function<void(HWND)> fill; // content after creation
};

void FillList(HWND h) {
    const wchar_t* headings[] = {L"Liste", L"DÜ", L"Zusatz"};
    const int widths[] = {70, 40, 100};
    for (int c = 0; c < 3; ++c) {
        LVCOLUMN col;
        col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        col.pszText = const_cast<LPWSTR>(headings[c]);
        col.cx = widths[c];
        col.fmt = c == 1 ? LVCFMT_RIGHT : LVCFMT_LEFT;
        SendMessage(h, LVM_INSERTCOLUMN, c, LPARAM(&col));
    }
    const wchar_t* rows[][3] = {{L"4711", L"A   2", L"Eichen Nord"}, {L"4712", L"   0", L"Buchen am Hang"},
                                {L"MODELL", L"   0", L""},           {L"4713", L"A   1", L"Fichten"},
                                {L"4714", L"   0", L"Kiefern Süd"},  {L"4715", L"   0", L"Lärchen"}};
    for (int r = 0; r < 6; ++r) {
        LVITEM it;
        it.mask = LVIF_TEXT;
        it.iItem = r;
        it.pszText = const_cast<LPWSTR>(rows[r][0]);
        SendMessage(h, LVM_INSERTITEM, 0, LPARAM(&it));
        for (int c = 1; c < 3; ++c) {
            it.iSubItem = c;
            it.pszText = const_cast<LPWSTR>(rows[r][c]);
            SendMessage(h, LVM_SETITEMTEXT, r, LPARAM(&it));
        }
    }
    SendMessage(h, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    LVITEM state;
    state.state = state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessage(h, LVM_SETITEMSTATE, 1, LPARAM(&state));
}

void FillStrings(HWND h, UINT add, UINT select) {
    for (const wchar_t* s : {L"EPSON LX-300", L"CANON BJC-Serie", L"HP LASERJET", L"RTF Format", L"NOCODES"})
        SendMessage(h, add, 0, LPARAM(s));
    SendMessage(h, select, 1, 0);
}

void FillTabs(HWND h) {
    const wchar_t* tabs[] = {L"Holzaufnahme", L"  DÜ   ", L"Auswert."};
    for (int i = 0; i < 3; ++i) {
        TCITEM it;
        it.mask = TCIF_TEXT;
        it.pszText = const_cast<LPWSTR>(tabs[i]);
        SendMessage(h, TCM_INSERTITEM, i, LPARAM(&it));
    }
}

void FillTime(HWND h) {
    SYSTEMTIME st;
    st.wYear = 2024;
    st.wMonth = 3;
    st.wDay = 15;
    st.wHour = 9;
    st.wMinute = 5;
    st.wSecond = 30;
    SendMessage(h, DTM_SETSYSTEMTIME, GDT_VALID, LPARAM(&st));
}

class GalleryTest : public ControlTest {
protected:
    void Show(const Exhibit& e) {
        std::vector<DialogItemTemplate> items;
        const wchar_t* labels[] = {L"normal", L"mit Fokus", L"deaktiviert"};
        int y = 4;
        for (int i = 0; i < 3; ++i) {
            items.push_back(Control(WC_STATIC, UINT(kFirst + 10 + i), labels[i], XYWH(4, y, 232, 14), SS_LEFT));
            y += 15;
            items.push_back(
                Control(e.className, UINT(kFirst + i), e.text, XYWH(8, y, e.width, e.height), e.style | WS_TABSTOP));
            y += e.height + 8;
        }
        Open(items);
        for (int i = 0; i < 3; ++i)
            if (e.fill)
                e.fill(Item(kFirst + i));
        EnableWindow(Item(kFirst + 2), FALSE);
        // Through the dialog manager, so that a push button with the focus shows as the default one.
        SendMessage(Dialog().m_hWnd, WM_NEXTDLGCTL, WPARAM(Item(kFirst + 1)), TRUE);
        RunUntilIdle();
        Save(e.name, y);
    }

    void Save(const std::string& name, int height) {
        Framebuffer screen;
        ComposeScreen(screen);
        EXPECT_TRUE(MatchesReference(CropPicture(screen, RECT{0, 0, 240, std::min(320, height)}), "gallery/" + name));
    }
};

TEST_F(GalleryTest, EveryControlInItsThreeStates) {
    const Exhibit exhibits[] = {
        {"static", WC_STATIC, L"Baumart: Fichte (Picea abies)", SS_LEFT, 200, 16, nullptr},
        {"push_button", WC_BUTTON, L"Abbrechen", BS_PUSHBUTTON, 90, 30, nullptr},
        {"default_button", WC_BUTTON, L"OK", BS_DEFPUSHBUTTON, 90, 30, nullptr},
        {"check_box", WC_BUTTON, L"Kluppe aktiv", BS_AUTOCHECKBOX, 150, 18,
         [](HWND h) { SendMessage(h, BM_SETCHECK, BST_CHECKED, 0); }},
        {"radio_button", WC_BUTTON, L"Kabel", BS_AUTORADIOBUTTON, 150, 18,
         [](HWND h) { SendMessage(h, BM_SETCHECK, BST_CHECKED, 0); }},
        {"group_box", WC_BUTTON, L"Schnittstelle", BS_GROUPBOX, 200, 40, nullptr},
        {"edit", WC_EDIT, L"Eichen Nord", WS_BORDER | ES_AUTOHSCROLL, 150, 20,
         [](HWND h) { SendMessage(h, EM_SETSEL, 0, 6); }},
        {"password_edit", WC_EDIT, L"geheim", WS_BORDER | ES_AUTOHSCROLL | ES_PASSWORD, 150, 20, nullptr},
        {"list_view", WC_LISTVIEW, nullptr, WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 232, 66,
         FillList},
        {"tab_control", WC_TABCONTROL, nullptr, TCS_BOTTOM, 232, 22, FillTabs},
        {"combo_box", WC_COMBOBOX, nullptr, CBS_DROPDOWNLIST, 150, 21,
         [](HWND h) { FillStrings(h, CB_ADDSTRING, CB_SETCURSEL); }},
        {"list_box", WC_LISTBOX, nullptr, WS_BORDER | LBS_NOTIFY, 150, 50,
         [](HWND h) { FillStrings(h, LB_ADDSTRING, LB_SETCURSEL); }},
        {"slider", TRACKBAR_CLASS, nullptr, TBS_AUTOTICKS, 200, 28,
         [](HWND h) {
             SendMessage(h, TBM_SETRANGE, TRUE, MAKELPARAM(1, 6));
             SendMessage(h, TBM_SETPOS, TRUE, 4);
         }},
        {"date_picker", DATETIMEPICK_CLASS, nullptr, DTS_SHORTDATEFORMAT, 110, 20, FillTime},
        {"time_picker", DATETIMEPICK_CLASS, nullptr, DTS_TIMEFORMAT, 110, 20, FillTime},
        {"progress_bar", PROGRESS_CLASS, nullptr, 0, 215, 20, [](HWND h) { SendMessage(h, PBM_SETPOS, 60, 0); }},
    };
    for (const Exhibit& e : exhibits) {
        SCOPED_TRACE(e.name);
        Show(e);
    }
}

TEST_F(GalleryTest, OpenComboBoxList) {
    Open({Control(WC_COMBOBOX, kFirst, nullptr, XYWH(8, 8, 150, 100), CBS_DROPDOWNLIST | WS_TABSTOP)});
    FillStrings(Item(kFirst), CB_ADDSTRING, CB_SETCURSEL);
    TapIn(kFirst, 140, 8);
    ASSERT_TRUE(Send(kFirst, CB_GETDROPPEDSTATE));
    Save("combo_box_open", 120);
}

TEST_F(GalleryTest, ListViewWithScrollBar) {
    Open({Control(WC_LISTVIEW, kFirst, nullptr, XYWH(0, 0, 240, 120),
                  WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_TABSTOP)});
    FillList(Item(kFirst));
    for (int i = 0; i < 10; ++i) {
        LVITEM it;
        it.mask = LVIF_TEXT;
        it.iItem = 100;
        it.pszText = const_cast<LPWSTR>(L"4800");
        Send(kFirst, LVM_INSERTITEM, 0, LPARAM(&it));
    }
    SetFocus(Item(kFirst));
    RunUntilIdle();
    Save("list_view_scrolled", 125);
}

// A screen laid out as the program's screens are, to see the controls together.
TEST_F(GalleryTest, SampleScreen) {
    auto& dlg =
        Open({Control(WC_STATIC, 1, L"Einstellungen", XYWH(0, 0, 240, 20), SS_CENTER),
              Control(WC_BUTTON, 2, L"FieldSoftware", XYWH(5, 26, 140, 18), BS_AUTOCHECKBOX | WS_TABSTOP),
              Control(WC_STATIC, 3, L"Typ:", XYWH(5, 50, 70, 20), SS_LEFT | SS_CENTERIMAGE),
              Control(WC_COMBOBOX, 4, nullptr, XYWH(80, 50, 155, 120), CBS_DROPDOWNLIST | WS_TABSTOP),
              Control(WC_STATIC, 5, L"Seitenlänge:", XYWH(5, 76, 70, 20), SS_LEFT | SS_CENTERIMAGE),
              Control(WC_EDIT, 6, L"72", XYWH(80, 76, 50, 20), WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP),
              Control(DATETIMEPICK_CLASS, 7, nullptr, XYWH(140, 76, 95, 20), DTS_SHORTDATEFORMAT | WS_TABSTOP),
              Control(WC_LISTVIEW, 8, nullptr, XYWH(0, 102, 240, 110),
                      WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER | WS_TABSTOP),
              Control(TRACKBAR_CLASS, 9, nullptr, XYWH(5, 216, 150, 26), TBS_AUTOTICKS | WS_TABSTOP),
              Control(WC_BUTTON, 10, L"OK", XYWH(165, 216, 70, 26), BS_DEFPUSHBUTTON | WS_TABSTOP),
              Control(PROGRESS_CLASS, 11, nullptr, XYWH(5, 248, 230, 20), 0),
              Control(WC_TABCONTROL, 12, nullptr, XYWH(0, 276, 240, 22), TCS_BOTTOM | WS_TABSTOP)},
             10);
    dlg.invertedId = 1;
    FillStrings(Item(4), CB_ADDSTRING, CB_SETCURSEL);
    SendMessage(Item(4), CB_SETCURSEL, 0, 0);
    FillTime(Item(7));
    FillList(Item(8));
    SendMessage(Item(9), TBM_SETRANGE, TRUE, MAKELPARAM(1, 6));
    SendMessage(Item(9), TBM_SETPOS, TRUE, 3);
    SendMessage(Item(11), PBM_SETPOS, 35, 0);
    FillTabs(Item(12));
    SendMessage(Item(2), BM_SETCHECK, BST_CHECKED, 0);
    SendMessage(dlg.m_hWnd, WM_NEXTDLGCTL, WPARAM(Item(6)), TRUE);
    InvalidateRect(nullptr, nullptr, TRUE);
    RunUntilIdle();
    Save("sample_screen", 320);
}

} // namespace
