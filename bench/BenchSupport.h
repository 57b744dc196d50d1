// Helpers the benchmark programs share: a temporary folder, a check of raw SQLite calls, a run that prints the
// ratio of a measured benchmark to its raw floor, a pair of timers for our figure and its floor taken in turns,
// and the raw tally table that the floors of the data benchmarks write to. Header-only, since every bench/*.cpp
// is a program of its own.
#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

// A new folder valdrex-bench-<tag>-XXXXXX in the temporary folder; ends the program when it cannot be made.
inline std::filesystem::path MakeTempDir(const char* tag) {
    std::string pattern = std::filesystem::temp_directory_path() / (std::string("valdrex-bench-") + tag + "-XXXXXX");
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    return pattern;
}

// Ends the program with SQLite's message when a raw call of the floor fails.
inline void Check(int rc, sqlite3* db, const char* what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
        std::exit(1);
    }
}

// Remembers each benchmark's time per round while printing as usual.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                m_times[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    double Time(const std::string& name) const {
        auto it = m_times.find(name);
        return it == m_times.end() ? 0.0 : it->second;
    }

private:
    std::map<std::string, double> m_times;
};

// Runs the benchmarks, then prints the time of `measured` over that of BM_RawSqlite as "ratio <label>/raw".
inline int RunWithRatioToRaw(int argc, char** argv, const char* measured, const char* label) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    double raw = reporter.Time("BM_RawSqlite");
    double ours = reporter.Time(measured);
    if (raw > 0 && ours > 0)
        std::printf("ratio %s/raw = %.2f (goal: at most 1.50)\n", label, ours / raw);
    return 0;
}

// Prints one pair's ratio against its goal, marked when the goal is missed.
inline void PrintRatio(const char* what, double ratio, double goal) {
    std::printf("ratio %-44s %6.2f  (goal <= %.1f)%s\n", what, ratio, goal, ratio <= goal ? "" : "  MISSED");
}

// Our figure and its floor, timed in turns within each iteration so that load on the machine falls on both
// alike; Report gives both times per iteration (scaled to `unit`) and their ratio as counters.
class Pair {
public:
    template <class F> void Ours(F&& f) { m_ours += Time(f); }
    template <class F> void Floor(F&& f) { m_floor += Time(f); }
    double Ratio() const { return m_floor > 0 ? m_ours / m_floor : 0; }
    void Report(benchmark::State& state, double scale, const char* unit) const {
        const double n = double(state.iterations());
        state.counters[std::string("ours_") + unit] = m_ours / n * scale;
        state.counters[std::string("raw_") + unit] = m_floor / n * scale;
        state.counters["ratio"] = Ratio();
    }

private:
    template <class F> static double Time(F&& f) {
        const auto start = std::chrono::steady_clock::now();
        f();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    double m_ours = 0, m_floor = 0;
};

// One row of the tally table as the raw floor writes it; ID_FILE, ID_TYPE and STK are 1.
struct RawTallyRow {
    int id = 0;
    std::string_view parz, baumart;
    int bhd = 0;
    std::string_view dmstufe;
    int kubatur = 0;
    std::string_view na, ka, tarif;
};

// The raw floor of the data benchmarks: its own file with the tally table (Vald_Holzdaten, 12 columns), the
// journal mode and the sync level of the data access layer, and a prepared INSERT.
class RawTallyTable {
public:
    explicit RawTallyTable(const std::string& file) {
        Check(sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), m_db,
              "open raw");
        Check(sqlite3_exec(m_db,
                           "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;"
                           "CREATE TABLE IF NOT EXISTS Vald_Holzdaten (ID INTEGER, ID_FILE INTEGER, ID_TYPE INTEGER, "
                           "PARZ VARCHAR(5), STK INTEGER, BAUMART VARCHAR(3), BHD INTEGER, DMSTUFE VARCHAR(2), "
                           "KUBATUR INTEGER, NA VARCHAR(2), KA VARCHAR(2), TARIF VARCHAR(5));"
                           "CREATE INDEX IF NOT EXISTS indexID ON Vald_Holzdaten (ID)",
                           nullptr, nullptr, nullptr),
              m_db, "create raw table");
        Check(sqlite3_prepare_v2(m_db, "INSERT INTO Vald_Holzdaten VALUES (?,?,?,?,?,?,?,?,?,?,?,?)", -1, &m_insert,
                                 nullptr),
              m_db, "prepare raw insert");
    }
    ~RawTallyTable() {
        sqlite3_finalize(m_insert);
        sqlite3_close(m_db);
    }
    RawTallyTable(const RawTallyTable&) = delete;
    RawTallyTable& operator=(const RawTallyTable&) = delete;

    void Exec(const char* sql) { sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }
    void Insert(const RawTallyRow& row) {
        sqlite3_bind_int(m_insert, 1, row.id);
        sqlite3_bind_int(m_insert, 2, 1);
        sqlite3_bind_int(m_insert, 3, 1);
        BindText(4, row.parz);
        sqlite3_bind_int(m_insert, 5, 1);
        BindText(6, row.baumart);
        sqlite3_bind_int(m_insert, 7, row.bhd);
        BindText(8, row.dmstufe);
        sqlite3_bind_int(m_insert, 9, row.kubatur);
        BindText(10, row.na);
        BindText(11, row.ka);
        BindText(12, row.tarif);
        sqlite3_step(m_insert);
        sqlite3_reset(m_insert);
    }

private:
    void BindText(int column, std::string_view text) {
        sqlite3_bind_text(m_insert, column, text.data(), int(text.size()), SQLITE_STATIC);
    }

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_insert = nullptr;
};

} // namespace bench
