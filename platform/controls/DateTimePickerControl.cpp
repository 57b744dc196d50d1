// The date/time picker ("SysDateTimePick32"): a date or a time shown in fields (day, month, year; hours,
// minutes, seconds) of which one, under the caret, is changed by the keys or the small up/down buttons at the
// right end.
//
// Supports: DTS_SHORTDATEFORMAT ("dd.MM.yyyy"), DTS_LONGDATEFORMAT ("dddd, d. MMMM yyyy"), DTS_TIMEFORMAT
// ("HH:mm:ss") and DTM_SETFORMAT with the format letters d, dd, ddd, dddd, M, MM, MMM, MMMM, yy, yyyy, H, HH, h,
// hh, m, mm, s, ss, t, tt and quoted literal text (a null format returns to the style's format); month and day
// names are German. DTM_GETSYSTEMTIME (GDT_VALID) and DTM_SETSYSTEMTIME (GDT_VALID; an invalid date is refused);
// WM_GETTEXT / WM_GETTEXTLENGTH (the text shown); WM_SETFONT / WM_GETFONT. Left / Right move between the fields
// (round), a tap selects the field under the stylus; Up / Down and the up/down buttons change the field, wrapping
// within its range (the day limited by the month, which also limits the day when the month or year changes);
// typed digits replace the field and move on to the next one when it is complete, and a typed separator moves on
// at once. Every change by the user sends DTN_DATETIMECHANGE (NMDATETIMECHANGE) to the parent; the start value is
// the device's local time. NM_SETFOCUS and NM_KILLFOCUS are sent too. Colours: WM_CTLCOLOREDIT.
// Left out: the drop-down month calendar (DTM_GETMONTHCAL returns null, the DTM_xxMCxx messages do nothing),
// DTS_SHOWNONE and GDT_NONE, DTS_APPCANPARSE, call-back fields, date ranges (DTM_SETRANGE is accepted without
// effect, DTM_GETRANGE reports none).
#include "platform/controls/ControlBase.h"
#include "platform/controls/ControlPaint.h"
#include "platform/controls/ScrollBar.h"
#include "platform/core/Clock.h"

#include <algorithm>
#include <cwctype>

namespace ctl {

namespace {

const wchar_t* const kMonthNames[] = {L"Januar", L"Februar", L"März",      L"April",   L"Mai",      L"Juni",
                                      L"Juli",   L"August",  L"September", L"Oktober", L"November", L"Dezember"};
const wchar_t* const kMonthShort[] = {L"Jan", L"Feb", L"Mär", L"Apr", L"Mai", L"Jun",
                                      L"Jul", L"Aug", L"Sep", L"Okt", L"Nov", L"Dez"};
const wchar_t* const kDayNames[] = {L"Sonntag",    L"Montag",  L"Dienstag", L"Mittwoch",
                                    L"Donnerstag", L"Freitag", L"Samstag"};
const wchar_t* const kDayShort[] = {L"So", L"Mo", L"Di", L"Mi", L"Do", L"Fr", L"Sa"};

constexpr int kMinYear = 1601;
constexpr int kMaxYear = 9999;

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[std::clamp(month, 1, 12) - 1];
}

// 0 = Sunday.
int DayOfWeek(int y, int m, int d) {
    static const int kOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (m < 3)
        y -= 1;
    return (y + y / 4 - y / 100 + y / 400 + kOffsets[m - 1] + d) % 7;
}

bool Valid(const SYSTEMTIME& st) {
    return st.wYear >= kMinYear && st.wYear <= kMaxYear && st.wMonth >= 1 && st.wMonth <= 12 && st.wDay >= 1 &&
           st.wDay <= DaysInMonth(st.wYear, st.wMonth) && st.wHour < 24 && st.wMinute < 60 && st.wSecond < 60;
}

enum class Field { Literal, Day, DayName, Month, MonthName, Year, Hour24, Hour12, Minute, Second, AmPm };

struct Segment {
    Field field = Field::Literal;
    int letters = 0; // how many format letters: 2 for "dd", 4 for "yyyy"
    std::wstring literal;
};

bool Editable(Field f) {
    return f != Field::Literal && f != Field::DayName;
}

// The format as segments: runs of the same format letter are fields, everything else (and quoted text) literal.
std::vector<Segment> ParseFormat(const std::wstring& format) {
    struct Letter {
        wchar_t c;
        Field shortForm; // one or two letters
        Field longForm;  // three or more
    };
    static const Letter kLetters[] = {
        {L'd', Field::Day, Field::DayName},   {L'M', Field::Month, Field::MonthName},
        {L'y', Field::Year, Field::Year},     {L'H', Field::Hour24, Field::Hour24},
        {L'h', Field::Hour12, Field::Hour12}, {L'm', Field::Minute, Field::Minute},
        {L's', Field::Second, Field::Second}, {L't', Field::AmPm, Field::AmPm},
    };
    std::vector<Segment> out;
    auto addLiteral = [&](wchar_t c) {
        if (out.empty() || out.back().field != Field::Literal)
            out.push_back(Segment{});
        out.back().literal += c;
    };
    for (size_t i = 0; i < format.size();) {
        const wchar_t c = format[i];
        if (c == L'\'') {
            size_t j = i + 1;
            for (; j < format.size(); ++j) {
                if (format[j] == L'\'') {
                    if (j + 1 < format.size() && format[j + 1] == L'\'') {
                        addLiteral(L'\'');
                        ++j;
                        continue;
                    }
                    break;
                }
                addLiteral(format[j]);
            }
            i = j + 1;
            continue;
        }
        const Letter* letter = nullptr;
        for (const Letter& l : kLetters)
            if (l.c == c)
                letter = &l;
        if (!letter) {
            addLiteral(c);
            ++i;
            continue;
        }
        size_t j = i;
        while (j < format.size() && format[j] == c)
            ++j;
        Segment s;
        s.letters = int(j - i);
        s.field = s.letters >= 3 ? letter->longForm : letter->shortForm;
        out.push_back(s);
        i = j;
    }
    return out;
}

std::wstring Number(int value, int width) {
    std::wstring s = std::to_wstring(value);
    if (int(s.size()) < width)
        s.insert(0, size_t(width - int(s.size())), L'0');
    return s;
}

std::wstring SegmentText(const Segment& s, const SYSTEMTIME& st) {
    const int hour12 = st.wHour % 12 == 0 ? 12 : st.wHour % 12;
    const int pad = s.letters >= 2 ? 2 : 1;
    switch (s.field) {
    case Field::Literal:
        return s.literal;
    case Field::Day:
        return Number(st.wDay, pad);
    case Field::DayName:
        return s.letters == 3 ? kDayShort[st.wDayOfWeek % 7] : kDayNames[st.wDayOfWeek % 7];
    case Field::Month:
        return Number(st.wMonth, pad);
    case Field::MonthName:
        return s.letters == 3 ? kMonthShort[st.wMonth - 1] : kMonthNames[st.wMonth - 1];
    case Field::Year:
        return s.letters <= 2 ? Number(st.wYear % 100, 2) : Number(st.wYear, 4);
    case Field::Hour24:
        return Number(st.wHour, pad);
    case Field::Hour12:
        return Number(hour12, pad);
    case Field::Minute:
        return Number(st.wMinute, pad);
    case Field::Second:
        return Number(st.wSecond, pad);
    case Field::AmPm:
        return st.wHour < 12 ? (s.letters == 1 ? L"A" : L"AM") : (s.letters == 1 ? L"P" : L"PM");
    }
    return L"";
}

class DateTimePickerControl : public ControlBase {
public:
    using ControlBase::ControlBase;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        switch (message) {
        case WM_CREATE:
            OnCreate();
            return 0;
        case WM_GETTEXT:
            return OnGetText(int(wParam), reinterpret_cast<LPWSTR>(lParam));
        case WM_GETTEXTLENGTH:
            return LRESULT(DisplayText().size());
        case WM_SETTEXT:
            return FALSE;
        case WM_SIZE:
            Invalidate();
            return 0;
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_SETFOCUS:
            OnFocusChange(NM_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            OnFocusChange(NM_KILLFOCUS);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            OnStylusDown(pt);
            return 0;
        case WM_KEYDOWN:
            OnKeyDown(UINT(wParam));
            return 0;
        case WM_CHAR:
            OnChar(wchar_t(wParam));
            return 0;
        case DTM_GETSYSTEMTIME:
            return OnGetSystemTime(reinterpret_cast<SYSTEMTIME*>(lParam));
        case DTM_SETSYSTEMTIME:
            return OnSetSystemTime(DWORD(wParam), reinterpret_cast<const SYSTEMTIME*>(lParam));
        case DTM_SETFORMAT:
            OnSetFormat(reinterpret_cast<LPCWSTR>(lParam));
            return TRUE;
        case DTM_GETRANGE:
            return 0;
        case DTM_SETRANGE:
            return TRUE;
        case DTM_GETMONTHCAL:
        case DTM_SETMCCOLOR:
        case DTM_GETMCCOLOR:
        case DTM_SETMCFONT:
        case DTM_GETMCFONT:
            return 0;
        default:
            return DefControlProc(message, wParam, lParam);
        }
    }

private:
    // ---- Format and value ----
    std::wstring StyleFormat() const {
        if ((Style() & DTS_TIMEFORMAT) == DTS_TIMEFORMAT)
            return L"HH:mm:ss";
        if (Style() & DTS_LONGDATEFORMAT)
            return L"dddd, d. MMMM yyyy";
        return L"dd.MM.yyyy";
    }

    void OnCreate() {
        GetLocalTime(&m_st);
        m_st.wMilliseconds = 0;
        m_segments = ParseFormat(StyleFormat());
        m_field = FirstField();
    }

    void OnSetFormat(LPCWSTR format) {
        m_segments = ParseFormat(format ? std::wstring(format) : StyleFormat());
        m_field = FirstField();
        m_typed.clear();
        Invalidate();
    }

    std::wstring DisplayText() const {
        std::wstring text;
        for (const Segment& s : m_segments)
            text += SegmentText(s, m_st);
        return text;
    }

    LRESULT OnGetText(int size, LPWSTR buffer) const { return CopyOut(DisplayText(), buffer, size); }

    LRESULT OnGetSystemTime(SYSTEMTIME* st) const {
        if (!st)
            return GDT_ERROR;
        *st = m_st;
        return GDT_VALID;
    }

    LRESULT OnSetSystemTime(DWORD flag, const SYSTEMTIME* st) {
        if (flag != GDT_VALID || !st || !Valid(*st))
            return FALSE;
        m_st = *st;
        m_st.wDayOfWeek = WORD(DayOfWeek(m_st.wYear, m_st.wMonth, m_st.wDay));
        m_typed.clear();
        Invalidate();
        return TRUE;
    }

    // ---- Fields ----
    int FirstField() const {
        for (int i = 0; i < int(m_segments.size()); ++i)
            if (Editable(m_segments[size_t(i)].field))
                return i;
        return -1;
    }

    // The next (or previous) editable field after the current one, round.
    int NextField(int step) const {
        const int n = int(m_segments.size());
        if (m_field < 0 || n == 0)
            return FirstField();
        for (int k = 1; k <= n; ++k) {
            const int i = ((m_field + step * k) % n + n) % n;
            if (Editable(m_segments[size_t(i)].field))
                return i;
        }
        return m_field;
    }

    void MoveField(int step) {
        m_field = NextField(step);
        m_typed.clear();
        Invalidate();
    }

    Field CurrentField() const { return m_field >= 0 ? m_segments[size_t(m_field)].field : Field::Literal; }

    void Changed(const SYSTEMTIME& next) {
        SYSTEMTIME st = next;
        st.wDay = WORD(std::min<int>(st.wDay, DaysInMonth(st.wYear, st.wMonth)));
        st.wDayOfWeek = WORD(DayOfWeek(st.wYear, st.wMonth, st.wDay));
        const bool same = st.wYear == m_st.wYear && st.wMonth == m_st.wMonth && st.wDay == m_st.wDay &&
                          st.wHour == m_st.wHour && st.wMinute == m_st.wMinute && st.wSecond == m_st.wSecond;
        m_st = st;
        Invalidate();
        if (same)
            return;
        NMDATETIMECHANGE nm;
        nm.dwFlags = GDT_VALID;
        nm.st = m_st;
        NotifyParent(nm.nmhdr, DTN_DATETIMECHANGE);
    }

    static int Wrap(int value, int lo, int hi) {
        return lo + ((value - lo) % (hi - lo + 1) + (hi - lo + 1)) % (hi - lo + 1);
    }

    // Up / Down: the field changes by one, round within its range.
    void Step(int delta) {
        SYSTEMTIME st = m_st;
        switch (CurrentField()) {
        case Field::Day:
            st.wDay = WORD(Wrap(st.wDay + delta, 1, DaysInMonth(st.wYear, st.wMonth)));
            break;
        case Field::Month:
        case Field::MonthName:
            st.wMonth = WORD(Wrap(st.wMonth + delta, 1, 12));
            break;
        case Field::Year:
            st.wYear = WORD(Wrap(st.wYear + delta, kMinYear, kMaxYear));
            break;
        case Field::Hour24:
        case Field::Hour12:
            st.wHour = WORD(Wrap(st.wHour + delta, 0, 23));
            break;
        case Field::Minute:
            st.wMinute = WORD(Wrap(st.wMinute + delta, 0, 59));
            break;
        case Field::Second:
            st.wSecond = WORD(Wrap(st.wSecond + delta, 0, 59));
            break;
        case Field::AmPm:
            st.wHour = WORD((st.wHour + 12) % 24);
            break;
        default:
            return;
        }
        m_typed.clear();
        Changed(st);
    }

    struct Range {
        int lo;
        int hi;
        int digits;
    };

    Range RangeOf(Field f) const {
        switch (f) {
        case Field::Day:
            return {1, DaysInMonth(m_st.wYear, m_st.wMonth), 2};
        case Field::Month:
        case Field::MonthName:
            return {1, 12, 2};
        case Field::Year:
            return m_segments[size_t(m_field)].letters <= 2 ? Range{0, 99, 2} : Range{kMinYear, kMaxYear, 4};
        case Field::Hour24:
            return {0, 23, 2};
        case Field::Hour12:
            return {1, 12, 2};
        case Field::Minute:
        case Field::Second:
            return {0, 59, 2};
        default:
            return {0, 0, 0};
        }
    }

    void Apply(Field f, int value) {
        SYSTEMTIME st = m_st;
        switch (f) {
        case Field::Day:
            st.wDay = WORD(value);
            break;
        case Field::Month:
        case Field::MonthName:
            st.wMonth = WORD(value);
            break;
        case Field::Year:
            // Two digits: the years 1930 to 2029.
            st.wYear =
                WORD(m_segments[size_t(m_field)].letters <= 2 ? (value < 30 ? 2000 + value : 1900 + value) : value);
            break;
        case Field::Hour24:
            st.wHour = WORD(value);
            break;
        case Field::Hour12:
            st.wHour = WORD(value % 12 + (m_st.wHour >= 12 ? 12 : 0));
            break;
        case Field::Minute:
            st.wMinute = WORD(value);
            break;
        case Field::Second:
            st.wSecond = WORD(value);
            break;
        default:
            return;
        }
        Changed(st);
    }

    // A typed digit: the digits typed into this field so far make its value; when no further digit could follow,
    // the caret moves on to the next field.
    void TypeDigit(int digit) {
        const Field f = CurrentField();
        const Range r = RangeOf(f);
        if (r.digits == 0)
            return;
        std::wstring typed = m_typed + wchar_t(L'0' + digit);
        int value = std::stoi(typed);
        if (value > r.hi && r.digits == 2) {
            typed = std::wstring(1, wchar_t(L'0' + digit));
            value = digit;
        }
        const bool complete = int(typed.size()) >= r.digits || (r.digits == 2 && value * 10 > r.hi);
        if (r.digits == 4) {
            m_typed = typed;
            if (!complete)
                return;
            if (value >= r.lo && value <= r.hi)
                Apply(f, value);
            m_typed.clear();
            MoveField(1);
            return;
        }
        m_typed = typed;
        if (value >= r.lo && value <= r.hi)
            Apply(f, value);
        if (complete) {
            m_typed.clear();
            MoveField(1);
        }
    }

    // ---- Input ----
    void OnFocusChange(UINT code) {
        m_typed.clear();
        Invalidate();
        NMHDR nm;
        NotifyParent(nm, code);
    }

    void OnKeyDown(UINT vk) {
        switch (vk) {
        case VK_LEFT:
            MoveField(-1);
            break;
        case VK_RIGHT:
            MoveField(1);
            break;
        case VK_UP:
        case VK_ADD:
            Step(1);
            break;
        case VK_DOWN:
        case VK_SUBTRACT:
            Step(-1);
            break;
        default:
            break;
        }
    }

    void OnChar(wchar_t c) {
        if (c >= L'0' && c <= L'9') {
            TypeDigit(c - L'0');
            return;
        }
        if (CurrentField() == Field::AmPm && (std::towupper(wint_t(c)) == L'A' || std::towupper(wint_t(c)) == L'P')) {
            SYSTEMTIME st = m_st;
            const bool pm = std::towupper(wint_t(c)) == L'P';
            if ((st.wHour >= 12) != pm)
                st.wHour = WORD((st.wHour + 12) % 24);
            Changed(st);
            return;
        }
        if (c == L'.' || c == L':' || c == L'/' || c == L'-' || c == L' ' || c == L',')
            MoveField(1);
    }

    RECT SpinRect() const {
        const RECT c = Client();
        const int inset = OwnFrame() ? 1 : 0;
        return RECT{c.right - inset - ScrollBar::Thickness(), c.top + inset, c.right - inset, c.bottom - inset};
    }

    void OnStylusDown(POINT pt) {
        if (!Focused())
            SetFocus(m_hwnd);
        const RECT spin = SpinRect();
        if (PtInRect(&spin, pt)) {
            Step(pt.y < (spin.top + spin.bottom) / 2 ? 1 : -1);
            return;
        }
        // The field under the stylus, or the nearest one before it.
        const std::vector<RECT> boxes = SegmentBoxes();
        int chosen = -1;
        for (int i = 0; i < int(m_segments.size()); ++i)
            if (Editable(m_segments[size_t(i)].field) && (chosen < 0 || pt.x >= boxes[size_t(i)].left))
                chosen = i;
        if (chosen >= 0 && chosen != m_field) {
            m_field = chosen;
            m_typed.clear();
        }
        Invalidate();
    }

    // ---- Painting ----
    bool OwnFrame() const {
        return !(Style() & WS_BORDER) && !(GetWindowLong(m_hwnd, GWL_EXSTYLE) & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE));
    }

    int TextLeft() const { return OwnFrame() ? 4 : 3; }

    std::vector<RECT> SegmentBoxes() const {
        const MeasureDc hdc(Font());
        std::vector<RECT> boxes;
        const RECT c = Client();
        int x = TextLeft();
        for (const Segment& s : m_segments) {
            const int w = TextWidth(hdc, SegmentText(s, m_st));
            boxes.push_back(RECT{x, c.top, x + w, c.bottom});
            x += w;
        }
        return boxes;
    }

    void OnPaint() override {
        PaintScope paint(m_hwnd, Font());
        HDC hdc = paint.Dc();
        if (!hdc)
            return;
        const RECT client = Client();
        const auto [enabled, ink, frame] = PaintFieldBackground(hdc, client);
        const RECT spin = SpinRect();
        const int lineHeight = LineHeight(hdc);
        const int top = std::max<int>(0, (client.bottom - lineHeight) / 2);
        int x = TextLeft();
        const int saved = SaveDC(hdc);
        IntersectClipRect(hdc, client.left, client.top, spin.left - 1, client.bottom);
        for (int i = 0; i < int(m_segments.size()); ++i) {
            const std::wstring text = SegmentText(m_segments[size_t(i)], m_st);
            const int w = TextWidth(hdc, text);
            const bool current = i == m_field && Focused() && enabled;
            if (current)
                FillSolid(hdc, RECT{x, top, x + w, top + lineHeight}, SysColor(COLOR_HIGHLIGHT));
            SetTextColor(hdc, current ? SysColor(COLOR_HIGHLIGHTTEXT) : ink);
            TextOut(hdc, x, top, text.c_str(), int(text.size()));
            x += w;
        }
        RestoreDC(hdc, saved);
        // The up/down buttons.
        const int middle = (spin.top + spin.bottom) / 2;
        FillSolid(hdc, RECT{spin.left, spin.top, spin.left + 1, spin.bottom}, frame);
        FillSolid(hdc, RECT{spin.left, middle, spin.right, middle + 1}, frame);
        DrawArrow(hdc, RECT{spin.left + 1, spin.top, spin.right, middle}, Arrow::Up, frame);
        DrawArrow(hdc, RECT{spin.left + 1, middle + 1, spin.right, spin.bottom}, Arrow::Down, frame);
        if (OwnFrame())
            FrameSolid(hdc, client, frame);
    }

    SYSTEMTIME m_st;
    std::vector<Segment> m_segments;
    int m_field = -1;     // the segment under the caret
    std::wstring m_typed; // digits typed into the current field
};

} // namespace

void RegisterDateTimePickerClass() {
    RegisterControlClass(DATETIMEPICK_CLASS, ControlProc<DateTimePickerControl>, 0);
}

} // namespace ctl
