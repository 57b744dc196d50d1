// The list selection screen shown with 1,000 and with 10,000 lists, against raw SQLite reading the same header
// rows (every column, in the screen's order), all four timed in turns in each round: the screen as the user
// opens it from the main menu, filled and painted, and the select of Vald_Kopfdaten stepped on its own
// connection to the same file.
// Goals: 10,000 lists at most 12 times the cost of 1,000, and at most 5 times the raw read of their rows.
// A round with 10,000 lists can take a minute where the screen's cost grows faster than its rows, so the rounds
// stop after a time budget (at least one round always runs).
#include "app/data/Datasets.h"
#include "app/lists/CListSelectDlg.h"
#include "app/lists/ListStore.h"
#include "app/shell/CMainMenuDlg.h"
#include "bench/BenchDevice.h"
#include "bench/BenchSupport.h"
#include "dataaccess/CVOConnection.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

namespace {

using bench::BenchDevice;
using bench::BenchProgram;
using bench::Check;
using bench::Medium;
using bench::Pair;

constexpr int kFew = 1000;
constexpr int kMany = 10000;

// n list headers as the header screen stores them; every third one marked for transfer, every fifth sent once.
void StoreLists(int n) {
    CTalvDBDataset& ds = g_dsKopfdaten;
    ds.Reset(L"ID_FILE = -1");
    for (LONG id = 1; id <= n; ++id) {
        CString name, extra;
        name.Format(L"L%05d  ", int(id));
        extra.Format(L"Abt. %d Fichte Altbestand", int(id % 400));
        ds.ClearFields();
        ds.Field(L"ID_FILE")->SetLValue(id);
        ds.Field(L"LISTE_NR")->SetBstrValue(name);
        ds.Field(L"ZUSATZ_A")->SetBstrValue(extra);
        ds.Field(L"DATUM_A")->SetBstrValue(L"01.06.2026");
        ds.Field(L"KOR_FAKTOR_N")->SetLValue(100);
        ds.Field(L"REGION_A")->SetBstrValue(L"WR      ");
        ds.Field(L"DUE_MARK")->SetLValue(id % 3 == 0 ? 1 : 0);
        ds.Field(L"EXPORTED_N_NI")->SetLValue(id % 5 == 0 ? 1 : 0);
        ds.Field(L"STRUKTUR")->SetBstrValue(L"T00300");
        ds.SaveDSNoUpdate();
        ds.MoveNextDS();
    }
    CVOConnection::Shared().CommitPending();
    g_lCurrentList = ListStore::NONE;
}

// The floor: the header rows read by raw SQLite, as the screen's dataset selects them.
class RawHeaders {
public:
    explicit RawHeaders(const std::string& file) {
        Check(sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READONLY, nullptr), m_db, "open raw");
        Check(sqlite3_prepare_v2(m_db, "SELECT * FROM Vald_Kopfdaten ORDER BY ID_FILE", -1, &m_select, nullptr), m_db,
              "prepare raw select");
    }
    ~RawHeaders() {
        sqlite3_finalize(m_select);
        sqlite3_close(m_db);
    }
    RawHeaders(const RawHeaders&) = delete;
    RawHeaders& operator=(const RawHeaders&) = delete;
    long Read() { return bench::ReadAll(m_select); }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_select = nullptr;
};

// One device with n lists; Show times the screen and the raw read of its rows.
struct ListDevice {
    ListDevice(const char* tag, int n) : device(tag, Medium::Disk), lists(n) { StoreLists(n); }
    BenchDevice device;
    int lists;
    Pair pair;
};

void ListSelection(benchmark::State& state) {
    ListDevice few("lists1000", kFew);
    ListDevice many("lists10000", kMany);
    few.device.Use();
    BenchProgram program;
    CValdrexApp& app = program.App();
    app.m_pDlgMainMenu = BenchProgram::Make<CMainMenuDlg>();
    CListSelectDlg* pSelection = BenchProgram::Make<CListSelectDlg>();
    app.m_pDlgListSelection = pSelection;

    bool complete = true;
    bench::Rounds rounds(5, 20.0);
    for (auto _ : state) {
        while (rounds.Next()) {
            for (ListDevice* p : {&few, &many}) {
                p->device.Use();
                program.Show(app.m_pDlgMainMenu);
                RawHeaders raw(p->device.HostFile("Valdrex.cdb"));
                p->pair.Ours([&] { program.Show(pSelection); });
                long sum = 0;
                p->pair.Floor([&] { sum = raw.Read(); });
                benchmark::DoNotOptimize(sum);
                complete = complete && pSelection->List().GetItemCount() == p->lists;
            }
        }
    }
    if (!complete)
        state.SkipWithError("the screen did not show every list");
    const double n = rounds.Done();
    state.counters["rounds"] = n;
    state.counters["ours_1000_ms"] = few.pair.OursSeconds() / n * 1e3;
    state.counters["raw_1000_ms"] = few.pair.FloorSeconds() / n * 1e3;
    state.counters["ours_10000_ms"] = many.pair.OursSeconds() / n * 1e3;
    state.counters["raw_10000_ms"] = many.pair.FloorSeconds() / n * 1e3;
    state.counters["ratio_1000"] = few.pair.Ratio();
    state.counters["ratio_10000"] = many.pair.Ratio();
    state.counters["growth"] = few.pair.OursSeconds() > 0 ? many.pair.OursSeconds() / few.pair.OursSeconds() : 0;
    app.SetActiveDlg(nullptr);
}

BENCHMARK(ListSelection)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    return bench::RunAndReport(argc, argv,
                               {
                                   {"ListSelection", "growth", "list selection: 10,000 lists / 1,000 lists", 12.0},
                                   {"ListSelection", "ratio_10000", "list selection, 10,000 lists / raw read", 5.0},
                               });
}
