// The export and the import of a list of 10,000 trees against their floors, timed in turns in one loop, on the
// disk and on a RAM file system.
// Export: the program writes the marked list's export file (reading the rows through its datasets, the progress
// box shown and repainted); the floor reads the same rows with one raw prepared SQLite select and writes the same
// lines with fprintf. Import: the program imports that file (as the office sends it) as a new list in one
// transaction; the floor parses the same file and inserts its rows with raw prepared SQLite statements in one
// transaction, into tables of the same shape and size (both hold the device's list of 10,000 trees) in raw
// SQLite's best durable configuration. Both sides remove their new list again outside the timing. Goals: at most 1.5
// times the floor.
#include "app/data/Datasets.h"
#include "app/exchange/ListExport.h"
#include "app/exchange/ListImport.h"
#include "bench/BenchDevice.h"
#include "bench/BenchSupport.h"
#include "dataaccess/CVOConnection.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace {

using bench::BenchDevice;
using bench::Check;
using bench::Medium;

constexpr int kTrees = 10000;
const wchar_t* const kSpecies[] = {L"FI ", L"KI ", L"BU ", L"EI "};
const wchar_t* const kTariffs[] = {L"FI28 ", L"KI24 ", L"BU28 ", L"EI30 "};

void MakeList() {
    CTalvDBDataset& head = g_dsKopfdaten;
    head.Reset(L"");
    head.ClearFields();
    head.Field(L"ID_FILE")->SetLValue(1);
    head.Field(L"LISTE_NR")->SetBstrValue(L"GROSS");
    head.Field(L"ZUSATZ_A")->SetBstrValue(L"10000 Bäume");
    head.Field(L"DATUM_A")->SetBstrValue(L"01.06.2026");
    head.Field(L"KOR_FAKTOR_N")->SetLValue(100);
    head.Field(L"REGION_A")->SetBstrValue(L"WR");
    head.Field(L"KOPF1_A")->SetBstrValue(L"Forstamt");
    head.Field(L"DUE_MARK")->SetLValue(1);
    head.Field(L"STRUKTUR")->SetBstrValue(L"T00300");
    head.SaveDSNoUpdate();
    CTalvDBDataset& ds = g_dsHolzdaten;
    ds.Reset(L"ID_FILE = 1");
    for (int i = 0; i < kTrees; ++i) {
        ds.ClearFields();
        ds.Field(L"ID")->SetLValue(i + 1);
        ds.Field(L"ID_FILE")->SetLValue(1);
        ds.Field(L"ID_TYPE")->SetLValue(1);
        ds.Field(L"PARZ")->SetBstrValue(L"P1");
        ds.Field(L"STK")->SetLValue(1 + i % 3);
        ds.Field(L"BAUMART")->SetBstrValue(kSpecies[i % 4]);
        ds.Field(L"BHD")->SetLValue(10 + i % 80);
        ds.Field(L"DMSTUFE")->SetBstrValue(L"05");
        ds.Field(L"KUBATUR")->SetLValue(i % 900);
        ds.Field(L"NA")->SetBstrValue(L"A1");
        ds.Field(L"KA")->SetBstrValue(L"  ");
        ds.Field(L"TARIF")->SetBstrValue(kTariffs[i % 4]);
        ds.SaveDSNoUpdate();
        ds.MoveNextDS();
    }
    CVOConnection::Shared().CommitPending();
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// --- the floors ---

// The same lines, from the same rows, with fprintf.
void RawExport(sqlite3* db, sqlite3_stmt* select, const std::string& file) {
    FILE* out = std::fopen(file.c_str(), "wb");
    std::fprintf(out, "TD0%sKalvento%6luValdrex_V300_D\r\n", "GROSS   .DAT", 0UL);
    std::fprintf(out, "001%s%-20s%s%-20s%s%-20s%s%-20s%s%s\r\n", "GROSS   ", "Zusatz", "10000 B\xe4ume", "Datum",
                 "01.06.2026", "Faktor", "1.00", "Region", "WR      ", "T00300");
    while (sqlite3_step(select) == SQLITE_ROW) {
        const auto text = [&](int c) { return reinterpret_cast<const char*>(sqlite3_column_text(select, c)); };
        std::fprintf(out, "%s%-5s%2d%-3s%3d%-2s%7.2f%-2s%-2s%-5s\r\n",
                     sqlite3_column_int(select, 0) == 1 ? "10A" : "10B", text(1), sqlite3_column_int(select, 2),
                     text(3), sqlite3_column_int(select, 4), text(5),
                     float(sqlite3_column_int(select, 6)) * 0.1f * 0.1f, text(7), text(8), text(9));
    }
    sqlite3_reset(select);
    std::fclose(out);
    (void)db;
}

int Number(std::string_view s) {
    int v = 0;
    for (char c : s)
        if (c >= '0' && c <= '9')
            v = v * 10 + (c - '0');
    return v;
}

class RawImport {
public:
    explicit RawImport(const std::string& file) : m_table(file, true) {
        m_table.Exec("CREATE TABLE Vald_Kopfdaten (ID_FILE INTEGER, LISTE_NR VARCHAR(8), DATUM_A VARCHAR(10), "
                     "KOR_FAKTOR_N INTEGER, REGION_A VARCHAR(8), STRUKTUR VARCHAR(6))");
        Check(sqlite3_prepare_v2(m_table.Handle(), "INSERT INTO Vald_Kopfdaten VALUES (?,?,?,?,?,?)", -1, &m_header,
                                 nullptr),
              m_table.Handle(), "prepare header");
    }
    ~RawImport() { sqlite3_finalize(m_header); }
    RawImport(const RawImport&) = delete;
    RawImport& operator=(const RawImport&) = delete;

    void Import(const std::string& bytes) {
        m_table.Exec("BEGIN");
        int id = 0;
        size_t pos = 0;
        while (pos < bytes.size()) {
            size_t end = bytes.find('\n', pos);
            if (end == std::string::npos)
                end = bytes.size();
            std::string line = bytes.substr(pos, end - pos);
            pos = end + 1;
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            line.resize(500, ' ');
            const std::string_view l = line;
            if (l.substr(0, 3) == "001") {
                sqlite3_bind_int(m_header, 1, 2);
                sqlite3_bind_text(m_header, 2, l.data() + 3, 8, SQLITE_STATIC);
                sqlite3_bind_text(m_header, 3, l.data() + 31, 10, SQLITE_STATIC);
                sqlite3_bind_int(m_header, 4, Number(l.substr(61, 4)));
                sqlite3_bind_text(m_header, 5, l.data() + 85, 8, SQLITE_STATIC);
                sqlite3_bind_text(m_header, 6, l.data() + 93, 6, SQLITE_STATIC);
                sqlite3_step(m_header);
                sqlite3_reset(m_header);
            } else if (l.substr(0, 3) == "10A" || l.substr(0, 3) == "10B") {
                bench::RawTallyRow row;
                row.id = id++;
                row.list = 2;
                row.parz = l.substr(3, 5);
                row.baumart = l.substr(10, 3);
                row.bhd = Number(l.substr(13, 3));
                row.dmstufe = l.substr(16, 2);
                row.kubatur = Number(l.substr(18, 7));
                row.na = l.substr(25, 2);
                row.ka = l.substr(27, 2);
                row.tarif = l.substr(29, 5);
                m_table.Insert(row);
            }
        }
        m_table.Exec("COMMIT");
    }
    // The list of the round is removed again; the device's own list stays, as on the program's side.
    void Remove() {
        m_table.Exec("DELETE FROM Vald_Kopfdaten WHERE ID_FILE = 2; DELETE FROM Vald_Holzdaten WHERE ID_FILE = 2");
    }
    // The rows of the file as the device's own list 1, so that both sides insert into tables of the same size.
    void KeepAsDeviceList(const std::string& bytes) {
        Import(bytes);
        m_table.Exec("UPDATE Vald_Kopfdaten SET ID_FILE = 1; UPDATE Vald_Holzdaten SET ID_FILE = 1");
    }

private:
    bench::RawTallyTable m_table;
    sqlite3_stmt* m_header = nullptr;
};

// --- the program's code against them ---

void Export(benchmark::State& state, Medium medium) {
    BenchDevice device("export", medium);
    bench::BenchProgram program;
    std::filesystem::create_directories(device.Root() + "/fs/Export");
    MakeList();
    sqlite3* db = nullptr;
    Check(sqlite3_open_v2(device.HostFile("Valdrex.cdb").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), db, "open");
    sqlite3_stmt* select = nullptr;
    Check(sqlite3_prepare_v2(db,
                             "SELECT ID_TYPE, PARZ, STK, BAUMART, BHD, DMSTUFE, KUBATUR, NA, KA, TARIF FROM "
                             "Vald_Holzdaten WHERE ID_FILE = 1 ORDER BY ID",
                             -1, &select, nullptr),
          db, "prepare");
    const std::string raw = device.Root() + "/raw.DAT";
    bench::Pair pair;
    for (auto _ : state) {
        pair.Ours([&] {
            ListExport::WriteMarkedLists();
            bench::RunUntilIdle();
        });
        pair.Floor([&] { RawExport(db, select, raw); });
    }
    const std::string ours = ReadFile(device.Root() + "/fs/Export/GROSS   .DAT");
    if (ours.size() < size_t(kTrees) * 36 || ReadFile(raw).size() < size_t(kTrees) * 36)
        state.SkipWithError("a file is short");
    pair.Report(state, 1e3, "ms");
    sqlite3_finalize(select);
    sqlite3_close(db);
}

void Import(benchmark::State& state, Medium medium) {
    BenchDevice device("import", medium);
    bench::BenchProgram program;
    std::filesystem::create_directories(device.Root() + "/fs/Export");
    MakeList();
    ListExport::WriteMarkedLists();
    // The office's file: the list line without the label and the additional text after the number.
    std::string file = ReadFile(device.Root() + "/fs/Export/GROSS   .DAT");
    const size_t list = file.find("\r\n001") + 2;
    file.erase(list + 11, 60);
    RawImport raw(device.Root() + "/raw.cdb");
    raw.KeepAsDeviceList(file);
    bench::Pair pair;
    for (auto _ : state) {
        ListImport::Result result = ListImport::WRITE_FAILED;
        LONG id = -1;
        pair.Ours([&] { result = ListImport::ImportBytes(file, &id); });
        pair.Floor([&] { raw.Import(file); });
        if (result != ListImport::IMPORTED) {
            state.SkipWithError("import failed");
            break;
        }
        CString sql;
        for (const wchar_t* table : {L"Vald_Kopfdaten", L"Vald_Holzdaten", L"Vald_Region"}) {
            sql.Format(L"DELETE FROM %s WHERE ID_FILE = %d", table, id);
            CVOConnection::Shared().ExecUnflushed(sql);
        }
        CVOConnection::Shared().CommitPending();
        raw.Remove();
    }
    pair.Report(state, 1e3, "ms");
}

} // namespace

int main(int argc, char** argv) {
    const auto configure = [](benchmark::internal::Benchmark* b) {
        b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);
    };
    bench::RegisterOnEachMedium("Export_vs_Fprintf", Export, configure);
    bench::RegisterOnEachMedium("Import_vs_RawImport", Import, configure);
    return bench::RunAndReport(argc, argv,
                               {
                                   {"Export_vs_Fprintf/disk", "ratio", "list export / fprintf (disk)", 1.5},
                                   {"Export_vs_Fprintf/ram", "ratio", "list export / fprintf (RAM fs)", 1.5},
                                   {"Import_vs_RawImport/disk", "ratio", "list import / raw import (disk)", 1.5},
                                   {"Import_vs_RawImport/ram", "ratio", "list import / raw import (RAM fs)", 1.5},
                               });
}
