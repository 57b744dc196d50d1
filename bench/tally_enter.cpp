// Enter on the tally screen against its floor in the same run, on the disk and on a RAM file system: a valid row
// saved by the Enter key on a list of 10,000 rows, with the master data of a large office (about 15,000 records:
// 60 species, 200 tariffs, 50 diameter classes, 30 regions). Enter runs the validation, the durable save, the
// previews, the next row with its tariff and the focus, and the repaint. The floor is one INSERT of raw SQLite
// committed in its best durable configuration (a write-ahead log synced at every commit), into a table of the
// program's shape (its two indexes) holding as many rows.
// Goals: at most 1.3 times the floor on the disk, at most 2 times on a RAM file system.
#include "app/data/Configuration.h"
#include "app/data/Datasets.h"
#include "app/data/MasterDataGenerator.h"
#include "app/data/MasterDataImport.h"
#include "app/data/TariffTables.h"
#include "app/keyboards/Keyboards.h"
#include "app/lists/ListStore.h"
#include "app/resources/TallyTemplates.h"
#include "app/tally/CTallyDlg.h"
#include "bench/BenchDevice.h"
#include "bench/BenchSupport.h"
#include "dataaccess/CVOConnection.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using bench::Medium;
using bench::Pair;
using bench::RawTallyTable;

constexpr int kListRows = 10000;
constexpr LONG kList = 1;

const CMasterDataGenerator& Generator() {
    static const CMasterDataGenerator generator(CMasterDataGenerator::Large());
    return generator;
}

// A code at the width of its column, as the import stores it.
std::string Padded(const std::string& code, size_t width) {
    return code + std::string(width > code.size() ? width - code.size() : 0, ' ');
}

// The species and tariff every row of the benchmark is tallied with: the first species and its first tariff.
const std::string& Species() {
    static const std::string code = Padded(Generator().SpeciesList().front().code, 3);
    return code;
}
const std::string& Tariff() {
    static const std::string code = Padded(Generator().Tariffs().front().code, 5);
    return code;
}

CString Wide(const std::string& s) {
    return CString::FromCp1252(s);
}

// The master data imported and loaded as at a start, the species' default tariff remembered.
void LoadMasterData() {
    if (MasterDataImport::ImportBytes(Generator().Generate()) != MasterDataImport::LOADED) {
        std::fprintf(stderr, "the master-data import failed\n");
        std::exit(1);
    }
    g_configuration.Load();
    RefreshKeyboardTexts();
    g_tariffTables.RememberDefaultTariff(Wide(Species()), Wide(Tariff()));
}

// The list of 10,000 rows, stored before the screen opens.
void StoreList() {
    CTalvDBDataset& heads = g_dsKopfdaten;
    heads.Reset(L"");
    heads.ClearFields();
    heads.Field(L"ID_FILE")->SetLValue(kList);
    heads.Field(L"LISTE_NR")->SetBstrValue(L"0001    ");
    heads.Field(L"ZUSATZ_A")->SetBstrValue(L"Abt. 12a");
    heads.Field(L"KOR_FAKTOR_N")->SetLValue(100);
    heads.Field(L"REGION_A")->SetBstrValue(Wide(Generator().Regions().front()));
    heads.SaveDS();
    g_lCurrentList = kList;

    CTalvDBDataset& rows = g_dsHolzdaten;
    rows.Reset(L"ID_FILE = -1");
    for (LONG id = 1; id <= kListRows; ++id) {
        rows.ClearFields();
        rows.Field(L"ID")->SetLValue(id);
        rows.Field(L"ID_FILE")->SetLValue(kList);
        rows.Field(L"ID_TYPE")->SetLValue(1);
        rows.Field(L"STK")->SetLValue(1);
        rows.Field(L"BAUMART")->SetBstrValue(Wide(Species()));
        rows.Field(L"BHD")->SetLValue(25);
        rows.Field(L"DMSTUFE")->SetBstrValue(L"05");
        rows.Field(L"KUBATUR")->SetLValue(58);
        rows.Field(L"NA")->SetBstrValue(L"A ");
        rows.Field(L"KA")->SetBstrValue(L"SW");
        rows.Field(L"TARIF")->SetBstrValue(Wide(Tariff()));
        rows.SaveDSNoUpdate();
        rows.MoveNextDS();
    }
    CVOConnection::Shared().CommitPending();
}

void TallyEnter(benchmark::State& state, Medium medium) {
    bench::BenchDevice device("tally", medium);
    bench::BenchProgram program;
    LoadMasterData();
    StoreList();
    CTallyDlg* pTally = bench::BenchProgram::Make<CTallyDlg>();
    program.App().m_pDlgTally = pTally;
    program.Show(pTally);

    // The floor's table has the program's indexes and the same 10,000 rows before the first insert.
    RawTallyTable raw(device.HostFile("raw.cdb"), true);
    int id = 0;
    raw.Exec("BEGIN");
    while (id < kListRows)
        raw.Insert({++id, "", Species(), 25, "05", 58, "A ", "SW", Tariff()});
    raw.Exec("COMMIT");
    const HWND hDiameter = ::GetDlgItem(pTally->m_hWnd, IDC_TALLY_BHD);
    Pair pair;
    for (auto _ : state) {
        // The crew types the diameter and sees it on the screen (not timed), then Enter: the timed part repaints
        // what the Enter changed on the screen, as on the device.
        ::SetFocus(hDiameter);
        ::SetWindowText(hDiameter, L"25");
        bench::RunUntilIdle();
        pair.Ours([&] {
            ::SendMessage(hDiameter, WM_KEYDOWN, VK_RETURN, 0);
            bench::RunUntilIdle();
        });
        pair.Floor([&] { raw.Insert({++id, "", Species(), 25, "05", 58, "A ", "SW", Tariff()}); });
    }
    if (pTally->GetDataset()->Field(L"ID")->GetLValue() != kListRows + 1 + LONG(state.iterations()))
        state.SkipWithError("Enter did not store every row");
    pair.Report(state, 1e6, "us");

    program.App().m_pDlgTally = nullptr;
    program.App().SetActiveDlg(nullptr);
    delete pTally;
    g_tariffTables.Free();
}

} // namespace

int main(int argc, char** argv) {
    bench::RegisterOnEachMedium("TallyEnter_vs_RawDurableInsert", TallyEnter, [](benchmark::internal::Benchmark* b) {
        b->Unit(benchmark::kMicrosecond)->Iterations(300);
    });
    return bench::RunAndReport(
        argc, argv,
        {
            {"TallyEnter_vs_RawDurableInsert/disk", "ratio", "tally Enter / raw durable insert (disk)", 1.3},
            {"TallyEnter_vs_RawDurableInsert/ram", "ratio", "tally Enter / raw durable insert (RAM fs)", 2.0},
        });
}
