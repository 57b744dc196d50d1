// Helpers the benchmark programs share: a temporary folder, a check of raw SQLite calls, and a run that prints
// the ratio of a measured benchmark to its raw floor. Header-only, since every bench/*.cpp is a program of its own.
#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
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

} // namespace bench
