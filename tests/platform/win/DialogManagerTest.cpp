// The dialog manager: creation from templates, the first focus, Tab order, Return and Esc, and WM_GETDLGCODE.

#include "WinTestSupport.h"

using namespace wintest;

namespace {

constexpr UINT kDefButton = 300;

class DialogManagerTest : public WinTest {
protected:
    // Window order: 100 tab stop, 101 hidden tab stop, 102 disabled tab stop, 103 no tab stop, 104 tab stop,
    // 300 default push button, IDCANCEL push button.
    HWND MakeDialog(DWORD style = WS_POPUP | WS_VISIBLE) {
        DialogTemplate t{
            7,
            L"Dlg",
            style,
            0,
            XYWH(0, 0, 240, 320),
            L"Tahoma",
            9,
            {{kEdit, 100, L"a", XYWH(10, 10, 100, 20), WS_VISIBLE | WS_TABSTOP, 0},
             {kEdit, 101, L"b", XYWH(10, 40, 100, 20), WS_TABSTOP, 0},
             {kEdit, 102, L"c", XYWH(10, 70, 100, 20), WS_VISIBLE | WS_TABSTOP | WS_DISABLED, 0},
             {kEdit, 103, L"d", XYWH(10, 100, 100, 20), WS_VISIBLE, 0},
             {kEdit, 104, L"e", XYWH(10, 130, 100, 20), WS_VISIBLE | WS_TABSTOP, 0},
             {kButton, kDefButton, L"OK", XYWH(10, 200, 80, 30), WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
             {kButton, IDCANCEL, L"Abbrechen", XYWH(100, 200, 80, 30), WS_VISIBLE | WS_TABSTOP, 0}}};
        HWND dlg = CreateDialogIndirectParam(nullptr, &t, nullptr, RecordingDlgProc, 0);
        Pump(dlg);
        return dlg;
    }

    int FocusId() { return GetDlgCtrlID(GetFocus()); }
};

TEST_F(DialogManagerTest, CreationSendsFontAndInitDialogAndFocusesFirstTabStop) {
    HWND dlg = MakeDialog();
    ASSERT_TRUE(dlg);
    HWND first = GetDlgItem(dlg, 100);
    EXPECT_EQ(GetFocus(), first);
    const Rec* init = LastOf(dlg, WM_INITDIALOG);
    ASSERT_TRUE(init);
    EXPECT_EQ(HWND(init->wParam), first);

    HFONT font = HFONT(SendMessage(dlg, WM_GETFONT, 0, 0));
    ASSERT_TRUE(font);
    for (int id : {100, 101, 102, 103, 104, int(kDefButton), IDCANCEL}) {
        const Rec* setFont = LastOf(GetDlgItem(dlg, id), WM_SETFONT);
        ASSERT_TRUE(setFont) << id;
        EXPECT_EQ(HFONT(setFont->wParam), font);
    }
    LOGFONT lf;
    ASSERT_GT(GetObject(font, sizeof lf, &lf), 0);
    EXPECT_EQ(lf.lfHeight, -12) << "9 points at 96 dpi";
    EXPECT_EQ(std::wstring(lf.lfFaceName), L"Tahoma");
}

TEST_F(DialogManagerTest, HiddenDialogDoesNotTakeFocusUntilShown) {
    HWND front = MakeDialog();
    HWND hidden = MakeDialog(WS_POPUP);
    EXPECT_EQ(GetFocus(), GetDlgItem(front, 100));
    SetFocus(GetDlgItem(front, 104));
    ShowWindow(hidden, SW_SHOW);
    EXPECT_EQ(GetActiveWindow(), hidden);
    EXPECT_EQ(GetFocus(), GetDlgItem(hidden, 100));
    ShowWindow(hidden, SW_HIDE);
    EXPECT_EQ(GetActiveWindow(), front);
    EXPECT_EQ(GetFocus(), GetDlgItem(front, 104)) << "the focus comes back to where it was";
}

TEST_F(DialogManagerTest, TabAndShiftTabVisitVisibleEnabledTabStopsInWindowOrder) {
    HWND dlg = MakeDialog();
    SetDlgCode(GetDlgItem(dlg, 104), DLGC_HASSETSEL | DLGC_WANTCHARS);
    struct Step {
        bool shift;
        int focus;
    };
    const Step steps[] = {{false, 104},     {false, int(kDefButton)}, {false, IDCANCEL}, {false, 100},
                          {true, IDCANCEL}, {true, int(kDefButton)},  {true, 104},       {true, 100}};
    ASSERT_EQ(FocusId(), 100);
    for (const Step& s : steps) {
        if (s.shift)
            ShiftPress(VK_TAB);
        else
            Press(VK_TAB);
        Pump(dlg);
        EXPECT_EQ(FocusId(), s.focus) << (s.shift ? "shift+tab" : "tab");
    }
    const Rec* sel = LastOf(GetDlgItem(dlg, 104), EM_SETSEL);
    ASSERT_TRUE(sel) << "an edit reached by Tab gets its text selected";
    EXPECT_EQ(sel->wParam, 0u);
    EXPECT_EQ(sel->lParam, -1);
    EXPECT_EQ(LastOf(dlg, WM_COMMAND), nullptr);
    EXPECT_TRUE(LastOf(GetDlgItem(dlg, 100), WM_CHAR) == nullptr) << "Tab made no character";
}

TEST_F(DialogManagerTest, ReturnAndEscapeBecomeCommands) {
    struct Case {
        const char* name;
        UINT setDefId; // 0: keep the template's default button
        int focus;
        BYTE key;
        int command;
    };
    const Case cases[] = {
        {"return in an edit presses the default button", 0, 100, VK_RETURN, int(kDefButton)},
        {"return on a push button presses that one", 0, IDCANCEL, VK_RETURN, IDCANCEL},
        {"escape is cancel", 0, 100, VK_ESCAPE, IDCANCEL},
        {"DM_SETDEFID moves the default", IDCANCEL, 100, VK_RETURN, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND dlg = MakeDialog();
        if (c.setDefId)
            SendMessage(dlg, DM_SETDEFID, c.setDefId, 0);
        SendMessage(dlg, WM_NEXTDLGCTL, WPARAM(GetDlgItem(dlg, c.focus)), TRUE);
        Log().clear();
        Press(c.key);
        Pump(dlg);
        const Rec* cmd = LastOf(dlg, WM_COMMAND);
        ASSERT_TRUE(cmd);
        EXPECT_EQ(LOWORD(cmd->wParam), c.command);
        EXPECT_EQ(HWND(cmd->lParam), GetDlgItem(dlg, c.command));
        EXPECT_EQ(std::count_if(Log().begin(), Log().end(), [&](const Rec& r) { return r.message == WM_COMMAND; }), 1);
        DestroyWindow(dlg);
    }

    // Without any default button Return means IDOK.
    DialogTemplate plain{8,
                         L"Plain",
                         WS_POPUP | WS_VISIBLE,
                         0,
                         XYWH(0, 0, 240, 320),
                         nullptr,
                         0,
                         {{kEdit, 100, L"", XYWH(10, 10, 100, 20), WS_VISIBLE | WS_TABSTOP, 0}}};
    HWND dlg = CreateDialogIndirectParam(nullptr, &plain, nullptr, RecordingDlgProc, 0);
    Press(VK_RETURN);
    Pump(dlg);
    ASSERT_TRUE(LastOf(dlg, WM_COMMAND));
    EXPECT_EQ(LOWORD(LastOf(dlg, WM_COMMAND)->wParam), IDOK);
}

TEST_F(DialogManagerTest, FocusedPushButtonLooksDefaultAndGivesTheLookBack) {
    HWND dlg = MakeDialog();
    HWND def = GetDlgItem(dlg, kDefButton), cancel = GetDlgItem(dlg, IDCANCEL);
    auto isDefault = [](HWND b) { return (GetWindowLong(b, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON; };
    SendMessage(dlg, WM_NEXTDLGCTL, WPARAM(cancel), TRUE);
    EXPECT_TRUE(isDefault(cancel));
    EXPECT_FALSE(isDefault(def));
    SendMessage(dlg, WM_NEXTDLGCTL, WPARAM(GetDlgItem(dlg, 100)), TRUE);
    EXPECT_TRUE(isDefault(def));
    EXPECT_FALSE(isDefault(cancel));
}

TEST_F(DialogManagerTest, ControlThatClaimsKeysGetsThem) {
    struct Case {
        const char* name;
        UINT code;
        BYTE key;
        bool shift;
        int focusAfter;
        wchar_t charToControl; // 0: none
        bool command;
    };
    const Case cases[] = {
        {"wants tab", DLGC_WANTTAB, VK_TAB, false, 100, L'\t', false},
        {"wants all keys: return", DLGC_WANTALLKEYS, VK_RETURN, false, 100, L'\r', false},
        {"wants all keys: escape", DLGC_WANTALLKEYS, VK_ESCAPE, false, 100, 0x1B, false},
        {"wants arrows", DLGC_WANTARROWS, VK_DOWN, false, 100, 0, false},
        {"arrows move within the group", 0, VK_DOWN, false, 103, 0, false},
        {"arrows move back within the group", 0, VK_UP, false, IDCANCEL, 0, false},
        {"chars only: tab still moves", DLGC_WANTCHARS | DLGC_WANTARROWS, VK_TAB, false, 104, 0, false},
        {"chars only: return still commands", DLGC_WANTCHARS | DLGC_WANTARROWS, VK_RETURN, false, 100, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND dlg = MakeDialog();
        HWND edit = GetDlgItem(dlg, 100);
        SetDlgCode(edit, c.code);
        Log().clear();
        if (c.shift)
            ShiftPress(c.key);
        else
            Press(c.key);
        Pump(dlg);
        EXPECT_EQ(FocusId(), c.focusAfter);
        const Rec* ch = LastOf(edit, WM_CHAR);
        EXPECT_EQ(ch ? wchar_t(ch->wParam) : 0, c.charToControl);
        EXPECT_EQ(LastOf(dlg, WM_COMMAND) != nullptr, c.command);
        auto asked = std::find_if(Log().begin(), Log().end(),
                                  [&](const Rec& r) { return r.hwnd == edit && r.message == WM_GETDLGCODE; });
        ASSERT_NE(asked, Log().end());
        EXPECT_EQ(asked->wParam, WPARAM(c.key)) << "WM_GETDLGCODE carries the key";
        DestroyWindow(dlg);
    }
}

TEST_F(DialogManagerTest, UnknownControlClassGetsPlainWindowAndTemplatesAreFoundById) {
    static const DialogTemplate s_tmpl{4711,
                                       L"Reg",
                                       WS_POPUP,
                                       0,
                                       XYWH(5, 90, 230, 100),
                                       nullptr,
                                       0,
                                       {{L"NoSuchClass", 1049, L"Zeile", XYWH(5, 5, 220, 18), WS_VISIBLE, 0},
                                        {kButton, IDOK, L"OK", XYWH(70, 60, 90, 30), WS_VISIBLE | WS_TABSTOP, 0}}};
    static DialogTemplateRegistration s_reg(s_tmpl);
    ASSERT_EQ(FindDialogTemplate(4711), &s_tmpl);
    EXPECT_EQ(FindDialogTemplate(4712), nullptr);

    HWND dlg = CreateDialogParam(nullptr, MAKEINTRESOURCE(4711), nullptr, RecordingDlgProc, 0);
    ASSERT_TRUE(dlg);
    HWND line = GetDlgItem(dlg, 1049);
    ASSERT_TRUE(line);
    wchar_t text[16];
    GetWindowText(line, text, 16);
    EXPECT_EQ(std::wstring(text), L"Zeile");
    RECT r;
    GetWindowRect(dlg, &r);
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.top, 90);
    EXPECT_EQ(r.right, 235);
    EXPECT_EQ(CreateDialogParam(nullptr, MAKEINTRESOURCE(4712), nullptr, RecordingDlgProc, 0), nullptr);
}

} // namespace
