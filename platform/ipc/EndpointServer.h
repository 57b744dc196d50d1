// EndpointServer: the receiving side of messages between programs. While a program has a top-level window of a
// class it registered, it publishes an endpoint named after the class in run/ of the device root
// ("run/WCE_clsValdrex.sock") and answers the requests of IpcProtocol.h there.
//
// One thread of the program serves every endpoint, one request at a time. Whatever touches windows is handed to the
// user-interface thread: a message is sent to the window with SendMessage from the serving thread, which the window
// system delivers on the user-interface thread (when its loop next looks at its queue) and whose result it waits
// for; an injected key is queued with keybd_event and reaches the focus window when retrieved. Only the published
// top-level windows can be addressed, and only messages with plain parameters (Ipc::MayCross).
//
// An endpoint file whose program is gone (it crashed) is found stale and replaced; an endpoint of a program that
// still runs is left alone, and this program stands by for that class: the serving thread looks again four times
// a second and takes the place over once the other program's endpoint has gone (it ended, or it crashed and
// left a stale file), so two programs started at the same moment never leave the survivor unreachable. The
// endpoint goes when the last window of its class does, and any left are removed when the program ends; a file is
// only ever removed by the program that made it, or when it is found stale.
// Left out on purpose: more than one program publishing one class at a time, requests answered in parallel.
#pragma once

#include "platform/core/CeTypes.h"

#include <memory>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <vector>

class EndpointServer {
public:
    static EndpointServer& Instance();

    // The window system's news of a top-level window of a program class (user-interface thread).
    void WindowCreated(HWND hWnd, const std::wstring& className);
    void WindowDestroyed(HWND hWnd);

    // The host path of the endpoint this program publishes for the class, empty when it publishes none.
    std::string PublishedPath(const std::wstring& className);
    // True when path is an endpoint of this program.
    bool IsOwnEndpoint(const std::string& path);

private:
    struct Endpoint;
    EndpointServer() = default;
    ~EndpointServer() = default;

    enum class Place { Taken, HeldByOther, Unusable };

    std::shared_ptr<Endpoint> Publish(const std::wstring& className);
    Place TakePlace(Endpoint& endpoint);
    void TakeOverFreedPlaces();
    void Wake();
    // Takes its own reference: the caller's may point into m_endpoints, which this erases from.
    void Retire(std::shared_ptr<Endpoint> endpoint);
    void StartThread();
    void Run();
    void Serve(int fd, const std::shared_ptr<Endpoint>& endpoint);
    void RemoveAllAtExit();

    std::mutex m_mutex;
    std::vector<std::shared_ptr<Endpoint>> m_endpoints; // published, in the order published
    std::vector<std::shared_ptr<Endpoint>> m_retired;   // their sockets to be closed by the serving thread
    bool m_threadStarted = false;
    int m_wake[2] = {-1, -1}; // wakes the serving thread when the endpoints change

    friend struct EndpointServerExit;
};
