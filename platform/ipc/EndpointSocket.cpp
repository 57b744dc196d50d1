// EndpointSocket: owner-only Unix sockets in run/, checked peers, stale files, whole frames (see EndpointSocket.h).
#include "platform/ipc/EndpointSocket.h"

#include "platform/ipc/IpcProtocol.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace EndpointSocket {
namespace {

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The address of a socket path. A path too long for sun_path is named through a descriptor of its folder
// ("/proc/self/fd/N/name"), which the address holds open while it is used.
class Address {
public:
    explicit Address(const std::string& path) {
        std::string name = path;
        if (path.size() >= sizeof m_addr.sun_path) {
            m_dirFd = ::open(FolderOf(path).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            name = "/proc/self/fd/" + std::to_string(m_dirFd) + path.substr(path.rfind('/'));
        }
        m_addr.sun_family = AF_UNIX;
        m_ok = (path.size() < sizeof m_addr.sun_path || m_dirFd >= 0) && name.size() < sizeof m_addr.sun_path;
        if (m_ok)
            std::memcpy(m_addr.sun_path, name.c_str(), name.size() + 1);
    }
    ~Address() {
        if (m_dirFd >= 0)
            ::close(m_dirFd);
    }
    Address(const Address&) = delete;
    Address& operator=(const Address&) = delete;

    bool Ok() const { return m_ok; }
    const sockaddr* Get() const { return reinterpret_cast<const sockaddr*>(&m_addr); }
    socklen_t Length() const { return socklen_t(sizeof m_addr); }

private:
    sockaddr_un m_addr{};
    int m_dirFd = -1;
    bool m_ok = false;
};

// The file at path is a socket that belongs to this user.
bool IsOwnSocketFile(const std::string& path, struct stat& st) {
    return ::lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == ::geteuid();
}

int RemainingMs(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return left.count() < 0 ? 0 : int(left.count());
}

// Reads exactly n bytes; false at the end of the connection, on an error or at the deadline.
bool ReadExactly(int fd, uint8_t* p, size_t n, int timeoutMs, std::chrono::steady_clock::time_point deadline) {
    while (n > 0) {
        pollfd pfd{fd, POLLIN, 0};
        const int wait = timeoutMs < 0 ? -1 : RemainingMs(deadline);
        const int ready = ::poll(&pfd, 1, wait);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        const ssize_t got = ::recv(fd, p, n, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        p += got;
        n -= size_t(got);
    }
    return true;
}

} // namespace

int Listen(const std::string& path, dev_t* device, ino_t* inode) {
    Address addr(path);
    if (!addr.Ok()) {
        errno = ENAMETOOLONG;
        return -1;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    struct stat st;
    // The folder is owner-only already; the file is made owner-only as well before anyone is let in.
    if (::bind(fd, addr.Get(), addr.Length()) != 0 || ::chmod(path.c_str(), 0600) != 0 ||
        ::lstat(path.c_str(), &st) != 0 || ::listen(fd, 16) != 0) {
        const int err = errno;
        ::close(fd);
        errno = err;
        return -1;
    }
    *device = st.st_dev;
    *inode = st.st_ino;
    return fd;
}

ConnectResult Connect(const std::string& path, int& fd, pid_t& peer) {
    fd = -1;
    peer = 0;
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0)
        return ConnectResult::Missing;
    if (!IsOwnSocketFile(path, st))
        return ConnectResult::Refused;
    Address addr(path);
    if (!addr.Ok())
        return ConnectResult::Refused;
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return ConnectResult::Refused;
    int rc;
    while ((rc = ::connect(s, addr.Get(), addr.Length())) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        const int err = errno;
        ::close(s);
        return err == ECONNREFUSED ? ConnectResult::Stale
               : err == ENOENT     ? ConnectResult::Missing
                                   : ConnectResult::Refused;
    }
    if (!PeerIsSameUser(s, &peer)) {
        ::close(s);
        return ConnectResult::Refused;
    }
    fd = s;
    return ConnectResult::Connected;
}

void RemoveIfStale(const std::string& path) {
    RunDirLock lock(FolderOf(path));
    int fd = -1;
    pid_t peer = 0;
    if (Connect(path, fd, peer) == ConnectResult::Stale)
        ::unlink(path.c_str());
    if (fd >= 0)
        ::close(fd);
}

bool PeerIsSameUser(int fd, pid_t* pid) {
    ucred cred{};
    socklen_t len = sizeof cred;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.uid != ::geteuid())
        return false;
    if (pid)
        *pid = cred.pid;
    return true;
}

RunDirLock::RunDirLock(const std::string& dir) {
    m_fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd >= 0)
        while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
        }
}

RunDirLock::~RunDirLock() {
    if (m_fd >= 0)
        ::close(m_fd); // closing releases the lock
}

bool WriteFrame(int fd, const std::vector<uint8_t>& frame) {
    size_t done = 0;
    while (done < frame.size()) {
        const ssize_t n = ::send(fd, frame.data() + done, frame.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

bool ReadFrame(int fd, int timeoutMs, std::vector<uint8_t>& frame) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
    frame.assign(Ipc::kHeaderSize, 0);
    uint32_t length = 0;
    if (!ReadExactly(fd, frame.data(), Ipc::kHeaderSize, timeoutMs, deadline) ||
        !Ipc::FramePayloadLength(frame.data(), length))
        return false;
    frame.resize(Ipc::kHeaderSize + length);
    return ReadExactly(fd, frame.data() + Ipc::kHeaderSize, length, timeoutMs, deadline);
}

} // namespace EndpointSocket
