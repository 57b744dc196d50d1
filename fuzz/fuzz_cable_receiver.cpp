// Fuzz target of the device's cable receiver: any bytes as what the line delivers, cut into reads of varying sizes
// (taken from the first two bytes), each taken by the receiver as one read of the port is. Whatever the bytes, the
// receiver never writes outside "\Import": after each input the device root holds nothing new but plain files in
// that folder, and those are removed for the next input.
#include "app/exchange/ImportReceiver.h"
#include "fuzz/FuzzDevice.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr size_t kReadSize = 1000;

fs::path s_root;
std::set<fs::path> s_before; // what the device root held before the first input

std::set<fs::path> Entries() {
    std::set<fs::path> entries;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(s_root))
        entries.insert(e.path());
    return entries;
}

void CheckNothingOutsideImport() {
    const fs::path import = s_root / "fs" / "Import";
    for (const fs::path& p : Entries()) {
        if (!s_before.count(p) && (p.parent_path() != import || !fs::is_regular_file(p)))
            std::abort();
    }
    for (const fs::directory_entry& e : fs::directory_iterator(import))
        fs::remove(e.path());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (s_root.empty()) {
        s_root = FuzzDevice::Make("cable-receiver");
        fs::create_directories(s_root / "fs" / "Import");
        FuzzDevice::RemoveAtExit();
        s_before = Entries();
    }
    if (size < 2)
        return 0;
    uint32_t state = uint32_t(data[0]) << 8 | data[1];
    const std::string line(reinterpret_cast<const char*>(data + 2), size - 2);
    {
        ImportReceiver receiver;
        for (size_t at = 0; at < line.size();) {
            state = state * 1103515245u + 12345u;
            const size_t count =
                std::max<size_t>(1, std::min<size_t>((state >> 16) % (kReadSize + 1), line.size() - at));
            const ImportReceiver::Answer answer = receiver.Take(std::string_view(line).substr(at, count));
            at += count;
            if (answer != ImportReceiver::Answer::Ack && answer != ImportReceiver::Answer::Nak)
                break;
        }
    }
    CheckNothingOutsideImport();
    return 0;
}
