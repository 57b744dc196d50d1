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
#include "bench/BenchSupport.h"
#include "dataaccess/CVOConnection.h"
#include "platform/core/DeviceRoot.h"
#include "platform/display/HeadlessBackend.h"
#include "platform/mfc/CWinApp.h"
#include "platform/win/Backend.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using bench::Pair;
using bench::RawTallyTable;

constexpr int kListRows = 10000;

std::string g_root;
CValdrexApp* g_pApp = nullptr;
CTallyDlg* g_pTally = nullptr;

const char kMasterData[] = "TD0STAMM300.DAT\n"
                           "30E01 11 10\n30E02 15 13\n30E03 19 17\n30E04 30 25\n30E05 99 45\n"
                           "40FFI1  01  0.100\n40FFI1  02  0.200\n40FFI1  03  0.300\n40FFI1  04  0.580\n"
                           "40FFI1  05  1.200\n712WR      FI FI1  \n813A Gute A          \n914SWSturmwurf       \n"
                           "a15FI \na15TA \na15KI \n";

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

double g_ratio = 0;

void BM_TallyEnter_vs_RawSyncedInsert(benchmark::State& state) {
    RawTallyTable raw(g_root + "/fs/Valdrex/raw.cdb");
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
        pair.Floor([&] { raw.Insert({++id, "", "FI ", 25, "04", 58, "A ", "SW", "FI1  "}); });
    }
    if (g_pTally->GetDataset()->Field(L"ID")->GetLValue() != kListRows + 1 + LONG(state.iterations()))
        state.SkipWithError("Enter did not store every row");
    pair.Report(state, 1e6, "us");
    g_ratio = pair.Ratio();
}

BENCHMARK(BM_TallyEnter_vs_RawSyncedInsert)->Unit(benchmark::kMicrosecond)->Iterations(300);

} // namespace

int main(int argc, char** argv) {
    g_root = bench::MakeTempDir("tally").string();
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
        bench::PrintRatio("Enter on the tally screen / raw synced insert", g_ratio, 1.5);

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
