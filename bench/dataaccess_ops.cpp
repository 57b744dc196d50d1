// Data access against its floor, raw SQLite in the same run, on tally rows (Vald_Holzdaten, 12 columns):
//   (a) 10,000 rows appended with SaveDSNoUpdate   vs  a prepared INSERT stepped 10,000 times in one transaction
//   (b) one row saved with SaveDS                  vs  one INSERT committed with full sync (same journal mode)
//   (c) Reset and MoveNextDS / Read over 100,000   vs  sqlite3_step over the same select, reading every column
// Prints the ratio of each pair (goals: (a) <= 1.5, (b) <= 1.3, (c) <= 2).
#include "app/data/Datasets.h"
#include "bench/BenchSupport.h"
#include "dataaccess/CVOConnection.h"
#include "platform/core/DeviceRoot.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using bench::Pair;
using bench::RawTallyTable;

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

// The raw floor's row for id: the same values as FillRow.
void InsertRaw(RawTallyTable& raw, int id) {
    raw.Insert({id, "P12", "FI", 20 + id % 50, "3a", 35 + id % 100, "01", "02", "T17"});
}

void EmptyOurs() {
    g_dsHolzdaten.ExecSQL(L"DELETE FROM Vald_Holzdaten");
    g_dsHolzdaten.Reset(L"ID = -1");
}

// (a)
void BM_Append10000_SaveDSNoUpdate_vs_RawTransaction(benchmark::State& state) {
    RawTallyTable raw(HostFile("raw.cdb"));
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
                InsertRaw(raw, id);
            raw.Exec("COMMIT");
        });
    }
    pair.Report(state, 1e3, "ms");
}

// (b)
void BM_OneRow_SaveDS_vs_RawSyncedInsert(benchmark::State& state) {
    RawTallyTable raw(HostFile("raw.cdb"));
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
        pair.Floor([&] { InsertRaw(raw, id); });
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
            bench::PrintRatio(what, it->second, goal);
    }

private:
    std::map<std::string, double> m_ratios;
};

} // namespace

int main(int argc, char** argv) {
    g_root = bench::MakeTempDir("dataaccess").string();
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
