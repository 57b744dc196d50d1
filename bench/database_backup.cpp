// A backup of a database of 100,000 tally rows (BackupDatabase: the datasets closed, the file copied to a
// temporary name and synced, SQLite's quick integrity check of the copy, the rename, the datasets opened again) against
// the plainest durable copy of the same file: std::filesystem::copy_file (the kernel copy cp makes) and one fsync
// of the copy; both timed in turns in each round, on the disk and on the RAM file system. The integrity check of
// such a copy is timed on its own beside them (check_ms, part of ours_ms), to show what the soundness costs.
// Goal: at most 1.5 times the plain copy.
#include "app/backup/DatabaseBackup.h"
#include "app/data/Datasets.h"
#include "bench/BenchDevice.h"
#include "bench/BenchSupport.h"
#include "dataaccess/CVOConnection.h"
#include "dataaccess/DatabaseFileCheck.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using bench::Medium;
using bench::Pair;

constexpr int kRows = 100000;

void StoreRows() {
    CTalvDBDataset& rows = g_dsHolzdaten;
    rows.Reset(L"ID_FILE = -1");
    for (int id = 1; id <= kRows; ++id) {
        bench::AppendSampleTree(rows, id, 1 + (id - 1) / 10000);
    }
    CVOConnection::Shared().CommitPending();
    CloseAllDatasets();
    CVOConnection::Shared().SettleFile();
    ReopenAllDatasets();
}

bool PlainCopy(const std::string& from, const std::string& to) {
    std::error_code ec;
    if (!fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec))
        return false;
    const int fd = ::open(to.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    return synced;
}

void Backup(benchmark::State& state, Medium medium) {
    bench::BenchDevice device("backup", medium);
    bench::BenchProgram program;
    StoreRows();
    const std::string database = device.HostFile("Valdrex.cdb");
    const std::string saveDir = device.Root() + "/fs/Valdrex/Save";
    const std::string plain = device.HostFile("plain-copy.cdb");
    Pair pair;
    double checkSeconds = 0;
    bool allMade = true;
    bench::Rounds rounds(10, 10.0);
    int made = 0;
    for (auto _ : state) {
        while (rounds.Next()) {
            pair.Ours([] { BackupDatabase(TRUE); });
            char name[32];
            std::snprintf(name, sizeof name, "/%04d_Auto.cdb", ++made);
            allMade = allMade && fs::exists(saveDir + name);
            pair.Floor([&] { allMade = PlainCopy(database, plain) && allMade; });
            const auto start = std::chrono::steady_clock::now();
            allMade = IsSoundDatabaseFile(L"\\Valdrex\\plain-copy.cdb") && allMade;
            checkSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // Each backup is a file of its own; older ones are not kept, so the medium does not fill up.
            if (made > 1) {
                std::snprintf(name, sizeof name, "/%04d_Auto.cdb", made - 1);
                fs::remove(saveDir + name);
            }
        }
    }
    if (!allMade)
        state.SkipWithError("a backup or a plain copy was not made");
    pair.Report(state, 1e3, "ms", rounds.Done());
    state.counters["check_ms"] = checkSeconds / rounds.Done() * 1e3;
    state.counters["MB"] = double(fs::file_size(database)) / 1e6;
    state.counters["rounds"] = rounds.Done();
}

} // namespace

int main(int argc, char** argv) {
    bench::RegisterOnEachMedium("Backup100000_vs_CopyAndFsync", Backup, [](benchmark::internal::Benchmark* b) {
        b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
    });
    const int rc = bench::RunAndReport(
        argc, argv,
        {
            {"Backup100000_vs_CopyAndFsync/disk", "ratio", "backup of 100,000 tally rows / copy + fsync (disk)", 1.5},
            {"Backup100000_vs_CopyAndFsync/ram", "ratio", "backup of 100,000 tally rows / copy + fsync (RAM fs)", 1.5},
        });
    CloseAllDatasets();
    return rc;
}
