// Fuzz target of the SQL literal quoting: any text (UTF-8) as a value typed by the user or read from a file. Its
// quoted literal, put into a statement, must be exactly one literal token there, and SQLite itself must read it back
// as one text value equal to the value (a text ends at its first null character, as wherever it is passed on as a
// C string). Nothing after it in the statement may change what the statement does.
#include "dataaccess/CTalvDBDataset.h"
#include "dataaccess/SqlTokens.h"
#include "platform/core/CString.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

sqlite3* Database() {
    static sqlite3* db = [] {
        sqlite3* d = nullptr;
        if (sqlite3_open(":memory:", &d) != SQLITE_OK)
            std::abort();
        return d;
    }();
    return db;
}

// The value SQLite reads from "SELECT <literal>, 1": one text column before the marker, and nothing else.
void CheckSqliteReadsBack(const std::string& literal, const std::string& expected) {
    const std::string sql = "SELECT " + literal + ", 1";
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(Database(), sql.c_str(), int(sql.size() + 1), &st, &tail) != SQLITE_OK || !st) {
        std::fprintf(stderr, "does not prepare: %s\n", sqlite3_errmsg(Database()));
        std::abort();
    }
    if (*tail || sqlite3_column_count(st) != 2 || sqlite3_step(st) != SQLITE_ROW ||
        sqlite3_column_type(st, 0) != SQLITE_TEXT || sqlite3_column_int(st, 1) != 1)
        std::abort();
    const std::string got(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                          size_t(sqlite3_column_bytes(st, 0)));
    if (got != expected) {
        std::fprintf(stderr, "read back %zu bytes, expected %zu\n", got.size(), expected.size());
        std::abort();
    }
    sqlite3_finalize(st);
}

void CheckOneToken(const std::string& literal) {
    const std::string where = "REGION_A = " + literal + " ORDER BY ID";
    std::vector<SqlTokens::Token> tokens;
    if (!SqlTokens::Split(where, tokens) || tokens.size() != 6 || tokens[2].kind != SqlTokens::Kind::Literal ||
        tokens[2].begin != 11 || tokens[2].end != 11 + literal.size())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const CString value = CString::FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string literal = CTalvDBDataset::QuoteLiteral(value).ToUtf8();
    const std::wstring& wide = value.str();
    const std::string expected = CString(wide.substr(0, wide.find(L'\0'))).ToUtf8();
    CheckOneToken(literal);
    CheckSqliteReadsBack(literal, expected);
    return 0;
}
