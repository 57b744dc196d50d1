// The tally record of a list of 10,000 trees written to an RTF file, against writing the same bytes with one fwrite
// per line (the file opened, the lines written, the file closed); both timed in turns in each round, the report's
// folder on the disk and on the RAM file system. Ours is the whole report after the printer's opening: the rows
// read and summed into the matrix, the header block, the blocks, the file put in place (the pause for the printer
// and the closing message are left out).
// Goal: at most 2 times the plain writes. ("collect_ms" shows how much of ours is the reading and summing of the
// rows alone, which the plain writes do not do.)
#include "app/data/ConfigStore.h"
#include "app/data/Configuration.h"
#include "app/data/Datasets.h"
#include "app/data/MasterDataGenerator.h"
#include "app/data/MasterDataImport.h"
#include "app/data/TariffTables.h"
#include "app/lists/ListStore.h"
#include "app/reports/ReportFrame.h"
#include "app/reports/TallyReport.h"
#include "bench/BenchDevice.h"
#include "bench/BenchSupport.h"
#include "dataaccess/CVOConnection.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using bench::BenchProgram;
using bench::Medium;
using bench::Pair;

constexpr int kTrees = 10000;
const wchar_t* const kSpecies[] = {L"FI ", L"KI ", L"BU ", L"EI ", L"DGL", L"LA ", L"TA ", L"ES "};

void StoreList() {
    CTalvDBDataset& heads = g_dsKopfdaten;
    heads.Reset(L"ID_FILE = -1");
    heads.ClearFields();
    heads.Field(L"ID_FILE")->SetLValue(1);
    heads.Field(L"LISTE_NR")->SetBstrValue(L"0815");
    heads.Field(L"ZUSATZ_A")->SetBstrValue(L"Abt. 12a");
    heads.Field(L"DATUM_A")->SetBstrValue(L"01.06.2026");
    heads.Field(L"KOR_FAKTOR_N")->SetLValue(95);
    heads.Field(L"REGION_A")->SetBstrValue(L"WR      ");
    heads.SaveDSNoUpdate();
    CTalvDBDataset& rows = g_dsHolzdaten;
    rows.Reset(L"ID_FILE = -1");
    const int nClasses = ConfigStore::GetInt(ConfigStore::ALLG, L"Stufenanzahl", 0);
    for (int n = 1; n <= kTrees; ++n) {
        rows.ClearFields();
        rows.Field(L"ID")->SetLValue(n);
        rows.Field(L"ID_FILE")->SetLValue(1);
        rows.Field(L"ID_TYPE")->SetLValue(1);
        rows.Field(L"STK")->SetLValue(1);
        rows.Field(L"BAUMART")->SetBstrValue(kSpecies[n % std::size(kSpecies)]);
        rows.Field(L"DMSTUFE")->SetBstrValue(g_tariffTables.Label(n % (nClasses > 0 ? nClasses : 1)).cls);
        rows.Field(L"KUBATUR")->SetLValue(20 + n % 300);
        rows.Field(L"TARIF")->SetBstrValue(L"FI28 ");
        rows.SaveDSNoUpdate();
        rows.MoveNextDS();
    }
    CVOConnection::Shared().CommitPending();
}

// The report's bytes cut after each paragraph mark, as a plain writer would write its lines.
std::vector<std::string> LinesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    std::vector<std::string> lines;
    const std::string mark = "\\par \\fs20 ";
    size_t from = 0;
    for (size_t at = bytes.find(mark); at != std::string::npos; at = bytes.find(mark, from)) {
        lines.push_back(bytes.substr(from, at + mark.size() - from));
        from = at + mark.size();
    }
    lines.push_back(bytes.substr(from));
    return lines;
}

void TallyRecordRtf(benchmark::State& state, Medium medium) {
    bench::BenchDevice device("tallyrecord", medium);
    BenchProgram program;
    MasterDataImport::ImportBytes(CMasterDataGenerator(CMasterDataGenerator::Sample()).Generate());
    g_configuration.Load();
    StoreList();
    std::filesystem::create_directories(device.Root() + "/fs/My Documents");
    CValdrexApp& app = program.App();
    app.m_nPrinterType = 5;
    app.m_nPrinterPort = 7;
    app.m_bFieldSoftware = FALSE;
    g_configuration.m_strPrinterPath = L"\\My Documents";
    ListStore::GoToList(1);
    g_dsKopfdaten.Read();
    g_lCurrentList = 1;

    const std::string report = device.Root() + "/fs/My Documents/0815.rtf";
    const std::string plain = device.Root() + "/fs/My Documents/plain.rtf";
    std::vector<std::string> lines;
    Pair pair, collect;
    const int kClasses = ConfigStore::GetInt(ConfigStore::ALLG, L"Stufenanzahl", 0);
    bool sent = true;
    bench::Rounds rounds(20, 5.0);
    for (auto _ : state) {
        while (rounds.Next()) {
            pair.Ours([&] { sent = sent && ReportFrame::OpenPrinter(app, L"0815") && TallyReport::PrintOpened(app); });
            if (lines.empty())
                lines = LinesOf(report);
            // Where ours goes: the rows read and summed alone (not part of the ratio).
            collect.Ours([&] { benchmark::DoNotOptimize(TallyReport::Collect(1, 95, kClasses).total.stems); });
            pair.Floor([&] {
                std::FILE* f = std::fopen(plain.c_str(), "wb");
                for (const std::string& line : lines)
                    std::fwrite(line.data(), 1, line.size(), f);
                std::fclose(f);
            });
        }
    }
    if (!sent || lines.size() < 60)
        state.SkipWithError("the tally record was not written");
    pair.Report(state, 1e3, "ms", rounds.Done());
    state.counters["rounds"] = rounds.Done();
    state.counters["lines"] = double(lines.size());
    state.counters["collect_ms"] = collect.OursSeconds() / rounds.Done() * 1e3;
    app.SetActiveDlg(nullptr);
    g_tariffTables.Free();
}

} // namespace

int main(int argc, char** argv) {
    bench::RegisterOnEachMedium("TallyRecordRtf", TallyRecordRtf, [](benchmark::internal::Benchmark* b) {
        b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
    });
    return bench::RunAndReport(
        argc, argv,
        {{"TallyRecordRtf/disk", "ratio", "tally record of 10,000 trees to RTF / fwrite per line (disk)", 2.0},
         {"TallyRecordRtf/ram", "ratio", "tally record of 10,000 trees to RTF / fwrite per line (RAM)", 2.0}});
}
