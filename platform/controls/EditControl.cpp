// The edit control ("Edit"), single line.
//
// Supports: typing (insert, or overwrite of the selection), Backspace, Delete, Left / Right / Home / End with and
// without Shift, the caret (drawn while focused) and the selection (EM_SETSEL, EM_GETSEL, shown highlighted while
// focused, and always with ES_NOHIDESEL), EM_REPLACESEL, EM_LIMITTEXT / EM_SETLIMITTEXT / EM_GETLIMITTEXT (a
// character beyond the limit beeps and sends EN_MAXTEXT), WM_SETTEXT / WM_GETTEXT / WM_GETTEXTLENGTH, EN_UPDATE and
// EN_CHANGE (after every change of the text, typed or set), EN_SETFOCUS / EN_KILLFOCUS, ES_READONLY and
// EM_SETREADONLY, ES_PASSWORD and EM_SETPASSWORDCHAR / EM_GETPASSWORDCHAR ("*" shown for each character; the real
// text is returned, and never copied or cut), ES_LEFT / ES_CENTER / ES_RIGHT, ES_UPPERCASE / ES_LOWERCASE,
// ES_NUMBER (other characters beep), ES_AUTOHSCROLL (the text scrolls to keep the caret in view; without it a
// character that would not fit beeps), EM_GETMODIFY / EM_SETMODIFY, EM_GETLINECOUNT (1), EM_LINELENGTH,
// EM_LINEINDEX, EM_GETLINE, EM_LINEFROMCHAR, EM_GETFIRSTVISIBLELINE, EM_SCROLLCARET, EM_POSFROMCHAR,
// EM_CHARFROMPOS, EM_SETMARGINS / EM_GETMARGINS, EM_GETRECT, WM_CUT / WM_COPY / WM_PASTE / WM_CLEAR (Ctrl+X, C, V
// and Shift+Delete, Ctrl+Insert, Shift+Insert; a clipboard shared by the edits of the program), WM_GETDLGCODE
// (characters, arrows, EM_SETSEL from the dialog manager). A tap puts the caret at the tapped character and takes
// the focus; dragging selects. Colours: WM_CTLCOLOREDIT of the parent (WM_CTLCOLORSTATIC when read-only or
// disabled); disabled edits show grey text unless the parent chose their colours.
// Left out: ES_MULTILINE (drawn as one line), undo (EM_CANUNDO is FALSE), word selection by double tap, a
// blinking caret (the caret is steady, so screenshots are stable), IME and right-to-left reading.
#include "platform/controls/ControlBase.h"
#include "platform/controls/ControlPaint.h"
#include "platform/core/CString.h"

#include <algorithm>
#include <cstdlib>

namespace ctl {

namespace {

constexpr int kDefaultLimit = 0x7FFFFFFE;
constexpr int kMargin = 2;

// The text that Cut and Copy put away and Paste takes, for all edits of the process.
std::wstring& Clipboard() {
    static std::wstring s_clipboard;
    return s_clipboard;
}

class EditControl : public ControlBase {
public:
    using ControlBase::ControlBase;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        switch (message) {
        case WM_NCCREATE:
            return OnNcCreate(reinterpret_cast<const CREATESTRUCT*>(lParam));
        case WM_SETTEXT:
            return OnSetText(reinterpret_cast<LPCWSTR>(lParam));
        case WM_GETTEXT:
            return OnGetText(int(wParam), reinterpret_cast<LPWSTR>(lParam));
        case WM_GETTEXTLENGTH:
            return LRESULT(m_text.size());
        case WM_SIZE:
            ScrollCaretIntoView();
            return 0;
        case WM_SETFONT:
            // A font made where a deleted one was has its handle: measured and drawn afresh.
            m_offsets.clear();
            m_lookLost = true;
            return DefControlProc(message, wParam, lParam);
        case WM_GETDLGCODE:
            return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        case WM_SETFOCUS:
            OnSetFocus();
            return 0;
        case WM_KILLFOCUS:
            OnKillFocus();
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            OnStylusDown(pt, (wParam & MK_SHIFT) != 0);
            return 0;
        case WM_MOUSEMOVE:
            OnStylusMove(pt);
            return 0;
        case WM_LBUTTONUP:
            OnStylusUp();
            return 0;
        case WM_CAPTURECHANGED:
            m_dragging = false;
            return 0;
        case WM_KEYDOWN:
            OnKeyDown(UINT(wParam));
            return 0;
        case WM_CHAR:
            OnChar(wchar_t(wParam));
            return 0;
        case WM_CUT:
            OnCut();
            return 0;
        case WM_COPY:
            OnCopy();
            return 0;
        case WM_PASTE:
            OnPaste();
            return 0;
        case WM_CLEAR:
            OnClear();
            return 0;
        case WM_UNDO:
        case EM_UNDO:
        case EM_CANUNDO:
            return FALSE;
        case EM_EMPTYUNDOBUFFER:
            return 0;
        case EM_GETSEL:
            return OnGetSel(reinterpret_cast<DWORD*>(wParam), reinterpret_cast<DWORD*>(lParam));
        case EM_SETSEL:
            OnSetSel(int(wParam), int(lParam));
            return 0;
        case EM_REPLACESEL:
            ReplaceSelection(lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"");
            return 0;
        case EM_LIMITTEXT:
            m_limit = wParam ? int(std::min<WPARAM>(wParam, kDefaultLimit)) : kDefaultLimit;
            return 0;
        case EM_GETLIMITTEXT:
            return m_limit;
        case EM_SETPASSWORDCHAR:
            OnSetPasswordChar(wchar_t(wParam));
            return 0;
        case EM_GETPASSWORDCHAR:
            return (Style() & ES_PASSWORD) ? m_passwordChar : 0;
        case EM_SETREADONLY:
            OnSetReadOnly(wParam != 0);
            return TRUE;
        case EM_GETMODIFY:
            return m_modified;
        case EM_SETMODIFY:
            m_modified = wParam != 0;
            return 0;
        case EM_GETLINECOUNT:
            return 1;
        case EM_LINEINDEX:
            return (int(wParam) == 0 || int(wParam) == -1) ? 0 : -1;
        case EM_LINELENGTH:
            return LRESULT(m_text.size());
        case EM_LINEFROMCHAR:
            return 0;
        case EM_GETLINE:
            return OnGetLine(int(wParam), reinterpret_cast<LPWSTR>(lParam));
        case EM_GETFIRSTVISIBLELINE:
            return OnFirstVisibleChar();
        case EM_SCROLLCARET:
            ScrollCaretIntoView();
            return TRUE;
        case EM_POSFROMCHAR:
            return OnPosFromChar(int(wParam));
        case EM_CHARFROMPOS:
            return MAKELRESULT(WORD(CharFromX(pt.x)), 0);
        case EM_SETMARGINS:
            OnSetMargins(UINT(wParam), lParam);
            return 0;
        case EM_GETMARGINS:
            return MAKELRESULT(WORD(m_leftMargin), WORD(m_rightMargin));
        case EM_GETRECT:
            return OnGetRect(reinterpret_cast<RECT*>(lParam));
        default:
            return DefControlProc(message, wParam, lParam);
        }
    }

private:
    // ---- Text and selection ----
    int Length() const { return int(m_text.size()); }
    int SelMin() const { return std::min(m_anchor, m_caret); }
    int SelMax() const { return std::max(m_anchor, m_caret); }
    bool HasSelection() const { return m_anchor != m_caret; }
    bool ReadOnly() const { return (Style() & ES_READONLY) != 0; }
    bool Password() const { return (Style() & ES_PASSWORD) != 0 && m_passwordChar != 0; }

    // What is shown: the password character for each character of a password edit.
    std::wstring Display() const { return Password() ? std::wstring(m_text.size(), m_passwordChar) : m_text; }

    wchar_t Cased(wchar_t c) const {
        if (Style() & ES_UPPERCASE)
            return CharToUpper(c);
        if (Style() & ES_LOWERCASE)
            return CharToLower(c);
        return c;
    }

    // A text set as a whole keeps what it holds, in the style's case.
    std::wstring Cased(std::wstring_view in) const {
        std::wstring out(in);
        for (auto& c : out)
            c = Cased(c);
        return out;
    }

    // What typing or pasting may put in: one line, no control characters, digits only with ES_NUMBER.
    std::wstring Insertable(std::wstring_view in) const {
        std::wstring out;
        for (wchar_t c : in) {
            if (c == L'\r' || c == L'\n')
                break;
            if (c < L' ' || ((Style() & ES_NUMBER) && !(c >= L'0' && c <= L'9')))
                continue;
            out += Cased(c);
        }
        return out;
    }

    void SetSelection(int anchor, int caret) {
        anchor = std::clamp(anchor, 0, Length());
        caret = std::clamp(caret, 0, Length());
        if (anchor == m_anchor && caret == m_caret)
            return;
        m_anchor = anchor;
        m_caret = caret;
        ScrollCaretIntoView();
        Invalidate();
    }

    // The text changed: EN_UPDATE before it is shown, EN_CHANGE after.
    void Changed(bool repaint = true) {
        m_modified = true;
        NotifyCommand(EN_UPDATE);
        ScrollCaretIntoView();
        if (repaint)
            Invalidate();
        NotifyCommand(EN_CHANGE);
    }

    // Replaces the selection by text, as far as the limit allows; a text cut at the limit beeps and sends
    // EN_MAXTEXT. Without ES_AUTOHSCROLL a text that would not fit the field is refused with a beep.
    void ReplaceSelection(std::wstring_view given) {
        std::wstring text = Insertable(given);
        const int room = m_limit - (Length() - (SelMax() - SelMin()));
        bool cut = false;
        if (int(text.size()) > std::max(room, 0)) {
            text.resize(size_t(std::max(room, 0)));
            cut = true;
        }
        std::wstring next = m_text.substr(0, size_t(SelMin())) + text + m_text.substr(size_t(SelMax()));
        if (!(Style() & ES_AUTOHSCROLL) && !text.empty() && !FitsWithoutScrolling(next)) {
            MessageBeep(MB_OK);
            return;
        }
        if (cut) {
            MessageBeep(MB_OK);
            NotifyCommand(EN_MAXTEXT);
        }
        if (text.empty() && !HasSelection())
            return;
        const int caret = SelMin() + int(text.size());
        m_text = std::move(next);
        m_anchor = m_caret = caret;
        Changed();
    }

    void DeleteRange(int from, int to) {
        from = std::clamp(from, 0, Length());
        to = std::clamp(to, 0, Length());
        if (from >= to)
            return;
        m_text.erase(size_t(from), size_t(to - from));
        m_anchor = m_caret = from;
        Changed();
    }

    // ---- Messages ----
    // The edit keeps its text itself; the window manager's copy stays empty, so that a password is held once.
    LRESULT OnNcCreate(const CREATESTRUCT* cs) {
        if (!cs)
            return FALSE;
        if (cs->lpszName && !IS_INTRESOURCE(cs->lpszName))
            m_text = Cased(cs->lpszName);
        CREATESTRUCT withoutText = *cs;
        withoutText.lpszName = nullptr;
        return DefWindowProc(m_hwnd, WM_NCCREATE, 0, LPARAM(&withoutText));
    }

    LRESULT OnSetText(LPCWSTR text) {
        std::wstring newText = Cased((text && !IS_INTRESOURCE(text)) ? text : L"");
        // The same text with the caret at its start looks as before: it is not drawn again. The notifications
        // go out all the same.
        const bool looksSame = newText == m_text && m_anchor == 0 && m_caret == 0 && m_scroll == 0;
        m_text = std::move(newText);
        m_anchor = m_caret = 0;
        m_scroll = 0;
        Changed(!looksSame);
        m_modified = false;
        return TRUE;
    }

    LRESULT OnGetText(int size, LPWSTR buffer) const { return CopyOut(m_text, buffer, size); }

    LRESULT OnGetLine(int line, LPWSTR buffer) const {
        if (line != 0 || !buffer)
            return 0;
        // The first WORD of the buffer holds its size; no terminating zero is written.
        const size_t size = *reinterpret_cast<const WORD*>(buffer);
        const size_t n = std::min(m_text.size(), size);
        std::copy_n(m_text.c_str(), n, buffer);
        return LRESULT(n);
    }

    LRESULT OnGetSel(DWORD* start, DWORD* end) const {
        if (start)
            *start = DWORD(SelMin());
        if (end)
            *end = DWORD(SelMax());
        return MAKELRESULT(WORD(std::min(SelMin(), 0xFFFF)), WORD(std::min(SelMax(), 0xFFFF)));
    }

    void OnSetSel(int start, int end) {
        if (start == -1) {
            SetSelection(m_caret, m_caret); // removes the selection, the caret stays
            return;
        }
        if (end < 0 || end > Length())
            end = Length();
        SetSelection(start, end);
    }

    void OnSetPasswordChar(wchar_t c) {
        m_passwordChar = c;
        const DWORD style = Style();
        SetWindowLong(m_hwnd, GWL_STYLE, LONG(c ? style | ES_PASSWORD : style & ~DWORD(ES_PASSWORD)));
        Invalidate();
    }

    void OnSetReadOnly(bool readOnly) {
        const DWORD style = Style();
        SetWindowLong(m_hwnd, GWL_STYLE, LONG(readOnly ? style | ES_READONLY : style & ~DWORD(ES_READONLY)));
        Invalidate();
    }

    void OnSetMargins(UINT which, LPARAM value) {
        if (which & EC_LEFTMARGIN)
            m_leftMargin = LOWORD(value) == EC_USEFONTINFO ? kMargin : LOWORD(value);
        if (which & EC_RIGHTMARGIN)
            m_rightMargin = HIWORD(value) == EC_USEFONTINFO ? kMargin : HIWORD(value);
        ScrollCaretIntoView();
        Invalidate();
    }

    LRESULT OnGetRect(RECT* r) const {
        if (r)
            *r = TextArea();
        return 0;
    }

    LRESULT OnPosFromChar(int index) const {
        if (index < 0 || index > Length())
            return -1;
        const WORD x = WORD(XOfChar(index));
        const WORD y = WORD(TextTop());
        return MAKELRESULT(x, y);
    }

    LRESULT OnFirstVisibleChar() const {
        const std::vector<int>& offsets = Offsets();
        auto it = std::lower_bound(offsets.begin(), offsets.end(), m_scroll);
        return LRESULT(std::min<long>(long(it - offsets.begin()), Length()));
    }

    void OnSetFocus() {
        Invalidate();
        NotifyCommand(EN_SETFOCUS);
    }

    void OnKillFocus() {
        m_dragging = false;
        Invalidate();
        NotifyCommand(EN_KILLFOCUS);
    }

    void OnStylusDown(POINT pt, bool shift) {
        if (!Focused())
            SetFocus(m_hwnd);
        const int at = CharFromX(pt.x);
        SetSelection(shift ? m_anchor : at, at);
        m_dragging = true;
        SetCapture(m_hwnd);
    }

    void OnStylusMove(POINT pt) {
        if (m_dragging)
            SetSelection(m_anchor, CharFromX(pt.x));
    }

    void OnStylusUp() {
        if (!m_dragging)
            return;
        m_dragging = false;
        if (GetCapture() == m_hwnd)
            ReleaseCapture();
    }

    void OnKeyDown(UINT vk) {
        const bool shift = GetKeyState(VK_SHIFT) < 0;
        const bool ctrl = GetKeyState(VK_CONTROL) < 0;
        switch (vk) {
        case VK_LEFT:
            MoveCaret(HasSelection() && !shift ? SelMin() : m_caret - 1, shift);
            break;
        case VK_RIGHT:
            MoveCaret(HasSelection() && !shift ? SelMax() : m_caret + 1, shift);
            break;
        case VK_HOME:
            MoveCaret(0, shift);
            break;
        case VK_END:
            MoveCaret(Length(), shift);
            break;
        case VK_DELETE:
            if (shift)
                OnCut();
            else
                OnDeleteKey();
            break;
        case VK_INSERT:
            if (ctrl)
                OnCopy();
            else if (shift)
                OnPaste();
            break;
        default:
            break;
        }
    }

    void MoveCaret(int to, bool extend) { SetSelection(extend ? m_anchor : to, to); }

    void OnDeleteKey() {
        if (ReadOnly())
            return;
        if (HasSelection())
            DeleteRange(SelMin(), SelMax());
        else
            DeleteRange(m_caret, m_caret + 1);
    }

    void OnChar(wchar_t c) {
        switch (c) {
        case 0x03:
            OnCopy();
            return; // Ctrl+C
        case 0x16:
            OnPaste();
            return; // Ctrl+V
        case 0x18:
            OnCut();
            return; // Ctrl+X
        case L'\b':
            if (ReadOnly())
                return;
            if (HasSelection())
                DeleteRange(SelMin(), SelMax());
            else
                DeleteRange(m_caret - 1, m_caret);
            return;
        default:
            break;
        }
        if (c < L' ')
            return; // Tab, Return, Escape and other controls belong to the dialog
        if (ReadOnly()) {
            MessageBeep(MB_OK);
            return;
        }
        if ((Style() & ES_NUMBER) && !(c >= L'0' && c <= L'9')) {
            MessageBeep(MB_OK);
            return;
        }
        const wchar_t one[] = {c, 0};
        ReplaceSelection(one);
    }

    void OnCopy() {
        if (HasSelection() && !Password())
            Clipboard() = m_text.substr(size_t(SelMin()), size_t(SelMax() - SelMin()));
    }

    void OnCut() {
        if (ReadOnly() || Password() || !HasSelection())
            return;
        OnCopy();
        DeleteRange(SelMin(), SelMax());
    }

    void OnPaste() {
        if (ReadOnly() || Clipboard().empty())
            return;
        ReplaceSelection(Clipboard());
    }

    void OnClear() {
        if (!ReadOnly() && HasSelection())
            DeleteRange(SelMin(), SelMax());
    }

    // ---- Geometry (client coordinates) ----
    RECT TextArea() const {
        RECT r = Client();
        r.left += m_leftMargin;
        r.right = std::max(r.left, r.right - m_rightMargin);
        return r;
    }

    // The offsets of the characters shown, measured once for each text and font: the caret is brought into view
    // after every change of the selection, mostly over a text measured just before.
    const std::vector<int>& Offsets() const {
        const HFONT font = Font();
        const wchar_t mask = Password() ? m_passwordChar : 0;
        if (m_offsets.empty() || font != m_measuredFont || mask != m_measuredMask || m_text != m_measuredText) {
            m_offsets = CharOffsets(MeasureDc(font), Display());
            m_measuredFont = font;
            m_measuredMask = mask;
            m_measuredText = m_text;
        }
        return m_offsets;
    }

    int TextTop() const {
        const RECT client = Client();
        return std::max<LONG>(0, (client.bottom - FontLineHeight()) / 2);
    }

    // Where the text starts in the client area: its alignment while it fits, else scrolled.
    int TextOrigin(int textWidth) const {
        const RECT area = TextArea();
        const int width = area.right - area.left;
        if (textWidth + 1 <= width) {
            if (Style() & ES_RIGHT)
                return area.right - textWidth - 1;
            if (Style() & ES_CENTER)
                return area.left + (width - textWidth) / 2;
            return area.left;
        }
        return area.left - m_scroll;
    }

    int XOfChar(int index) const {
        const std::vector<int>& offsets = Offsets();
        return TextOrigin(offsets.back()) + offsets[size_t(std::clamp(index, 0, Length()))];
    }

    // The character boundary nearest to x.
    int CharFromX(int x) const {
        const std::vector<int>& offsets = Offsets();
        const int origin = TextOrigin(offsets.back());
        int best = 0;
        for (size_t i = 1; i < offsets.size(); ++i)
            if (std::abs(origin + offsets[i] - x) < std::abs(origin + offsets[size_t(best)] - x))
                best = int(i);
        return best;
    }

    bool FitsWithoutScrolling(const std::wstring& text) const {
        const std::wstring shown = Password() ? std::wstring(text.size(), m_passwordChar) : text;
        const int width = FontTextWidth(shown);
        const RECT area = TextArea();
        return width + 1 <= area.right - area.left;
    }

    // Keeps the caret inside the visible part; jumps a quarter of the width at a time, as the device does.
    void ScrollCaretIntoView() {
        if (m_caret <= 0 && m_scroll == 0)
            return; // the caret at the start of an unscrolled text is in view, whatever the text's width
        const std::vector<int>& offsets = Offsets();
        const RECT area = TextArea();
        const int width = std::max<int>(1, area.right - area.left);
        const int textWidth = offsets.back();
        const int maxScroll = std::max(0, textWidth + 1 - width);
        const int caret = offsets[size_t(std::clamp(m_caret, 0, Length()))];
        int scroll = std::min(m_scroll, maxScroll);
        if (caret < scroll)
            scroll = std::max(0, caret - width / 4);
        else if (caret + 1 > scroll + width)
            scroll = std::min(maxScroll, caret + 1 - width + width / 4);
        if (scroll != m_scroll) {
            m_scroll = scroll;
            Invalidate();
        }
    }

    // ---- Painting ----
    // The edit asks for a paint after every change of what it shows. A change undone before the paint (a field
    // emptied, filled and emptied again while a form is reset) leaves the look it has on the screen: that paint
    // draws nothing, as long as the edit's own requests were the only ones since it last painted (a window drawn
    // over it, uncovering it or a request of the program makes it draw).
    void Invalidate() const {
        if (Invalidations() != m_invalidationsSeen)
            m_lookLost = true; // someone else asked for a paint since
        ControlBase::Invalidate();
        m_invalidationsSeen = Invalidations();
    }

    // Everything the paint's pixels depend on.
    struct Look {
        std::wstring shown;
        int anchor = 0, caret = 0, scroll = 0, leftMargin = 0, rightMargin = 0;
        bool focused = false, enabled = false;
        DWORD style = 0;
        RECT client{};
        POINT onScreen{};
        HFONT font = nullptr;
        LOGBRUSH background{};
        COLORREF text = 0, highlight = 0, highlightText = 0;
        UINT colorMessage = 0;
        bool operator==(const Look& o) const {
            return shown == o.shown && anchor == o.anchor && caret == o.caret && scroll == o.scroll &&
                   leftMargin == o.leftMargin && rightMargin == o.rightMargin && focused == o.focused &&
                   enabled == o.enabled && style == o.style && EqualRect(&client, &o.client) &&
                   onScreen.x == o.onScreen.x && onScreen.y == o.onScreen.y && font == o.font &&
                   background.lbStyle == o.background.lbStyle && background.lbColor == o.background.lbColor &&
                   background.lbHatch == o.background.lbHatch && text == o.text && highlight == o.highlight &&
                   highlightText == o.highlightText && colorMessage == o.colorMessage;
        }
    };

    Look LookNow(const RECT& client, HBRUSH brush, COLORREF textColor, UINT colorMessage) const {
        Look look;
        look.shown = Display();
        look.anchor = m_anchor;
        look.caret = m_caret;
        look.scroll = m_scroll;
        look.leftMargin = m_leftMargin;
        look.rightMargin = m_rightMargin;
        look.focused = Focused();
        look.enabled = Enabled();
        look.style = Style();
        look.client = client;
        ClientToScreen(m_hwnd, &look.onScreen);
        look.font = Font();
        if (GetObject(brush, sizeof look.background, &look.background) == 0)
            look.background = LOGBRUSH{BS_NULL, 0, uintptr_t(brush)}; // not a brush object: told apart by handle
        look.text = textColor;
        look.highlight = SysColor(COLOR_HIGHLIGHT);
        look.highlightText = SysColor(COLOR_HIGHLIGHTTEXT);
        look.colorMessage = colorMessage;
        return look;
    }

    void OnPaint() override {
        const uint64_t invalidations = Invalidations();
        const bool onlyOwnRequests = !m_lookLost && invalidations == m_invalidationsSeen;
        m_invalidationsSeen = invalidations;
        PaintScope paint(m_hwnd, Font());
        HDC hdc = paint.Dc();
        if (!hdc) {
            m_lookLost = true;
            return;
        }
        const RECT client = Client();
        const bool asStatic = ReadOnly() || !Enabled();
        const UINT colorMessage = asStatic ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
        // A disabled edit shows grey text unless the parent chose its own colours for it (a brush other than the
        // system's answer): the screens paint disabled fields black on white so that they stay readable outdoors.
        const HBRUSH systemBrush = HBRUSH(DefWindowProc(m_hwnd, colorMessage, WPARAM(hdc), LPARAM(m_hwnd)));
        HBRUSH brush = AskColors(hdc, colorMessage);
        const bool parentChose = brush != systemBrush;
        const COLORREF textColor = Enabled() || parentChose ? GetTextColor(hdc) : DisabledText();
        Look look = LookNow(client, brush, textColor, colorMessage);
        if (onlyOwnRequests && look == m_painted)
            return; // the screen shows this look already
        m_painted = std::move(look);
        m_lookLost = false;
        FillRect(hdc, &client, brush);

        const std::wstring shown = Display();
        const std::vector<int> offsets = CharOffsets(hdc, shown);
        const int origin = TextOrigin(offsets.back());
        const int top = std::max<LONG>(0, (client.bottom - LineHeight(hdc)) / 2);
        const int lineHeight = LineHeight(hdc);
        const RECT area = TextArea();
        IntersectClipRect(hdc, area.left, area.top, area.right, area.bottom);
        SetBkMode(hdc, TRANSPARENT);

        const bool showSelection = HasSelection() && (Focused() || (Style() & ES_NOHIDESEL));
        SetTextColor(hdc, textColor);
        ExtTextOut(hdc, origin, top, 0, nullptr, shown.c_str(), UINT(shown.size()), nullptr);
        if (showSelection) {
            const int from = SelMin(), to = SelMax();
            const RECT band{origin + offsets[size_t(from)], top, origin + offsets[size_t(to)], top + lineHeight};
            FillSolid(hdc, band, SysColor(COLOR_HIGHLIGHT));
            SetTextColor(hdc, SysColor(COLOR_HIGHLIGHTTEXT));
            ExtTextOut(hdc, band.left, top, 0, nullptr, shown.c_str() + from, UINT(to - from), nullptr);
        }
        if (Focused() && Enabled()) {
            const int x = std::min<int>(origin + offsets[size_t(m_caret)], area.right - 1);
            FillSolid(hdc, RECT{x, top, x + 1, top + lineHeight}, textColor);
        }
    }

    std::wstring m_text;
    int m_anchor = 0; // the fixed end of the selection
    int m_caret = 0;  // the moving end, where the caret is
    int m_scroll = 0; // pixels of the text scrolled out on the left
    int m_limit = kDefaultLimit;
    int m_leftMargin = kMargin;
    int m_rightMargin = kMargin;
    wchar_t m_passwordChar = L'*';
    bool m_modified = false;
    bool m_dragging = false;
    // The look of the last paint, and whether the screen may no longer show it.
    Look m_painted;
    mutable bool m_lookLost = true;
    mutable uint64_t m_invalidationsSeen = 0; // Invalidations() after the edit's own last request or paint
    // The last measurement (Offsets): of m_measuredText in m_measuredFont, shown masked by m_measuredMask (0: as
    // it is).
    mutable std::vector<int> m_offsets;
    mutable std::wstring m_measuredText;
    mutable HFONT m_measuredFont = nullptr;
    mutable wchar_t m_measuredMask = 0;
};

} // namespace

void RegisterEditClass() {
    RegisterControlClass(WC_EDIT, ControlProc<EditControl>, 0);
}

} // namespace ctl
