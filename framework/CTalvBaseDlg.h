// CTalvBaseDlg: the base of every screen. A screen is a modeless dialog created once and then shown and hidden
// as the user moves between screens (CTalvMFCApp::SwitchToDialog); it fills the whole 240 x 320 display with the
// shell's task bar, input-panel button and start icon hidden. It remembers the screen it was entered from, so
// OK and Cancel go back there. It also carries the look the screens share (the default font, black-on-white
// disabled controls) and small lookups in the screens' code tables.
// Left out on purpose: data exchange (screens move their data themselves), command bars (screens have none).
#pragma once

#include "platform/mfc/CDialog.h"
#include "platform/mfc/CFont.h"

class CTalvMFCApp;

class CTalvBaseDlg : public CDialog {
    DECLARE_DYNAMIC(CTalvBaseDlg)
public:
    CTalvBaseDlg(UINT nIDTemplate, CWnd* pParent = nullptr);
    ~CTalvBaseDlg() override;

    using CDialog::Create;
    // Creates the modeless dialog window from the template (no parent) unless it exists; 1 when it exists after.
    int Create();
    // Shows the screen, refreshing it through InitDialog, unless it is visible already; pPrev becomes the screen
    // that Cancel returns to.
    void Show(CTalvBaseDlg* pPrev);
    // Hides the screen; a non-zero nNotify then sends it WM_DESTROY (without destroying the window).
    void Hide(int nNotify);

    CTalvBaseDlg* GetPrevDlg() const { return m_pPrevDlg; }
    void SetPrevDlg(CTalvBaseDlg* pPrev) { m_pPrevDlg = pPrev; }
    // 1 when the screen has a window.
    int IsCreated() const;
    // 1 when the screen's window is not visible.
    int IsHidden() const;
    // The same for a screen pointer that may be null: a missing screen is neither created nor hidden.
    static int IsCreated(const CTalvBaseDlg* pDlg) { return pDlg ? pDlg->IsCreated() : 0; }
    static int IsHidden(const CTalvBaseDlg* pDlg) { return pDlg ? pDlg->IsHidden() : 0; }
    // 1 while this is the active screen.
    BOOL IsActive() const { return m_bActive; }

    // Takes the whole display for the screen (when the full-screen flag is set).
    void ShowFullScreen();

    using CWnd::SetFont;
    // Gives control nID a new font made from lf (lfHeight in tenths of a point).
    void SetFont(UINT nID, LOGFONT lf);

    // Lookups in the screens' code tables: exact comparison, first match from index 0, nothing for nCount <= 0.
    static int TextInArray(LPCTSTR pszText, const LPCTSTR* ppTable, int nCount);
    static int TextOffset(LPCTSTR pszText, const LPCTSTR* ppTable, int nCount);
    static int NumberInArray(LONG nValue, const LONG* pTable, int nCount);
    static int NumberOffset(LONG nValue, const LONG* pTable, int nCount);

    BOOL OnInitDialog() override;
    // OK returns to the previous screen, as Cancel does.
    void OnOK() override;
    // Switches back to the previous screen; without one the program ends.
    void OnCancel() override;
    // Called when a scanner's line feed arrives in a formatted edit of the screen.
    virtual void JumpBarcode() {}
    // Refreshes the screen's contents; called each time the screen is shown.
    virtual void InitDialog() {}

    // The font object shared by all SetFont calls (created on first use).
    static CFont& SharedFont();
    // The framework's white brush.
    static HBRUSH WhiteBrush();

protected:
    // The framework's default font: 11 pt Tahoma, regular.
    static void GetDefaultFont(LOGFONT* pLogFont);

    void DoDataExchange(CDataExchange*) override {}
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

    BOOL m_bFullScreen = TRUE; // 0: shown in the template's size, ShowFullScreen does nothing
    BOOL m_bActive = FALSE;
    CTalvBaseDlg* m_pPrevDlg = nullptr;
    UINT m_nTemplateID = 0;

private:
    friend class CTalvMFCApp;
};
