// The master-data import against its floor, timed in turns in one loop, on the disk and on a RAM file system: a
// generated file of about 15,000 records imported by MasterDataImport (configuration store and
// Vald_Einstellungen) with the progress box shown and repainted as the program shows it, and the same file parsed
// and its rows inserted with one raw prepared SQLite statement in one transaction, into a table of the same shape
// in raw SQLite's best durable configuration. Both replace the rows of the round before, as a new import does.
// The floor leaves out the about 120 values of the configuration store, a small part of the work.
// Wall-clock times, since the syncs are part of the cost. Goal: at most 1.5 times the floor.
// Also, as figures: BuildTariffTables over the imported data and 10,000 ComputeVolume calls.
#include "app/data/ConfigUi.h"
#include "app/data/Datasets.h"
#include "app/data/MasterDataGenerator.h"
#include "app/data/MasterDataImport.h"
#include "app/data/TariffTables.h"
#include "bench/BenchDevice.h"
#include "bench/BenchSupport.h"
#include "dataaccess/CVOConnection.h"
#include "platform/core/DeviceRoot.h"
#include "platform/registry/Registry.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace {

using bench::BenchDevice;
using bench::Check;
using bench::Medium;

const std::string& LargeFile() {
    static const std::string bytes = CMasterDataGenerator(CMasterDataGenerator::Large()).Generate();
    return bytes;
}

// --- the floor ---

struct Fields {
    long id = 0, kind = 0, upper = 0, bhd = 0, volume = 0;
    std::string_view cls, tariff, region, species;
    long shares[6] = {};
};

long Integer(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    long v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

long Hundredths(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    float f = 0;
    std::from_chars(s.data(), s.data() + s.size(), f);
    return long(double(f * 100.0f) + 0.5);
}

void BindText(sqlite3_stmt* st, int i, std::string_view s) {
    sqlite3_bind_text(st, i, s.data(), int(s.size()), SQLITE_STATIC);
}

class RawImport {
public:
    explicit RawImport(const std::string& file) {
        Check(sqlite3_open(file.c_str(), &m_db), m_db, "open");
        bench::UseBestDurableConfiguration(m_db);
        for (const char* sql : {
                 "CREATE TABLE Vald_Einstellungen (ID INTEGER, ID_TYPE INTEGER, DMSTUFE VARCHAR(2), BHDBIS INTEGER, "
                 "BHD INTEGER, TARIF VARCHAR(5), KUBATUR INTEGER, REGION_A VARCHAR(8), BAUMART VARCHAR(3), "
                 "HS1 INTEGER, HS2 INTEGER, HS3 INTEGER, HS4 INTEGER, HS5 INTEGER, HS6 INTEGER)",
                 "CREATE INDEX indexID ON Vald_Einstellungen (ID)",
             })
            Check(sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr), m_db, sql);
        Check(sqlite3_prepare_v2(m_db, "INSERT INTO Vald_Einstellungen VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)", -1,
                                 &m_insert, nullptr),
              m_db, "prepare");
    }
    ~RawImport() {
        sqlite3_finalize(m_insert);
        sqlite3_close(m_db);
    }
    RawImport(const RawImport&) = delete;
    RawImport& operator=(const RawImport&) = delete;

    void Import(const std::string& file) {
        Check(sqlite3_exec(m_db, "BEGIN; DELETE FROM Vald_Einstellungen", nullptr, nullptr, nullptr), m_db, "delete");
        long id = 0;
        size_t pos = 0;
        while (pos < file.size()) {
            size_t end = file.find('\n', pos);
            if (end == std::string::npos)
                end = file.size();
            std::string line = file.substr(pos, end - pos);
            pos = end + 1;
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            line.resize(1000, ' ');
            Fields f;
            if (Parse(line, f))
                Insert(id++, f);
        }
        Check(sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr), m_db, "commit");
    }

private:
    static bool Parse(std::string_view l, Fields& f) {
        const std::string_view type = l.substr(0, 3);
        if (type == "30E") {
            f.kind = 1, f.cls = l.substr(3, 2), f.upper = Integer(l.substr(5, 3)), f.bhd = Integer(l.substr(8, 3));
        } else if (type == "40F") {
            f.kind = 2, f.tariff = l.substr(3, 5), f.cls = l.substr(8, 2), f.volume = Hundredths(l.substr(10, 7));
        } else if (type == "611") {
            f.kind = 4, f.species = l.substr(3, 3), f.cls = l.substr(6, 2);
            for (int k = 0; k < 6; ++k)
                f.shares[k] = Hundredths(l.substr(8 + 6 * k, 6));
        } else if (type == "712") {
            f.kind = 3, f.region = l.substr(3, 8), f.species = l.substr(11, 3), f.tariff = l.substr(14, 5);
        } else {
            return false;
        }
        return true;
    }
    void Insert(long id, const Fields& f) {
        sqlite3_bind_int(m_insert, 1, int(id));
        sqlite3_bind_int(m_insert, 2, int(f.kind));
        BindText(m_insert, 3, f.cls);
        sqlite3_bind_int(m_insert, 4, int(f.upper));
        sqlite3_bind_int(m_insert, 5, int(f.bhd));
        BindText(m_insert, 6, f.tariff);
        sqlite3_bind_int(m_insert, 7, int(f.volume));
        BindText(m_insert, 8, f.region);
        BindText(m_insert, 9, f.species);
        for (int k = 0; k < 6; ++k)
            sqlite3_bind_int(m_insert, 10 + k, int(f.shares[k]));
        Check(sqlite3_step(m_insert), m_db, "insert");
        sqlite3_reset(m_insert);
    }

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_insert = nullptr;
};

// --- the program's code ---

// The import as the program runs it: the application object's progress box on the headless screen.
void Import(benchmark::State& state, Medium medium) {
    BenchDevice device("masterdata", medium);
    bench::BenchProgram program;
    program.App().ConnectConfigUi();
    RawImport raw(device.HostFile("raw.cdb"));
    bench::Pair pair;
    for (auto _ : state) {
        MasterDataImport::Result result = MasterDataImport::NOT_READ;
        pair.Ours([&] {
            result = MasterDataImport::ImportBytes(LargeFile());
            bench::RunUntilIdle();
        });
        pair.Floor([&] { raw.Import(LargeFile()); });
        if (result != MasterDataImport::LOADED) {
            state.SkipWithError("import failed");
            break;
        }
    }
    if (!program.App().m_pDlgInfo)
        state.SkipWithError("the progress box was never shown");
    pair.Report(state, 1e3, "ms");
    g_configUi = ConfigUi{};
}

void BM_BuildTariffTables(benchmark::State& state) {
    BenchDevice device("tariffs", Medium::Disk);
    MasterDataImport::ImportBytes(LargeFile());
    TariffTables tables;
    for (auto _ : state)
        tables.BuildTariffTables();
    state.counters["volumes"] = double(tables.Volumes().size());
}

void BM_ComputeVolume10000(benchmark::State& state) {
    BenchDevice device("volumes", Medium::Disk);
    MasterDataImport::ImportBytes(LargeFile());
    TariffTables tables;
    tables.BuildTariffTables();
    CMasterDataGenerator gen(CMasterDataGenerator::Large());
    const auto& tariffs = gen.Tariffs();
    const auto& classes = gen.Classes();
    CTalvDBDataset& form = g_dsHolzdaten;
    form.ClearFields();
    form.Field(L"BAUMART")->SetBstrValue(L"FI ");
    form.Field(L"BHD")->SetLValue(30);
    form.Field(L"STK")->SetLValue(2);
    std::vector<CString> tariffCodes, classCodes;
    for (const auto& t : tariffs)
        tariffCodes.push_back(CString::FromCp1252(t.code));
    for (const auto& c : classes)
        classCodes.push_back(CString::FromCp1252(c.code));
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            form.Field(L"TARIF")->SetBstrValue(tariffCodes[size_t(i) % tariffCodes.size()]);
            form.Field(L"DMSTUFE")->SetBstrValue(classCodes[size_t(i / 7) % classCodes.size()]);
            tables.ComputeVolume(form);
        }
        benchmark::DoNotOptimize(form.Field(L"KUBATUR")->GetLValue());
    }
}

BENCHMARK(BM_BuildTariffTables)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ComputeVolume10000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    bench::RegisterOnEachMedium("Import_vs_RawImport", Import, [](benchmark::internal::Benchmark* b) {
        b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
    });
    return bench::RunAndReport(
        argc, argv,
        {
            {"Import_vs_RawImport/disk", "ratio", "master-data import / raw import (disk)", 1.5},
            {"Import_vs_RawImport/ram", "ratio", "master-data import / raw import (RAM fs)", 1.5},
        });
}
