// SqlValue: SQLite values to and from variants (see the header).
#include "dataaccess/SqlValue.h"

#include "platform/core/Utf8.h"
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
    Utf8::DecodeInto(v.bstrVal.str(), text ? std::string_view(text, size_t(bytes)) : std::string_view());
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
        Utf8::Append(buffer, v.bstrVal.str());
    } catch (const std::bad_alloc&) {
        ComIssueError(E_OUTOFMEMORY);
        return stmt.BindNull(param) == SQLITE_OK;
    }
    return stmt.BindText(param, buffer) == SQLITE_OK;
}

std::string ToUtf8(std::wstring_view text) {
    return Utf8::Encode(text);
}

CString FromUtf8(const char* utf8) {
    return CString(utf8 ? Utf8::Decode(utf8) : std::wstring());
}

} // namespace SqlValue
