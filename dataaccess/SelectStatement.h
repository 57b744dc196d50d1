// SelectStatement: recognises a select over one table ("SELECT * FROM Vald_Region WHERE ID_FILE = 7 ORDER BY ID")
// and splits it into its column list, its table and the rest (where, order, limit), so that the recordset can
// collect the row identities of the result first (the same select for "rowid") and read the columns of a row
// by its rowid when the row is visited.
// Anything else (joins, grouping, DISTINCT, compound selects, expressions in the column list) is not recognised;
// the recordset then reads such a result whole. Texts, quoted names, comments and brackets are skipped as units,
// so a keyword inside a literal never counts.
#pragma once

#include <string>
#include <string_view>

class SelectStatement {
public:
    // True when sql is a single-table select of plain columns or "*".
    static bool Parse(std::string_view sql, SelectStatement& out);

    // "SELECT rowid FROM <table><rest>": the row identities in the result's order.
    std::string KeysetSql() const;
    // "SELECT rowid, <columns> FROM <table> WHERE rowid BETWEEN ?1 AND ?2".
    std::string RangeSql() const;
    // "SELECT rowid, <columns> FROM <table> WHERE rowid IN (?1, ..., ?n)".
    std::string ListSql(int n) const;

    const std::string& Table() const { return m_table; }
    const std::string& Columns() const { return m_columns; }

private:
    std::string m_columns; // "*" or "A, B"
    std::string m_table;   // as written (may be quoted)
    std::string m_rest;    // " WHERE ... ORDER BY ..." without a trailing semicolon
};
