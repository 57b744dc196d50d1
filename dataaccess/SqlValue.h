// SqlValue: moving values between SQLite and COleVariant without detours: a column of the current result row into
// a variant (reusing its text buffer), a variant into a statement parameter, and the UTF-8 conversions they use.
// Numeric columns are 32-bit integers, text columns wide strings; a NULL reads as 0 or the empty text by the
// column's declared type, so the system's code never meets a null.
// Left out on purpose: floating-point and blob columns (the schema has none; they read as integer or text).
#pragma once

#include "dataaccess/COleVariant.h"

#include <string>

namespace Sqlite {
class Statement;
}

namespace SqlValue {

enum class ColumnKind { Integer, Text, Untyped };

// The kind of a result column from its declared type ("INTEGER", "VARCHAR(8)"); expressions are Untyped.
ColumnKind KindOf(const Sqlite::Statement& stmt, int column);

// Reads column `column` of the current row into v.
void Read(const Sqlite::Statement& stmt, int column, ColumnKind kind, COleVariant& v);

// Binds v to parameter `param` (1-based). FALSE when the engine refuses.
bool Bind(Sqlite::Statement& stmt, int param, const COleVariant& v);
// The same, converting a text into buffer, which must stay unchanged until the statement has been stepped (the
// engine does not copy it). Saves an allocation per value when the same buffers serve row after row.
bool Bind(Sqlite::Statement& stmt, int param, const COleVariant& v, std::string& buffer);

// UTF-8 and wide text, by the platform's conversion (platform/core/Utf8.h).
std::string ToUtf8(std::wstring_view text);
CString FromUtf8(const char* utf8);

} // namespace SqlValue
