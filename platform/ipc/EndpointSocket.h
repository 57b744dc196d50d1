// EndpointSocket: the Unix sockets behind the endpoints in run/ of the device root: binding one owner-only,
// connecting to one with a check of who listens there, spotting a file left behind by a program that ended
// without cleaning up, and moving whole frames (IpcProtocol.h) over a connection.
// Both sides trust only their own user: a socket file of another owner is not connected to, and a connection
// whose other end runs as another user is dropped.
// A socket path longer than the system allows is reached through the folder's descriptor, so a deep device root
// works too.
// Left out on purpose: abstract sockets (they have no owner-only permission), descriptor passing.
#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

namespace EndpointSocket {

// A listening socket bound at path with mode 0600; -1 (errno set) when the path is taken or cannot be bound.
// *device and *inode identify the file made, so that its owner later removes only its own file.
int Listen(const std::string& path, dev_t* device, ino_t* inode);

enum class ConnectResult { Connected, Missing, Stale, Refused };
// Connects to the endpoint at path. Missing: no such file; Stale: a socket file of ours that nobody listens on;
// Refused: not our user's socket (or its listener runs as another user). *peer is the listening program's pid.
ConnectResult Connect(const std::string& path, int& fd, pid_t& peer);

// Removes the endpoint file at path if it still is stale (checked again under the run folder's lock).
void RemoveIfStale(const std::string& path);

// True when the program at the other end of fd runs as this user; *pid (when given) is its process id.
bool PeerIsSameUser(int fd, pid_t* pid);

// Takes the lock of the folder that holds the endpoints for its lifetime (an exclusive flock on the folder), so
// that removing a stale file and binding a new one never race with another program doing the same.
class RunDirLock {
public:
    explicit RunDirLock(const std::string& dir);
    ~RunDirLock();
    RunDirLock(const RunDirLock&) = delete;
    RunDirLock& operator=(const RunDirLock&) = delete;

private:
    int m_fd = -1;
};

// Writes the whole frame (no SIGPIPE when the other end is gone).
bool WriteFrame(int fd, const std::vector<uint8_t>& frame);
// Reads one whole frame; timeoutMs of real time for all of it (-1: no limit). False on a malformed header, the end
// of the connection or the time-out.
bool ReadFrame(int fd, int timeoutMs, std::vector<uint8_t>& frame);

} // namespace EndpointSocket
