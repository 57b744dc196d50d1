// The master-data import against its floor: a generated file of about 15,000 records imported by
// MasterDataImport (configuration store and Vald_Einstellungen), and the same file parsed and its rows inserted
// with one raw prepared SQLite statement in one transaction, into a table of the same shape in a file with the same
// pragmas as the data layer's. Both replace the rows of the round before, as a new import does. Wall-clock time,
// since the syncs to disk are part of the cost. Also, as figures: BuildTariffTables over the imported data and
// 10,000 ComputeVolume calls. The last line prints the ratio.
#include "app/data/ConfigUi.h"
#include "app/data/Datasets.h"
#include "app/data/MasterDataGenerator.h"
#include "app/data/MasterDataImport.h"
#include "app/tally/TariffTables.h"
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

using bench::Check;
using bench::MakeTempDir;

const std::string& LargeFile() {
    static const std::string bytes = CMasterDataGenerator(CMasterDataGenerator::Large()).Generate();
    return bytes;
}

// A device root with the program's database, for the benchmarks that run the program's code.
class BenchDevice {
public:
    BenchDevice() : m_dir(MakeTempDir("masterdata")) {
        DeviceRoot::Set(m_dir.string());
        Registry_Reset();
        std::filesystem::create_directories(DeviceRoot::FsDir() + "/Valdrex");
        CVOConnection::SetDatabasePath(VALDREX_DATABASE_PATH);
        ReopenAllDatasets();
    }
    ~BenchDevice() {
        CloseAllDatasets();
        Registry_Reset();
        std::filesystem::remove_all(m_dir);
    }

private:
    std::filesystem::path m_dir;
};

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

void BM_RawSqlite(benchmark::State& state) {
    auto dir = MakeTempDir("raw");
    sqlite3* db = nullptr;
    Check(sqlite3_open((dir / "Valdrex.cdb").c_str(), &db), db, "open");
    for (const char* sql : {
             "PRAGMA journal_mode=DELETE",
             "PRAGMA synchronous=FULL",
             "CREATE TABLE Vald_Einstellungen (ID INTEGER, ID_TYPE INTEGER, DMSTUFE VARCHAR(2), BHDBIS INTEGER, "
             "BHD INTEGER, TARIF VARCHAR(5), KUBATUR INTEGER, REGION_A VARCHAR(8), BAUMART VARCHAR(3), HS1 INTEGER, "
             "HS2 INTEGER, HS3 INTEGER, HS4 INTEGER, HS5 INTEGER, HS6 INTEGER)",
             "CREATE INDEX indexID ON Vald_Einstellungen (ID)",
         })
        Check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db, sql);
    sqlite3_stmt* insert = nullptr;
    Check(sqlite3_prepare_v2(db, "INSERT INTO Vald_Einstellungen VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)", -1, &insert,
                             nullptr),
          db, "prepare");

    const std::string& file = LargeFile();
    for (auto _ : state) {
        Check(sqlite3_exec(db, "BEGIN; DELETE FROM Vald_Einstellungen", nullptr, nullptr, nullptr), db, "delete");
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
            std::string_view l(line);
            std::string_view type = l.substr(0, 3);
            Fields f;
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
                continue;
            }
            sqlite3_bind_int(insert, 1, int(id++));
            sqlite3_bind_int(insert, 2, int(f.kind));
            BindText(insert, 3, f.cls);
            sqlite3_bind_int(insert, 4, int(f.upper));
            sqlite3_bind_int(insert, 5, int(f.bhd));
            BindText(insert, 6, f.tariff);
            sqlite3_bind_int(insert, 7, int(f.volume));
            BindText(insert, 8, f.region);
            BindText(insert, 9, f.species);
            for (int k = 0; k < 6; ++k)
                sqlite3_bind_int(insert, 10 + k, int(f.shares[k]));
            Check(sqlite3_step(insert), db, "insert");
            sqlite3_reset(insert);
        }
        Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
    std::filesystem::remove_all(dir);
}

// --- the program's code ---

void BM_Import(benchmark::State& state) {
    BenchDevice device;
    g_configUi = ConfigUi{};
    for (auto _ : state)
        if (MasterDataImport::ImportBytes(LargeFile()) != MasterDataImport::LOADED) {
            state.SkipWithError("import failed");
            break;
        }
}

void BM_BuildTariffTables(benchmark::State& state) {
    BenchDevice device;
    MasterDataImport::ImportBytes(LargeFile());
    TariffTables tables;
    for (auto _ : state)
        tables.BuildTariffTables();
    state.counters["volumes"] = double(tables.Volumes().size());
}

void BM_ComputeVolume10000(benchmark::State& state) {
    BenchDevice device;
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

BENCHMARK(BM_RawSqlite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BuildTariffTables)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ComputeVolume10000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatioToRaw(argc, argv, "BM_Import", "import");
}
