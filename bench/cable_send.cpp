// The device's cable send to the office program against its floor in the same run: an export file of 10,000 lines
// sent by the device's transfer (frame, wait, ACK, progress box, line by line) to the office program's receiver over
// a pair of pseudo-terminals joined like a null-modem cable, against writing the same frames into the line in one
// go and reading them at the far end. The files live on a RAM file system: nothing here is a durable write.
// The protocol costs time by its nature: each line waits for its answer, and the device waits 10 ms before each read
// and a read ends only 10 ms after the last byte. The table shows both times, their ratio and the lines per second;
// the goal is set against those waits alone (20 ms a line): at most 1.5 times them.
#include "app/data/ConfigStore.h"
#include "app/exchange/CableTransfer.h"
#include "app/exchange/LineProtocol.h"
#include "bench/BenchDevice.h"
#include "bench/BenchSupport.h"
#include "office/OfficeTransfer.h"
#include "platform/registry/Registry.h"
#include "tests/support/SerialCable.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <termios.h>
#include <fstream>
#include <future>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
namespace LP = LineProtocol;

constexpr double kProtocolWaitPerLine = 0.020;

// Lines of the file: VALDREX_BENCH_CABLE_LINES, else 10,000.
int Lines() {
    const char* env = std::getenv("VALDREX_BENCH_CABLE_LINES");
    const int n = env ? std::atoi(env) : 0;
    return n > 2 ? n : 10000;
}

std::string ExportFile(int nLines) {
    std::string text = "TD0BENCH   .DATKalvento     0Valdrex_V300_D\r\n0011234    Liste\r\n";
    for (int i = 2; i < nLines; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "10A%05d 1FI %3d05   0.50 0 0FI1 \r\n", i % 100000, 20 + i % 60);
        text += line;
    }
    return text;
}

void MapCom1(const std::string& hostPath) {
    HKEY key = nullptr;
    RegCreateKeyEx(HKEY_LOCAL_MACHINE, L"Platform\\Serial", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    const std::wstring path(hostPath.begin(), hostPath.end());
    RegSetValueEx(key, L"COM1", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                  DWORD((path.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
}

// The floor: every frame of the file written into end A in one go, read at end B until all have arrived.
void WriteInOneGo(const NullModemCable& cable, const std::string& frames) {
    const int a = ::open(cable.PathA().c_str(), O_RDWR | O_NOCTTY);
    const int b = ::open(cable.PathB().c_str(), O_RDWR | O_NOCTTY);
    for (int fd : {a, b}) {
        termios t{};
        ::tcgetattr(fd, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(fd, TCSANOW, &t);
    }
    auto reader = std::async(std::launch::async, [&] {
        size_t got = 0;
        char buf[65536];
        while (got < frames.size()) {
            const ssize_t r = ::read(b, buf, sizeof buf);
            if (r <= 0)
                break;
            got += size_t(r);
        }
        return got;
    });
    for (size_t at = 0; at < frames.size();) {
        const ssize_t w = ::write(a, frames.data() + at, frames.size() - at);
        if (w <= 0)
            break;
        at += size_t(w);
    }
    if (reader.get() != frames.size()) {
        std::fprintf(stderr, "the floor lost bytes on the line\n");
        std::exit(1);
    }
    ::close(a);
    ::close(b);
}

void CableSendToOffice(benchmark::State& state) {
    bench::BenchDevice device("cable", bench::Medium::Ram);
    bench::BenchProgram program;
    program.App().ConnectConfigUi();
    ConfigStore::WriteInt(ConfigStore::DUE, L"Port", 1);
    const int nLines = Lines();
    const std::string text = ExportFile(nLines);
    std::string frames;
    unsigned long n = 1;
    LP::ForEachLine(text, [&](std::string_view line) { frames += LP::BuildFrame(LP::RecordOfLine(line), n++); });
    const fs::path into = fs::path(device.Root()) / "office";
    bench::Pair pair;
    for (auto _ : state) {
        fs::create_directories(fs::path(device.Root()) / "fs" / "Export");
        std::ofstream(fs::path(device.Root()) / "fs" / "Export" / "BENCH   .DAT", std::ios::binary) << text;
        fs::remove_all(into);
        {
            NullModemCable cable;
            MapCom1(cable.PathA());
            pair.Ours([&] {
                std::ostringstream out, err;
                auto office = std::async(std::launch::async, [&] {
                    OfficeLine line;
                    std::string error;
                    if (!line.Open(cable.PathB(), LineSettings{}, error))
                        return -1;
                    return ReceiveFromDevice(line, into, OfficeOptions{30, 0}, out, err);
                });
                if (!CableSend() || office.get() != 0) {
                    std::fprintf(stderr, "the send failed: %s\n", err.str().c_str());
                    std::exit(1);
                }
            });
        }
        {
            NullModemCable cable;
            pair.Floor([&] { WriteInOneGo(cable, frames); });
        }
    }
    pair.Report(state, 1.0, "s");
    const double perLine = pair.OursSeconds() / double(state.iterations()) / nLines;
    state.counters["lines_per_s"] = 1.0 / perLine;
    state.counters["wait_ratio"] = perLine / kProtocolWaitPerLine;
}

} // namespace

BENCHMARK(CableSendToOffice)->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char** argv) {
    return bench::RunAndReport(
        argc, argv,
        {{"CableSendToOffice", "wait_ratio", "cable send, time a line against the protocol's 20 ms of waits", 1.5}});
}
