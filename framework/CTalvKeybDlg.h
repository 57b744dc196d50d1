// CTalvKeybDlg: a screen with on-screen keyboards painted into its client area. It paints the chain of
// keyboards (a wrapped label that opens with line breaks starts below its key's picture, a one-line label too
// long for its key ends in "..."), tracks a tap from touch-down to release (the action happens on release, and
// only inside the key that was touched), and turns the key into its action: key events that type into the
// focused control, a text put into a control, a click on a control, a posted message, focus movement, paging,
// shift, OK or cancel.
// Because keys are not windows, a tap never takes the focus from the edit being typed into. A held key is let go
// without acting when the screen loses the stylus before the release (a message box opens, the capture moves to
// another window): the release then reaches the box, and the screen must not wait for it.
// Messages: WM_PAINT, WM_LBUTTONDOWN, WM_LBUTTONUP; WM_TALV_SETKEYBOARD (0x1403), WM_TALV_SHIFTLOCK (0x1409),
// WM_CANCELMODE and WM_CAPTURECHANGED in WindowProc.
// Left out on purpose: auto-repeat (a key acts once on its release however long it is held), double taps.
#pragma once

#include "framework/CTalvBaseDlg.h"
#include "framework/CTalvKeyboard.h"
#include "platform/mfc/CPoint.h"

class CTalvKeybDlg : public CTalvBaseDlg {
    DECLARE_DYNAMIC(CTalvKeybDlg)
public:
    CTalvKeybDlg(UINT nIDTemplate, CWnd* pParent = nullptr);
    ~CTalvKeybDlg() override;

    // Makes pKeyboard (with its chain) the screen's keyboard and repaints the whole screen; the same keyboard
    // again only releases a held key.
    void SetKeyboard(CTalvKeyboard* pKeyboard);
    CTalvKeyboard* GetKeyboard() const { return m_pKeyboard; }
    // Invalidates (without erase) the keys whose look depends on shift (nKind 1) or on the page (nKind 0).
    void FastPaint(int nKind);
    // Sends the key events of the held key's character when it is a special character; 1 when it was.
    int SonderZeichen(int nKey);

    BOOL OnInitDialog() override;
    void InitDialog() override {}

    // The library-wide shift lock (set by WM_TALV_SHIFTLOCK; nothing in the program clears it).
    static BOOL IsShiftLocked() { return s_bShiftLock; }
    static void SetShiftLock(BOOL bLock) { s_bShiftLock = bLock; }
    // Identifier of the timer that delays a cancel key's action until its key has been repainted.
    static constexpr UINT_PTR PENDING_CANCEL_TIMER = 999;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DoDataExchange(CDataExchange*) override {}

    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    CTalvKeyboard* m_pKeyboard = nullptr;
    BOOL m_bBusy = FALSE; // painting, or a keyboard change not yet painted: taps are ignored

private:
    BOOL m_bReleasing = FALSE; // the release gives up the capture itself: the held key acts

private:
    struct KeyFonts;
    void PaintKeyboard(CDC& dc, CTalvKeyboard& kb, KeyFonts& fonts, HBRUSH hWhite, HBRUSH hBlack);
    void PaintKey(CDC& dc, const CTalvKeyboard& kb, int nKey, KeyFonts& fonts, HBRUSH hWhite, HBRUSH hBlack);
    void RepairFullScreen();
    void PerformAction(CTalvKeyboard& kb, int nKey);
    void TypeKey(CTalvKeyboard& kb, const CTalvKey& key);
    void PutText(UINT nID, LPCTSTR pszText);
    void EndShift(CTalvKeyboard& kb);
    // Lets a held key go without its action and repaints it (the stylus went elsewhere).
    void LetGoHeldKey();
    CTalvKeyboard* PressedKeyboard() const;
    static void CALLBACK OnPendingCancel(HWND hWnd, UINT message, UINT_PTR idEvent, DWORD dwTime);

    static BOOL s_bShiftLock;
    static CTalvKeybDlg* s_pPendingCancel;
};
