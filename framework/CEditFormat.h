// CEditFormat: the single-line edit with an input format, the base of every data field. It takes at most its
// length of characters. A numeric field takes digits only; with decimals it always shows its number with that many
// fraction digits ("0.00"), keeps its decimal point (Backspace before it only moves the caret), overwrites in the
// fraction and where the integer part is full, reformats what it is given, and sends a Tab key event once the last
// fraction digit is typed (unless the field is full, where the data-bound edit moves on by itself). A line feed
// from a scanner goes to the screen's JumpBarcode instead of into the text. A tap into a numeric field selects its
// whole text, also when the field already had the focus: a number is typed afresh, never into the blanks of its
// fixed width from wherever the stylus placed the caret.
// Messages: WM_CHAR, WM_LBUTTONUP, WM_GETDLGCODE (arrows and characters: Tab and Return stay with the dialog), the
// reflected EN_CHANGE (the parent gets it too).
// Left out on purpose: signs and thousands separators (the fields hold unsigned amounts), multi-line text.
#pragma once

#include "platform/mfc/CEdit.h"

class CEditFormat : public CEdit {
    DECLARE_DYNAMIC(CEditFormat)
public:
    CEditFormat() = default;
    // A field of nLength characters (the point included) with nDecimal fraction digits; a decimals value with
    // bit 15 set makes a text field.
    CEditFormat(WORD nLength, SHORT nDecimal);

    void SetFieldFormat(WORD nLength, SHORT nDecimal);
    void SetLength(WORD nLength);
    WORD GetLength() const { return m_nLength; }
    void SetDecimal(SHORT nDecimal);
    SHORT GetDecimal() const { return m_nDecimal; }
    // The digits before the point.
    WORD GetPrefixDecimal() const { return m_nPrefixDecimal; }
    void SetDelKey(BOOL bDelKey) { m_bDelKey = bDelKey; }
    BOOL GetDelKey() const { return m_bDelKey; }
    void SetNumeric(BOOL bNumeric) { m_bNumeric = bNumeric; }
    BOOL GetNumeric() const { return m_bNumeric; }
    void SetAutoDecimalPoint(BOOL bAuto) { m_bAutoDecimalPoint = bAuto; }
    BOOL GetAutoDecimalPoint() const { return m_bAutoDecimalPoint; }

    // Reformats the text after nChar was handled at caret position nPos and places the caret (numeric fields).
    virtual void UpdateFormat(UINT nChar, int nPos);
    // Sets the text; a numeric field with decimals shows it as its number ("3" as "3.00", "abc" as "0.00").
    virtual void SetWindowTextW(LPCTSTR lpszString);
    // The text as a number with the field's decimals ("%.2f" for two); text that is no number gives 0.
    virtual void GetDoubleFormated(CString& strOut, LPCTSTR lpszText) const;
    // Text set through the field always goes through its format.
    void SetWindowText(LPCTSTR lpszString) { SetWindowTextW(lpszString); }

    // Empties the field (a numeric field with decimals then shows zero: "0.00").
    void SetInitValue();
    // The number of characters after the first point of the text, -1 when it has none.
    static int GetCountDecimalPoint(LPCTSTR lpszText);

protected:
    // Every message but those that only read the edit forgets the text set last (see SetWindowTextW).
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg UINT OnGetDlgCode();
    afx_msg BOOL OnChange();
    DECLARE_MESSAGE_MAP()

    // Let the edit handle the character as usual, without reformatting the half-typed text on the way.
    void InsertChar(UINT nChar, UINT nRepCnt, UINT nFlags);

    WORD m_nLength = 0;
    SHORT m_nDecimal = 0;
    WORD m_nPrefixDecimal = 0;
    BOOL m_bDelKey = FALSE;
    BOOL m_bNumeric = FALSE;
    BOOL m_bAutoDecimalPoint = FALSE;

private:
    // The text the last SetWindowTextW gave the window, while the window is as that left it (no message since
    // that could change its text, selection, scrolling or modified flag); empty handle: none.
    CString m_strSetText;
    HWND m_hSetTextWnd = nullptr;

    BOOL HasDecimals() const { return m_bNumeric && m_nDecimal > 0; }
    // The formatted text with its integer part cut to the digits the field has.
    CString FormatNumber(const CString& strText) const;
    void OnDecimalChar(UINT nChar, UINT nRepCnt, UINT nFlags, const CString& strText, int nStart, int nEnd);
    void OnPlainChar(UINT nChar, UINT nRepCnt, UINT nFlags, const CString& strText, int nStart, int nEnd);
    static void SendTab();
};
