// WinFormat: the Windows-style format engine shared by CString::Format and CStringA::Format.
// One template walks the format for either character type. Each conversion is parsed into a Directive, its argument
// is pulled from the va_list with the type the Windows meaning gives it, and the result is appended to the output:
// numbers through snprintf on a single narrow conversion built from the parsed directive (with width and precision
// already resolved, so no argument of ours reaches snprintf's own parsing), text and characters directly.
// Left out on purpose: %n writes nothing, positional arguments, the locale's decimal separator.
#include "platform/core/WinFormat.h"

#include "platform/core/CString.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <type_traits>

namespace {

// The argument size a prefix asks for.
enum class ArgSize {
    Default, // int, double, or the format's own character type for c/s
    Byte,    // hh
    Short,   // h: 16-bit integers; narrow c/s
    Long,    // l, I32: 32-bit integers; wide c/s
    Int64,   // ll, I64, L, j
    Pointer, // I, z, t
    Wide,    // w: wide c/s
};

struct Directive {
    bool left = false;  // '-'
    bool plus = false;  // '+'
    bool space = false; // ' '
    bool zero = false;  // '0'
    bool alt = false;   // '#'
    int width = 0;
    int precision = -1; // -1: none given
    ArgSize size = ArgSize::Default;
    char conv = 0;
};

// Reads a decimal number, saturating instead of overflowing.
template <class CharT> int ReadNumber(const CharT*& p) {
    long long n = 0;
    while (*p >= '0' && *p <= '9') {
        if (n < INT_MAX)
            n = n * 10 + (*p - '0');
        ++p;
    }
    return n > INT_MAX ? INT_MAX : int(n);
}

// snprintf of one conversion that we built ourselves, into a std::string.
template <class T> std::string FormatOne(const std::string& directive, T value) {
    int n = std::snprintf(nullptr, 0, directive.c_str(), value);
    if (n <= 0)
        return {};
    std::string out(size_t(n), '\0');
    std::snprintf(out.data(), size_t(n) + 1, directive.c_str(), value);
    return out;
}

// Builds "%<flags><width>.<precision><lengthModifier><conv>" for snprintf.
std::string BuildDirective(const Directive& s, const char* lengthModifier, char conv) {
    std::string f = "%";
    if (s.left)
        f += '-';
    if (s.plus)
        f += '+';
    if (s.space)
        f += ' ';
    if (s.zero)
        f += '0';
    if (s.alt)
        f += '#';
    if (s.width > 0)
        f += std::to_string(s.width);
    if (s.precision >= 0)
        f += '.' + std::to_string(s.precision);
    f += lengthModifier;
    f += conv;
    return f;
}

template <class CharT> class Formatter {
public:
    explicit Formatter(va_list* args) : m_args(args) {}

    std::basic_string<CharT> Run(const CharT* format) {
        if (!format)
            return {};
        const CharT* p = format;
        while (*p) {
            if (*p != '%') {
                m_out += *p++;
                continue;
            }
            const CharT* start = p++;
            Directive directive;
            if (!Parse(p, directive)) {
                // Unknown or unfinished conversion: show it as written, take no argument for it.
                m_out.append(start, p);
                continue;
            }
            Convert(directive);
        }
        return std::move(m_out);
    }

private:
    static constexpr bool kWide = std::is_same_v<CharT, wchar_t>;

    // Parses flags, width, precision, size prefix and conversion after the '%'. Leaves p after what it read.
    bool Parse(const CharT*& p, Directive& s) {
        for (;; ++p) {
            switch (*p) {
            case '-':
                s.left = true;
                continue;
            case '+':
                s.plus = true;
                continue;
            case ' ':
                s.space = true;
                continue;
            case '0':
                s.zero = true;
                continue;
            case '#':
                s.alt = true;
                continue;
            default:
                break;
            }
            break;
        }
        if (*p == '*') {
            ++p;
            int w = va_arg(*m_args, int);
            if (w < 0) {
                s.left = true;
                w = (w == INT_MIN) ? INT_MAX : -w;
            }
            s.width = w;
        } else {
            s.width = ReadNumber(p);
        }
        if (*p == '.') {
            ++p;
            if (*p == '*') {
                ++p;
                int prec = va_arg(*m_args, int);
                s.precision = prec < 0 ? -1 : prec;
            } else {
                s.precision = ReadNumber(p);
            }
        }
        ParseSize(p, s);
        switch (*p) {
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X':
        case 'o':
        case 'c':
        case 'C':
        case 's':
        case 'S':
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
        case 'p':
        case 'n':
        case '%':
            s.conv = char(*p++);
            return true;
        default:
            if (*p)
                ++p;
            return false;
        }
    }

    // The size prefixes, each before the shorter ones it begins with.
    static void ParseSize(const CharT*& p, Directive& s) {
        static constexpr struct {
            const char* prefix;
            ArgSize size;
        } kSizes[] = {
            {"hh", ArgSize::Byte}, {"h", ArgSize::Short},   {"ll", ArgSize::Int64},  {"l", ArgSize::Long},
            {"L", ArgSize::Int64}, {"j", ArgSize::Int64},   {"z", ArgSize::Pointer}, {"t", ArgSize::Pointer},
            {"w", ArgSize::Wide},  {"I64", ArgSize::Int64}, {"I32", ArgSize::Long},  {"I", ArgSize::Pointer},
        };
        for (const auto& [prefix, size] : kSizes) {
            size_t n = 0;
            while (prefix[n] && p[n] == CharT(prefix[n]))
                ++n;
            if (!prefix[n]) {
                p += n;
                s.size = size;
                return;
            }
        }
    }

    void Convert(const Directive& s) {
        switch (s.conv) {
        case 'd':
        case 'i':
            AppendAscii(FormatOne(BuildDirective(s, "ll", 'd'), PullSigned(s.size)));
            break;
        case 'u':
        case 'x':
        case 'X':
        case 'o':
            AppendAscii(FormatOne(BuildDirective(s, "ll", s.conv), PullUnsigned(s.size)));
            break;
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            // 'L' (long double) is a double on the system's platform, so every floating argument is a double.
            AppendAscii(FormatOne(BuildDirective(s, "", s.conv), va_arg(*m_args, double)));
            break;
        case 'c':
        case 'C':
            ConvertChar(s);
            break;
        case 's':
        case 'S':
            ConvertString(s);
            break;
        case 'p':
            ConvertPointer(s);
            break;
        case 'n':
            // Writing through an argument pointer is refused; the pointer is taken so later arguments stay in place.
            (void)va_arg(*m_args, void*);
            break;
        case '%':
            m_out += CharT('%');
            break;
        default:
            break;
        }
    }

    long long PullSigned(ArgSize size) {
        switch (size) {
        case ArgSize::Byte:
            return static_cast<signed char>(va_arg(*m_args, int));
        case ArgSize::Short:
            return static_cast<short>(va_arg(*m_args, int));
        case ArgSize::Int64:
            return va_arg(*m_args, long long);
        case ArgSize::Pointer:
            return static_cast<long long>(va_arg(*m_args, intptr_t));
        default:
            return va_arg(*m_args, int);
        }
    }

    unsigned long long PullUnsigned(ArgSize size) {
        switch (size) {
        case ArgSize::Byte:
            return static_cast<unsigned char>(va_arg(*m_args, unsigned));
        case ArgSize::Short:
            return static_cast<unsigned short>(va_arg(*m_args, unsigned));
        case ArgSize::Int64:
            return va_arg(*m_args, unsigned long long);
        case ArgSize::Pointer:
            return static_cast<unsigned long long>(va_arg(*m_args, uintptr_t));
        default:
            return va_arg(*m_args, unsigned);
        }
    }

    // Whether a c/s conversion takes a wide argument: h asks for narrow, l and w for wide; otherwise the lower-case
    // letter takes the format's own character type and the upper-case letter the other one.
    static bool TakesWide(const Directive& s) {
        switch (s.size) {
        case ArgSize::Short:
            return false;
        case ArgSize::Long:
        case ArgSize::Wide:
            return true;
        default:
            break;
        }
        bool own = (s.conv == 'c' || s.conv == 's');
        return own ? kWide : !kWide;
    }

    void ConvertChar(const Directive& s) {
        // Characters arrive promoted to int.
        int v = va_arg(*m_args, int);
        CharT ch;
        if constexpr (kWide)
            ch = TakesWide(s) ? wchar_t(v) : Cp1252ToWide(static_cast<unsigned char>(v));
        else
            ch = TakesWide(s) ? WideToCp1252(wchar_t(v)) : char(v);
        AppendPadded(&ch, 1, s);
    }

    void ConvertString(const Directive& s) {
        std::basic_string<CharT> text;
        if (TakesWide(s))
            text = TakeText(va_arg(*m_args, const wchar_t*), s.precision);
        else
            text = TakeText(va_arg(*m_args, const char*), s.precision);
        AppendPadded(text.data(), text.size(), s);
    }

    // Reads at most `precision` characters (all up to the terminator when none is given) and converts them to the
    // output's character type. A null pointer reads as "(null)".
    template <class ArgChar> static std::basic_string<CharT> TakeText(const ArgChar* arg, int precision) {
        static constexpr ArgChar kNull[] = {'(', 'n', 'u', 'l', 'l', ')', 0};
        const ArgChar* src = arg ? arg : kNull;
        size_t limit = precision < 0 ? SIZE_MAX : size_t(precision);
        size_t n = 0;
        while (n < limit && src[n])
            ++n;
        std::basic_string<CharT> out;
        out.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            if constexpr (std::is_same_v<ArgChar, CharT>)
                out += src[i];
            else if constexpr (kWide)
                out += Cp1252ToWide(static_cast<unsigned char>(src[i]));
            else
                out += WideToCp1252(src[i]);
        }
        return out;
    }

    // A pointer prints as upper-case hex with all its digits, as on Windows.
    void ConvertPointer(const Directive& s) {
        auto v = reinterpret_cast<uintptr_t>(va_arg(*m_args, void*));
        std::string digits = FormatOne("%0" + std::to_string(sizeof(void*) * 2) + "llX", (unsigned long long)v);
        std::basic_string<CharT> text(digits.begin(), digits.end());
        Directive plain = s;
        plain.zero = false;
        AppendPadded(text.data(), text.size(), plain);
    }

    // Appends text padded to the width: spaces, or zeros with the '0' flag, on the left unless '-' is given.
    void AppendPadded(const CharT* text, size_t n, const Directive& s) {
        size_t width = s.width > 0 ? size_t(s.width) : 0;
        size_t pad = width > n ? width - n : 0;
        if (s.left) {
            m_out.append(text, n);
            m_out.append(pad, CharT(' '));
        } else {
            m_out.append(pad, CharT(s.zero ? '0' : ' '));
            m_out.append(text, n);
        }
    }

    void AppendAscii(const std::string& s) {
        for (char c : s)
            m_out += CharT(static_cast<unsigned char>(c));
    }

    va_list* m_args = nullptr;
    std::basic_string<CharT> m_out;
};

template <class CharT> std::basic_string<CharT> FormatWith(const CharT* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    std::basic_string<CharT> out = Formatter<CharT>(&copy).Run(format);
    va_end(copy);
    return out;
}

} // namespace

std::wstring WinFormatV(const wchar_t* format, va_list args) {
    return FormatWith(format, args);
}

std::string WinFormatV(const char* format, va_list args) {
    return FormatWith(format, args);
}

std::wstring WinFormat(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    std::wstring out = WinFormatV(format, args);
    va_end(args);
    return out;
}

std::string WinFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string out = WinFormatV(format, args);
    va_end(args);
    return out;
}
