// DatabaseFileCheck: the integrity check of a database copy (see the header).
#include "dataaccess/DatabaseFileCheck.h"

#include "platform/core/DevicePath.h"
#include "platform/sqlite/Database.h"
#include "platform/sqlite/Statement.h"

#include <cctype>
#include <cstring>
#include <string>

namespace {

// A file URI for the host path: every byte outside the unreserved set and "/" is percent-encoded, so that no
// character of the name is read as a part of the URI.
std::string FileUri(const std::string& host) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : host) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            uri += char(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri + "?immutable=1";
}

// The first answer of a query that returns one row, or "" when the query failed.
std::string Answer(const Sqlite::Database& db, const char* sql) {
    Sqlite::Statement stmt;
    if (stmt.Prepare(db, sql) != SQLITE_OK || stmt.Step() != SQLITE_ROW)
        return std::string();
    const char* text = stmt.ColumnText(0);
    return text ? std::string(text) : std::string();
}

} // namespace

BOOL IsSoundDatabaseFile(const CString& devicePath) {
    std::string host;
    if (!DevicePathToHost(devicePath, host, false))
        return FALSE;
    Sqlite::Database db;
    if (db.Open(FileUri(host), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI) != SQLITE_OK)
        return FALSE;
    if (Answer(db, "PRAGMA quick_check(1)") != "ok")
        return FALSE;
    const std::string tables = Answer(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table'");
    return !tables.empty() && tables != "0";
}
