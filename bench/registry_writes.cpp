// Grouped registry writes against their floor: 1,000 values written through RegSetValueEx inside one
// CRegistryBatch, and the same 1,000 rows inserted with raw SQLite (prepared statements, one transaction) into a
// file of the same kind: the same tables and the same pragmas. Every round writes a new key's rows on both sides,
// half text and half numbers, as a master-data import does. Both are measured in wall-clock time, since the
// commit's sync to disk is part of the cost. The last line prints the ratio.
#include "bench/BenchSupport.h"
#include "platform/core/DeviceRoot.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryBatch.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using bench::Check;
using bench::MakeTempDir;

constexpr int kWrites = 1000;

struct Row {
    std::wstring name;
    std::wstring text; // empty for the numeric rows
    DWORD number = 0;
};

const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = [] {
        std::vector<Row> r;
        for (int i = 0; i < kWrites; ++i) {
            Row row;
            row.name = L"AUSWAHL" + std::to_wstring(i);
            if (i % 2 == 0)
                row.text = L"Auswahl Nummer " + std::to_wstring(i) + L" für Kopffeld";
            else
                row.number = DWORD(i);
            r.push_back(row);
        }
        return r;
    }();
    return rows;
}

std::string Utf8(const std::wstring& w) {
    std::string s;
    for (wchar_t c : w) {
        auto u = uint32_t(c);
        if (u < 0x80) {
            s += char(u);
        } else if (u < 0x800) {
            s += char(0xC0 | (u >> 6));
            s += char(0x80 | (u & 0x3F));
        } else {
            s += char(0xE0 | (u >> 12));
            s += char(0x80 | ((u >> 6) & 0x3F));
            s += char(0x80 | (u & 0x3F));
        }
    }
    return s;
}

// The floor: the registry's own two tables, filled directly. Per round one key row and 1,000 value rows with
// names folded beforehand, in one transaction.
void BM_RawSqlite(benchmark::State& state) {
    auto dir = MakeTempDir("raw");
    sqlite3* db = nullptr;
    Check(sqlite3_open((dir / "registry.db").c_str(), &db), db, "open");
    for (const char* sql : {
             "PRAGMA journal_mode=WAL",
             "PRAGMA synchronous=FULL",
             "PRAGMA foreign_keys=ON",
             "CREATE TABLE reg_keys(id INTEGER PRIMARY KEY AUTOINCREMENT, hive INTEGER NOT NULL, "
             "parent INTEGER REFERENCES reg_keys(id) ON DELETE CASCADE, name TEXT NOT NULL, "
             "path_fold TEXT NOT NULL, UNIQUE(hive, path_fold))",
             "CREATE INDEX reg_keys_parent ON reg_keys(parent)",
             "CREATE TABLE reg_values(key_id INTEGER NOT NULL REFERENCES reg_keys(id) ON DELETE CASCADE, "
             "name_fold TEXT NOT NULL, name TEXT NOT NULL, type INTEGER NOT NULL, data, "
             "PRIMARY KEY(key_id, name_fold)) WITHOUT ROWID",
         })
        Check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db, sql);
    sqlite3_stmt* insertKey = nullptr;
    sqlite3_stmt* insertValue = nullptr;
    Check(sqlite3_prepare_v2(db, "INSERT INTO reg_keys(hive, parent, name, path_fold) VALUES(1, NULL, ?1, ?2)", -1,
                             &insertKey, nullptr),
          db, "prepare");
    Check(sqlite3_prepare_v2(db,
                             "INSERT INTO reg_values(key_id, name_fold, name, type, data) VALUES(?1, ?2, ?3, ?4, ?5)",
                             -1, &insertValue, nullptr),
          db, "prepare");
    struct RawRow {
        std::string fold, name, text;
        DWORD number;
    };
    std::vector<RawRow> rows;
    for (const Row& r : Rows()) {
        std::wstring upper = r.name;
        for (wchar_t& c : upper)
            c = wchar_t(std::towupper(c));
        rows.push_back({Utf8(upper), Utf8(r.name), Utf8(r.text), r.number});
    }

    int round = 0;
    for (auto _ : state) {
        std::string name = "Bench" + std::to_string(round++);
        std::string path = "SOFTWARE\\TALVO\\VALDREX\\BENCH" + name.substr(5);
        Check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db, "begin");
        sqlite3_bind_text(insertKey, 1, name.data(), int(name.size()), SQLITE_STATIC);
        sqlite3_bind_text(insertKey, 2, path.data(), int(path.size()), SQLITE_STATIC);
        Check(sqlite3_step(insertKey), db, "insert key");
        sqlite3_reset(insertKey);
        sqlite3_int64 keyId = sqlite3_last_insert_rowid(db);
        for (const RawRow& r : rows) {
            sqlite3_bind_int64(insertValue, 1, keyId);
            sqlite3_bind_text(insertValue, 2, r.fold.data(), int(r.fold.size()), SQLITE_STATIC);
            sqlite3_bind_text(insertValue, 3, r.name.data(), int(r.name.size()), SQLITE_STATIC);
            if (r.text.empty()) {
                sqlite3_bind_int(insertValue, 4, REG_DWORD);
                sqlite3_bind_int64(insertValue, 5, r.number);
            } else {
                sqlite3_bind_int(insertValue, 4, REG_SZ);
                sqlite3_bind_text(insertValue, 5, r.text.data(), int(r.text.size()), SQLITE_STATIC);
            }
            Check(sqlite3_step(insertValue), db, "insert value");
            sqlite3_reset(insertValue);
        }
        Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    }
    sqlite3_finalize(insertKey);
    sqlite3_finalize(insertValue);
    sqlite3_close(db);
    std::filesystem::remove_all(dir);
}

void BM_Registry(benchmark::State& state) {
    auto dir = MakeTempDir("registry");
    DeviceRoot::Set(dir.string());
    int round = 0;
    for (auto _ : state) {
        std::wstring path = L"Software\\TALVO\\Valdrex\\Bench" + std::to_wstring(round++);
        CRegistryBatch batch;
        HKEY key = nullptr;
        if (RegCreateKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
            ERROR_SUCCESS) {
            state.SkipWithError("RegCreateKeyEx failed");
            break;
        }
        for (const Row& r : Rows()) {
            LONG result = r.text.empty() ? RegSetValueEx(key, r.name.c_str(), 0, REG_DWORD,
                                                         reinterpret_cast<const BYTE*>(&r.number), sizeof(r.number))
                                         : RegSetValueEx(key, r.name.c_str(), 0, REG_SZ,
                                                         reinterpret_cast<const BYTE*>(r.text.c_str()),
                                                         DWORD((r.text.size() + 1) * sizeof(wchar_t)));
            if (result != ERROR_SUCCESS) {
                state.SkipWithError("RegSetValueEx failed");
                break;
            }
        }
        RegCloseKey(key);
        if (batch.End() != ERROR_SUCCESS)
            state.SkipWithError("commit failed");
    }
    Registry_Reset();
    std::filesystem::remove_all(dir);
}

BENCHMARK(BM_RawSqlite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Registry)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatioToRaw(argc, argv, "BM_Registry", "registry");
}
