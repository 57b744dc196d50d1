// IrDA sockets over Unix sockets in run/irda/ (see IrDA.h for the link as the peer sees it).
#include "platform/net/IrDA.h"

#include "platform/core/DeviceRoot.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Emulates the Winsock calls for an infrared link: a device is a Unix socket file whose listener
// answers one-line text requests, and a SOCKET is a number that keys a table of link states.
// Discovery probes the files, an attribute query uses a short connection of its own, and connect
// keeps its connection as the data channel for send, shutdown and closesocket. A caller goes
// through WSAStartup, socket, setsockopt if it wants IrLPT, connect, send and closesocket. The
// table, the start count and the planned failures share one mutex, while the last error belongs to
// the calling thread.
constexpr int kAnswerTimeoutMs = 5000; // a peer that says nothing for this long is gone
constexpr size_t kLongestLine = 512;
constexpr const char* kSuffix = ".sock";

struct IrdaSocket {
    int fd = -1; // the data connection once connected
    bool irlpt = false;
    // Taken from the number in the peer's OK answer, so 1 to 65536 once connected.
    int largestSend = 0;
};

// The members are used under the mutex. It is not recursive, so InjectedFailure, which locks it,
// must be called before a function takes the lock itself.
struct State {
    std::mutex mutex;
    int started = 0;
    // Handles count up from 1, and a closed one is not given out again.
    SOCKET next = 1;
    std::map<SOCKET, IrdaSocket> sockets;
    std::map<IrdaCall, int> failures;
};

State& S() {
    static State s;
    return s;
}

thread_local int t_lastError = 0;

// Returns SOCKET_ERROR so that a caller can record the error and leave in one statement. Success
// does not reset the recorded error.
int Fail(int error) {
    t_lastError = error;
    return SOCKET_ERROR;
}

// The error injected for the next call of this kind, or 0.
int InjectedFailure(IrdaCall call) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.failures.find(call);
    if (it == s.failures.end())
        return 0;
    const int error = it->second;
    // Used up by this one call. A stored 0 is removed as well but reads as no failure.
    s.failures.erase(it);
    return error;
}

// The device's identifier: four bytes derived from its name, so that the same printer keeps its identifier
// between discoveries.
std::array<BYTE, 4> DeviceId(std::string_view name) {
    // A 32-bit FNV-1a hash, stored low byte first: the name "a" hashes to 0xE40C292C and gives the
    // bytes 2C 29 0C E4.
    uint32_t h = 2166136261u;
    for (unsigned char c : name)
        h = (h ^ c) * 16777619u;
    return {BYTE(h), BYTE(h >> 8), BYTE(h >> 16), BYTE(h >> 24)};
}

// Returns a connected descriptor that the caller must close, or -1. The path needs room for its
// terminating null, so with the 108-byte field of Linux 107 characters is the longest that works.
int ConnectUnix(const std::string& path) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (path.size() >= sizeof addr.sun_path)
        return -1;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

struct Device {
    std::string name;
    std::string path;
};

// The devices in range: the sockets of run/irda where somebody listens, in name order.
std::vector<Device> DevicesInRange() {
    std::vector<Device> found;
    std::error_code ec;
    // With the error code argument a missing folder gives an empty walk, hence no devices, instead
    // of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(IrdaLink::DeviceFolder(), ec)) {
        const std::string file = entry.path().filename().string();
        // The suffix has 5 characters, so ".sock" alone is skipped for its empty name, while
        // "a.sock" gives the device "a".
        if (file.size() <= std::strlen(kSuffix) || !file.ends_with(kSuffix))
            continue;
        const std::string name = file.substr(0, file.size() - std::strlen(kSuffix));
        if (name.size() >= sizeof IRDA_DEVICE_INFO{}.irdaDeviceName)
            continue; // a name the device list cannot hold is no IrDA device
        // The file can outlive its listener, so only a successful connection counts. The peer sees
        // this probe as a connection that closes without a request.
        const int fd = ConnectUnix(entry.path().string());
        if (fd < 0)
            continue;
        ::close(fd);
        found.push_back({name, entry.path().string()});
    }
    std::sort(found.begin(), found.end(), [](const Device& a, const Device& b) { return a.name < b.name; });
    return found;
}

// The identifier cannot be turned back into a name, so each lookup probes the folder again and
// compares hashes. The peer may still go away before the caller connects to the path.
std::optional<Device> DeviceById(const BYTE id[4]) {
    for (auto& d : DevicesInRange())
        if (std::equal(id, id + 4, DeviceId(d.name).begin()))
            return d;
    return std::nullopt;
}

bool SendAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // A stream socket may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a
        // closed peer into an error return instead of a SIGPIPE that would end the process.
        const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

// One line from the peer, up to its line end; nothing when the peer closes, stays silent or talks too long.
std::optional<std::string> ReadLine(int fd) {
    std::string line;
    // The line end must arrive while fewer than 512 characters are held, so the longest accepted
    // line has 511.
    while (line.size() < kLongestLine) {
        pollfd p{fd, POLLIN, 0};
        // The time limit starts afresh for each character, not once for the line.
        if (::poll(&p, 1, kAnswerTimeoutMs) <= 0)
            return std::nullopt;
        char c = 0;
        // Reading single bytes leaves whatever follows the line end in the socket.
        if (::recv(fd, &c, 1, 0) != 1)
            return std::nullopt;
        if (c == '\n')
            return line;
        line.push_back(c);
    }
    return std::nullopt;
}

// Sends a request line and reads the answer; a peer that cannot be reached or answers nothing sensible gives Bad.
IrdaLink::Answer Ask(int fd, const std::string& request) {
    if (!SendAll(fd, request + "\n"))
        return {};
    const auto line = ReadLine(fd);
    return line ? IrdaLink::ParseAnswer(*line) : IrdaLink::Answer{};
}

// The caller must hold the mutex, and may use the pointer only while it does: closesocket erases
// the entry.
bool FindSocket(SOCKET s, IrdaSocket*& out) {
    auto it = S().sockets.find(s);
    if (it == S().sockets.end())
        return false;
    out = &it->second;
    return true;
}

int EnumerateDevices(char* optval, int* optlen) {
    if (!optlen || *optlen < int(sizeof(DEVICELIST)) || !optval)
        return Fail(WSAEFAULT);
    if (const int error = InjectedFailure(IrdaCall::Enumerate))
        return Fail(error);
    const auto devices = DevicesInRange();
    // DEVICELIST already contains one entry: a buffer of its size plus two IRDA_DEVICE_INFO has
    // room for 3. Devices beyond the room are left out without an error, and finding none is a
    // success with a count of 0.
    const size_t room = 1 + (size_t(*optlen) - sizeof(DEVICELIST)) / sizeof(IRDA_DEVICE_INFO);
    const size_t count = std::min(room, devices.size());
    auto* list = reinterpret_cast<DEVICELIST*>(optval);
    list->numDevice = ULONG(count);
    for (size_t i = 0; i < count; ++i) {
        IRDA_DEVICE_INFO info;
        const auto id = DeviceId(devices[i].name);
        std::copy(id.begin(), id.end(), info.irdaDeviceID);
        // The terminating null fits because DevicesInRange drops names that would fill the whole
        // field.
        std::memcpy(info.irdaDeviceName, devices[i].name.c_str(), devices[i].name.size() + 1);
        std::memcpy(reinterpret_cast<char*>(list->Device) + i * sizeof info, &info, sizeof info);
    }
    *optlen = int(sizeof(DEVICELIST) + (count ? count - 1 : 0) * sizeof(IRDA_DEVICE_INFO));
    return 0;
}

// True when the field holds a terminating null, so that it can be read as a C string without
// running past its end.
bool FieldIsText(const char* field, size_t size) {
    return std::memchr(field, 0, size) != nullptr;
}

// The caller's buffer is both question and answer: the device and the two names are read from it,
// then the attribute type and value are written into it. The socket's own data connection is not
// touched.
int QueryIas(char* optval, int* optlen) {
    if (!optval || !optlen || *optlen < int(sizeof(IAS_QUERY)))
        return Fail(WSAEFAULT);
    auto* query = reinterpret_cast<IAS_QUERY*>(optval);
    if (!FieldIsText(query->irdaClassName, sizeof query->irdaClassName) ||
        !FieldIsText(query->irdaAttribName, sizeof query->irdaAttribName))
        return Fail(WSAEINVAL);
    const auto device = DeviceById(query->irdaDeviceID);
    if (!device)
        return Fail(WSAETIMEDOUT); // nobody answers for that device any more
    const int fd = ConnectUnix(device->path);
    if (fd < 0)
        return Fail(WSAETIMEDOUT);
    const auto answer = Ask(fd, std::string("IAS ") + query->irdaClassName + " " + query->irdaAttribName);
    ::close(fd);
    switch (answer.kind) {
    case IrdaLink::Answer::Int:
        query->irdaAttribType = IAS_ATTRIB_INT;
        query->irdaAttribute.irdaAttribInt = LONG(answer.number);
        return 0;
    case IrdaLink::Answer::Str: {
        query->irdaAttribType = IAS_ATTRIB_STR;
        auto& str = query->irdaAttribute.irdaAttribUsrStr;
        // Len is the number of bytes stored; longer text is cut to the field and no terminating
        // null is added.
        str.Len = ULONG(std::min(answer.text.size(), sizeof str.UsrStr));
        str.CharSet = 0;
        std::memcpy(str.UsrStr, answer.text.data(), str.Len);
        return 0;
    }
    case IrdaLink::Answer::None:
        query->irdaAttribType = IAS_ATTRIB_NO_ATTRIB;
        return 0;
    case IrdaLink::Answer::Error:
        return Fail(int(answer.number));
    default:
        return Fail(WSAECONNRESET);
    }
}

} // namespace

int WSAStartup(WORD wVersionRequested, LPWSADATA lpWSAData) {
    if (const int error = InjectedFailure(IrdaCall::Startup))
        return error;
    // The major version is in the low byte: 0x0101 (1.1) passes, 0x0200 has a low byte of 0 and is
    // refused.
    if (LOBYTE(wVersionRequested) < 1)
        return WSAVERNOTSUPPORTED;
    if (lpWSAData) {
        *lpWSAData = WSADATA{};
        lpWSAData->wVersion = wVersionRequested;
        lpWSAData->wHighVersion = MAKEWORD(2, 2);
        std::strcpy(lpWSAData->szDescription, "IrDA stand-in");
        std::strcpy(lpWSAData->szSystemStatus, "Running");
    }
    std::lock_guard lock(S().mutex);
    ++S().started;
    return 0;
}

int WSACleanup() {
    std::lock_guard lock(S().mutex);
    if (S().started == 0)
        return Fail(WSANOTINITIALISED);
    --S().started;
    return 0;
}

int WSAGetLastError() {
    return t_lastError;
}

namespace Winsock {

SOCKET socket(int af, int type, int /*protocol*/) {
    if (const int error = InjectedFailure(IrdaCall::Socket)) {
        Fail(error);
        return INVALID_SOCKET;
    }
    std::lock_guard lock(S().mutex);
    if (S().started == 0) {
        Fail(WSANOTINITIALISED);
        return INVALID_SOCKET;
    }
    if (af != AF_IRDA || type != SOCK_STREAM) {
        Fail(WSAEAFNOSUPPORT);
        return INVALID_SOCKET;
    }
    // No descriptor exists yet; connect supplies it.
    const SOCKET s = S().next++;
    S().sockets[s] = IrdaSocket{};
    return s;
}

int getsockopt(SOCKET s, int level, int optname, char* optval, int* optlen) {
    if (level == SOL_IRLMP && optname == IRLMP_SEND_PDU_LEN) {
        if (const int error = InjectedFailure(IrdaCall::SendPduLength))
            return Fail(error);
    }
    {
        // The lock covers only this block. The options below wait for peers, which would hold up
        // the other threads' calls, and EnumerateDevices locks the mutex itself through
        // InjectedFailure.
        std::lock_guard lock(S().mutex);
        IrdaSocket* sock = nullptr;
        if (!FindSocket(s, sock))
            return Fail(WSAENOTSOCK);
        if (level == SOL_IRLMP && optname == IRLMP_SEND_PDU_LEN) {
            if (!optval || !optlen || *optlen < int(sizeof(int)))
                return Fail(WSAEFAULT);
            if (sock->fd < 0)
                return Fail(WSAENOTCONN);
            std::memcpy(optval, &sock->largestSend, sizeof(int));
            *optlen = sizeof(int);
            return 0;
        }
    }
    if (level != SOL_IRLMP)
        return Fail(WSAEINVAL);
    switch (optname) {
    case IRLMP_ENUMDEVICES:
        return EnumerateDevices(optval, optlen);
    case IRLMP_IAS_QUERY:
        return QueryIas(optval, optlen);
    default:
        return Fail(WSAEINVAL);
    }
}

int setsockopt(SOCKET s, int level, int optname, const char* optval, int optlen) {
    // Checked before the option is looked at, so a planned IrlptMode failure hits the next
    // setsockopt call whatever it sets.
    if (const int error = InjectedFailure(IrdaCall::IrlptMode))
        return Fail(error);
    std::lock_guard lock(S().mutex);
    IrdaSocket* sock = nullptr;
    if (!FindSocket(s, sock))
        return Fail(WSAENOTSOCK);
    if (level != SOL_IRLMP || optname != IRLMP_IRLPT_MODE || !optval || optlen < int(sizeof(int)))
        return Fail(WSAEINVAL);
    int on = 0;
    std::memcpy(&on, optval, sizeof on);
    // connect announces the mode to the peer, so a change after that only affects the size check
    // in send.
    sock->irlpt = on != 0;
    return 0;
}

int connect(SOCKET s, const sockaddr* name, int namelen) {
    bool irlpt = false;
    {
        std::lock_guard lock(S().mutex);
        IrdaSocket* sock = nullptr;
        if (!FindSocket(s, sock))
            return Fail(WSAENOTSOCK);
        // Copied out so that the lock is free during the discovery and the wait for the answer.
        irlpt = sock->irlpt;
    }
    if (!name || namelen < int(sizeof(SOCKADDR_IRDA)))
        return Fail(WSAEFAULT);
    const auto* addr = reinterpret_cast<const SOCKADDR_IRDA*>(name);
    if (addr->irdaAddressFamily != AF_IRDA || !FieldIsText(addr->irdaServiceName, sizeof addr->irdaServiceName))
        return Fail(WSAEINVAL);
    const auto device = DeviceById(addr->irdaDeviceID);
    if (!device)
        return Fail(WSAETIMEDOUT);
    const int fd = ConnectUnix(device->path);
    if (fd < 0)
        return Fail(WSAECONNREFUSED);
    const auto answer = Ask(fd, std::string("CONNECT ") + addr->irdaServiceName + (irlpt ? " IRLPT" : " STREAM"));
    // "OK 2048" connects with blocks of up to 2048 bytes; a size outside 1 to 65536 counts as a
    // refusal. For an ERR answer the peer's own number becomes the last error.
    if (answer.kind != IrdaLink::Answer::Ok || answer.number <= 0 || answer.number > 65536) {
        ::close(fd);
        return Fail(answer.kind == IrdaLink::Answer::Error ? int(answer.number) : WSAECONNREFUSED);
    }
    std::lock_guard lock(S().mutex);
    IrdaSocket* sock = nullptr;
    // The socket may have been closed by another thread while the lock was free, so it is looked
    // up again; the new connection then has no owner and is closed here.
    if (!FindSocket(s, sock)) {
        ::close(fd);
        return Fail(WSAENOTSOCK);
    }
    sock->fd = fd;
    sock->largestSend = int(answer.number);
    return 0;
}

int send(SOCKET s, const char* buf, int len, int /*flags*/) {
    if (const int error = InjectedFailure(IrdaCall::Send))
        return Fail(error);
    int fd = -1;
    int largest = 0;
    bool irlpt = false;
    {
        std::lock_guard lock(S().mutex);
        IrdaSocket* sock = nullptr;
        if (!FindSocket(s, sock))
            return Fail(WSAENOTSOCK);
        fd = sock->fd;
        largest = sock->largestSend;
        irlpt = sock->irlpt;
    }
    if (fd < 0)
        return Fail(WSAENOTCONN);
    if (len < 0 || (len > 0 && !buf))
        return Fail(WSAEFAULT);
    // This must come before the cut below, which would otherwise shorten the block unnoticed.
    if (irlpt && len > largest)
        return Fail(WSAEMSGSIZE); // an IrLPT block is one frame of at most the largest size
    // In stream mode a long buffer is sent in part: with a largest size of 400, a call with 1000
    // bytes sends 400 and returns 400, and the caller sends the rest.
    const int n = std::min(len, largest);
    if (!SendAll(fd, std::string_view(buf, size_t(n))))
        return Fail(WSAECONNRESET);
    return n;
}

// SD_SEND ends only the sending direction, other values end both. The descriptor stays open until
// closesocket.
int shutdown(SOCKET s, int how) {
    if (const int error = InjectedFailure(IrdaCall::Shutdown))
        return Fail(error);
    std::lock_guard lock(S().mutex);
    IrdaSocket* sock = nullptr;
    if (!FindSocket(s, sock))
        return Fail(WSAENOTSOCK);
    if (sock->fd < 0)
        return Fail(WSAENOTCONN);
    ::shutdown(sock->fd, how == SD_SEND ? SHUT_WR : SHUT_RDWR);
    return 0;
}

} // namespace Winsock

int closesocket(SOCKET s) {
    // Fetched before the lock because InjectedFailure takes the same mutex. It is used up even
    // when the handle turns out to be unknown.
    const int injected = InjectedFailure(IrdaCall::Close);
    std::lock_guard lock(S().mutex);
    auto it = S().sockets.find(s);
    if (it == S().sockets.end())
        return Fail(WSAENOTSOCK);
    if (injected)
        return Fail(injected); // the socket stays open, as a failed close leaves it
    if (it->second.fd >= 0)
        ::close(it->second.fd);
    S().sockets.erase(it);
    return 0;
}

// Holds one failure for each kind of call; a second one set before the first is used replaces it.
void IrdaFailNextCall(IrdaCall call, int error) {
    std::lock_guard lock(S().mutex);
    S().failures[call] = error;
}

void IrdaClearFailures() {
    std::lock_guard lock(S().mutex);
    S().failures.clear();
}

namespace IrdaLink {

std::string DeviceFolder() {
    return DeviceRoot::RunDir() + "/irda";
}

Answer ParseAnswer(std::string_view line) {
    Answer a;
    const size_t blank = line.find(' ');
    const std::string_view word = line.substr(0, blank);
    const std::string_view rest = blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
    // Sets the kind only when the whole rest is a number that fits 32 bits. "OK 20x", "OK
    // 3000000000", a bare "OK" or a trailing carriage return leave the answer at its default kind.
    auto number = [&](Answer::Kind kind) {
        long long n = 0;
        const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
        if (ec == std::errc() && end == rest.data() + rest.size() && !rest.empty() && n >= INT32_MIN &&
            n <= INT32_MAX) {
            a.kind = kind;
            a.number = n;
        }
    };
    if (word == "INT")
        number(Answer::Int);
    else if (word == "ERR")
        number(Answer::Error);
    else if (word == "OK")
        number(Answer::Ok);
    else if (word == "STR" && blank != std::string_view::npos) {
        // The text is everything after the first blank, further blanks included: "STR a b" gives
        // "a b", and "STR " gives an empty text.
        a.kind = Answer::Str;
        a.text = std::string(rest);
    } else if (line == "NONE")
        a.kind = Answer::None;
    return a;
}

} // namespace IrdaLink
