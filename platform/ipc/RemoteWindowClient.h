// RemoteWindowClient: the sending side of messages between programs. It finds another program's top-level window
// through the endpoints in run/ of the device root and stands for it in this process with a proxy handle, which
// FindWindow returns and SendMessage, PostMessage and IsWindow accept like a window of their own.
//
// - Finding: the endpoints of the class (all of them for a null class) are asked in turn, newest first; this
//   program's own endpoints are skipped (its windows are found without asking). A file nobody listens on (left by
//   a program that crashed) is removed on the way, so it never blocks the next start.
// - SendMessage waits for the other program's answer, as long as it takes; a program that ends meanwhile gives 0.
//   PostMessage and IsWindow give up after a few seconds of a program that does not answer.
// - Key events of a process without a window of its own go to the program in front: the one whose window this
//   process found last, else the program that published its endpoint last.
// - A message whose parameters are pointers is not sent (0, ERROR_INVALID_PARAMETER; see Ipc::MayCross).
// Left out on purpose: answering messages sent to this program while it waits for its own answer (two programs
// sending to each other at the same moment wait for each other), proxies for child windows.
#pragma once

#include "platform/core/CeTypes.h"

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace Ipc {
struct Request;
struct Reply;
} // namespace Ipc

class RemoteWindowClient {
public:
    static RemoteWindowClient& Instance();

    HWND Find(LPCWSTR lpClassName, LPCWSTR lpWindowName);
    bool IsProxy(HWND hWnd);
    bool IsAlive(HWND hWnd);
    LRESULT Send(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
    BOOL Post(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
    bool ForwardKey(BYTE bVk, BYTE bScan, DWORD dwFlags);
    // The classes of every other program's published window, each once.
    std::vector<std::wstring> Classes();

private:
    struct Proxy {
        std::string path;    // the endpoint
        pid_t pid = 0;       // the program behind it when found
        uint64_t window = 0; // the window as that program knows it
    };
    struct Candidate {
        std::string path;
        std::wstring className;
        long long published = 0; // when the endpoint file was made (nanoseconds)
    };
    RemoteWindowClient() = default;
    ~RemoteWindowClient() = default;

    // The endpoints in run/ of the class (every one for null), newest first.
    std::vector<Candidate> Endpoints(LPCWSTR lpClassName);
    // One request to the endpoint; the reply, or none when the program is not there (or not the one expected).
    std::optional<Ipc::Reply> Call(const std::string& path, pid_t expectedPid, const Ipc::Request& request,
                                   int timeoutMs, pid_t* peer = nullptr);
    HWND ProxyFor(const Proxy& proxy);
    bool Lookup(HWND hWnd, Proxy& out);

    std::mutex m_mutex;
    std::map<uintptr_t, Proxy> m_proxies;
    std::atomic<bool> m_anyProxy{false}; // a proxy was made (read without the lock)
    uintptr_t m_nextProxy = 0;
    HWND m_lastFound = nullptr;
};
