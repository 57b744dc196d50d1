// SqlDialect: how the system's SQL is told to SQLite where the two engines differ.
// - Index names belong to their table on the device: "CREATE INDEX indexID ON Vald_Region (ID)" and the same
//   name on another table both succeed. SQLite keeps index names per database, so the name is stored qualified
//   by the table ("Vald_Region.indexID").
// - Texts compare in their blank-padded form in this system: values read from fixed-width files carry their
//   padding, typed ones do not, and a filter such as REGION_A = 'WR      ' must find both. Text columns are
//   therefore created with a collation that ignores trailing blanks (in =, ORDER BY and indexes alike).
// Every other statement goes to SQLite as it is.
#pragma once

#include <string>

namespace SqlDialect {

std::string ForEngine(const std::string& sql);

} // namespace SqlDialect
