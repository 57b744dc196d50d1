// EndpointServer: endpoints of this program's top-level windows and the thread that answers them
// (see EndpointServer.h).
#include "platform/ipc/EndpointServer.h"

#include "platform/core/DeviceCase.h"
#include "platform/core/DeviceRoot.h"
#include "platform/ipc/EndpointSocket.h"
#include "platform/ipc/IpcProtocol.h"
#include "platform/win/WinUser.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

// A client has this long (real time) to send its request once connected.
constexpr int kRequestTimeoutMs = 2000;
// While another program holds the place of one of this program's classes, it is looked at this often (real time).
constexpr int kTakeOverMs = 250;

HWND WindowOf(uint64_t value) {
    return reinterpret_cast<HWND>(uintptr_t(value));
}

// The window's title, read on the user-interface thread (the serving thread does not touch windows itself).
std::wstring TitleOf(HWND hWnd) {
    const LRESULT length = SendMessage(hWnd, WM_GETTEXTLENGTH, 0, 0);
    if (length <= 0)
        return {};
    std::wstring text(size_t(length) + 1, L'\0');
    const LRESULT got = SendMessage(hWnd, WM_GETTEXT, WPARAM(text.size()), LPARAM(text.data()));
    text.resize(size_t(std::clamp<LRESULT>(got, 0, length)));
    return text;
}

} // namespace

struct EndpointServer::Endpoint {
    std::wstring className;
    std::wstring key; // upper case: class names compare without regard to case
    std::string path;
    int fd = -1; // -1 while another program of this class holds the place: standing by
    dev_t device = 0;
    ino_t inode = 0;
    std::vector<HWND> windows; // guarded by the server's mutex

    bool Listening() const { return fd >= 0; }
    // The file at path still is the one this endpoint made.
    bool OwnsFile() const {
        struct stat st;
        return Listening() && ::lstat(path.c_str(), &st) == 0 && st.st_dev == device && st.st_ino == inode;
    }
};

// Removes the endpoints still published when the program ends (a crash leaves them, and they are found stale).
struct EndpointServerExit {
    ~EndpointServerExit() { EndpointServer::Instance().RemoveAllAtExit(); }
};
static EndpointServerExit g_exit;

EndpointServer& EndpointServer::Instance() {
    // Never destroyed: the serving thread may still be answering while the program ends.
    static EndpointServer* s_server = new EndpointServer;
    return *s_server;
}

void EndpointServer::WindowCreated(HWND hWnd, const std::wstring& className) {
    std::lock_guard lock(m_mutex);
    const std::wstring key = DeviceCase::Fold(className);
    auto it = std::find_if(m_endpoints.begin(), m_endpoints.end(),
                           [&](const std::shared_ptr<Endpoint>& e) { return e->key == key; });
    std::shared_ptr<Endpoint> endpoint = it != m_endpoints.end() ? *it : Publish(className);
    if (endpoint)
        endpoint->windows.push_back(hWnd);
}

void EndpointServer::WindowDestroyed(HWND hWnd) {
    std::lock_guard lock(m_mutex);
    for (const std::shared_ptr<Endpoint>& e : m_endpoints) {
        auto w = std::find(e->windows.begin(), e->windows.end(), hWnd);
        if (w == e->windows.end())
            continue;
        e->windows.erase(w);
        if (e->windows.empty())
            Retire(e);
        return;
    }
}

std::string EndpointServer::PublishedPath(const std::wstring& className) {
    std::lock_guard lock(m_mutex);
    const std::wstring key = DeviceCase::Fold(className);
    for (const std::shared_ptr<Endpoint>& e : m_endpoints)
        if (e->key == key && e->Listening())
            return e->path;
    return {};
}

bool EndpointServer::IsOwnEndpoint(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0)
        return false;
    std::lock_guard lock(m_mutex);
    return std::any_of(m_endpoints.begin(), m_endpoints.end(), [&](const std::shared_ptr<Endpoint>& e) {
        return e->Listening() && e->device == st.st_dev && e->inode == st.st_ino;
    });
}

// Called with the mutex held. An endpoint whose place another program holds is kept standing by.
std::shared_ptr<EndpointServer::Endpoint> EndpointServer::Publish(const std::wstring& className) {
    const std::string file = Ipc::EndpointFileName(className);
    if (file.empty())
        return nullptr;
    StartThread();
    if (!m_threadStarted)
        return nullptr; // nobody would answer: an endpoint that only makes others wait is worse than none
    auto e = std::make_shared<Endpoint>();
    e->className = className;
    e->key = DeviceCase::Fold(className);
    e->path = DeviceRoot::RunDir() + "/" + file;
    if (TakePlace(*e) == Place::Unusable)
        return nullptr;
    m_endpoints.push_back(e);
    Wake();
    return e;
}

// Called with the mutex held. Binds the endpoint's file unless another program of the class listens there.
EndpointServer::Place EndpointServer::TakePlace(Endpoint& e) {
    EndpointSocket::RunDirLock runLock(DeviceRoot::RunDir());
    int fd = -1;
    pid_t peer = 0;
    switch (EndpointSocket::Connect(e.path, fd, peer)) {
    case EndpointSocket::ConnectResult::Connected:
        ::close(fd);
        return Place::HeldByOther; // another program of this class runs: it keeps its endpoint
    case EndpointSocket::ConnectResult::Refused:
        return Place::Unusable; // something that is not ours lies there: leave it
    case EndpointSocket::ConnectResult::Stale:
        ::unlink(e.path.c_str()); // left by a program that ended without removing it
        break;
    case EndpointSocket::ConnectResult::Missing:
        break;
    }
    e.fd = EndpointSocket::Listen(e.path, &e.device, &e.inode);
    return e.Listening() ? Place::Taken : Place::Unusable;
}

// Serving thread: the endpoints standing by try for their place again.
void EndpointServer::TakeOverFreedPlaces() {
    std::lock_guard lock(m_mutex);
    for (const std::shared_ptr<Endpoint>& e : m_endpoints)
        if (!e->Listening())
            TakePlace(*e);
}

// Called with the mutex held: the serving thread looks at the endpoints again.
void EndpointServer::Wake() {
    const char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(m_wake[1], &byte, 1);
}

// Called with the mutex held. The file goes now; the socket is closed by the serving thread, which may be
// polling it at this moment.
void EndpointServer::Retire(std::shared_ptr<Endpoint> endpoint) {
    if (endpoint->OwnsFile())
        ::unlink(endpoint->path.c_str());
    m_endpoints.erase(std::remove(m_endpoints.begin(), m_endpoints.end(), endpoint), m_endpoints.end());
    m_retired.push_back(std::move(endpoint));
    Wake();
}

void EndpointServer::RemoveAllAtExit() {
    std::lock_guard lock(m_mutex);
    for (const std::shared_ptr<Endpoint>& e : m_endpoints)
        if (e->OwnsFile())
            ::unlink(e->path.c_str());
}

// Called with the mutex held.
void EndpointServer::StartThread() {
    if (m_threadStarted)
        return;
    if (::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_threadStarted = true;
    std::thread([this] { Run(); }).detach();
}

void EndpointServer::Run() {
    auto nextTakeOver = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTakeOverMs);
    for (;;) {
        std::vector<pollfd> fds{{m_wake[0], POLLIN, 0}};
        std::vector<std::shared_ptr<Endpoint>> endpoints;
        bool standingBy = false;
        {
            std::lock_guard lock(m_mutex);
            for (const std::shared_ptr<Endpoint>& e : m_retired)
                if (e->Listening())
                    ::close(e->fd);
            m_retired.clear();
            for (const std::shared_ptr<Endpoint>& e : m_endpoints) {
                standingBy = standingBy || !e->Listening();
                if (!e->Listening())
                    continue;
                fds.push_back({e->fd, POLLIN, 0});
                endpoints.push_back(e);
            }
        }
        const auto now = std::chrono::steady_clock::now();
        if (standingBy && now >= nextTakeOver) {
            TakeOverFreedPlaces();
            nextTakeOver = now + std::chrono::milliseconds(kTakeOverMs);
            continue;
        }
        const int timeout =
            standingBy ? int(std::chrono::ceil<std::chrono::milliseconds>(nextTakeOver - now).count()) : -1;
        if (::poll(fds.data(), fds.size(), timeout) <= 0)
            continue; // the time to look again, or interrupted
        if (fds[0].revents) {
            char drain[64];
            while (::read(m_wake[0], drain, sizeof drain) > 0) {
            }
        }
        for (size_t i = 1; i < fds.size(); ++i) {
            if (!(fds[i].revents & POLLIN))
                continue;
            const int conn = ::accept4(fds[i].fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (conn < 0)
                continue;
            Serve(conn, endpoints[i - 1]);
            ::close(conn);
        }
    }
}

void EndpointServer::Serve(int fd, const std::shared_ptr<Endpoint>& endpoint) {
    std::vector<uint8_t> frame;
    Ipc::Request request;
    if (!EndpointSocket::PeerIsSameUser(fd, nullptr) || !EndpointSocket::ReadFrame(fd, kRequestTimeoutMs, frame) ||
        !Ipc::DecodeRequest(frame.data(), frame.size(), request))
        return; // not ours to answer: the connection is dropped
    std::vector<HWND> windows;
    {
        std::lock_guard lock(m_mutex);
        windows = endpoint->windows;
    }
    auto published = [&](uint64_t value) {
        HWND h = WindowOf(value);
        return std::find(windows.begin(), windows.end(), h) != windows.end() && IsWindow(h);
    };

    Ipc::Reply reply;
    switch (request.kind) {
    case Ipc::RequestKind::Find:
        for (HWND h : windows) {
            if (!IsWindow(h) || (request.hasTitle && DeviceCase::Fold(TitleOf(h)) != DeviceCase::Fold(request.title)))
                continue;
            reply.ok = true;
            reply.value = int64_t(uintptr_t(h));
            break;
        }
        break;
    case Ipc::RequestKind::Alive:
        reply.ok = published(request.window);
        reply.value = reply.ok ? 1 : 0;
        break;
    case Ipc::RequestKind::Send:
        if (published(request.window) && Ipc::MayCross(request.message)) {
            reply.value =
                SendMessage(WindowOf(request.window), request.message, WPARAM(request.wParam), LPARAM(request.lParam));
            reply.ok = true;
        }
        break;
    case Ipc::RequestKind::Post:
        if (published(request.window) && Ipc::MayCross(request.message)) {
            reply.ok = PostMessage(WindowOf(request.window), request.message, WPARAM(request.wParam),
                                   LPARAM(request.lParam)) != FALSE;
            reply.value = reply.ok ? 1 : 0;
        }
        break;
    case Ipc::RequestKind::Key:
        keybd_event(request.vk, request.scan, request.flags, 0);
        reply.ok = true;
        reply.value = 1;
        break;
    }
    EndpointSocket::WriteFrame(fd, Ipc::EncodeReply(reply));
}
