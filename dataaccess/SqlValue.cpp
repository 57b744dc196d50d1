// SqlValue: SQLite values to and from variants (see the header).
#include "dataaccess/SqlValue.h"

#include "platform/sqlite/Statement.h"

#include <cstring>
#include <new>

namespace SqlValue {

ColumnKind KindOf(const Sqlite::Statement& stmt, int column) {
    const char* decl = stmt.ColumnDeclType(column);
    if (!decl)
        return ColumnKind::Untyped;
    std::string upper(decl);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return upper.find("INT") != std::string::npos ? ColumnKind::Integer : ColumnKind::Text;
}

namespace {

LONG ClampToLong(int64_t v) {
    if (v > INT32_MAX)
        return INT32_MAX;
    if (v < INT32_MIN)
        return INT32_MIN;
    return LONG(v);
}

void ReadText(const Sqlite::Statement& stmt, int column, COleVariant& v) {
    const char* text = stmt.ColumnText(column);
    const int bytes = stmt.ColumnBytes(column);
    if (v.vt != VT_BSTR) {
        v.vt = VT_BSTR;
        v.lVal = 0;
    }
    AssignUtf8(v.bstrVal.str(), text ? text : "", text ? size_t(bytes) : 0);
}

} // namespace

void Read(const Sqlite::Statement& stmt, int column, ColumnKind kind, COleVariant& v) {
    const int type = stmt.ColumnType(column);
    switch (kind) {
    case ColumnKind::Integer:
        if (type == SQLITE_TEXT) {
            // A text that an integer column could not take as a number: hand it out as it is.
            ReadText(stmt, column, v);
        } else {
            v.SetLong(type == SQLITE_NULL ? 0 : ClampToLong(stmt.ColumnInt64(column)));
        }
        return;
    case ColumnKind::Text:
        ReadText(stmt, column, v);
        return;
    case ColumnKind::Untyped:
        if (type == SQLITE_NULL)
            v.Clear();
        else if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
            v.SetLong(ClampToLong(stmt.ColumnInt64(column)));
        else
            ReadText(stmt, column, v);
        return;
    }
}

bool Bind(Sqlite::Statement& stmt, int param, const COleVariant& v) {
    switch (v.vt) {
    case VT_I4:
        return stmt.BindInt(param, v.lVal) == SQLITE_OK;
    case VT_BSTR: {
        try {
            const std::string utf8 = ToUtf8(v.bstrVal.str());
            return stmt.BindText(param, utf8, Sqlite::Statement::Copy::Yes) == SQLITE_OK;
        } catch (const std::bad_alloc&) {
            ComIssueError(E_OUTOFMEMORY);
            return stmt.BindNull(param) == SQLITE_OK;
        }
    }
    default:
        return stmt.BindNull(param) == SQLITE_OK;
    }
}

bool Bind(Sqlite::Statement& stmt, int param, const COleVariant& v, std::string& buffer) {
    if (v.vt != VT_BSTR)
        return Bind(stmt, param, v);
    try {
        buffer.clear();
        AppendUtf8(buffer, v.bstrVal.str());
    } catch (const std::bad_alloc&) {
        ComIssueError(E_OUTOFMEMORY);
        return stmt.BindNull(param) == SQLITE_OK;
    }
    return stmt.BindText(param, buffer) == SQLITE_OK;
}

void AssignUtf8(std::wstring& out, const char* utf8, size_t length) {
    out.clear();
    const auto* s = reinterpret_cast<const unsigned char*>(utf8);
    size_t i = 0;
    // Most texts of the system are ASCII: copy those bytes straight.
    while (i < length && s[i] < 0x80)
        ++i;
    out.assign(s, s + i);
    while (i < length) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            out.push_back(wchar_t(c));
            ++i;
            continue;
        }
        int extra = 0;
        char32_t cp = 0;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            out.push_back(L'\uFFFD');
            ++i;
            continue;
        }
        if (i + size_t(extra) >= length) { // cut off at the end
            out.push_back(L'\uFFFD');
            ++i;
            continue;
        }
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            if ((s[i + size_t(k)] & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (s[i + size_t(k)] & 0x3F);
        }
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (!valid || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(L'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(wchar_t(cp));
        i += size_t(extra) + 1;
    }
}

void AppendUtf8(std::string& out, std::wstring_view text) {
    for (const wchar_t wc : text) {
        const auto cp = char32_t(wc);
        if (cp < 0x80) {
            out.push_back(char(cp));
        } else if (cp < 0x800) {
            out.push_back(char(0xC0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            if (cp >= 0xD800 && cp <= 0xDFFF) {
                out.append("\xEF\xBF\xBD");
                continue;
            }
            out.push_back(char(0xE0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else if (cp <= 0x10FFFF) {
            out.push_back(char(0xF0 | (cp >> 18)));
            out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            out.append("\xEF\xBF\xBD");
        }
    }
}

std::string ToUtf8(std::wstring_view text) {
    std::string out;
    out.reserve(text.size());
    AppendUtf8(out, text);
    return out;
}

CString FromUtf8(const char* utf8) {
    CString s;
    if (utf8)
        AssignUtf8(s.str(), utf8, std::strlen(utf8));
    return s;
}

} // namespace SqlValue
