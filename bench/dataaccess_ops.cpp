// Data access against its floor, raw SQLite in the same run, on tally rows (Vald_Holzdaten, 12 columns); the two
// sides of each pair are timed in turns in one loop, the durable ones on the disk and on a RAM file system:
//   (a) 10,000 rows appended with SaveDSNoUpdate   vs  a prepared INSERT stepped 10,000 times in one transaction
//   (b) one row saved with SaveDS                  vs  one INSERT committed durably
//   (c) Reset and MoveNextDS / Read over 100,000   vs  sqlite3_step over the same select, reading every column
// The floor's writes use raw SQLite's best durable configuration (a write-ahead log synced at every commit), on
// a table with the program's indexes (ID, and ID_FILE with ID), so that both sides keep the same indexes up.
// Prints the ratio of each pair (goals: (a) <= 1.5; (b) <= 1.3 on the disk and <= 2 on the RAM file system, as
// for the tally Enter; (c) <= 2).
#include "app/data/Datasets.h"
#include "bench/BenchDevice.h"
#include "bench/BenchSupport.h"
#include "dataaccess/CVOConnection.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using bench::BenchDevice;
using bench::Medium;
using bench::Pair;
using bench::RawTallyTable;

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
void Append10000(benchmark::State& state, Medium medium) {
    BenchDevice device("append", medium);
    RawTallyTable raw(device.HostFile("raw.cdb"), true);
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
void OneRow(benchmark::State& state, Medium medium) {
    BenchDevice device("onerow", medium);
    RawTallyTable raw(device.HostFile("raw.cdb"), true);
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
    BenchDevice device("read", Medium::Disk);
    EmptyOurs();
    for (LONG id = 0; id < kReadRows; ++id) {
        FillRow(g_dsHolzdaten, id);
        g_dsHolzdaten.SaveDSNoUpdate();
        g_dsHolzdaten.MoveNextDS();
    }
    CVOConnection::Shared().CommitPending();

    sqlite3* db = nullptr;
    sqlite3_open_v2(device.HostFile("Valdrex.cdb").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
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
        pair.Floor([&] { floor += bench::ReadAll(stmt); });
        benchmark::DoNotOptimize(ours);
        benchmark::DoNotOptimize(floor);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    pair.Report(state, 1e3, "ms");
}

BENCHMARK(BM_Read100000_ResetMoveNextRead_vs_RawStep)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    bench::RegisterOnEachMedium(
        "Append10000_SaveDSNoUpdate_vs_RawTransaction", Append10000,
        [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond)->Iterations(10); });
    bench::RegisterOnEachMedium("OneRow_SaveDS_vs_RawDurableInsert", OneRow, [](benchmark::internal::Benchmark* b) {
        b->Unit(benchmark::kMicrosecond)->Iterations(200);
    });
    const int rc = bench::RunAndReport(
        argc, argv,
        {
            {"Append10000_SaveDSNoUpdate_vs_RawTransaction/disk", "ratio",
             "(a) 10,000 rows SaveDSNoUpdate / raw transaction (disk)", 1.5},
            {"Append10000_SaveDSNoUpdate_vs_RawTransaction/ram", "ratio",
             "(a) 10,000 rows SaveDSNoUpdate / raw transaction (RAM fs)", 1.5},
            {"OneRow_SaveDS_vs_RawDurableInsert/disk", "ratio", "(b) one row SaveDS / raw durable insert (disk)", 1.3},
            {"OneRow_SaveDS_vs_RawDurableInsert/ram", "ratio", "(b) one row SaveDS / raw durable insert (RAM fs)", 2.0},
            {"BM_Read100000_ResetMoveNextRead_vs_RawStep", "ratio", "(c) Reset + read 100,000 rows / raw step", 2.0},
        });
    CloseAllDatasets();
    return rc;
}
