// CTalvKeybDlg: painting of the keyboards, the tap from touch-down to release, and the actions of the keys.
#include "framework/CTalvKeybDlg.h"

#include "framework/CTalvMFCApp.h"
#include "platform/core/Clock.h"
#include "platform/mfc/CPaintDC.h"
#include "platform/shell/DeviceShell.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>

IMPLEMENT_DYNAMIC(CTalvKeybDlg, CTalvBaseDlg)

BEGIN_MESSAGE_MAP(CTalvKeybDlg, CTalvBaseDlg)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

BOOL CTalvKeybDlg::s_bShiftLock = FALSE;
CTalvKeybDlg* CTalvKeybDlg::s_pPendingCancel = nullptr;

namespace {
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr int kScreenHeight = 320;
// A touch settles for this long before it is looked at.
constexpr DWORD kTouchSettleMs = 100;
// A cancel key waits this long after its release, so that its repaint is seen before the screen changes.
constexpr UINT kPendingCancelMs = 100;
constexpr DWORD kFullScreenState = SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON | SHFS_HIDESTARTICON;

// The silent key events of the typing keys.
void KeyDown(BYTE vk) {
    ::keybd_event(vk, 0, KEYEVENTF_SILENT, 0);
}
void KeyUp(BYTE vk) {
    ::keybd_event(vk, 0, KEYEVENTF_SILENT | KEYEVENTF_KEYUP, 0);
}
void KeyPress(BYTE vk) {
    KeyDown(vk);
    KeyUp(vk);
}
void ModifiedPress(BYTE modifier, BYTE vk) {
    KeyDown(modifier);
    KeyPress(vk);
    KeyUp(modifier);
}

bool IsDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}
wchar_t FirstChar(LPCTSTR psz) {
    return psz ? psz[0] : L'\0';
}
bool SameText(LPCTSTR a, LPCTSTR b) {
    return std::wcscmp(a ? a : L"", b ? b : L"") == 0;
}
bool IsLabel(const CTalvKey& key, LPCTSTR pszName) {
    return key.m_pszLabel && std::wcscmp(key.m_pszLabel, pszName) == 0;
}

// ---- Special characters ----
// How a special character is produced: a bare key, a key with Shift, a key with right Alt (AltGr), the character
// itself as WM_CHAR to the focus, its Alt + numeric-pad code, or nothing at all.
enum class Produce { Key, Shift, AltGr, Char, AltNumpad, Nothing };
struct Stroke {
    Produce how;
    UINT code; // virtual key; for Char the character; for AltNumpad the decimal code typed on the pad
};
// What happens to shift after the character.
enum class AfterShift { Keep, EndUnlessLocked, EndAlways };
struct SpecialChar {
    wchar_t ch;
    Stroke other;  // locale other than 1031
    Stroke german; // locale 1031
    AfterShift after;
};

constexpr Stroke K(UINT vk) {
    return {Produce::Key, vk};
}
constexpr Stroke S(UINT vk) {
    return {Produce::Shift, vk};
}
constexpr Stroke G(UINT vk) {
    return {Produce::AltGr, vk};
}
constexpr Stroke C(UINT ch) {
    return {Produce::Char, ch};
}
constexpr Stroke kNothing{Produce::Nothing, 0};

constexpr SpecialChar kSpecialChars[] = {
    {L'!', S(0x31), S(0x31), AfterShift::Keep},
    {L'"', S(0xDE), S(0x32), AfterShift::Keep},
    {L'#', S(0x33), K(0xBF), AfterShift::Keep},
    {L'$', S(0x34), S(0x34), AfterShift::Keep},
    {L'%', S(0x35), S(0x35), AfterShift::Keep},
    {L'&', S(0x37), S(0x36), AfterShift::Keep},
    {L'\'', K(0xDE), S(0xBF), AfterShift::Keep},
    {L'(', S(0x39), S(0x38), AfterShift::Keep},
    {L')', S(0x30), S(0x39), AfterShift::Keep},
    {L'*', S(0x38), S(0xBB), AfterShift::Keep},
    {L'+', S(0xBB), K(0xBB), AfterShift::Keep},
    {L',', K(0xBC), K(0xBC), AfterShift::Keep},
    {L'-', K(0xBD), K(0xBD), AfterShift::Keep},
    {L'.', K(0xBE), K(0xBE), AfterShift::Keep},
    {L'/', K(0xBF), S(0x37), AfterShift::Keep},
    {L':', S(0xBA), S(0xBE), AfterShift::Keep},
    {L';', K(0xBA), S(0xBC), AfterShift::Keep},
    {L'=', K(0xBB), S(0x30), AfterShift::Keep},
    {L'?', S(0xBF), S(0xDB), AfterShift::Keep},
    {L'@', S(0x32), G(0x51), AfterShift::Keep},
    {L'[', K(0xDB), G(0x38), AfterShift::Keep},
    {L'\\', K(0xDC), G(0xDB), AfterShift::Keep},
    {L']', K(0xDD), G(0x39), AfterShift::Keep},
    {L'^', S(0x36), K(0xDC), AfterShift::Keep},
    {L'_', S(0xBD), S(0xBD), AfterShift::Keep},
    {L'{', S(0xDB), G(0x37), AfterShift::Keep},
    {L'|', S(0xDC), S(0xDC), AfterShift::Keep},
    {L'}', S(0xDD), G(0x30), AfterShift::Keep},
    {L'\u00A7', {Produce::AltNumpad, 167}, S(0x33), AfterShift::Keep}, // section sign
    {L'\u00C4', C(196), S(0xDE), AfterShift::EndUnlessLocked},
    {L'\u00D6', C(214), S(0xC0), AfterShift::EndUnlessLocked},
    {L'\u00DC', C(220), S(0xBA), AfterShift::EndUnlessLocked},
    {L'\u00DF', C(223), K(0xDB), AfterShift::EndAlways},
    {L'\u00E4', C(228), K(0xDE), AfterShift::Keep},
    {L'\u00F6', C(246), K(0xC0), AfterShift::Keep},
    {L'\u00FC', C(252), K(0xBA), AfterShift::Keep},
    {L'\u20AC', kNothing, G(0x45), AfterShift::Keep}, // euro sign
};

const SpecialChar* FindSpecialChar(wchar_t ch) {
    for (const SpecialChar& s : kSpecialChars)
        if (s.ch == ch)
            return &s;
    return nullptr;
}

// Alt held while the code is typed on the numeric pad with its leading zero ("0167" for the section sign).
void AltNumpad(UINT code) {
    const std::wstring digits = L"0" + std::to_wstring(code);
    KeyDown(VK_LMENU);
    for (wchar_t d : digits)
        KeyPress(BYTE(VK_NUMPAD0 + (d - L'0')));
    KeyUp(VK_LMENU);
}

void Send(const Stroke& s) {
    switch (s.how) {
    case Produce::Key:
        KeyPress(BYTE(s.code));
        break;
    case Produce::Shift:
        ModifiedPress(VK_SHIFT, BYTE(s.code));
        break;
    case Produce::AltGr:
        ModifiedPress(VK_RMENU, BYTE(s.code));
        break;
    case Produce::Char:
        if (HWND hFocus = ::GetFocus())
            ::SendMessage(hFocus, WM_CHAR, WPARAM(s.code), 1);
        break;
    case Produce::AltNumpad:
        AltNumpad(s.code);
        break;
    case Produce::Nothing:
        break;
    }
}

// ---- Special actions ----
struct SpecialAction {
    int action;
    BYTE vk; // key-down event; 0 for OK
};
constexpr SpecialAction kSpecialActions[] = {
    {TKA_TAB, VK_TAB}, {TKA_BACK, VK_BACK}, {TKA_DELETE, VK_DELETE}, {TKA_OK, 0},
    {TKA_UP, VK_UP},   {TKA_DOWN, VK_DOWN}, {TKA_LEFT, VK_LEFT},     {TKA_RIGHT, VK_RIGHT},
};

const SpecialAction* FindSpecialAction(int action) {
    for (const SpecialAction& a : kSpecialActions)
        if (a.action == action)
            return &a;
    return nullptr;
}

// The symbols the navigation keys show when they have no bitmap.
struct KeySymbol {
    LPCTSTR label;
    LPCTSTR symbol;
};
constexpr KeySymbol kKeySymbols[] = {
    {L"shift", L"^"},
    {L"page_up", L"\u00AB"},
    {L"page_down", L"\u00BB"},
};

const KeySymbol* FindKeySymbol(const CTalvKey& key) {
    for (const KeySymbol& s : kKeySymbols)
        if (IsLabel(key, s.label))
            return &s;
    return nullptr;
}

// The text a key shows now.
CString KeyText(const CTalvKeyboard& kb, const CTalvKey& key) {
    if (const KeySymbol* pSymbol = FindKeySymbol(key))
        return key.m_nBitmap ? CString() : CString(pSymbol->symbol);
    LPCTSTR psz = nullptr;
    if (kb.HasPages() && key.m_nPageSlot >= 0)
        psz = kb.m_ppPageLabels ? kb.m_ppPageLabels[kb.PageIndex(key.m_nPageSlot)] : nullptr;
    else
        psz = key.Label(kb.m_bShift);
    CString text(psz ? psz : L"");
    text.TrimRight(L' ');
    return text;
}
} // namespace

// The four key fonts of one paint.
struct CTalvKeybDlg::KeyFonts {
    CFont bold12;
    CFont bold10;
    CFont bold20;
    CFont regular9;

    // The first font bit wins: small bold, then large bold, then small regular.
    CFont& For(int nStyle) {
        if (nStyle & TKS_SMALLBOLD)
            return bold10;
        if (nStyle & TKS_LARGEBOLD)
            return bold20;
        if (nStyle & TKS_SMALL)
            return regular9;
        return bold12;
    }
};

CTalvKeybDlg::CTalvKeybDlg(UINT nIDTemplate, CWnd* pParent) : CTalvBaseDlg(nIDTemplate, pParent) {
    NameKeyboardMessages();
}

CTalvKeybDlg::~CTalvKeybDlg() {
    if (s_pPendingCancel == this)
        s_pPendingCancel = nullptr;
}

BOOL CTalvKeybDlg::OnInitDialog() {
    CTalvBaseDlg::OnInitDialog();
    return TRUE;
}

// ---- Keyboards ----

void CTalvKeybDlg::SetKeyboard(CTalvKeyboard* pKeyboard) {
    if (m_pKeyboard) {
        m_pKeyboard->m_bPressed = FALSE;
        m_pKeyboard->m_nPressedKey = -1;
    }
    if (pKeyboard == m_pKeyboard)
        return;
    m_pKeyboard = pKeyboard;
    if (pKeyboard) {
        pKeyboard->m_bPressed = FALSE;
        pKeyboard->m_nPressedKey = -1;
    }
    if (m_hWnd) {
        // Taps wait until the new keys are on the screen.
        m_bBusy = TRUE;
        Invalidate(TRUE);
    }
}

CTalvKeyboard* CTalvKeybDlg::PressedKeyboard() const {
    for (CTalvKeyboard* kb = m_pKeyboard; kb; kb = kb->m_pNext)
        if (kb->m_bPressed && kb->m_nPressedKey >= 0)
            return kb;
    return nullptr;
}

void CTalvKeybDlg::FastPaint(int nKind) {
    if (!m_hWnd)
        return;
    for (CTalvKeyboard* kb = m_pKeyboard; kb; kb = kb->m_pNext) {
        if (kb->IsEmpty())
            continue;
        for (int i = 0; !kb->m_pKeys[i].m_bEnd; ++i) {
            const CTalvKey& key = kb->m_pKeys[i];
            const bool changes = nKind ? !SameText(key.m_pszLabel, key.m_pszShiftLabel) : key.m_nPageSlot >= 0;
            if (!changes)
                continue;
            // Inside the frame only, and without erasing: the key's face is painted over, the frame stays.
            RECT r = kb->KeyRect(i);
            ::InflateRect(&r, -2, -2);
            InvalidateRect(&r, FALSE);
        }
    }
}

// ---- Painting ----

void CTalvKeybDlg::RepairFullScreen() {
    ShowWindow(SW_HIDE);
    SetForegroundWindow();
    ::SHFullScreen(m_hWnd, kFullScreenState);
    UpdateWindow();
    ShowWindow(SW_SHOW);
    MoveWindow(0, 0, 240, kScreenHeight, TRUE);
}

void CTalvKeybDlg::OnPaint() {
    CPaintDC dc(this);
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    if (m_bFullScreen && rcWindow.bottom != kScreenHeight)
        RepairFullScreen();

    m_bBusy = TRUE;
    CBrush white(kWhite);
    CBrush black(kBlack);
    CPen pen(PS_SOLID, 2, kBlack);
    KeyFonts fonts;
    LOGFONT lf;
    GetDefaultFont(&lf);
    struct FontSpec {
        CFont* font;
        LONG tenths;
        LONG weight;
    };
    const FontSpec specs[] = {
        {&fonts.bold12, 120, FW_BOLD},
        {&fonts.bold10, 100, FW_BOLD},
        {&fonts.bold20, 200, FW_BOLD},
        {&fonts.regular9, 90, FW_NORMAL},
    };
    for (const FontSpec& s : specs) {
        LOGFONT f = lf;
        f.lfHeight = s.tenths;
        f.lfWeight = s.weight;
        s.font->CreatePointFontIndirect(&f);
    }

    const int nSaved = dc.SaveDC();
    dc.SelectObject(&white);
    dc.SelectObject(&pen);
    dc.SetBkMode(TRANSPARENT);
    for (CTalvKeyboard* kb = m_pKeyboard; kb; kb = kb->m_pNext)
        PaintKeyboard(dc, *kb, fonts, white, black);
    dc.RestoreDC(nSaved);
    m_bBusy = FALSE;
}

void CTalvKeybDlg::PaintKeyboard(CDC& dc, CTalvKeyboard& kb, KeyFonts& fonts, HBRUSH hWhite, HBRUSH hBlack) {
    if (kb.IsEmpty())
        return;
    // While a key is held only that key is painted: the tap repaints nothing else.
    const bool onlyPressed = kb.m_nPressedKey >= 0;
    for (int i = onlyPressed ? kb.m_nPressedKey : 0;; ++i) {
        PaintKey(dc, kb, i, fonts, hWhite, hBlack);
        if (onlyPressed) {
            if (!kb.m_bPressed)
                kb.m_nPressedKey = -1;
            break;
        }
        if (kb.m_pKeys[i + 1].m_bEnd)
            break;
    }
}

void CTalvKeybDlg::PaintKey(CDC& dc, const CTalvKeyboard& kb, int nKey, KeyFonts& fonts, HBRUSH hWhite, HBRUSH hBlack) {
    const CTalvKey& key = kb.m_pKeys[nKey];
    const bool invertedStyle = (key.m_nStyle & TKS_INVERTED) != 0;
    // An inverted key swaps its colours while it is held, as every other key does.
    const bool normal = (kb.m_bPressed != 0) == invertedStyle;
    dc.SetTextColor(normal ? kBlack : kWhite);
    // The background colour too, so that a monochrome bitmap on the key takes the key's colours.
    dc.SetBkColor(normal ? kWhite : kBlack);
    ::SelectObject(dc, normal ? hWhite : hBlack);
    dc.SelectObject(&fonts.For(key.m_nStyle));

    const CRect rc(kb.KeyRect(nKey));
    if (!(key.m_nStyle & TKS_NOFRAME))
        dc.Rectangle(&rc);

    int nBitmapBottom = -1; // below the bitmap drawn, -1 without one
    if (key.m_nBitmap) {
        CBitmap bmp;
        BITMAP bm;
        if (bmp.LoadBitmap(UINT(key.m_nBitmap)) && bmp.GetBitmap(&bm)) {
            const int x = rc.left + (rc.right - bm.bmWidth - rc.left) / 2;
            int y = rc.top + 3;
            if (key.m_nStyle & TKS_BITMAPVCENTER)
                y = rc.top + (rc.bottom - bm.bmHeight - rc.top) / 2;
            else if (key.m_nStyle & TKS_NOFRAME)
                y = rc.top;
            CDC mem;
            mem.CreateCompatibleDC(&dc);
            CBitmap* pOld = mem.SelectObject(&bmp);
            if (normal) {
                dc.BitBlt(x, y, bm.bmWidth, bm.bmHeight, &mem, 0, 0, SRCCOPY);
            } else {
                // On the black face the bitmap keeps a white frame, so it stands out as a tile.
                CBrush frame(kWhite);
                const CRect rcFrame(x - 1, y - 1, x + bm.bmWidth + 1, y + bm.bmHeight + 1);
                dc.FrameRect(&rcFrame, &frame);
                dc.BitBlt(x, y, bm.bmWidth, bm.bmHeight, &mem, 0, 0, SRCINVERT);
            }
            mem.SelectObject(pOld);
            nBitmapBottom = y + bm.bmHeight; // the first row below it
        }
    }

    CRect rcText(rc);
    rcText.DeflateRect(1, 1);
    UINT nFormat = 0;
    if (key.m_nStyle & TKS_WRAP)
        nFormat = DT_WORDBREAK;
    else
        nFormat = (key.m_nBitmap ? DT_BOTTOM : DT_VCENTER) | DT_END_ELLIPSIS; // a label too long ends in "..."
    if (!(key.m_nStyle & TKS_LEFT))
        nFormat |= DT_CENTER;
    CString text = KeyText(kb, key);
    if ((key.m_nStyle & TKS_WRAP) && nBitmapBottom >= 0 && text.Left(1) == L"\n") {
        // The leading line breaks of a wrapped label make room for the bitmap above it. Two lines of the key
        // font are not always as tall as the bitmap, so the label starts below the bitmap instead: two rows
        // below it (clear of a held key's frame) where the key has the room, else right below it.
        text.TrimLeft(L'\n');
        CRect rcNeeded(rcText);
        dc.DrawText(text, &rcNeeded, nFormat | DT_CALCRECT);
        const int nTopForRoom = int(rcText.bottom) - rcNeeded.Height();
        rcText.top = std::clamp(nTopForRoom, nBitmapBottom, nBitmapBottom + 2);
    }
    if (!text.IsEmpty())
        dc.DrawText(text, &rcText, nFormat);
}

// ---- The tap ----

void CTalvKeybDlg::OnLButtonDown(UINT nFlags, CPoint point) {
    if (m_bBusy)
        return;
    ::Sleep(kTouchSettleMs);
    for (CTalvKeyboard* kb = m_pKeyboard; kb; kb = kb->m_pNext) {
        if (kb->m_bPressed || kb->m_nPressedKey >= 0)
            continue;
        const RECT rcKb = kb->Rect();
        if (point.x < rcKb.left || point.x > rcKb.right || point.y < rcKb.top || point.y > rcKb.bottom)
            continue;
        SetCapture();
        for (int i = 0; kb->m_pKeys && !kb->m_pKeys[i].m_bEnd; ++i) {
            if (!kb->m_pKeys[i].HitTest(kb->m_nLeft, kb->m_nTop, point.x, point.y))
                continue;
            kb->m_bPressed = TRUE;
            kb->m_nPressedKey = i;
            const RECT r = kb->KeyRect(i);
            InvalidateRect(&r, TRUE);
            return;
        }
        kb->m_bPressed = FALSE;
    }
    CTalvBaseDlg::OnLButtonDown(nFlags, point);
}

void CTalvKeybDlg::OnLButtonUp(UINT nFlags, CPoint point) {
    m_bReleasing = TRUE;
    ::ReleaseCapture();
    m_bReleasing = FALSE;
    if (m_bBusy)
        return;
    CTalvKeyboard* pKb = m_pKeyboard;
    for (; pKb && !(pKb->m_bPressed && pKb->m_nPressedKey >= 0); pKb = pKb->m_pNext) {
        pKb->m_bPressed = FALSE;
        pKb->m_nPressedKey = -1;
    }
    if (!pKb) {
        UpdateWindow();
        CTalvBaseDlg::OnLButtonUp(nFlags, point);
        return;
    }
    const int nKey = pKb->m_nPressedKey;
    const RECT rcKey = pKb->KeyRect(nKey);
    InvalidateRect(&rcKey, TRUE);
    // A release outside the key that was touched cancels the tap.
    if (pKb->m_pKeys[nKey].HitTest(pKb->m_nLeft, pKb->m_nTop, point.x, point.y))
        PerformAction(*pKb, nKey);
    pKb->m_bPressed = FALSE;
    pKb->m_nPressedKey = -1;
    UpdateWindow();
}

void CTalvKeybDlg::LetGoHeldKey() {
    for (CTalvKeyboard* kb = m_pKeyboard; kb; kb = kb->m_pNext) {
        if (kb->m_nPressedKey >= 0 && kb->m_pKeys && m_hWnd) {
            const RECT r = kb->KeyRect(kb->m_nPressedKey);
            InvalidateRect(&r, TRUE);
        }
        kb->m_bPressed = FALSE;
        kb->m_nPressedKey = -1;
    }
}

// ---- Actions ----

void CTalvKeybDlg::PutText(UINT nID, LPCTSTR pszText) {
    CWnd* pCtrl = GetDlgItem(int(nID));
    if (!pCtrl)
        return;
    pCtrl->SendMessage(WM_TALV_BEFOREINPUT);
    pCtrl->SetWindowText(pszText ? pszText : L"");
    pCtrl->SendMessage(WM_TALV_AFTERINPUT);
}

void CTalvKeybDlg::EndShift(CTalvKeyboard& kb) {
    kb.m_bShift = FALSE;
    FastPaint(1);
}

void CTalvKeybDlg::PerformAction(CTalvKeyboard& kb, int nKey) {
    const CTalvKey& key = kb.m_pKeys[nKey];
    if (key.m_pszLabel && key.m_nMessage) {
        PostMessage(key.m_nMessage, 0, key.m_lParam);
    } else if (IsLabel(key, L"shift")) {
        kb.m_bShift = !kb.m_bShift;
        FastPaint(1);
    } else if (IsLabel(key, L"page_up")) {
        if (kb.m_nCurPage >= 2) {
            --kb.m_nCurPage;
            FastPaint(0);
        }
    } else if (IsLabel(key, L"page_down")) {
        if (kb.m_nCurPage < kb.m_nLastPage) {
            ++kb.m_nCurPage;
            FastPaint(0);
        }
    } else if (kb.HasPages() && key.m_nPageSlot >= 0) {
        const int idx = kb.PageIndex(key.m_nPageSlot);
        if (kb.m_pPageValues) {
            CString number;
            number.Format(L"%d", int(kb.m_pPageValues[idx]));
            PutText(UINT(kb.m_nPageTarget), number);
        } else if (kb.m_ppPageTexts)
            PutText(UINT(kb.m_nPageTarget), kb.m_ppPageTexts[idx]);
    } else if (key.m_nAction == TKA_TYPE && key.m_nFocusID) {
        if (CWnd* pCtrl = GetDlgItem(key.m_nFocusID))
            pCtrl->SetFocus();
    } else if (key.m_nAction == TKA_TYPE) {
        if (!SonderZeichen(nKey))
            TypeKey(kb, key);
    } else if (key.m_nAction == TKA_CANCEL) {
        s_pPendingCancel = this;
        SetTimer(PENDING_CANCEL_TIMER, kPendingCancelMs, &CTalvKeybDlg::OnPendingCancel);
    } else if (const SpecialAction* pSpecial = FindSpecialAction(key.m_nAction)) {
        if (pSpecial->vk)
            KeyDown(pSpecial->vk);
        else
            PostMessage(WM_COMMAND, IDOK, 0);
    } else if (CWnd* pCtrl = GetDlgItem(key.m_nAction)) {
        // A plain control of the template is clicked; a control with a class of its own takes the label.
        if (std::strcmp(pCtrl->GetRuntimeClass()->m_lpszClassName, "CWnd") == 0)
            PostMessage(WM_COMMAND, MAKEWPARAM(key.m_nAction, BN_CLICKED), reinterpret_cast<LPARAM>(pCtrl->m_hWnd));
        else
            PutText(UINT(key.m_nAction), key.m_pszLabel);
    }
}

void CTalvKeybDlg::TypeKey(CTalvKeyboard& kb, const CTalvKey& key) {
    if (kb.m_bShift) {
        const wchar_t c = FirstChar(key.m_pszShiftLabel);
        if (c == L'\0' || c > 0xFF)
            return;
        if (IsDigit(c)) {
            KeyPress(BYTE(c));
            return;
        }
        ModifiedPress(VK_SHIFT, BYTE(c));
        if (!s_bShiftLock)
            EndShift(kb);
        return;
    }
    // Without shift a letter key sends its capital's code, which is the letter's virtual key: the system then
    // produces the small letter.
    const wchar_t c = IsDigit(FirstChar(key.m_pszLabel)) ? FirstChar(key.m_pszLabel) : FirstChar(key.m_pszShiftLabel);
    if (c != L'\0' && c <= 0xFF)
        KeyPress(BYTE(c));
}

int CTalvKeybDlg::SonderZeichen(int nKey) {
    CTalvKeyboard* kb = PressedKeyboard();
    if (!kb || nKey < 0)
        return 0;
    const CTalvKey& key = kb->m_pKeys[nKey];
    const SpecialChar* pSpecial = FindSpecialChar(FirstChar(key.Label(kb->m_bShift)));
    if (!pSpecial)
        return 0;
    const CTalvMFCApp* pApp = TalvGetApp();
    const bool german = pApp && pApp->m_dwLocale == 1031;
    Send(german ? pSpecial->german : pSpecial->other);
    if (pSpecial->after == AfterShift::EndAlways || (pSpecial->after == AfterShift::EndUnlessLocked && !s_bShiftLock))
        EndShift(*kb);
    return 1;
}

void CALLBACK CTalvKeybDlg::OnPendingCancel(HWND hWnd, UINT, UINT_PTR idEvent, DWORD) {
    ::KillTimer(hWnd, idEvent);
    CTalvKeybDlg* pDlg = s_pPendingCancel;
    s_pPendingCancel = nullptr;
    if (pDlg)
        pDlg->OnCancel();
}

// ---- Messages of the engine ----

LRESULT CTalvKeybDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TALV_SETKEYBOARD:
        SetKeyboard(reinterpret_cast<CTalvKeyboard*>(lParam));
        return 0;
    case WM_TALV_SHIFTLOCK:
        s_bShiftLock = TRUE;
        return 0;
    case WM_CANCELMODE:
        LetGoHeldKey();
        return CTalvBaseDlg::WindowProc(message, wParam, lParam); // gives up the capture
    case WM_CAPTURECHANGED:
        if (!m_bReleasing && HWND(lParam) != m_hWnd)
            LetGoHeldKey();
        return CTalvBaseDlg::WindowProc(message, wParam, lParam);
    default:
        return CTalvBaseDlg::WindowProc(message, wParam, lParam);
    }
}
