// SqlDialect: the two translations of the system's DDL for SQLite (see the header).
#include "dataaccess/SqlDialect.h"

#include "dataaccess/SqlTokens.h"

namespace SqlDialect {

namespace {

using SqlTokens::IsKeyword;
using SqlTokens::IsPunct;
using SqlTokens::Kind;
using SqlTokens::Token;

std::string ScopeIndexName(const std::string& sql, const std::vector<Token>& t) {
    size_t k = 1;
    if (k < t.size() && IsKeyword(sql, t[k], "UNIQUE"))
        ++k;
    if (k >= t.size() || !IsKeyword(sql, t[k], "INDEX"))
        return sql;
    ++k;
    if (k + 2 < t.size() && IsKeyword(sql, t[k], "IF") && IsKeyword(sql, t[k + 1], "NOT") &&
        IsKeyword(sql, t[k + 2], "EXISTS"))
        k += 3;
    if (k + 2 >= t.size() || t[k].kind != Kind::Word || !IsKeyword(sql, t[k + 1], "ON") || t[k + 2].kind != Kind::Word)
        return sql;
    const Token& name = t[k];
    const Token& table = t[k + 2];
    return sql.substr(0, name.begin) + "\"" + sql.substr(table.begin, table.end - table.begin) + "." +
           sql.substr(name.begin, name.end - name.begin) + "\"" + sql.substr(name.end);
}

bool IsTextType(const std::string& sql, const Token& t) {
    for (const char* type : {"VARCHAR", "CHAR", "NVARCHAR", "NCHAR", "TEXT"})
        if (IsKeyword(sql, t, type))
            return true;
    return false;
}

std::string TextColumnsIgnoreTrailingBlanks(const std::string& sql, const std::vector<Token>& t) {
    if (t.size() < 2 || !IsKeyword(sql, t[1], "TABLE"))
        return sql;
    std::string out;
    size_t copied = 0;
    for (size_t k = 2; k < t.size(); ++k) {
        if (t[k].depth != 1 || !IsTextType(sql, t[k]))
            continue;
        // The end of the type: after "(n)" when the length follows.
        size_t last = k;
        if (k + 3 < t.size() && IsPunct(sql, t[k + 1], '(') && t[k + 2].kind == Kind::Number &&
            IsPunct(sql, t[k + 3], ')'))
            last = k + 3;
        if (last + 1 < t.size() && IsKeyword(sql, t[last + 1], "COLLATE"))
            continue;
        out += sql.substr(copied, t[last].end - copied) + " COLLATE RTRIM";
        copied = t[last].end;
        k = last;
    }
    return out + sql.substr(copied);
}

} // namespace

std::string ForEngine(const std::string& sql) {
    std::vector<Token> t;
    if (!SqlTokens::Split(sql, t) || t.size() < 2 || !IsKeyword(sql, t[0], "CREATE"))
        return sql;
    const std::string scoped = ScopeIndexName(sql, t);
    return scoped != sql ? scoped : TextColumnsIgnoreTrailingBlanks(sql, t);
}

} // namespace SqlDialect
