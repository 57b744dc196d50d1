// The tally screen opened on a list of 10,000 trees in a database of 100,000 (ten lists of 10,000), against raw
// SQLite reading that list's rows (every column, in the screen's order) from a file of the same rows with the
// best index for it, on (ID_FILE, ID); both timed in turns in each round. The screen is opened as the tally key
// of the list selection opens it: the chosen list's rows selected, the form on the new row after the last, the
// previews of the last two rows, the screen painted.
// Goal: at most 3 times the raw read.
#include "app/data/Configuration.h"
#include "app/data/Datasets.h"
#include "app/data/MasterDataGenerator.h"
#include "app/data/MasterDataImport.h"
#include "app/data/TariffTables.h"
#include "app/keyboards/Keyboards.h"
#include "app/lists/CListSelectDlg.h"
#include "app/lists/ListHandOvers.h"
#include "app/lists/ListStore.h"
#include "app/tally/CTallyDlg.h"
#include "bench/BenchDevice.h"
#include "bench/BenchSupport.h"
#include "dataaccess/CVOConnection.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

namespace {

using bench::BenchProgram;
using bench::Check;
using bench::Medium;
using bench::Pair;
using bench::RawTallyTable;

constexpr int kLists = 10;
constexpr int kTreesPerList = 10000;
constexpr LONG kOpened = 6; // a list in the middle of the database

// A list's trees have consecutive ids, as a crew tallies one list after the other.
LONG TreeId(int list, int n) {
    return LONG((list - 1) * kTreesPerList + n);
}

void StoreHeader(LONG list) {
    CString name;
    name.Format(L"L%05d  ", int(list));
    CTalvDBDataset& heads = g_dsKopfdaten;
    heads.ClearFields();
    heads.Field(L"ID_FILE")->SetLValue(list);
    heads.Field(L"LISTE_NR")->SetBstrValue(name);
    heads.Field(L"ZUSATZ_A")->SetBstrValue(L"Abt. 12a");
    heads.Field(L"KOR_FAKTOR_N")->SetLValue(100);
    heads.Field(L"REGION_A")->SetBstrValue(L"WR      ");
    heads.SaveDSNoUpdate();
    heads.MoveNextDS();
}

// The ten lists with their trees, in the program's database and in the raw floor's file.
void StoreLists(RawTallyTable& raw) {
    g_dsKopfdaten.Reset(L"ID_FILE = -1");
    for (LONG list = 1; list <= kLists; ++list)
        StoreHeader(list);
    CTalvDBDataset& rows = g_dsHolzdaten;
    rows.Reset(L"ID_FILE = -1");
    raw.Exec("BEGIN");
    for (int list = 1; list <= kLists; ++list) {
        for (int n = 1; n <= kTreesPerList; ++n) {
            const LONG id = TreeId(list, n);
            bench::AppendSampleTree(rows, id, list);
            raw.Insert({int(id), "", "FI ", int(20 + id % 40), "05", 58, "A ", "SW", "FI28 ", list});
        }
    }
    raw.Exec("COMMIT");
    CVOConnection::Shared().CommitPending();
}

void TallyOpen(benchmark::State& state) {
    bench::BenchDevice device("tallyopen", Medium::Disk);
    BenchProgram program;
    MasterDataImport::ImportBytes(CMasterDataGenerator(CMasterDataGenerator::Sample()).Generate());
    g_configuration.Load();
    RefreshKeyboardTexts();
    RawTallyTable raw(device.HostFile("raw.cdb"), true);
    StoreLists(raw);

    CValdrexApp& app = program.App();
    CListSelectDlg* pSelection = BenchProgram::Make<CListSelectDlg>();
    CTallyDlg* pTally = BenchProgram::Make<CTallyDlg>();
    app.m_pDlgListSelection = pSelection;
    app.m_pDlgTally = pTally;

    sqlite3_stmt* select = nullptr;
    Check(sqlite3_prepare_v2(raw.Handle(), "SELECT * FROM Vald_Holzdaten WHERE ID_FILE = ?1 ORDER BY ID", -1, &select,
                             nullptr),
          raw.Handle(), "prepare raw select");
    sqlite3_bind_int(select, 1, int(kOpened));

    Pair pair;
    bool onNewRow = true;
    bench::Rounds rounds(20, 5.0);
    for (auto _ : state) {
        while (rounds.Next()) {
            // The list selection with the list chosen (not timed), then the tally key.
            g_lCurrentList = kOpened;
            program.Show(pSelection);
            pSelection->SelectChosenList();
            pair.Ours([&] {
                ListHandOvers::OpenTally();
                bench::RunUntilIdle();
            });
            long sum = 0;
            pair.Floor([&] { sum = bench::ReadAll(select); });
            benchmark::DoNotOptimize(sum);
            onNewRow = onNewRow && app.GetActiveDlg() == pTally &&
                       pTally->GetDataset()->Field(L"ID")->GetLValue() == TreeId(kOpened, kTreesPerList) + 1;
        }
    }
    if (!onNewRow)
        state.SkipWithError("the tally screen did not open on the new row after the list's last tree");
    pair.Report(state, 1e3, "ms", rounds.Done());
    state.counters["rounds"] = rounds.Done();
    sqlite3_finalize(select);
    app.SetActiveDlg(nullptr);
    g_tariffTables.Free();
}

BENCHMARK(TallyOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    return bench::RunAndReport(
        argc, argv, {{"TallyOpen", "ratio", "tally screen on 10,000 of 100,000 trees / raw read of the list", 3.0}});
}
