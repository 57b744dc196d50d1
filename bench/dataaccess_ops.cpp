// Data access against its floor, raw SQLite in the same run, on tally rows (Vald_Holzdaten, 12 columns):
//   (a) 10,000 rows appended with SaveDSNoUpdate   vs  a prepared INSERT stepped 10,000 times in one transaction
//   (b) one row saved with SaveDS                  vs  one INSERT committed with full sync (same journal mode)
//   (c) Reset and MoveNextDS / Read over 100,000   vs  sqlite3_step over the same select, reading every column
// Prints the ratio of each pair (goals: (a) <= 1.5, (b) <= 1.3, (c) <= 2).
#include "app/data/Datasets.h"
#include "dataaccess/CVOConnection.h"
#include "platform/core/DeviceRoot.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sqlite3.h>
#include <string>

namespace {

std::string g_root;

std::string HostFile(const char* name) {
    return g_root + "/fs/Valdrex/" + name;
}

// One tally row as the tally screen fills it.
void FillRow(CTalvDBDataset& ds, LONG id) {
    ds.Field(L"ID")->SetLValue(id);
    ds.Field(L"ID_FILE")->SetLValue(1);
    ds.Field(L"ID_TYPE")->SetLValue(1);
    ds.Field(L"PARZ")->SetBstrValue(L"P12");
    ds.Field(L"STK")->SetLValue(1);
    ds.Field(L"BAUMART")->SetBstrValue(L"FI");
    ds.Field(L"BHD")->SetLValue(20 + id % 50);
    ds.Field(L"DMSTUFE")->SetBstrValue(L"3a");
    ds.Field(L"KUBATUR")->SetLValue(35 + id % 100);
    ds.Field(L"NA")->SetBstrValue(L"01");
    ds.Field(L"KA")->SetBstrValue(L"02");
    ds.Field(L"TARIF")->SetBstrValue(L"T17");
}

// The raw floor: its own file with the same table, journal mode and sync level as the data access layer.
class RawDb {
public:
    explicit RawDb(const std::string& file) {
        sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_exec(m_db,
                     "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;"
                     "CREATE TABLE IF NOT EXISTS Vald_Holzdaten (ID INTEGER, ID_FILE INTEGER, ID_TYPE INTEGER, "
                     "PARZ VARCHAR(5), STK INTEGER, BAUMART VARCHAR(3), BHD INTEGER, DMSTUFE VARCHAR(2), "
                     "KUBATUR INTEGER, NA VARCHAR(2), KA VARCHAR(2), TARIF VARCHAR(5));"
                     "CREATE INDEX IF NOT EXISTS indexID ON Vald_Holzdaten (ID)",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(m_db, "INSERT INTO Vald_Holzdaten VALUES (?,?,?,?,?,?,?,?,?,?,?,?)", -1, &m_insert, nullptr);
    }
    ~RawDb() {
        sqlite3_finalize(m_insert);
        sqlite3_close(m_db);
    }
    void Exec(const char* sql) { sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }
    void Insert(int id) {
        sqlite3_bind_int(m_insert, 1, id);
        sqlite3_bind_int(m_insert, 2, 1);
        sqlite3_bind_int(m_insert, 3, 1);
        sqlite3_bind_text(m_insert, 4, "P12", 3, SQLITE_STATIC);
        sqlite3_bind_int(m_insert, 5, 1);
        sqlite3_bind_text(m_insert, 6, "FI", 2, SQLITE_STATIC);
        sqlite3_bind_int(m_insert, 7, 20 + id % 50);
        sqlite3_bind_text(m_insert, 8, "3a", 2, SQLITE_STATIC);
        sqlite3_bind_int(m_insert, 9, 35 + id % 100);
        sqlite3_bind_text(m_insert, 10, "01", 2, SQLITE_STATIC);
        sqlite3_bind_text(m_insert, 11, "02", 2, SQLITE_STATIC);
        sqlite3_bind_text(m_insert, 12, "T17", 3, SQLITE_STATIC);
        sqlite3_step(m_insert);
        sqlite3_reset(m_insert);
    }
    sqlite3* Handle() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_insert = nullptr;
};

void EmptyOurs() {
    g_dsHolzdaten.ExecSQL(L"DELETE FROM Vald_Holzdaten");
    g_dsHolzdaten.Reset(L"ID = -1");
}

// Our figure and its floor are timed in turns within each iteration, so that load on the machine falls on both
// alike; the counters give both times per iteration and their ratio.
class Pair {
public:
    template <class F> void Ours(F&& f) { m_ours += Time(f); }
    template <class F> void Floor(F&& f) { m_floor += Time(f); }
    void Report(benchmark::State& state, double scale, const char* unit) const {
        const double n = double(state.iterations());
        state.counters[std::string("ours_") + unit] = m_ours / n * scale;
        state.counters[std::string("raw_") + unit] = m_floor / n * scale;
        state.counters["ratio"] = m_floor > 0 ? m_ours / m_floor : 0;
    }

private:
    template <class F> static double Time(F&& f) {
        const auto start = std::chrono::steady_clock::now();
        f();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    double m_ours = 0, m_floor = 0;
};

// (a)
void BM_Append10000_SaveDSNoUpdate_vs_RawTransaction(benchmark::State& state) {
    RawDb raw(HostFile("raw.cdb"));
    Pair pair;
    for (auto _ : state) {
        EmptyOurs();
        raw.Exec("DELETE FROM Vald_Holzdaten");
        pair.Ours([] {
            for (LONG id = 0; id < 10000; ++id) {
                FillRow(g_dsHolzdaten, id);
                g_dsHolzdaten.SaveDSNoUpdate();
                g_dsHolzdaten.MoveNextDS();
            }
            CVOConnection::Shared().CommitPending();
        });
        pair.Floor([&] {
            raw.Exec("BEGIN");
            for (int id = 0; id < 10000; ++id)
                raw.Insert(id);
            raw.Exec("COMMIT");
        });
    }
    pair.Report(state, 1e3, "ms");
}

// (b)
void BM_OneRow_SaveDS_vs_RawSyncedInsert(benchmark::State& state) {
    RawDb raw(HostFile("raw.cdb"));
    raw.Exec("DELETE FROM Vald_Holzdaten");
    EmptyOurs();
    Pair pair;
    LONG id = 0;
    for (auto _ : state) {
        pair.Ours([&] {
            FillRow(g_dsHolzdaten, id);
            g_dsHolzdaten.SaveDS();
            g_dsHolzdaten.MoveNextDS();
        });
        pair.Floor([&] { raw.Insert(id); });
        ++id;
    }
    pair.Report(state, 1e6, "us");
}

// (c)
constexpr int kReadRows = 100000;

void BM_Read100000_ResetMoveNextRead_vs_RawStep(benchmark::State& state) {
    EmptyOurs();
    for (LONG id = 0; id < kReadRows; ++id) {
        FillRow(g_dsHolzdaten, id);
        g_dsHolzdaten.SaveDSNoUpdate();
        g_dsHolzdaten.MoveNextDS();
    }
    CVOConnection::Shared().CommitPending();

    sqlite3* db = nullptr;
    sqlite3_open_v2(HostFile("Valdrex.cdb").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM Vald_Holzdaten ORDER BY ID", -1, &stmt, nullptr);
    Pair pair;
    for (auto _ : state) {
        long ours = 0, floor = 0;
        pair.Ours([&] {
            for (g_dsHolzdaten.Reset(L""); !g_dsHolzdaten.Eof(); g_dsHolzdaten.MoveNextDS()) {
                g_dsHolzdaten.Read();
                ours += g_dsHolzdaten.Field(L"KUBATUR")->GetLValue();
            }
        });
        pair.Floor([&] {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                for (int c = 0; c < 12; ++c) {
                    if (sqlite3_column_type(stmt, c) == SQLITE_INTEGER) {
                        floor += sqlite3_column_int(stmt, c);
                    } else {
                        benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
                        floor += sqlite3_column_bytes(stmt, c);
                    }
                }
            }
            sqlite3_reset(stmt);
        });
        benchmark::DoNotOptimize(ours);
        benchmark::DoNotOptimize(floor);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    pair.Report(state, 1e3, "ms");
}

BENCHMARK(BM_Append10000_SaveDSNoUpdate_vs_RawTransaction)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_OneRow_SaveDS_vs_RawSyncedInsert)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_Read100000_ResetMoveNextRead_vs_RawStep)->Unit(benchmark::kMillisecond)->Iterations(5);

// Prints each pair's ratio against its goal after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (const auto it = run.counters.find("ratio"); it != run.counters.end())
                m_ratios[run.run_name.function_name] = it->second.value;
    }
    void PrintRatio(const char* what, const char* name, double goal) const {
        if (const auto it = m_ratios.find(name); it != m_ratios.end())
            std::printf("ratio %-44s %6.2f  (goal <= %.1f)%s\n", what, it->second, goal,
                        it->second <= goal ? "" : "  MISSED");
    }

private:
    std::map<std::string, double> m_ratios;
};

} // namespace

int main(int argc, char** argv) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "valdrex-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data()))
        return 1;
    g_root = tmpl;
    DeviceRoot::Set(g_root);
    std::filesystem::create_directories(g_root + "/fs/Valdrex");
    CVOConnection::SetDatabasePath(VALDREX_DATABASE_PATH);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("(a) 10,000 rows SaveDSNoUpdate / raw transaction",
                        "BM_Append10000_SaveDSNoUpdate_vs_RawTransaction", 1.5);
    reporter.PrintRatio("(b) one row SaveDS / raw synced insert", "BM_OneRow_SaveDS_vs_RawSyncedInsert", 1.3);
    reporter.PrintRatio("(c) Reset + read 100,000 rows / raw step", "BM_Read100000_ResetMoveNextRead_vs_RawStep", 2.0);

    CloseAllDatasets();
    std::error_code ec;
    std::filesystem::remove_all(g_root, ec);
    return 0;
}
