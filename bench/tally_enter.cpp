// Enter on the tally screen against its floor in the same run: a valid row saved by the Enter key on a list of
// 10,000 rows (validation, the flushed save, the previews, the next row with its tariff and the focus, the
// screen repainted) against one INSERT of raw SQLite committed with full sync (same journal mode and sync level).
// Prints the ratio (goal <= 1.5).
#include "app/data/Configuration.h"
#include "app/data/Datasets.h"
#include "app/data/MasterDataImport.h"
#include "app/keyboards/Keyboards.h"
#include "app/lists/ListStore.h"
#include "app/resources/TallyTemplates.h"
#include "app/shell/CValdrexApp.h"
#include "app/tally/CTallyDlg.h"
#include "app/tally/TariffTables.h"
#include "dataaccess/CVOConnection.h"
#include "platform/core/DeviceRoot.h"
#include "platform/display/HeadlessBackend.h"
#include "platform/mfc/CWinApp.h"
#include "platform/win/Backend.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sqlite3.h>
#include <string>

namespace {

constexpr int kListRows = 10000;

std::string g_root;
CValdrexApp* g_pApp = nullptr;
CTallyDlg* g_pTally = nullptr;

const char kMasterData[] = "TD0STAMM300.DAT\n"
                           "30E01 11 10\n30E02 15 13\n30E03 19 17\n30E04 30 25\n30E05 99 45\n"
                           "40FFI1  01  0.100\n40FFI1  02  0.200\n40FFI1  03  0.300\n40FFI1  04  0.580\n"
                           "40FFI1  05  1.200\n712WR      FI FI1  \n813A Gute A          \n914SWSturmwurf       \n"
                           "a15FI \na15TA \na15KI \n";

// The raw floor: its own file with the tally table, the journal mode and the sync level of the data access layer.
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
    void Insert(int id) {
        sqlite3_bind_int(m_insert, 1, id);
        sqlite3_bind_int(m_insert, 2, 1);
        sqlite3_bind_int(m_insert, 3, 1);
        sqlite3_bind_text(m_insert, 4, "", 0, SQLITE_STATIC);
        sqlite3_bind_int(m_insert, 5, 1);
        sqlite3_bind_text(m_insert, 6, "FI ", 3, SQLITE_STATIC);
        sqlite3_bind_int(m_insert, 7, 25);
        sqlite3_bind_text(m_insert, 8, "04", 2, SQLITE_STATIC);
        sqlite3_bind_int(m_insert, 9, 58);
        sqlite3_bind_text(m_insert, 10, "A ", 2, SQLITE_STATIC);
        sqlite3_bind_text(m_insert, 11, "SW", 2, SQLITE_STATIC);
        sqlite3_bind_text(m_insert, 12, "FI1  ", 5, SQLITE_STATIC);
        sqlite3_step(m_insert);
        sqlite3_reset(m_insert);
    }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_insert = nullptr;
};

// Every queued message and the repaint, as the program's loop would handle them.
void RunUntilIdle() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        AfxProcessMessage(&msg);
    UpdateScreen();
}

// The list of 10,000 rows, stored before the screen opens.
void StoreList() {
    CTalvDBDataset& heads = g_dsKopfdaten;
    heads.Reset(L"");
    heads.ClearFields();
    heads.Field(L"ID_FILE")->SetLValue(1);
    heads.Field(L"LISTE_NR")->SetBstrValue(L"0001    ");
    heads.Field(L"ZUSATZ_A")->SetBstrValue(L"Abt. 12a");
    heads.Field(L"KOR_FAKTOR_N")->SetLValue(100);
    heads.SaveDS();
    g_lCurrentList = 1;

    CTalvDBDataset& rows = g_dsHolzdaten;
    rows.Reset(L"ID_FILE = -1");
    for (LONG id = 1; id <= kListRows; ++id) {
        rows.ClearFields();
        rows.Field(L"ID")->SetLValue(id);
        rows.Field(L"ID_FILE")->SetLValue(1);
        rows.Field(L"ID_TYPE")->SetLValue(1);
        rows.Field(L"STK")->SetLValue(1);
        rows.Field(L"BAUMART")->SetBstrValue(L"FI ");
        rows.Field(L"BHD")->SetLValue(25);
        rows.Field(L"DMSTUFE")->SetBstrValue(L"04");
        rows.Field(L"KUBATUR")->SetLValue(58);
        rows.Field(L"NA")->SetBstrValue(L"A ");
        rows.Field(L"KA")->SetBstrValue(L"SW");
        rows.Field(L"TARIF")->SetBstrValue(L"FI1  ");
        rows.SaveDSNoUpdate();
        rows.MoveNextDS();
    }
    CVOConnection::Shared().CommitPending();
}

class Pair {
public:
    template <class F> void Ours(F&& f) { m_ours += Time(f); }
    template <class F> void Floor(F&& f) { m_floor += Time(f); }
    void Report(benchmark::State& state) const {
        const double n = double(state.iterations());
        state.counters["ours_us"] = m_ours / n * 1e6;
        state.counters["raw_us"] = m_floor / n * 1e6;
        state.counters["ratio"] = m_floor > 0 ? m_ours / m_floor : 0;
    }
    double Ratio() const { return m_floor > 0 ? m_ours / m_floor : 0; }

private:
    template <class F> static double Time(F&& f) {
        const auto start = std::chrono::steady_clock::now();
        f();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    double m_ours = 0, m_floor = 0;
};

double g_ratio = 0;

void BM_TallyEnter_vs_RawSyncedInsert(benchmark::State& state) {
    RawDb raw(g_root + "/fs/Valdrex/raw.cdb");
    const HWND hDiameter = ::GetDlgItem(g_pTally->m_hWnd, IDC_TALLY_BHD);
    Pair pair;
    int id = 0;
    for (auto _ : state) {
        // The crew types the diameter (not timed), then Enter.
        ::SetFocus(hDiameter);
        ::SetWindowText(hDiameter, L"25");
        pair.Ours([&] {
            ::SendMessage(hDiameter, WM_KEYDOWN, VK_RETURN, 0);
            RunUntilIdle();
        });
        pair.Floor([&] { raw.Insert(++id); });
    }
    if (g_pTally->GetDataset()->Field(L"ID")->GetLValue() != kListRows + 1 + LONG(state.iterations()))
        state.SkipWithError("Enter did not store every row");
    pair.Report(state);
    g_ratio = pair.Ratio();
}

BENCHMARK(BM_TallyEnter_vs_RawSyncedInsert)->Unit(benchmark::kMicrosecond)->Iterations(300);

} // namespace

int main(int argc, char** argv) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "valdrex-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data()))
        return 1;
    g_root = tmpl;
    DeviceRoot::Set(g_root);
    std::filesystem::create_directories(g_root + "/fs/Valdrex");

    ResetWindowSystem(false);
    auto backend = std::make_unique<HeadlessBackend>();
    backend->Install();
    {
        auto app = std::make_unique<CValdrexApp>();
        g_pApp = app.get();
        ReopenAllDatasets();
        MasterDataImport::ImportBytes(kMasterData);
        g_configuration.Load();
        RefreshKeyboardTexts();
        g_tariffTables.RememberDefaultTariff(L"FI ", L"FI1  ");
        StoreList();
        app->m_pDlgTally = g_pTally = new CTallyDlg();
        g_pTally->Create();
        app->SwitchToDialog(g_pTally, 0);
        RunUntilIdle();

        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        std::printf("ratio %-44s %6.2f  (goal <= 1.5)%s\n", "Enter on the tally screen / raw synced insert", g_ratio,
                    g_ratio <= 1.5 ? "" : "  MISSED");

        app->m_pDlgTally = nullptr;
        app->SetActiveDlg(nullptr);
        delete g_pTally;
        g_pTally = nullptr;
        CloseAllDatasets();
    }
    backend->Uninstall();
    std::error_code ec;
    std::filesystem::remove_all(g_root, ec);
    return 0;
}
