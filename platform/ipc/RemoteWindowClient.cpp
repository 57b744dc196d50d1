// RemoteWindowClient: proxies for other programs' windows, and the requests made for them (see
// RemoteWindowClient.h).
#include "platform/ipc/RemoteWindowClient.h"

#include "platform/core/DeviceCase.h"
#include "platform/core/DeviceRoot.h"
#include "platform/ipc/EndpointServer.h"
#include "platform/ipc/EndpointSocket.h"
#include "platform/ipc/IpcProtocol.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How long a request other than SendMessage waits for a program that does not answer (real time).
constexpr int kQuickTimeoutMs = 5000;
// Proxy handles: never a multiple of 0x10, so never one of the window system's own handles.
constexpr uintptr_t kProxyBase = 0x7E000008;

} // namespace

RemoteWindowClient& RemoteWindowClient::Instance() {
    static RemoteWindowClient* s_client = new RemoteWindowClient; // used until the very end of the program
    return *s_client;
}

std::vector<RemoteWindowClient::Candidate> RemoteWindowClient::Endpoints(LPCWSTR lpClassName) {
    std::vector<Candidate> found;
    const std::string dir = DeviceRoot::RunDir();
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        return found;
    const std::wstring wanted = lpClassName ? DeviceCase::Fold(lpClassName) : std::wstring();
    while (const dirent* entry = ::readdir(d)) {
        Candidate c;
        if (!Ipc::ClassNameFromEndpointFile(entry->d_name, c.className))
            continue;
        if (lpClassName && DeviceCase::Fold(c.className) != wanted)
            continue;
        c.path = dir + "/" + entry->d_name;
        struct stat st;
        if (::lstat(c.path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode))
            continue;
        c.published = (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
        found.push_back(std::move(c));
    }
    ::closedir(d);
    std::erase_if(found, [](const Candidate& c) { return EndpointServer::Instance().IsOwnEndpoint(c.path); });
    std::stable_sort(found.begin(), found.end(),
                     [](const Candidate& a, const Candidate& b) { return a.published > b.published; });
    return found;
}

std::vector<std::wstring> RemoteWindowClient::Classes() {
    std::vector<std::wstring> classes;
    for (const Candidate& c : Endpoints(nullptr))
        if (std::find(classes.begin(), classes.end(), c.className) == classes.end())
            classes.push_back(c.className);
    return classes;
}

std::optional<Ipc::Reply> RemoteWindowClient::Call(const std::string& path, pid_t expectedPid,
                                                   const Ipc::Request& request, int timeoutMs, pid_t* peerOut) {
    int fd = -1;
    pid_t peer = 0;
    switch (EndpointSocket::Connect(path, fd, peer)) {
    case EndpointSocket::ConnectResult::Connected:
        break;
    case EndpointSocket::ConnectResult::Stale:
        EndpointSocket::RemoveIfStale(path); // its program is gone: the file must not block the next start
        return std::nullopt;
    default:
        return std::nullopt;
    }
    std::optional<Ipc::Reply> result;
    // A proxy belongs to the program it was found in; a later program of the same class is another window.
    if (peer != ::getpid() && (expectedPid == 0 || peer == expectedPid)) {
        std::vector<uint8_t> frame;
        Ipc::Reply reply;
        if (EndpointSocket::WriteFrame(fd, Ipc::EncodeRequest(request)) &&
            EndpointSocket::ReadFrame(fd, timeoutMs, frame) && Ipc::DecodeReply(frame.data(), frame.size(), reply))
            result = reply;
    }
    ::close(fd);
    if (peerOut)
        *peerOut = peer;
    return result;
}

HWND RemoteWindowClient::ProxyFor(const Proxy& proxy) {
    std::lock_guard lock(m_mutex);
    for (const auto& [handle, p] : m_proxies)
        if (p.path == proxy.path && p.pid == proxy.pid && p.window == proxy.window)
            return reinterpret_cast<HWND>(handle);
    const uintptr_t handle = kProxyBase + 0x10 * m_nextProxy++;
    m_proxies.emplace(handle, proxy);
    m_anyProxy.store(true, std::memory_order_release);
    return reinterpret_cast<HWND>(handle);
}

bool RemoteWindowClient::Lookup(HWND hWnd, Proxy& out) {
    std::lock_guard lock(m_mutex);
    auto it = m_proxies.find(uintptr_t(hWnd));
    if (it == m_proxies.end())
        return false;
    out = it->second;
    return true;
}

HWND RemoteWindowClient::Find(LPCWSTR lpClassName, LPCWSTR lpWindowName) {
    Ipc::Request request;
    request.kind = Ipc::RequestKind::Find;
    request.hasTitle = lpWindowName != nullptr;
    request.title = lpWindowName ? lpWindowName : L"";
    for (const Candidate& c : Endpoints(lpClassName)) {
        pid_t peer = 0;
        const std::optional<Ipc::Reply> reply = Call(c.path, 0, request, kQuickTimeoutMs, &peer);
        if (!reply || !reply->ok || reply->value == 0)
            continue;
        HWND h = ProxyFor(Proxy{c.path, peer, uint64_t(reply->value)});
        std::lock_guard lock(m_mutex);
        m_lastFound = h;
        return h;
    }
    return nullptr;
}

bool RemoteWindowClient::IsProxy(HWND hWnd) {
    // Every message sent asks this; a program that never found another one has no proxy to look for.
    if (!m_anyProxy.load(std::memory_order_acquire))
        return false;
    std::lock_guard lock(m_mutex);
    return m_proxies.count(uintptr_t(hWnd)) != 0;
}

bool RemoteWindowClient::IsAlive(HWND hWnd) {
    Proxy p;
    if (!Lookup(hWnd, p))
        return false;
    Ipc::Request request;
    request.kind = Ipc::RequestKind::Alive;
    request.window = p.window;
    const std::optional<Ipc::Reply> reply = Call(p.path, p.pid, request, kQuickTimeoutMs);
    return reply && reply->ok;
}

LRESULT RemoteWindowClient::Send(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    Proxy p;
    if (!Lookup(hWnd, p)) {
        SetLastError(1400); // ERROR_INVALID_WINDOW_HANDLE
        return 0;
    }
    if (!Ipc::MayCross(Msg)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    Ipc::Request request;
    request.kind = Ipc::RequestKind::Send;
    request.window = p.window;
    request.message = Msg;
    request.wParam = wParam;
    request.lParam = lParam;
    const std::optional<Ipc::Reply> reply = Call(p.path, p.pid, request, -1);
    if (!reply || !reply->ok) {
        SetLastError(1400);
        return 0;
    }
    return LRESULT(reply->value);
}

BOOL RemoteWindowClient::Post(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    Proxy p;
    if (!Lookup(hWnd, p)) {
        SetLastError(1400);
        return FALSE;
    }
    if (!Ipc::MayCross(Msg)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Ipc::Request request;
    request.kind = Ipc::RequestKind::Post;
    request.window = p.window;
    request.message = Msg;
    request.wParam = wParam;
    request.lParam = lParam;
    const std::optional<Ipc::Reply> reply = Call(p.path, p.pid, request, kQuickTimeoutMs);
    if (!reply || !reply->ok) {
        SetLastError(1400);
        return FALSE;
    }
    return TRUE;
}

bool RemoteWindowClient::ForwardKey(BYTE bVk, BYTE bScan, DWORD dwFlags) {
    Ipc::Request request;
    request.kind = Ipc::RequestKind::Key;
    request.vk = bVk;
    request.scan = bScan;
    request.flags = dwFlags;
    auto delivered = [&](const std::string& path, pid_t pid) {
        const std::optional<Ipc::Reply> reply = Call(path, pid, request, kQuickTimeoutMs);
        return reply && reply->ok;
    };
    HWND last;
    {
        std::lock_guard lock(m_mutex);
        last = m_lastFound;
    }
    Proxy p;
    if (last && Lookup(last, p) && delivered(p.path, p.pid))
        return true;
    for (const Candidate& c : Endpoints(nullptr))
        if (delivered(c.path, 0))
            return true;
    return false;
}
