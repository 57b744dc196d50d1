// OfficeTransfer: the office's receive, send and ActiveSync sync.
#include "office/OfficeTransfer.h"

#include "app/exchange/LineProtocol.h"

#include <chrono>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
namespace LP = LineProtocol;

namespace {

using Clock = std::chrono::steady_clock;

constexpr DWORD kCallReadMs = 100;
// The device waits about a second for each answer; a peer quiet for longer than this has given up.
constexpr DWORD kAnswerWaitMs = 5000;
constexpr int kSends = 10;
constexpr auto kSyncPoll = std::chrono::milliseconds(200);
constexpr const char* kProgram = "valdrex-office: ";

std::string Quoted(const std::string& s) {
    std::string shown;
    for (char c : s)
        shown += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    return "\"" + shown + "\"";
}

// The first free "<path>.<n>" beside path.
fs::path AsideName(const fs::path& path) {
    for (int n = 1;; ++n) {
        fs::path aside = path;
        aside += "." + std::to_string(n);
        std::error_code ec;
        if (!fs::exists(aside, ec))
            return aside;
    }
}

// Puts a complete file in its place; a file already there is moved aside first, never replaced.
bool Place(const fs::path& part, const fs::path& final, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    if (fs::exists(final, ec)) {
        const fs::path aside = AsideName(final);
        fs::rename(final, aside, ec);
        if (ec) {
            err << kProgram << "cannot move " << final << " aside: " << ec.message() << "\n";
            return false;
        }
        out << "kept the earlier " << final.filename() << " as " << aside.filename() << "\n";
    }
    fs::rename(part, final, ec);
    if (ec) {
        err << kProgram << "cannot rename " << part << " to " << final << ": " << ec.message() << "\n";
        return false;
    }
    return true;
}

// The file being received: written as "<name>.part" and put in place once complete.
class IncomingFile {
public:
    IncomingFile(fs::path folder, std::ostream& out, std::ostream& err)
        : m_folder(std::move(folder)), m_out(out), m_err(err) {}

    bool Start(const std::string& name) {
        if (!Finish())
            return false;
        if (!LP::IsPlainFileName(name)) {
            m_err << kProgram << "the device names a file " << Quoted(name) << ", which is no plain file name\n";
            return false;
        }
        m_final = m_folder / name;
        m_part = m_final;
        m_part += ".part";
        m_file.open(m_part, std::ios::binary | std::ios::trunc);
        if (!m_file) {
            m_err << kProgram << "cannot write " << m_part << "\n";
            return false;
        }
        m_out << "receiving " << name << "\n";
        ++m_files;
        return true;
    }
    bool Append(const std::string& record) {
        if (!m_file.is_open()) {
            m_out << "a line before the first file header was dropped\n";
            return true;
        }
        m_file << record << '\n';
        return bool(m_file);
    }
    bool Finish() {
        if (!m_file.is_open())
            return true;
        m_file.close();
        if (!m_file) {
            m_err << kProgram << "cannot write " << m_part << "\n";
            return false;
        }
        return Place(m_part, m_final, m_out, m_err);
    }
    int Files() const { return m_files; }

private:
    fs::path m_folder;
    std::ostream& m_out;
    std::ostream& m_err;
    std::ofstream m_file;
    fs::path m_part;
    fs::path m_final;
    int m_files = 0;
};

void Progress(unsigned long nLines, const OfficeOptions& options, std::ostream& out) {
    if (options.progressEvery && nLines % options.progressEvery == 0)
        out << "  " << nLines << " lines\n";
}

std::optional<std::string> ReadFileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return s.str();
}

// The entry of folder whose name equals name but for case (as the device sees its files), or folder / name.
fs::path DeviceEntry(const fs::path& folder, const std::string& name) {
    auto lower = [](std::string s) {
        for (char& c : s)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        if (lower(e.path().filename().string()) == lower(name))
            return e.path();
    }
    return folder / name;
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(p, ec);
}

bool Touch(const fs::path& p, std::ostream& err) {
    std::ofstream f(p, std::ios::binary);
    if (!f) {
        err << kProgram << "cannot create " << p << "\n";
        return false;
    }
    return true;
}

// Copies every regular file of from that pick() accepts into to, checked through a ".part" copy.
bool CopyFiles(const fs::path& from, const fs::path& to, bool (*pick)(const fs::path&), std::ostream& out,
               std::ostream& err) {
    std::error_code ec;
    fs::create_directories(to, ec);
    for (const fs::directory_entry& e : fs::directory_iterator(from, ec)) {
        if (!e.is_regular_file() || !pick(e.path()))
            continue;
        const fs::path final = DeviceEntry(to, e.path().filename().string());
        fs::path part = final;
        part += ".part";
        fs::copy_file(e.path(), part, fs::copy_options::overwrite_existing, ec);
        if (ec || fs::file_size(part, ec) != fs::file_size(e.path(), ec)) {
            err << kProgram << "cannot copy " << e.path() << " to " << part << "\n";
            return false;
        }
        if (!Place(part, final, out, err))
            return false;
        out << "copied " << e.path().filename() << "\n";
    }
    if (ec) {
        err << kProgram << "cannot read " << from << ": " << ec.message() << "\n";
        return false;
    }
    return true;
}

bool IsMarker(const fs::path& p) {
    std::string ext = p.extension().string();
    for (char& c : ext)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".tmp";
}
bool IsExportFile(const fs::path& p) {
    return !IsMarker(p);
}
bool IsImportFile(const fs::path& p) {
    std::string ext = p.extension().string();
    for (char& c : ext)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".dat";
}

} // namespace

int ReceiveFromDevice(OfficeLine& line, const fs::path& into, const OfficeOptions& options, std::ostream& out,
                      std::ostream& err) {
    std::error_code ec;
    fs::create_directories(into, ec);
    if (ec || !fs::is_directory(into, ec)) {
        err << kProgram << "cannot use the folder " << into << "\n";
        return 1;
    }
    out << "waiting for the device to send (" << options.timeoutSeconds << " s)\n";
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(options.timeoutSeconds);
    std::string buffer;
    while (buffer.find(LP::SOH) == std::string::npos && buffer.find(LP::EOT) == std::string::npos) {
        if (Clock::now() > deadline) {
            err << kProgram << "the device did not send (no answer to ENQ within " << options.timeoutSeconds << " s)\n";
            return 1;
        }
        line.Write(LP::ENQ);
        buffer += line.Read(kCallReadMs);
    }
    out << "the device sends\n";
    IncomingFile file(into, out, err);
    char expected = LP::BlockDigit(1);
    unsigned long nLines = 0;
    unsigned long nRefused = 0;
    for (;;) {
        const size_t soh = buffer.find(LP::SOH);
        if (buffer.substr(0, soh).find(LP::EOT) != std::string::npos)
            break;
        LP::Frame frame;
        const LP::FrameScan scan = LP::ScanFrame(buffer, frame);
        if (scan == LP::FrameScan::Frame) {
            buffer.erase(0, frame.consumed);
            const bool digitOk = !frame.blockDigit || *frame.blockDigit == expected;
            if (!frame.checksumOk || !digitOk) {
                ++nRefused;
                out << "line " << nLines + 1 << " refused (" << (frame.checksumOk ? "block digit" : "checksum")
                    << "), NAK\n";
                line.Write(LP::NAK);
                continue;
            }
            bool ok = true;
            if (const std::optional<std::string> name = LP::HeaderFileName(frame.record))
                ok = file.Start(*name);
            if (!ok || !file.Append(frame.record)) {
                err << kProgram << "transfer stopped; files received so far are kept in " << into << "\n";
                return 1;
            }
            expected = LP::NextBlockDigit(expected);
            line.Write(LP::ACK);
            Progress(++nLines, options, out);
            continue;
        }
        if (scan == LP::FrameScan::None)
            buffer.clear();
        const std::string more = line.Read(kAnswerWaitMs);
        if (more.empty()) {
            err << kProgram << "the device stopped sending after " << nLines
                << " lines; an incomplete file stays as \".part\" in " << into << "\n";
            return 1;
        }
        buffer += more;
    }
    if (!file.Finish())
        return 1;
    out << "done: " << file.Files() << " files, " << nLines << " lines";
    if (nRefused)
        out << ", " << nRefused << " frames refused and sent again";
    out << "\n";
    return 0;
}

int SendToDevice(OfficeLine& line, const std::vector<fs::path>& files, const OfficeOptions& options, std::ostream& out,
                 std::ostream& err) {
    std::vector<std::string> contents;
    for (const fs::path& path : files) {
        std::optional<std::string> text = ReadFileBytes(path);
        if (!text) {
            err << kProgram << "cannot read " << path << "\n";
            return 1;
        }
        // The device names each file after its header line and drops lines before it: refuse what it would lose.
        std::string first;
        LP::ForEachLine(*text, [&](std::string_view l) {
            if (first.empty())
                first = std::string(LP::RecordOfLine(l));
        });
        const std::optional<std::string> name = LP::HeaderFileName(first);
        if (first.substr(0, LP::kHeaderType.size()) != LP::kHeaderType || !name || !LP::IsPlainFileName(*name)) {
            err << kProgram << path << " does not begin with a header line \"TD0\" and a plain file name\n";
            return 1;
        }
        contents.push_back(std::move(*text));
    }
    out << "waiting for the device's call (" << options.timeoutSeconds << " s)\n";
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(options.timeoutSeconds);
    while (line.Read(kCallReadMs).find(LP::ENQ) == std::string::npos) {
        if (Clock::now() > deadline) {
            err << kProgram << "the device did not call within " << options.timeoutSeconds << " s\n";
            return 1;
        }
    }
    out << "the device calls; sending " << files.size() << " files\n";
    unsigned long nLine = 1;
    for (size_t i = 0; i < files.size(); ++i) {
        out << "sending " << files[i].filename() << "\n";
        bool delivered = true;
        LP::ForEachLine(contents[i], [&](std::string_view text) {
            if (!delivered)
                return;
            // The device's receiver finds no block digit in a record shorter than the record type, so it could
            // never take one; the import ignores such (blank) lines anyway.
            const std::string_view record = LP::RecordOfLine(text);
            if (record.size() < LP::kTypeLength) {
                out << "a blank line of " << files[i].filename() << " is left out\n";
                return;
            }
            const std::string frame = LP::BuildFrame(record, nLine);
            delivered = false;
            for (int sends = 0; sends < kSends && !delivered;) {
                if (!line.Write(frame))
                    break;
                ++sends;
                // The answer: ACK or NAK; what the device's call left on the line is passed over.
                std::string reply;
                for (;;) {
                    const std::string more = line.Read(kAnswerWaitMs);
                    if (more.empty())
                        break;
                    reply += more;
                    if (reply.find_first_of(std::string{LP::ACK, LP::NAK}) != std::string::npos)
                        break;
                }
                const size_t at = reply.find_first_of(std::string{LP::ACK, LP::NAK});
                if (at == std::string::npos) {
                    sends = kSends; // no answer at all
                    break;
                }
                delivered = reply[at] == LP::ACK;
                if (!delivered)
                    out << "line " << nLine << " refused by the device, sent again\n";
            }
            if (delivered)
                Progress(nLine++, options, out);
        });
        if (!delivered) {
            err << kProgram << "the device did not take line " << nLine << " of " << files[i] << "\n";
            return 1;
        }
    }
    line.Write(LP::EOT);
    out << "done: " << files.size() << " files, " << nLine - 1 << " lines\n";
    return 0;
}

int SyncWithDevice(const fs::path& deviceRoot, const fs::path& into, const fs::path& from, const OfficeOptions& options,
                   std::ostream& out, std::ostream& err) {
    const fs::path storage = deviceRoot / "fs";
    if (!fs::is_directory(storage)) {
        err << kProgram << deviceRoot << " is no device root (it has no fs/)\n";
        return 1;
    }
    out << "waiting for the device to ask for ActiveSync (" << options.timeoutSeconds << " s)\n";
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(options.timeoutSeconds);
    while (Clock::now() <= deadline) {
        const fs::path exportDir = DeviceEntry(storage, "Export");
        const fs::path importDir = DeviceEntry(storage, "Import");
        if (Exists(DeviceEntry(exportDir, "export.tmp"))) {
            out << "the device sends\n";
            if (!Touch(exportDir / "start.tmp", err) || !CopyFiles(exportDir, into, IsExportFile, out, err))
                return 1;
            if (!Touch(exportDir / "end.tmp", err))
                return 1;
            out << "done\n";
            return 0;
        }
        if (Exists(DeviceEntry(importDir, "import.tmp"))) {
            out << "the device asks for import files\n";
            if (!Touch(importDir / "start.tmp", err))
                return 1;
            if (!from.empty() && !CopyFiles(from, importDir, IsImportFile, out, err))
                return 1;
            if (!Touch(importDir / "end.tmp", err))
                return 1;
            out << "done\n";
            return 0;
        }
        std::this_thread::sleep_for(kSyncPoll);
    }
    err << kProgram << "the device did not ask for a transfer within " << options.timeoutSeconds << " s\n";
    return 1;
}
