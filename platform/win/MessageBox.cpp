// MessageBox: a small modal box over the screen, drawn by the window system itself: a black caption bar with the
// caption, the text centred and wrapped, and one to three push buttons with the German labels of the device
// ("OK", "Abbrechen", "Ja", "Nein", "Wiederholen", "Ignorieren"). Return presses the focused (at first the
// default) button, Esc the cancel button, or OK in a box that has only OK; a box without either ignores Esc.
// The buttons are child windows with their labels as text, so a test can find and tap them.
// Left out on purpose: icons (the icon type only chooses the beep), help buttons, MB_SYSTEMMODAL.

#include "platform/win/WinInternal.h"

#include "platform/gfx/Gdi.h"
#include "platform/win/DialogTemplate.h"

#include <algorithm>
#include <cwchar>

namespace win {

namespace {

const wchar_t* const kButtonClass = L"#MessageBoxButton";
const wchar_t* const kTextClass = L"#MessageBoxText";
constexpr UINT kTextId = 0xFFFF;
constexpr int kCaptionHeight = 18;

// Extra bytes of the box's own controls: the font, and for buttons the state bits.
constexpr int kSlotFont = 0;
constexpr int kSlotState = int(sizeof(LONG_PTR));
constexpr LONG_PTR kPressed = 1, kDefault = 2;

struct BoxType {
    UINT type;
    int buttons[3];
    int count;
    int escapeId; // 0: Esc does nothing
};
constexpr BoxType kBoxTypes[] = {
    {MB_OK, {IDOK}, 1, IDOK},
    {MB_OKCANCEL, {IDOK, IDCANCEL}, 2, IDCANCEL},
    {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}, 3, 0},
    {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}, 3, IDCANCEL},
    {MB_YESNO, {IDYES, IDNO}, 2, 0},
    {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, 2, IDCANCEL},
};

const wchar_t* ButtonLabel(int id) {
    switch (id) {
    case IDOK:
        return L"OK";
    case IDCANCEL:
    case IDABORT:
        return L"Abbrechen";
    case IDRETRY:
        return L"Wiederholen";
    case IDIGNORE:
        return L"Ignorieren";
    case IDYES:
        return L"Ja";
    case IDNO:
        return L"Nein";
    default:
        return L"";
    }
}

struct BoxData {
    const BoxType* type = nullptr;
    const wchar_t* caption = L"";
    HFONT font = nullptr;
    HFONT bold = nullptr;
    int defaultId = IDOK;
};

LONG_PTR Slot(HWND h, int slot) {
    return GetWindowLongPtr(h, slot);
}
void SetSlot(HWND h, int slot, LONG_PTR v) {
    SetWindowLongPtr(h, slot, v);
}

void Click(HWND h) {
    if (HWND parent = GetParent(h))
        SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(h), BN_CLICKED), LPARAM(h));
}

void PaintButton(HWND h) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(h, &ps);
    RECT r;
    GetClientRect(h, &r);
    const LONG_PTR state = Slot(h, kSlotState);
    const bool pressed = state & kPressed;
    FillRect(hdc, &r, HBRUSH(GetStockObject(pressed ? BLACK_BRUSH : WHITE_BRUSH)));
    HBRUSH black = HBRUSH(GetStockObject(BLACK_BRUSH));
    const int frame = (state & kDefault) ? 2 : 1;
    for (int i = 0; i < frame; ++i) {
        RECT sides[] = {{r.left + i, r.top + i, r.right - i, r.top + i + 1},
                        {r.left + i, r.bottom - i - 1, r.right - i, r.bottom - i},
                        {r.left + i, r.top + i, r.left + i + 1, r.bottom - i},
                        {r.right - i - 1, r.top + i, r.right - i, r.bottom - i}};
        for (const RECT& s : sides)
            FillRect(hdc, &s, black);
    }
    wchar_t text[64] = {};
    GetWindowText(h, text, 64);
    HGDIOBJ oldFont = SelectObject(hdc, HGDIOBJ(Slot(h, kSlotFont)));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, pressed ? RGB(255, 255, 255) : IsWindowEnabled(h) ? RGB(0, 0, 0) : GetSysColor(COLOR_GRAYTEXT));
    DrawText(hdc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(hdc, oldFont);
    if (GetFocus() == h) {
        RECT f = r;
        InflateRect(&f, -4, -4);
        DrawFocusRect(hdc, &f);
    }
    EndPaint(h, &ps);
}

LRESULT CALLBACK ButtonProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    switch (m) {
    case WM_CREATE:
        if ((GetWindowLong(h, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            SetSlot(h, kSlotState, kDefault);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_BUTTON | ((Slot(h, kSlotState) & kDefault) ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case BM_SETSTYLE: {
        LONG_PTR state = Slot(h, kSlotState) & ~kDefault;
        if ((wp & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            state |= kDefault;
        SetSlot(h, kSlotState, state);
        if (lp)
            InvalidateRect(h, nullptr, TRUE);
        return 0;
    }
    case WM_SETFONT:
        SetSlot(h, kSlotFont, LONG_PTR(wp));
        return 0;
    case WM_GETFONT:
        return Slot(h, kSlotFont);
    case WM_LBUTTONDOWN:
        SetCapture(h);
        SetSlot(h, kSlotState, Slot(h, kSlotState) | kPressed);
        InvalidateRect(h, nullptr, TRUE);
        return 0;
    case WM_LBUTTONUP: {
        if (GetCapture() != h)
            return 0;
        const bool wasPressed = Slot(h, kSlotState) & kPressed;
        ReleaseCapture();
        RECT r;
        GetClientRect(h, &r);
        POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        if (wasPressed && PtInRect(&r, p))
            Click(h);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (GetCapture() == h) {
            RECT r;
            GetClientRect(h, &r);
            POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
            LONG_PTR state = Slot(h, kSlotState);
            LONG_PTR now = PtInRect(&r, p) ? (state | kPressed) : (state & ~kPressed);
            if (now != state) {
                SetSlot(h, kSlotState, now);
                InvalidateRect(h, nullptr, TRUE);
            }
        }
        return 0;
    case WM_CAPTURECHANGED:
        SetSlot(h, kSlotState, Slot(h, kSlotState) & ~kPressed);
        InvalidateRect(h, nullptr, TRUE);
        return 0;
    case WM_KEYUP:
        if (wp == VK_SPACE)
            Click(h);
        return 0;
    case BM_CLICK:
        Click(h);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
        InvalidateRect(h, nullptr, TRUE);
        return 0;
    case WM_PAINT:
        PaintButton(h);
        return 0;
    default:
        return DefWindowProc(h, m, wp, lp);
    }
}

LRESULT CALLBACK TextProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    switch (m) {
    case WM_SETFONT:
        SetSlot(h, kSlotFont, LONG_PTR(wp));
        return 0;
    case WM_GETFONT:
        return Slot(h, kSlotFont);
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(h, &ps);
        RECT r;
        GetClientRect(h, &r);
        int len = GetWindowTextLength(h);
        std::wstring text(size_t(len) + 1, L'\0');
        GetWindowText(h, text.data(), len + 1);
        HGDIOBJ oldFont = SelectObject(hdc, HGDIOBJ(Slot(h, kSlotFont)));
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
        DrawText(hdc, text.c_str(), len, &r, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
        SelectObject(hdc, oldFont);
        EndPaint(h, &ps);
        return 0;
    }
    default:
        return DefWindowProc(h, m, wp, lp);
    }
}

INT_PTR CALLBACK BoxProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    auto* data = reinterpret_cast<BoxData*>(GetWindowLongPtr(h, DWLP_USER));
    switch (m) {
    case WM_INITDIALOG: {
        data = reinterpret_cast<BoxData*>(lp);
        SetWindowLongPtr(h, DWLP_USER, lp);
        for (HWND c = GetWindow(h, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
            SendMessage(c, WM_SETFONT, WPARAM(GetDlgCtrlID(c) == int(kTextId) ? data->font : data->bold), FALSE);
        SendMessage(h, DM_SETDEFID, WPARAM(data->defaultId), 0);
        SetFocus(GetDlgItem(h, data->defaultId));
        return FALSE;
    }
    case WM_COMMAND: {
        if (!data)
            return FALSE;
        const int id = LOWORD(wp);
        const BoxType& t = *data->type;
        bool isButton = std::find(t.buttons, t.buttons + t.count, id) != t.buttons + t.count;
        if (isButton)
            EndDialog(h, id);
        else if (id == IDCANCEL && t.escapeId)
            EndDialog(h, t.escapeId);
        return TRUE;
    }
    case WM_PAINT: {
        if (!data)
            return FALSE;
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(h, &ps);
        RECT r;
        GetClientRect(h, &r);
        HBRUSH black = HBRUSH(GetStockObject(BLACK_BRUSH));
        RECT bar{r.left, r.top, r.right, r.top + kCaptionHeight};
        FillRect(hdc, &bar, black);
        RECT sides[] = {{r.left, r.top, r.left + 2, r.bottom},
                        {r.right - 2, r.top, r.right, r.bottom},
                        {r.left, r.bottom - 2, r.right, r.bottom}};
        for (const RECT& s : sides)
            FillRect(hdc, &s, black);
        HGDIOBJ oldFont = SelectObject(hdc, data->bold);
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, RGB(255, 255, 255));
        RECT text = bar;
        InflateRect(&text, -4, 0);
        DrawText(hdc, data->caption, -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        SelectObject(hdc, oldFont);
        EndPaint(h, &ps);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

HFONT MakeFont(int points, LONG weight) {
    LOGFONTW lf;
    lf.lfHeight = -PointsToPixels(points * 10);
    lf.lfWeight = weight;
    std::wcsncpy(lf.lfFaceName, L"Tahoma", LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

} // namespace

void RegisterMessageBoxClasses() {
    WNDCLASSW button{};
    button.lpfnWndProc = ButtonProc;
    button.cbWndExtra = 2 * int(sizeof(LONG_PTR));
    button.hbrBackground = HBRUSH(uintptr_t(COLOR_WINDOW + 1));
    button.lpszClassName = kButtonClass;
    RegisterSystemClass(&button);
    WNDCLASSW text{};
    text.lpfnWndProc = TextProc;
    text.cbWndExtra = 2 * int(sizeof(LONG_PTR));
    text.hbrBackground = HBRUSH(uintptr_t(COLOR_WINDOW + 1));
    text.lpszClassName = kTextClass;
    RegisterSystemClass(&text);
}

} // namespace win

using namespace win;

int MessageBox(HWND hWnd, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType) {
    EnsureSystemClasses();
    const BoxType* type = &kBoxTypes[0];
    for (const BoxType& t : kBoxTypes)
        if (t.type == (uType & MB_TYPEMASK))
            type = &t;
    BoxData data;
    data.type = type;
    data.caption = lpCaption ? lpCaption : L"Fehler";
    data.font = MakeFont(9, FW_NORMAL);
    data.bold = MakeFont(9, FW_BOLD);
    const int defIndex = std::min(int((uType & MB_DEFMASK) >> 8), type->count - 1);
    data.defaultId = type->buttons[defIndex];

    // Layout: the text's height decides the box's height; the box is centred on the screen.
    const RECT screen = ScreenRect();
    const int boxWidth = std::min<LONG>(220, screen.right - 10);
    const int margin = 8, buttonHeight = 26;
    RECT measure{0, 0, boxWidth - 2 * margin, 0};
    HDC hdc = GetDC(nullptr);
    HGDIOBJ oldFont = SelectObject(hdc, data.font);
    const wchar_t* text = lpText ? lpText : L"";
    DrawText(hdc, text, -1, &measure, DT_CALCRECT | DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(hdc, oldFont);
    ReleaseDC(nullptr, hdc);
    const int textHeight = std::max<LONG>(measure.bottom - measure.top, 14);
    const int boxHeight = kCaptionHeight + margin + textHeight + margin + buttonHeight + margin + 2;

    DialogTemplate tmpl;
    tmpl.caption = data.caption;
    tmpl.style = WS_POPUP | DS_CENTER;
    tmpl.rect = XYWH(0, 0, boxWidth, boxHeight);
    tmpl.items.push_back({kTextClass, kTextId, text,
                          XYWH(margin, kCaptionHeight + margin, boxWidth - 2 * margin, textHeight), WS_VISIBLE, 0});
    const int gap = 8;
    const int bw = (boxWidth - 2 * margin - (type->count - 1) * gap) / type->count;
    for (int i = 0; i < type->count; ++i) {
        const int id = type->buttons[i];
        DWORD style = WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0) |
                      (id == data.defaultId ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        tmpl.items.push_back({kButtonClass, UINT(id), ButtonLabel(id),
                              XYWH(margin + i * (bw + gap), boxHeight - 2 - margin - buttonHeight, bw, buttonHeight),
                              style, 0});
    }

    Window* ownerW = Lookup(hWnd);
    HWND owner = ownerW ? TopLevelOf(ownerW)->hwnd : GetActiveWindow();
    MessageBeep(uType & MB_ICONMASK);
    INT_PTR result = DialogBoxIndirectParam(nullptr, &tmpl, owner, BoxProc, LPARAM(&data));
    DeleteObject(data.font);
    DeleteObject(data.bold);
    return result < 0 ? 0 : int(result);
}
