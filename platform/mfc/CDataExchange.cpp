// Data exchange between dialog controls and members.
#include "platform/mfc/CDataExchange.h"

#include "platform/core/DebugOutput.h"
#include "platform/mfc/CWinApp.h"
#include "platform/mfc/CWnd.h"

#include <cerrno>
#include <cstdio>
#include <cwchar>
#include <limits>

namespace {
// The German messages of a failed conversion.
const wchar_t kEnterInteger[] = L"Bitte geben Sie eine ganze Zahl ein.";
const wchar_t kEnterNumber[] = L"Bitte geben Sie eine Zahl ein.";

CString ControlText(HWND h) {
    CString s;
    CWnd::FromHandle(h)->GetWindowText(s);
    return s;
}

CString Trimmed(CString s) {
    s.Trim();
    return s;
}

// The whole text as a signed integer within [lo, hi].
bool ParseInteger(const CString& text, long long lo, long long hi, long long& out) {
    const CString t = Trimmed(text);
    if (t.IsEmpty())
        return false;
    wchar_t* end = nullptr;
    errno = 0;
    const long long v = std::wcstoll(t.GetString(), &end, 10);
    if (errno != 0 || !end || *end != 0 || v < lo || v > hi)
        return false;
    out = v;
    return true;
}

bool ParseDouble(const CString& text, double& out) {
    const CString t = Trimmed(text);
    if (t.IsEmpty())
        return false;
    wchar_t* end = nullptr;
    errno = 0;
    const double v = std::wcstod(t.GetString(), &end);
    if (errno == ERANGE || !end || *end != 0)
        return false;
    out = v;
    return true;
}

template <class T> void ExchangeInteger(CDataExchange* pDX, int nIDC, T& value) {
    if (pDX->m_bFailed)
        return;
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (!h)
        return;
    if (pDX->m_bSaveAndValidate) {
        long long v = 0;
        if (!ParseInteger(ControlText(h), (long long)std::numeric_limits<T>::min(),
                          (long long)std::numeric_limits<T>::max(), v)) {
            AfxMessageBox(kEnterInteger, MB_ICONEXCLAMATION);
            pDX->Fail();
            return;
        }
        value = T(v);
    } else {
        CString s;
        if constexpr (std::numeric_limits<T>::is_signed)
            s.Format(L"%I64d", (long long)value);
        else
            s.Format(L"%I64u", (unsigned long long)value);
        ::SetWindowText(h, s);
    }
}

template <class T> void ExchangeFloat(CDataExchange* pDX, int nIDC, T& value, int digits) {
    if (pDX->m_bFailed)
        return;
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (!h)
        return;
    if (pDX->m_bSaveAndValidate) {
        double v = 0;
        if (!ParseDouble(ControlText(h), v)) {
            AfxMessageBox(kEnterNumber, MB_ICONEXCLAMATION);
            pDX->Fail();
            return;
        }
        value = T(v);
    } else {
        // Shortest form that reads back as the same value at the type's precision.
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*g", digits, double(value));
        ::SetWindowText(h, CString::FromUtf8(buf));
    }
}
} // namespace

HWND CDataExchange::PrepareCtrl(int nIDC) {
    HWND h = m_pDlgWnd ? ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC) : nullptr;
    if (!h) {
        CStringA msg;
        msg.Format("Valdrex: dialog data exchange with a missing control %d\n", nIDC);
        OutputDebugStringA(msg);
        return nullptr;
    }
    m_hWndLastControl = h;
    m_bEditLastControl = FALSE;
    return h;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
    HWND h = PrepareCtrl(nIDC);
    m_bEditLastControl = h != nullptr;
    return h;
}

void CDataExchange::Fail() {
    m_bFailed = TRUE;
    if (!m_bSaveAndValidate || !m_hWndLastControl)
        return;
    ::SetFocus(m_hWndLastControl);
    if (m_bEditLastControl)
        ::SendMessage(m_hWndLastControl, EM_SETSEL, 0, -1);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    if (rControl.m_hWnd)
        return;
    HWND h = pDX->PrepareCtrl(nIDC);
    if (h && !rControl.SubclassWindow(h)) {
        CStringA msg;
        msg.Format("Valdrex: control %d is attached to another object already\n", nIDC);
        OutputDebugStringA(msg);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    if (pDX->m_bFailed)
        return;
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (!h)
        return;
    if (pDX->m_bSaveAndValidate)
        value = ControlText(h);
    else
        ::SetWindowText(h, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
    ExchangeInteger(pDX, nIDC, value);
}
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
    ExchangeInteger(pDX, nIDC, value);
}
void DDX_Text(CDataExchange* pDX, int nIDC, long& value) {
    ExchangeInteger(pDX, nIDC, value);
}
void DDX_Text(CDataExchange* pDX, int nIDC, short& value) {
    ExchangeInteger(pDX, nIDC, value);
}
void DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
    ExchangeFloat(pDX, nIDC, value, 15);
}
void DDX_Text(CDataExchange* pDX, int nIDC, float& value) {
    ExchangeFloat(pDX, nIDC, value, 6);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
    if (pDX->m_bFailed)
        return;
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!h)
        return;
    if (pDX->m_bSaveAndValidate)
        value = int(::SendMessage(h, BM_GETCHECK, 0, 0));
    else
        ::SendMessage(h, BM_SETCHECK, WPARAM(value), 0);
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
    if (pDX->m_bFailed || !pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString msg;
    msg.Format(L"Bitte geben Sie eine ganze Zahl zwischen %d und %d ein.", minVal, maxVal);
    AfxMessageBox(msg, MB_ICONEXCLAMATION);
    pDX->Fail();
}
