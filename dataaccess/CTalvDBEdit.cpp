// CTalvDBEdit: the field edit of the data-bound screens. Typing is the formatted edit's (CEditFormat); this class
// adds what ties the edit to its field and its screen: showing and saving the value, the focus walk between the
// input controls, the page switch when a field on another page is entered, and the keyboard of the field.
#include "dataaccess/CTalvDBEdit.h"

#include "dataaccess/CTalvDBDialog.h"
#include "framework/CTalvMFCApp.h"
#include "framework/KeyboardMessages.h"

#include <cstring>
#include <limits>

IMPLEMENT_DYNAMIC(CTalvDBEdit, CEditFormat)

BEGIN_MESSAGE_MAP(CTalvDBEdit, CEditFormat)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_GETDLGCODE()
    ON_MESSAGE(WM_TALV_BEFOREINPUT, &CTalvDBEdit::OnBeforeInput)
    ON_MESSAGE(WM_TALV_AFTERINPUT, &CTalvDBEdit::OnAfterInput)
END_MESSAGE_MAP()

namespace {

// The key that the scanner's trigger sends; the screen's Scan hook handles it.
constexpr UINT kScanKey = 10;
// Decimals value that makes the formatted edit a text field.
constexpr SHORT kTextFormat = SHORT(0x8000);

// The run-time classes that take part in the focus walk. Template controls without an object of their own
// ("CWnd"), labels and buttons are passed over.
constexpr const char* kInputClasses[] = {"CComboBox", "CEdit", "CEditFormat", "CTalvDBEdit"};

bool IsInputControl(HWND hWnd) {
    if (!::IsWindowVisible(hWnd) || !::IsWindowEnabled(hWnd))
        return false;
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (!pWnd)
        return false;
    const char* pszClass = pWnd->GetRuntimeClass()->m_lpszClassName;
    for (const char* pszInput : kInputClasses) {
        if (std::strcmp(pszClass, pszInput) != 0)
            continue;
        // Read-only is an edit style; the same bit means something else to a combo box.
        const bool bEdit = std::strcmp(pszInput, "CComboBox") != 0;
        return !(bEdit && (::GetWindowLong(hWnd, GWL_STYLE) & ES_READONLY));
    }
    return false;
}

// The range of a field's stored number: LONG, 32 bits on every platform.
constexpr long long kLongMax = std::numeric_limits<LONG>::max();
constexpr long long kLongMin = std::numeric_limits<LONG>::min();

// The number a numeric field's text stands for, scaled by 10^decimals, into lValue: blanks are ignored, the
// fraction is filled with zeros to the field's decimals ("12.3" with two decimals is 1230, "7" is 700, "1 2" is
// 1200) and an empty text is 0. Fraction digits beyond the field's decimals are dropped rather than shifting the
// value. FALSE (and lValue untouched) for a number that a field cannot hold.
BOOL ScaledNumber(const CString& strText, int nDecimals, LONG& lValue) {
    CString text(strText);
    text.Remove(L' ');
    const int point = text.Find(L'.');
    CString digits = point < 0 ? text : text.Left(point);
    CString fraction = point < 0 ? CString() : text.Mid(point + 1);
    fraction = fraction.Left(nDecimals);
    while (fraction.GetLength() < nDecimals)
        fraction += L'0';
    digits += fraction;

    bool negative = false;
    int i = 0;
    if (i < digits.GetLength() && (digits[i] == L'-' || digits[i] == L'+'))
        negative = digits[i++] == L'-';
    long long value = 0;
    for (; i < digits.GetLength() && digits[i] >= L'0' && digits[i] <= L'9'; ++i) {
        value = value * 10 + (digits[i] - L'0');
        if (value > (negative ? -kLongMin : kLongMax))
            return FALSE;
    }
    lValue = LONG(negative ? -value : value);
    return TRUE;
}

// The largest number a field with nDecimals can hold, as the field shows it ("21474836.47" with two decimals).
CString LargestNumberText(int nDecimals) {
    CString text;
    text.Format(L"%d", int(kLongMax));
    if (nDecimals > 0 && nDecimals < text.GetLength())
        text.Insert(text.GetLength() - nDecimals, L'.');
    return text;
}

} // namespace

CTalvDBEdit::CTalvDBEdit(CTalvDBField* pField, DWORD dwPages, CTalvKeyboard* pKeyboard, UINT nCompanion1,
                         UINT nCompanion2, CTalvDBEdit* pNextEdit)
    : m_dwPages(dwPages), m_nCompanion1(nCompanion1), m_nCompanion2(nCompanion2), m_pField(pField),
      m_pKeyboard(pKeyboard), m_pNextEdit(pNextEdit) {
    if (m_pField)
        m_pField->SetEdit(this);
    SetMask();
}

CTalvDBEdit::CTalvDBEdit(CTalvDBField* pField, DWORD dwPages, UINT nCompanion1, UINT nCompanion2,
                         CTalvDBEdit* pNextEdit)
    : CTalvDBEdit(pField, dwPages, nullptr, nCompanion1, nCompanion2, pNextEdit) {}

CTalvDBEdit::~CTalvDBEdit() {
    // Fields outlive the screens' edits; a field must not point to an edit that is gone.
    if (m_pField && m_pField->GetEdit() == this)
        m_pField->SetEdit(nullptr);
}

// ---- Value ----

void CTalvDBEdit::SetMask() {
    if (!m_pField)
        return;
    if (m_pField->GetType() == FT_NUMERIC)
        SetFieldFormat(m_pField->GetWidth(), SHORT(m_pField->GetDecimals()));
    else
        SetFieldFormat(m_pField->GetWidth(), kTextFormat);
}

void CTalvDBEdit::SetText() {
    if (!m_pField)
        return;
    const CString text = m_pField->GetType() == FT_NUMERIC ? m_pField->GetFormatedValue() : m_pField->GetBstrValue();
    SetDelKey(FALSE);
    SetWindowTextW(text);
    SetDelKey(TRUE);
}

LONG CTalvDBEdit::SetValue(LONG lValue) {
    if (!m_pField)
        return lValue;
    m_pField->KeepPrevValue();
    m_pField->SetLValue(lValue);
    SetText();
    return m_pField->GetLValue();
}

void CTalvDBEdit::SetValue(LPCTSTR lpszValue) {
    if (!m_pField)
        return;
    m_pField->KeepPrevValue();
    m_pField->SetBstrValue(lpszValue ? lpszValue : L"");
    SetText();
}

LONG CTalvDBEdit::GetValue() const {
    return m_pField ? m_pField->GetLValue() : 0;
}

BOOL CTalvDBEdit::IsEmpty() const {
    return m_pField ? m_pField->IsEmpty() : TRUE;
}

void CTalvDBEdit::Save() {
    if (!m_pField || !m_hWnd)
        return;
    CString shown;
    GetWindowText(shown);
    if (m_pField->GetType() == FT_NUMERIC) {
        LONG lValue = 0;
        if (!ScaledNumber(shown, m_pField->GetDecimals(), lValue)) {
            // The field keeps its value, shows it again, and the user learns why the number was not taken.
            SetText();
            RefuseNumber();
            return;
        }
        if (lValue == m_pField->GetLValue()) {
            SetText();
            if (!m_bRecalc)
                return;
        } else {
            SetValue(lValue);
        }
    } else {
        if (shown == m_pField->GetBstrValue()) {
            if (!m_bRecalc)
                return;
        } else {
            SetValue(shown);
        }
    }
    if (CTalvDBDialog* pDlg = Dialog())
        pDlg->Calc(m_pField->GetName());
}

void CTalvDBEdit::RefuseNumber() {
    CString text;
    text.Format(L"Zahl zu groß !!!\nHöchstens %s", LargestNumberText(int(m_pField->GetDecimals())).GetString());
    ::MessageBox(::GetParent(m_hWnd), text, L"Achtung!", MB_OK | MB_ICONEXCLAMATION);
}

// ---- Pages ----

void CTalvDBEdit::ShowField(DWORD dwPage) {
    if (!m_hWnd)
        return;
    if (dwPage & LOWORD(m_dwPages)) {
        m_dwLastPage = dwPage;
        ShowWindow(SW_SHOW);
        ShowCompanions(SW_SHOW);
    } else if (dwPage & HIWORD(m_dwPages)) {
        // This page leaves the edit as it is.
    } else {
        ShowWindow(SW_HIDE);
        ShowCompanions(SW_HIDE);
    }
}

void CTalvDBEdit::ShowCompanions(int nCmdShow) {
    HWND hParent = ::GetParent(m_hWnd);
    for (UINT nID : {m_nCompanion1, m_nCompanion2})
        if (nID)
            if (HWND hLabel = ::GetDlgItem(hParent, int(nID)))
                ::ShowWindow(hLabel, nCmdShow);
}

// ---- Focus ----

CTalvDBDialog* CTalvDBEdit::Dialog() const {
    if (!m_hWnd)
        return nullptr;
    // Asked several times for each key: the run-time class answers it without the search of a dynamic_cast.
    CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
    return pParent && pParent->IsKindOf(RUNTIME_CLASS(CTalvDBDialog)) ? static_cast<CTalvDBDialog*>(pParent) : nullptr;
}

void CTalvDBEdit::SelectAllText() {
    CTalvDBDialog* pDlg = Dialog();
    CTalvMFCApp* pApp = TalvGetApp();
    if (!pDlg || !pApp || pApp->GetActiveDlg() != pDlg)
        return;
    const int nLength = GetWindowTextLength();
    if (m_pField && m_pField->GetType() == FT_TEXT && !(GetStyle() & ES_READONLY))
        SetSel(nLength, 0); // all of it, the caret at the start, so a long text shows its beginning
    else
        SetSel(0, -1);
}

void CTalvDBEdit::FocusAfterDialog(CTalvDBEdit* pEdit) {
    // Through the screen, so that the edit that has the focus saves even when it is the one focused again.
    if (CWnd* pParent = GetParent())
        pParent->SetFocus();
    pEdit->SetFocus();
}

void CTalvDBEdit::AfterInput() {
    CTalvDBDialog* pDlg = Dialog();
    if (m_pNextEdit && m_pNextEdit->m_hWnd && m_pNextEdit->IsWindowEnabled()) {
        FocusAfterDialog(m_pNextEdit);
        return;
    }
    CTalvDBEdit* pMain = pDlg ? pDlg->GetMainEdit() : nullptr;
    if (pMain && pMain->m_hWnd && pMain->IsWindowEnabled()) {
        FocusAfterDialog(pMain);
        return;
    }
    SetFocusNext();
}

void CTalvDBEdit::MoveFocus(UINT nDirection) {
    if (!m_hWnd)
        return;
    for (HWND hWnd = ::GetWindow(m_hWnd, nDirection); hWnd; hWnd = ::GetWindow(hWnd, nDirection)) {
        if (IsInputControl(hWnd)) {
            ::SetFocus(hWnd);
            return;
        }
    }
    if (nDirection == GW_HWNDNEXT)
        FocusAfterDialog(this); // the last input control: it saves and is entered again
}

void CTalvDBEdit::SetFocusNext() {
    MoveFocus(GW_HWNDNEXT);
}

void CTalvDBEdit::SetFocusPrev() {
    MoveFocus(GW_HWNDPREV);
}

// ---- Messages ----

void CTalvDBEdit::OnSetFocus(CWnd* pOldWnd) {
    (void)pOldWnd;
    Default();
    SelectAllText();
    m_bFocusByKeyb = TRUE;

    CTalvDBDialog* pDlg = Dialog();
    if (!pDlg)
        return;
    if (!(pDlg->GetCurPage() & m_dwPages)) {
        const DWORD dwOwn = LOWORD(m_dwPages);
        if (dwOwn && !(dwOwn & (dwOwn - 1))) {
            m_dwLastPage = dwOwn;
            pDlg->SetCurPage(WORD(dwOwn));
        } else if (m_dwLastPage) {
            pDlg->SetCurPage(WORD(m_dwLastPage));
        } else if (dwOwn) {
            // Never shown yet: its first page, rather than a page on which nothing is shown.
            pDlg->SetCurPage(WORD(dwOwn & (~dwOwn + 1)));
        }
        pDlg->ShowPage();
    }
    if (CTalvKeyboard* pKeyboard = m_pKeyboard ? m_pKeyboard : pDlg->GetDefKeyboard())
        pDlg->SetKeyboard(pKeyboard);
    if (m_pField)
        pDlg->FieldEntered(m_pField->GetName());
}

void CTalvDBEdit::OnKillFocus(CWnd* pNewWnd) {
    (void)pNewWnd;
    Default();
    Save();
}

void CTalvDBEdit::OnLButtonDown(UINT nFlags, CPoint point) {
    (void)nFlags;
    (void)point;
    m_bFocusByKeyb = FALSE;
    Default(); // takes the focus when the edit did not have it, and places the caret
}

void CTalvDBEdit::OnLButtonUp(UINT nFlags, CPoint point) {
    // A number field selects its text on every tap (the formatted edit's rule); a text field only when the press
    // gave it the focus, and otherwise keeps the caret where the tap put it, for correcting a character.
    CEditFormat::OnLButtonUp(nFlags, point);
    if (m_bFocusByKeyb)
        SelectAllText();
}

void CTalvDBEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    (void)nRepCnt;
    (void)nFlags;
    CTalvDBDialog* pDlg = Dialog();
    int nStart = 0;
    int nEnd = 0;
    switch (nChar) {
    case kScanKey:
        if (pDlg)
            pDlg->Scan();
        return;
    case VK_RETURN:
    case VK_UP:
    case VK_DOWN:
        if (pDlg)
            pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(nChar == VK_RETURN ? IDOK : nChar, 0), 0);
        return;
    case VK_LEFT:
        GetSel(nStart, nEnd);
        if (nStart > 0)
            SetSel(nStart - 1, nStart);
        else
            SetFocusPrev();
        return;
    case VK_RIGHT:
        GetSel(nStart, nEnd);
        if (nEnd >= GetWindowTextLength())
            SetFocusNext();
        else if (nStart == nEnd)
            SetSel(nStart, nStart + 1);
        else
            SetSel(nStart + 1, nStart + 2);
        return;
    default:
        Default();
        return;
    }
}

void CTalvDBEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_TAB) {
        AfterInput();
        return;
    }
    const bool bNumeric = m_pField && m_pField->GetType() == FT_NUMERIC;
    if (nChar == L'#' && bNumeric) {
        // Typed as the point right here rather than as a point key event, which would queue up behind
        // characters that are already waiting and so land after them.
        OnChar(L'.', nRepCnt, nFlags);
        return;
    }
    int nStart = 0;
    int nEnd = 0;
    GetSel(nStart, nEnd);
    CEditFormat::OnChar(nChar, nRepCnt, nFlags);
    if (!m_hWnd || !m_pField)
        return;
    // A character typed into the field's last free position finishes the input.
    if (!m_bMoveOnWhenFull)
        return;
    const int nWidth = m_pField->GetWidth();
    int nAfter = 0;
    int nAfterEnd = 0;
    GetSel(nAfter, nAfterEnd);
    if (nStart + 1 == nWidth && nAfter == nWidth)
        AfterInput();
}

UINT CTalvDBEdit::OnGetDlgCode() {
    return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS;
}

LRESULT CTalvDBEdit::OnBeforeInput(WPARAM wParam, LPARAM lParam) {
    (void)wParam;
    (void)lParam;
    AfterInput();
    return 0;
}

LRESULT CTalvDBEdit::OnAfterInput(WPARAM wParam, LPARAM lParam) {
    (void)wParam;
    (void)lParam;
    Save();
    return 0;
}
