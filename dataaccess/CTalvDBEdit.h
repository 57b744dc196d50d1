// CTalvDBEdit: the edit of one field of a data-bound screen (CTalvDBDialog). It shows its field's value formatted,
// turns what the user typed back into the field's value when it loses the focus, tells the screen about the field
// being entered (FieldEntered) and changed (Calc), moves on by itself when the field is full (unless told not to)
// or Tab is typed, walks to the neighbouring input controls with the arrow keys, shows its own keyboard while it
// has the focus, and takes part in the screen's pages together with its labels (companions).
// Messages: WM_SETFOCUS, WM_KILLFOCUS (saves), WM_LBUTTONDOWN/UP, WM_KEYDOWN, WM_CHAR, WM_GETDLGCODE (arrows, Tab
// and characters), WM_TALV_BEFOREINPUT (0x1401: the after-input step) and WM_TALV_AFTERINPUT (0x1402: save) from
// the on-screen keyboard.
// Left out on purpose: signs in numeric fields (the fields hold unsigned amounts), more than one field per edit.
#pragma once

#include "dataaccess/CTalvDBField.h"
#include "framework/CEditFormat.h"

class CTalvDBDialog;
class CTalvKeyboard;

class CTalvDBEdit : public CEditFormat {
    DECLARE_DYNAMIC(CTalvDBEdit)
public:
    // An edit of pField shown on the pages of dwPages (low word; the high word: pages on which it keeps its
    // visibility), with its own keyboard (null: the screen's default keyboard), the labels nCompanion1 and
    // nCompanion2 shown and hidden with it (0: none) and the edit that follows it after a finished input.
    CTalvDBEdit(CTalvDBField* pField, DWORD dwPages, CTalvKeyboard* pKeyboard, UINT nCompanion1, UINT nCompanion2 = 0,
                CTalvDBEdit* pNextEdit = nullptr);
    CTalvDBEdit(CTalvDBField* pField, DWORD dwPages, UINT nCompanion1, UINT nCompanion2 = 0,
                CTalvDBEdit* pNextEdit = nullptr);
    ~CTalvDBEdit() override;

    // The input format from the field: a text of its width, or a number of its width with its decimals.
    void SetMask();
    // Shows the field's value: a number formatted, a text as stored.
    void SetText();
    // Changes the field's value (keeping the one before as its previous value) and shows it; the new value.
    LONG SetValue(LONG lValue);
    void SetValue(LPCTSTR lpszValue);
    LONG GetValue() const;
    BOOL IsEmpty() const;
    // Turns the shown text into the field's value; the screen's Calc follows a change (or any save while the
    // recalculate flag is set). A number beyond the 32-bit range of the stored value is refused with a message:
    // the field keeps and shows its value.
    void Save();
    // Shows or hides the edit and its labels for the page mask dwPage.
    void ShowField(DWORD dwPage);
    // Moves the focus on after a finished input: to the next edit, else the screen's main edit, else onwards.
    void AfterInput();
    // The focus to the next (previous) visible, enabled, writable input control among the siblings.
    void SetFocusNext();
    void SetFocusPrev();

    CTalvDBField* GetField() const { return m_pField; }
    CTalvKeyboard* GetKeyboard() const { return m_pKeyboard; }
    void SetKeyboard(CTalvKeyboard* pKeyboard) { m_pKeyboard = pKeyboard; }
    CTalvDBEdit* GetNextEdit() const { return m_pNextEdit; }
    void SetNextEdit(CTalvDBEdit* pNextEdit) { m_pNextEdit = pNextEdit; }
    DWORD GetPages() const { return m_dwPages; }
    void SetPages(DWORD dwPages) { m_dwPages = dwPages; }
    DWORD GetLastPage() const { return m_dwLastPage; }
    BOOL GetRecalc() const { return m_bRecalc; }
    void SetRecalc(BOOL bRecalc) { m_bRecalc = bRecalc; }
    BOOL GetFocusByKeyb() const { return m_bFocusByKeyb; }
    // A character typed into the last free position moves the focus on (the default). Off, the full field keeps
    // the focus and a further character beeps, where moving on would carry the rest of a text into the next
    // field (and over what that field holds).
    void SetMoveOnWhenFull(BOOL bMoveOn) { m_bMoveOnWhenFull = bMoveOn; }
    BOOL GetMoveOnWhenFull() const { return m_bMoveOnWhenFull; }

protected:
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg LRESULT OnBeforeInput(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAfterInput(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    DWORD m_dwPages = 0;    // low word: shown on these pages; high word: keeps its visibility on these
    UINT m_nCompanion1 = 0; // labels shown and hidden with the edit (0: none)
    UINT m_nCompanion2 = 0;
    BOOL m_bRecalc = FALSE;      // Calc even when the value did not change
    BOOL m_bFocusByKeyb = FALSE; // set on focus arrival, cleared by a stylus press
    BOOL m_bMoveOnWhenFull = TRUE;
    CTalvDBField* m_pField = nullptr;
    CTalvKeyboard* m_pKeyboard = nullptr; // null: the screen's default keyboard
    CTalvDBEdit* m_pNextEdit = nullptr;
    DWORD m_dwLastPage = 0; // the single page under which the edit was last brought into view

private:
    CTalvDBDialog* Dialog() const;
    void SelectAllText();
    void RefuseNumber();
    void ShowCompanions(int nCmdShow);
    void FocusAfterDialog(CTalvDBEdit* pEdit);
    void MoveFocus(UINT nDirection);
};
