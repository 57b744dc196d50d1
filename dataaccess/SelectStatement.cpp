// SelectStatement: the shape test of a single-table select over the statement's tokens.
#include "dataaccess/SelectStatement.h"

#include "dataaccess/SqlTokens.h"

namespace {

using SqlTokens::IsKeyword;
using SqlTokens::IsName;
using SqlTokens::IsPunct;
using SqlTokens::Token;

// Words that make a select more than a filtered, ordered view of one table.
constexpr std::string_view kNotPlain[] = {"GROUP",  "HAVING", "UNION",    "EXCEPT", "INTERSECT",
                                          "WINDOW", "JOIN",   "DISTINCT", "VALUES"};

} // namespace

bool SelectStatement::Parse(std::string_view sql, SelectStatement& out) {
    std::vector<Token> t;
    if (!SqlTokens::Split(sql, t) || t.empty() || !IsKeyword(sql, t[0], "SELECT"))
        return false;
    // Drop trailing semicolons; a semicolon before the end means a second statement.
    size_t count = t.size();
    while (count > 0 && IsPunct(sql, t[count - 1], ';'))
        --count;
    for (size_t k = 0; k < count; ++k) {
        if (IsPunct(sql, t[k], ';'))
            return false;
        if (t[k].depth == 0)
            for (std::string_view word : kNotPlain)
                if (IsKeyword(sql, t[k], word))
                    return false;
    }
    // Column list: "*" or plain names separated by commas, up to FROM.
    size_t k = 1;
    if (k < count && IsPunct(sql, t[k], '*')) {
        ++k;
    } else {
        for (;;) {
            if (k >= count || !IsName(t[k]) || IsKeyword(sql, t[k], "FROM") || IsKeyword(sql, t[k], "ALL"))
                return false;
            ++k;
            if (k < count && IsPunct(sql, t[k], ',')) {
                ++k;
                continue;
            }
            break;
        }
    }
    if (k >= count || !IsKeyword(sql, t[k], "FROM"))
        return false;
    const size_t listEnd = t[k].begin;
    ++k;
    if (k >= count || !IsName(t[k]))
        return false;
    const Token table = t[k++];
    // After the table only a where, order or limit clause.
    if (k < count && !IsKeyword(sql, t[k], "WHERE") && !IsKeyword(sql, t[k], "ORDER") && !IsKeyword(sql, t[k], "LIMIT"))
        return false;
    const size_t restEnd = count > 0 ? t[count - 1].end : table.end;

    std::string_view list = sql.substr(t[0].end, listEnd - t[0].end);
    while (!list.empty() &&
           (list.front() == ' ' || list.front() == '\t' || list.front() == '\r' || list.front() == '\n'))
        list.remove_prefix(1);
    while (!list.empty() && (list.back() == ' ' || list.back() == '\t' || list.back() == '\r' || list.back() == '\n'))
        list.remove_suffix(1);
    out.m_columns.assign(list);
    out.m_table.assign(sql.substr(table.begin, table.end - table.begin));
    out.m_rest.assign(sql.substr(table.end, restEnd > table.end ? restEnd - table.end : 0));
    return true;
}

std::string SelectStatement::KeysetSql() const {
    return "SELECT rowid FROM " + m_table + m_rest;
}

std::string SelectStatement::RangeSql() const {
    return "SELECT rowid, " + m_columns + " FROM " + m_table + " WHERE rowid BETWEEN ?1 AND ?2";
}

std::string SelectStatement::ListSql(int n) const {
    std::string sql = "SELECT rowid, " + m_columns + " FROM " + m_table + " WHERE rowid IN (";
    for (int i = 1; i <= n; ++i) {
        if (i > 1)
            sql += ", ";
        // Appended in two steps: "?" + std::to_string(i) trips gcc 12's -Wrestrict at -O2 (a false alarm).
        sql += '?';
        sql += std::to_string(i);
    }
    return sql + ")";
}
