// Grouped registry writes against their floor, timed in turns in one loop, on the disk and on a RAM file system:
// 1,000 values written through RegSetValueEx inside one CRegistryBatch, and the same 1,000 rows inserted with raw
// SQLite (prepared statements, one transaction) into a file of the same kind: the same tables and the same
// pragmas. Every round writes a new key's rows on both sides, half text and half numbers, as a master-data import
// does. Both are wall-clock times, since the commit's sync is part of the cost. Goal: at most 1.5 times the floor.
#include "bench/BenchSupport.h"
#include "platform/core/DeviceCase.h"
#include "platform/core/DeviceRoot.h"
#include "platform/core/Utf8.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryBatch.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using bench::Check;
using bench::MakeTempDir;
using bench::Medium;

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

// The floor: the registry's own two tables, filled directly. Per round one key row and 1,000 value rows with
// names folded beforehand, in one transaction.
class RawRegistry {
public:
    explicit RawRegistry(const std::string& file) {
        Check(sqlite3_open(file.c_str(), &m_db), m_db, "open");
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
            Check(sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr), m_db, sql);
        Check(sqlite3_prepare_v2(m_db, "INSERT INTO reg_keys(hive, parent, name, path_fold) VALUES(1, NULL, ?1, ?2)",
                                 -1, &m_insertKey, nullptr),
              m_db, "prepare");
        Check(sqlite3_prepare_v2(
                  m_db, "INSERT INTO reg_values(key_id, name_fold, name, type, data) VALUES(?1, ?2, ?3, ?4, ?5)", -1,
                  &m_insertValue, nullptr),
              m_db, "prepare");
        for (const Row& r : Rows()) {
            m_rows.push_back(
                {Utf8::Encode(DeviceCase::Fold(r.name)), Utf8::Encode(r.name), Utf8::Encode(r.text), r.number});
        }
    }
    ~RawRegistry() {
        sqlite3_finalize(m_insertKey);
        sqlite3_finalize(m_insertValue);
        sqlite3_close(m_db);
    }
    RawRegistry(const RawRegistry&) = delete;
    RawRegistry& operator=(const RawRegistry&) = delete;

    void WriteKey(int round) {
        const std::string name = "Bench" + std::to_string(round);
        const std::string path = "SOFTWARE\\TALVO\\VALDREX\\BENCH" + std::to_string(round);
        Check(sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), m_db, "begin");
        sqlite3_bind_text(m_insertKey, 1, name.data(), int(name.size()), SQLITE_STATIC);
        sqlite3_bind_text(m_insertKey, 2, path.data(), int(path.size()), SQLITE_STATIC);
        Check(sqlite3_step(m_insertKey), m_db, "insert key");
        sqlite3_reset(m_insertKey);
        const sqlite3_int64 keyId = sqlite3_last_insert_rowid(m_db);
        for (const RawRow& r : m_rows) {
            sqlite3_bind_int64(m_insertValue, 1, keyId);
            sqlite3_bind_text(m_insertValue, 2, r.fold.data(), int(r.fold.size()), SQLITE_STATIC);
            sqlite3_bind_text(m_insertValue, 3, r.name.data(), int(r.name.size()), SQLITE_STATIC);
            if (r.text.empty()) {
                sqlite3_bind_int(m_insertValue, 4, REG_DWORD);
                sqlite3_bind_int64(m_insertValue, 5, r.number);
            } else {
                sqlite3_bind_int(m_insertValue, 4, REG_SZ);
                sqlite3_bind_text(m_insertValue, 5, r.text.data(), int(r.text.size()), SQLITE_STATIC);
            }
            Check(sqlite3_step(m_insertValue), m_db, "insert value");
            sqlite3_reset(m_insertValue);
        }
        Check(sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr), m_db, "commit");
    }

private:
    struct RawRow {
        std::string fold, name, text;
        DWORD number;
    };
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_insertKey = nullptr;
    sqlite3_stmt* m_insertValue = nullptr;
    std::vector<RawRow> m_rows;
};

// The program's side: a new key's 1,000 values in one batch. FALSE when a call failed.
bool WriteKey(int round) {
    const std::wstring path = L"Software\\TALVO\\Valdrex\\Bench" + std::to_wstring(round);
    CRegistryBatch batch;
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    bool ok = true;
    for (const Row& r : Rows()) {
        const LONG result = r.text.empty() ? RegSetValueEx(key, r.name.c_str(), 0, REG_DWORD,
                                                           reinterpret_cast<const BYTE*>(&r.number), sizeof(r.number))
                                           : RegSetValueEx(key, r.name.c_str(), 0, REG_SZ,
                                                           reinterpret_cast<const BYTE*>(r.text.c_str()),
                                                           DWORD((r.text.size() + 1) * sizeof(wchar_t)));
        ok = ok && result == ERROR_SUCCESS;
    }
    RegCloseKey(key);
    return batch.End() == ERROR_SUCCESS && ok;
}

void RegistryWrites(benchmark::State& state, Medium medium) {
    const auto dir = MakeTempDir("registry", medium);
    std::filesystem::create_directories(dir / "device");
    DeviceRoot::Set((dir / "device").string());
    Registry_Reset();
    RawRegistry raw((dir / "raw.db").string());
    bench::Pair pair;
    int round = 0;
    for (auto _ : state) {
        bool ok = true;
        pair.Ours([&] { ok = WriteKey(round); });
        pair.Floor([&] { raw.WriteKey(round); });
        ++round;
        if (!ok) {
            state.SkipWithError("a registry write failed");
            break;
        }
    }
    pair.Report(state, 1e3, "ms");
    Registry_Reset();
    std::filesystem::remove_all(dir);
}

} // namespace

int main(int argc, char** argv) {
    bench::RegisterOnEachMedium(
        "RegistryBatch_vs_RawTransaction", RegistryWrites,
        [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(100); });
    return bench::RunAndReport(argc, argv,
                               {
                                   {"RegistryBatch_vs_RawTransaction/disk", "ratio",
                                    "1,000 registry values in a batch / raw transaction (disk)", 1.5},
                                   {"RegistryBatch_vs_RawTransaction/ram", "ratio",
                                    "1,000 registry values in a batch / raw transaction (RAM fs)", 1.5},
                               });
}
