// StartLock: one start at a time on a device. Two programs started at the same moment would both find no running
// program and both stay; while one start holds this lock it looks for a running program and, finding none, makes
// its main window (which publishes it), so the next start finds it. The lock is a file lock on start.lock in the
// device root, which the system lets go when its holder ends, however it ends.
#pragma once

class StartLock {
public:
    // Waits for a start that holds the lock, at most a few seconds; without the lock the start goes on as before.
    StartLock();
    ~StartLock();
    StartLock(const StartLock&) = delete;
    StartLock& operator=(const StartLock&) = delete;

    bool Held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};
