// The fixture of the control tests: a full-screen dialog made from a template of the controls under test, shown
// on the headless screen, whose object records what its controls tell it (commands, notifications, scrolling).
#pragma once

#include "platform/controls/CommCtrl.h"
#include "platform/mfc/CDialog.h"
#include "support/ScreenTest.h"

#include <memory>
#include <vector>

class RecordingDialog : public CDialog {
public:
    struct Command {
        int id;
        int code;
        friend bool operator==(const Command& a, const Command& b) { return a.id == b.id && a.code == b.code; }
    };
    struct Notification {
        int id = 0;
        UINT code = 0;
        int item = -1;    // NMLISTVIEW / NMITEMACTIVATE iItem
        int subItem = -1; // iSubItem
        UINT oldState = 0;
        UINT newState = 0;
        WORD key = 0;    // NMLVKEYDOWN / NMTCKEYDOWN wVKey
        SYSTEMTIME time; // NMDATETIMECHANGE st
    };
    struct Scroll {
        int code;
        int pos;
        friend bool operator==(const Scroll& a, const Scroll& b) { return a.code == b.code && a.pos == b.pos; }
    };

    explicit RecordingDialog(UINT id) : CDialog(id) {}

    std::vector<Command> commands;
    std::vector<Notification> notifications;
    std::vector<Scroll> scrolls;
    // The answer to TCN_SELCHANGING and LVN_ITEMCHANGING (non-zero refuses the change).
    LRESULT refuseChanging = 0;
    // Statics with this id are drawn white on black.
    int invertedId = 0;

    // The notifications with this code, in order.
    std::vector<Notification> Of(UINT code) const;
    std::vector<Command> CommandsOf(int id) const;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnOK() override {}
    void OnCancel() override {}
    DECLARE_MESSAGE_MAP()
};

class ControlTest : public ScreenTest {
protected:
    static constexpr UINT kTemplateId = 9100;

    void TearDown() override;

    // Creates and shows the dialog (240 x 320 at 0, 0; Tahoma 8 pt) with these controls, in place of the one
    // shown before; the first tab stop gets the focus.
    RecordingDialog& Open(std::vector<DialogItemTemplate> items, int fontPointSize = 8);
    RecordingDialog& Dialog() const { return *m_dialog; }
    HWND Item(int id) const { return GetDlgItem(m_dialog->m_hWnd, id); }
    LRESULT Send(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return SendMessage(Item(id), message, wParam, lParam);
    }
    CString Text(int id) const;
    // The control's rectangle in screen coordinates.
    RECT ScreenRectOf(int id) const;
    // Taps a point given in the control's client coordinates.
    void TapIn(int id, int x, int y);
    void DoubleTapIn(int id, int x, int y);
    // The colour of a screen pixel as 0xRRGGBB.
    uint32_t Pixel(int x, int y) const;
    // How many pixels of a control's window have the colour.
    int CountIn(int id, uint32_t colour) const;
    // Pixels of control id whose three channels are all at least minLevel (anti-aliased light text).
    int CountBrightIn(int id, uint32_t minLevel) const;

private:
    DialogTemplate m_template;
    std::unique_ptr<RecordingDialog> m_dialog;
};

// An item of a test template.
DialogItemTemplate Control(const wchar_t* className, UINT id, const wchar_t* text, RECT rect, DWORD style);
