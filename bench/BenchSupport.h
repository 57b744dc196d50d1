// Helpers the benchmark programs share: a temporary folder on the disk or on a RAM file system, a check of raw
// SQLite calls, the floor's durable configuration, a pair of timers for our figure and its floor taken in turns,
// the main function that prints each ratio against its goal, and the raw tally table that the floors of the data
// benchmarks use. Header-only, since every bench/*.cpp is a program of its own.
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

#include <unistd.h>

namespace bench {

// Where a benchmark keeps its files: the disk (the temporary folder), where a durable write waits for the
// device's sync, or a RAM file system, where what remains is the program's own work.
enum class Medium { Disk, Ram };
constexpr Medium kMedia[] = {Medium::Disk, Medium::Ram};

inline const char* MediumName(Medium medium) {
    return medium == Medium::Disk ? "disk" : "ram";
}

inline std::filesystem::path MediumDir(Medium medium) {
    return medium == Medium::Disk ? std::filesystem::temp_directory_path() : std::filesystem::path("/dev/shm");
}

// A new folder valdrex-bench-<tag>-XXXXXX on the medium; ends the program when it cannot be made.
inline std::filesystem::path MakeTempDir(const char* tag, Medium medium = Medium::Disk) {
    std::string pattern = MediumDir(medium) / (std::string("valdrex-bench-") + tag + "-XXXXXX");
    if (!mkdtemp(pattern.data())) {
        std::perror(pattern.c_str());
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

// The best durable configuration of raw SQLite, which the floors of durable writes use: a write-ahead log that
// is synced at every commit.
inline void UseBestDurableConfiguration(sqlite3* db) {
    Check(sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr), db,
          "durable pragmas");
}

// Registers fn(state, medium) once for each medium, named "<name>/disk" and "<name>/ram"; configure sets the
// unit and the iterations of each. Without a RAM file system the second one is reported as skipped.
template <class F, class C> void RegisterOnEachMedium(const std::string& name, F fn, C configure) {
    for (Medium medium : kMedia)
        configure(benchmark::RegisterBenchmark((name + "/" + MediumName(medium)).c_str(),
                                               [fn, medium](benchmark::State& state) {
                                                   std::error_code ec;
                                                   if (!std::filesystem::is_directory(MediumDir(medium), ec))
                                                       state.SkipWithError("no RAM file system at /dev/shm");
                                                   else
                                                       fn(state, medium);
                                               }));
}

// A ratio the run is judged by: the counter of a benchmark (by its full name) and its goal.
struct Goal {
    std::string benchmark;
    std::string counter; // "ratio" for a pair's ratio
    std::string what;
    double goal;
};

// Prints one ratio against its goal, marked when the goal is missed.
inline void PrintRatio(const std::string& what, double ratio, double goal) {
    std::printf("ratio %-64s %6.2f  (goal <= %.1f)%s\n", what.c_str(), ratio, goal, ratio <= goal ? "" : "  MISSED");
}

// Prints the benchmarks as a table (in colour on a terminal) and remembers every counter of each.
class CounterReporter : public benchmark::ConsoleReporter {
public:
    CounterReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (!run.error_occurred)
                for (const auto& [name, counter] : run.counters)
                    m_counters[run.run_name.function_name][name] = counter.value;
    }
    // The counter's value, or a negative number when the benchmark did not run or failed.
    double Value(const std::string& benchmark, const std::string& counter) const {
        const auto it = m_counters.find(benchmark);
        if (it == m_counters.end())
            return -1;
        const auto value = it->second.find(counter);
        return value == it->second.end() ? -1 : value->second;
    }

private:
    std::map<std::string, std::map<std::string, double>> m_counters;
};

// The main function of every benchmark program: runs the benchmarks (the command line selects and configures
// them as usual), then prints each goal's ratio, "MISSED" beside a ratio over its goal.
inline int RunAndReport(int argc, char** argv, const std::vector<Goal>& goals) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    CounterReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const Goal& goal : goals) {
        const double value = reporter.Value(goal.benchmark, goal.counter);
        if (value < 0)
            std::printf("ratio %-64s    not measured\n", goal.what.c_str());
        else
            PrintRatio(goal.what, value, goal.goal);
    }
    return 0;
}

// Our figure and its floor, timed in turns within each round so that load on the machine falls on both alike;
// Report gives both times per round (scaled to `unit`) and their ratio as counters. A round is one iteration of
// the benchmark's loop unless the loop counts its own rounds (Report's last argument).
class Pair {
public:
    template <class F> void Ours(F&& f) { m_ours += Time(f); }
    template <class F> void Floor(F&& f) { m_floor += Time(f); }
    double Ratio() const { return m_floor > 0 ? m_ours / m_floor : 0; }
    double OursSeconds() const { return m_ours; }
    double FloorSeconds() const { return m_floor; }
    void Report(benchmark::State& state, double scale, const char* unit, double rounds = 0) const {
        const double n = rounds > 0 ? rounds : double(state.iterations());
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

// The rounds of a slow benchmark, counted within one iteration of its loop: at least one, at most `most`, and
// none begun after `budget` seconds, so that a figure of many seconds a round still ends in time and a fast one
// is the mean of several rounds.
class Rounds {
public:
    Rounds(int most, double budget) : m_most(most), m_budget(budget) {}
    bool Next() {
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
        if (m_done >= m_most || (m_done > 0 && elapsed >= m_budget))
            return false;
        ++m_done;
        return true;
    }
    int Done() const { return m_done; }

private:
    int m_most;
    double m_budget;
    int m_done = 0;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

// Reads every column of every row of the select, as a screen that shows the rows reads them; the sum of the
// numbers and text lengths, so that nothing is left out.
inline long ReadAll(sqlite3_stmt* stmt) {
    long sum = 0;
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            if (sqlite3_column_type(stmt, c) == SQLITE_INTEGER) {
                sum += sqlite3_column_int(stmt, c);
            } else {
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
                sum += sqlite3_column_bytes(stmt, c);
            }
        }
    }
    sqlite3_reset(stmt);
    return sum;
}

// One row of the tally table as the raw floor writes it; ID_TYPE and STK are 1.
struct RawTallyRow {
    int id = 0;
    std::string_view parz, baumart;
    int bhd = 0;
    std::string_view dmstufe;
    int kubatur = 0;
    std::string_view na, ka, tarif;
    int list = 1; // ID_FILE
};

// The raw floor of the data benchmarks: its own file with the tally table (Vald_Holzdaten, 12 columns) and the
// index on ID, in the best durable configuration, and a prepared INSERT. With byList the table also has an
// index on (ID_FILE, ID), the best one for reading one list's rows, as the program's tally table has.
class RawTallyTable {
public:
    explicit RawTallyTable(const std::string& file, bool byList = false) {
        Check(sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), m_db,
              "open raw");
        UseBestDurableConfiguration(m_db);
        Check(sqlite3_exec(m_db,
                           "CREATE TABLE IF NOT EXISTS Vald_Holzdaten (ID INTEGER, ID_FILE INTEGER, ID_TYPE INTEGER, "
                           "PARZ VARCHAR(5), STK INTEGER, BAUMART VARCHAR(3), BHD INTEGER, DMSTUFE VARCHAR(2), "
                           "KUBATUR INTEGER, NA VARCHAR(2), KA VARCHAR(2), TARIF VARCHAR(5));"
                           "CREATE INDEX IF NOT EXISTS indexID ON Vald_Holzdaten (ID)",
                           nullptr, nullptr, nullptr),
              m_db, "create raw table");
        if (byList)
            Check(sqlite3_exec(m_db, "CREATE INDEX IF NOT EXISTS indexList ON Vald_Holzdaten (ID_FILE, ID)", nullptr,
                               nullptr, nullptr),
                  m_db, "create raw list index");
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

    void Exec(const char* sql) { Check(sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr), m_db, sql); }
    sqlite3* Handle() const { return m_db; }
    void Insert(const RawTallyRow& row) {
        sqlite3_bind_int(m_insert, 1, row.id);
        sqlite3_bind_int(m_insert, 2, row.list);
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
