// StartLock: see the header.
#include "app/shell/StartLock.h"

#include "platform/core/DeviceRoot.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
// A start holds the lock only while it looks for a running program and makes its window: milliseconds. Another
// program's clock does not follow this one's virtual time, so the wait is in real time.
constexpr auto kLongestWait = std::chrono::seconds(5);
constexpr auto kPoll = std::chrono::milliseconds(5);
} // namespace

StartLock::StartLock() {
    const std::string path = DeviceRoot::Get() + "/start.lock";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return; // a device root that cannot hold the file: the start goes on as before
    const auto until = std::chrono::steady_clock::now() + kLongestWait;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (std::chrono::steady_clock::now() >= until) {
            std::fprintf(stderr, "Valdrex: another start holds %s; going on without it\n", path.c_str());
            ::close(fd);
            return;
        }
        std::this_thread::sleep_for(kPoll);
    }
    m_fd = fd;
}

StartLock::~StartLock() {
    if (m_fd >= 0)
        ::close(m_fd); // closing lets the lock go
}
