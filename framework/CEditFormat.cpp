// CEditFormat: the typing rules of the formatted field. Every character is looked at before the edit gets it:
// the rules decide whether it is taken, which characters it overwrites (by selecting them first) and where the
// caret goes afterwards; the edit itself then inserts it as usual.
#include "framework/CEditFormat.h"

#include "framework/CTalvBaseDlg.h"
#include "platform/controls/Controls.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cwchar>
#include <string>
#include <system_error>

IMPLEMENT_DYNAMIC(CEditFormat, CEdit)

BEGIN_MESSAGE_MAP(CEditFormat, CEdit)
    ON_WM_CHAR()
    ON_WM_LBUTTONUP()
    ON_WM_GETDLGCODE()
    ON_CONTROL_REFLECT_EX(EN_CHANGE, &CEditFormat::OnChange)
END_MESSAGE_MAP()

namespace {
// The beep of a character that does not fit.
constexpr UINT kFullBeep = 10;
// Reading the text for the typing rules looks at no more than this.
constexpr int kMaxRead = 100;
constexpr UINT kLineFeed = 10;

bool IsDigit(UINT ch) {
    return ch >= L'0' && ch <= L'9';
}
} // namespace

CEditFormat::CEditFormat(WORD nLength, SHORT nDecimal) {
    m_bAutoDecimalPoint = TRUE;
    SetFieldFormat(nLength, nDecimal);
}

void CEditFormat::SetFieldFormat(WORD nLength, SHORT nDecimal) {
    m_bDelKey = TRUE;
    // Bit 15 of the decimals marks a text field; the marker stays in the decimals member, where only numeric
    // logic would look.
    m_bNumeric = (UINT(USHORT(nDecimal)) & 0x8000) ? FALSE : TRUE;
    SetLength(nLength);
    SetDecimal(nDecimal);
}

void CEditFormat::SetLength(WORD nLength) {
    m_nLength = nLength;
    if (m_bNumeric)
        SetDecimal(m_nDecimal);
}

void CEditFormat::SetDecimal(SHORT nDecimal) {
    m_nDecimal = nDecimal;
    const int prefix = nDecimal != 0 ? int(m_nLength) - int(nDecimal) - 1 : int(m_nLength);
    m_nPrefixDecimal = WORD(std::clamp(prefix, 0, 0xFFFF));
}

void CEditFormat::SetInitValue() {
    SetWindowTextW(L"");
}

int CEditFormat::GetCountDecimalPoint(LPCTSTR lpszText) {
    const CString text(lpszText);
    const int point = text.Find(L'.');
    return point < 0 ? -1 : text.GetLength() - point - 1;
}

void CEditFormat::GetDoubleFormated(CString& strOut, LPCTSTR lpszText) const {
    double value = std::wcstod(lpszText ? lpszText : L"", nullptr);
    if (!std::isfinite(value))
        value = 0; // "inf" and "nan" are no amounts
    const int decimals = m_bNumeric && m_nDecimal > 0 ? int(m_nDecimal) : 0;
    // Written as printf's "%.<decimals>f" writes it (the C locale: a point), without parsing a format each time.
    char digits[400];
    const std::to_chars_result r =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
    if (r.ec != std::errc()) {
        CString format;
        format.Format(L"%%.%df", decimals);
        strOut.Format(format, value);
        return;
    }
    strOut = CString(std::wstring(digits, r.ptr)); // only ASCII: digits, sign and point
}

CString CEditFormat::FormatNumber(const CString& strText) const {
    CString formatted;
    GetDoubleFormated(formatted, strText);
    const int point = formatted.Find(L'.');
    if (point > int(m_nPrefixDecimal))
        formatted = formatted.Left(m_nPrefixDecimal) + formatted.Mid(point);
    return formatted;
}

void CEditFormat::SetWindowTextW(LPCTSTR lpszString) {
    m_bDelKey = FALSE;
    CString text(lpszString);
    if (HasDecimals())
        GetDoubleFormated(text, lpszString);
    // The same text again, with nothing done to the window since, would leave it as it is (the caret at the
    // start, nothing to draw) and only send EN_UPDATE and EN_CHANGE, which reformat nothing while the text is
    // set: a form shown again sets the text of every field, most of them unchanged.
    if (m_hWnd && !(m_hWnd == m_hSetTextWnd && text == m_strSetText)) {
        CWnd::SetWindowText(text);
        m_strSetText = text;
        m_hSetTextWnd = m_hWnd;
    }
    m_bDelKey = TRUE;
}

LRESULT CEditFormat::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
    case WM_NCPAINT:
    case WM_ERASEBKGND:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
    case WM_GETFONT:
    case WM_GETDLGCODE:
    case EM_GETSEL:
    case EM_GETMODIFY:
    case EM_GETLINE:
    case EM_GETLIMITTEXT:
        break;
    default:
        m_hSetTextWnd = nullptr;
        break;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}

void CEditFormat::UpdateFormat(UINT nChar, int nPos) {
    if (!m_bNumeric || !m_hWnd)
        return;
    CString text;
    GetWindowText(text);
    if (HasDecimals()) {
        text = FormatNumber(text);
        SetWindowTextW(text);
    }
    const int length = text.GetLength();
    const int point = text.Find(L'.');
    if (nChar == VK_BACK) {
        const int caret = std::max(nPos - 1, 0);
        SetSel(caret, caret);
    } else if (length > 0 && point == length - 1) {
        SetSel(length, length);
    } else {
        const int caret = nPos + 1;
        if (HasDecimals() && point >= 0 && caret > point)
            SetSel(caret, caret + 1); // in the fraction the next digit is overwritten
        else
            SetSel(caret, caret);
    }
    SendMessage(EM_SCROLLCARET);
}

void CEditFormat::InsertChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    const BOOL bDelKey = m_bDelKey;
    m_bDelKey = FALSE;
    DefWindowProc(WM_CHAR, nChar, MAKELPARAM(nRepCnt, nFlags));
    m_bDelKey = bDelKey;
}

void CEditFormat::SendTab() {
    keybd_event(VK_TAB, 0, KEYEVENTF_SILENT, 0);
    keybd_event(VK_TAB, 0, KEYEVENTF_SILENT | KEYEVENTF_KEYUP, 0);
}

void CEditFormat::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    CString text;
    GetWindowText(text);
    text = text.Left(kMaxRead);
    int nStart = 0;
    int nEnd = 0;
    GetSel(nStart, nEnd);
    if (nStart > nEnd)
        std::swap(nStart, nEnd);

    switch (nChar) {
    case VK_BACK: {
        // The point is never deleted: Backspace right after it steps over it.
        const int point = text.Find(L'.');
        if (HasDecimals() && point >= 0 && nStart == point + 1) {
            SetSel(point, point);
            return;
        }
        InsertChar(nChar, nRepCnt, nFlags);
        UpdateFormat(nChar, nStart);
        return;
    }
    case VK_TAB:
        InsertChar(nChar, nRepCnt, nFlags);
        UpdateFormat(nChar, nStart);
        return;
    case kLineFeed:
        // A scanner ends its code with a line feed: the screen takes the code, the text stays as it is.
        if (auto* pScreen = dynamic_cast<CTalvBaseDlg*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd))))
            pScreen->JumpBarcode();
        return;
    default:
        break;
    }

    if (HasDecimals()) {
        OnDecimalChar(nChar, nRepCnt, nFlags, text, nStart, nEnd);
        return;
    }
    if (m_bNumeric && !IsDigit(nChar))
        return;
    OnPlainChar(nChar, nRepCnt, nFlags, text, nStart, nEnd);
}

void CEditFormat::OnDecimalChar(UINT nChar, UINT nRepCnt, UINT nFlags, const CString& strText, int nStart, int nEnd) {
    const int point = strText.Find(L'.');
    const int length = strText.GetLength();
    const int decimals = m_nDecimal;
    const int fieldLength = m_nLength;
    const int prefix = m_nPrefixDecimal;

    // A second point only shows where the fraction starts.
    if (nChar == L'.' && point >= 0) {
        SetSel(point + 1, point + 2);
        return;
    }
    if (!IsDigit(nChar) && nChar != L'.')
        return;

    // Nothing more fits behind a complete fraction.
    if (nStart == length && length > 0 && GetCountDecimalPoint(strText) >= decimals) {
        MessageBeep(kFullBeep);
        return;
    }
    // The caret stands before the last fraction digit: this digit completes the number.
    if (nStart > decimals && strText.GetAt(nStart - decimals) == L'.') {
        InsertChar(nChar, nRepCnt, nFlags);
        UpdateFormat(nChar, nStart);
        if (point != length - decimals && length < fieldLength)
            SendTab();
        return;
    }
    // Room left in the integer part: the digit is inserted.
    if (point != prefix) {
        InsertChar(nChar, nRepCnt, nFlags);
        UpdateFormat(nChar, nStart);
        return;
    }
    // The integer part is full and the caret stands before the point: the digit goes into the fraction.
    if (nStart == point) {
        const int start = point + 1;
        if (nEnd < point + 1) {
            SetSel(point + 1, point + 2);
            if (fieldLength == point + 2) {
                InsertChar(nChar, nRepCnt, nFlags);
                UpdateFormat(nChar, start);
                SendTab();
                return;
            }
        } else if (nEnd == point + 1) {
            return;
        } else {
            SetSel(point + 1, nEnd);
        }
        InsertChar(nChar, nRepCnt, nFlags);
        UpdateFormat(nChar, start);
        return;
    }
    // The integer part is full and the caret stands elsewhere: the digit overwrites.
    if (nStart == nEnd)
        SetSel(nStart, nStart + 1);
    InsertChar(nChar, nRepCnt, nFlags);
    UpdateFormat(nChar, nStart);
}

void CEditFormat::OnPlainChar(UINT nChar, UINT nRepCnt, UINT nFlags, const CString& strText, int nStart, int nEnd) {
    const int length = strText.GetLength();
    if (length >= int(m_nLength)) {
        if (nStart == length) {
            MessageBeep(kFullBeep);
            return;
        }
        if (nStart == nEnd)
            SetSel(nStart, nStart + 1); // a full field is overwritten
    }
    InsertChar(nChar, nRepCnt, nFlags);
    UpdateFormat(nChar, nStart);
}

void CEditFormat::OnLButtonUp(UINT, CPoint) {
    Default(); // ends the stylus drag of the edit
    if (m_bNumeric)
        SetSel(0, -1);
}

UINT CEditFormat::OnGetDlgCode() {
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

BOOL CEditFormat::OnChange() {
    // Text changed by other means than typing (a key that deletes, a paste) is brought back into the format.
    if (HasDecimals() && m_bDelKey) {
        CString text;
        GetWindowText(text);
        CString formatted;
        GetDoubleFormated(formatted, text);
        if (formatted != text) {
            int nStart = 0;
            int nEnd = 0;
            GetSel(nStart, nEnd);
            m_bDelKey = FALSE;
            CWnd::SetWindowText(FormatNumber(text));
            m_bDelKey = TRUE;
            SetSel(nStart, nEnd);
            SendMessage(EM_SCROLLCARET);
        }
    }
    return FALSE; // the screen hears of the change too
}
