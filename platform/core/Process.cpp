// Processes (posix_spawn of the host program a device program file stands for, no shell) and threads
// (std::thread) behind kernel-object handles; the Windows command-line splitting. See Process.h.
// Each started process has a watcher thread that waits for its end without reaping it, marks the handle
// signalled, and only then reaps it; so TerminateProcess, which runs under the same lock, can never signal a
// process id that the host has already given to another process.
// Left out on purpose: priorities, suspended processes, inherited handles, std handles, ExitThread.
#include "platform/core/Process.h"

#include "platform/core/DevicePath.h"
#include "platform/core/DeviceRoot.h"

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// ---- processes ----

struct ProcessState { // guarded by the wait lock
    pid_t pid = 0;
    bool ended = false;
    bool terminated = false;
    DWORD exitCode = STILL_ACTIVE;
};

class ProcessObject : public KernelObject {
public:
    explicit ProcessObject(std::shared_ptr<ProcessState> state) : m_state(std::move(state)) {}
    const char* Kind() const override { return "Process"; }
    bool IsWaitable() const override { return true; }
    bool IsSignaled(const WaitTicket&) const override { return m_state->ended; }
    ProcessState& State() { return *m_state; }

private:
    std::shared_ptr<ProcessState> m_state;
};

void WatchProcess(std::shared_ptr<ProcessState> state) {
    const pid_t pid = state->pid;
    siginfo_t info{};
    while (::waitid(P_PID, id_t(pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
    }
    {
        std::lock_guard g(KernelObjects::WaitMutex());
        if (!state->terminated)
            state->exitCode = info.si_code == CLD_EXITED ? DWORD(info.si_status) : DWORD(128 + info.si_status);
        state->ended = true;
        KernelObjects::NotifyWaiters();
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

// The host executable a device program file stands for; empty with the last error set when there is none.
std::string HostProgram(LPCWSTR devicePath) {
    DevicePath::Resolved r;
    if (!DevicePath::Resolve(devicePath, r))
        return {};
    if (!r.exists) {
        SetLastError(DevicePath::MissingError(r));
        return {};
    }
    struct stat st, lst;
    if (::stat(r.host.c_str(), &st) != 0 || S_ISDIR(st.st_mode) || ::lstat(r.host.c_str(), &lst) != 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return {};
    }
    if (S_ISLNK(lst.st_mode)) {
        char* real = ::realpath(r.host.c_str(), nullptr);
        if (!real) {
            SetLastError(ERROR_FILE_NOT_FOUND);
            return {};
        }
        std::string target = real;
        std::free(real);
        return target;
    }
    // A host executable itself, or a text file that names one on its first line.
    char head[4096];
    ssize_t n = 0;
    if (const int fd = ::open(r.host.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
        n = ::read(fd, head, sizeof head);
        ::close(fd);
    }
    if (n <= 0) {
        SetLastError(ERROR_BAD_EXE_FORMAT);
        return {};
    }
    const std::string text(head, size_t(n));
    if (text.rfind("\x7f"
                   "ELF",
                   0) == 0 ||
        text.rfind("#!", 0) == 0)
        return r.host;
    std::string line = text.substr(0, text.find('\n'));
    const size_t first = line.find_first_not_of(" \t\r");
    const size_t last = line.find_last_not_of(" \t\r");
    line = first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
    if (line.empty() || line.find('\0') != std::string::npos) {
        SetLastError(ERROR_BAD_EXE_FORMAT);
        return {};
    }
    if (line[0] != '/')
        line = r.host.substr(0, r.host.rfind('/')) + "/" + line;
    return line;
}

DWORD SpawnError(int err) {
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        return ERROR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
        return ERROR_ACCESS_DENIED;
    case ENOEXEC:
        return ERROR_BAD_EXE_FORMAT;
    case ENOMEM:
    case EAGAIN:
        return ERROR_NOT_ENOUGH_MEMORY;
    default:
        return ERROR_GEN_FAILURE;
    }
}

// Our environment with VALDREX_DEVICE_ROOT pointing at this device root.
std::vector<std::string> ChildEnvironment() {
    static const std::string key = "VALDREX_DEVICE_ROOT=";
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e)
        if (std::strncmp(*e, key.c_str(), key.size()) != 0)
            env.emplace_back(*e);
    env.push_back(key + DeviceRoot::Get());
    return env;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (std::string& s : strings)
        p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

// ---- threads ----

std::atomic<DWORD> g_nextThreadId{1};

struct ThreadState {
    DWORD id = 0;
    std::atomic<bool> terminateRequested{false};
    // Guarded by the wait lock.
    bool ended = false;
    DWORD exitCode = STILL_ACTIVE;
    DWORD suspendCount = 0;
};

thread_local std::shared_ptr<ThreadState> t_thread;
// Initial-exec, as the window manager's handle cache of the same library: every message sent reads it.
__attribute__((tls_model("initial-exec"))) thread_local DWORD t_threadId = 0;

class ThreadObject : public KernelObject {
public:
    explicit ThreadObject(std::shared_ptr<ThreadState> state) : m_state(std::move(state)) {}
    const char* Kind() const override { return "Thread"; }
    bool IsWaitable() const override { return true; }
    bool IsSignaled(const WaitTicket&) const override { return m_state->ended; }
    ThreadState& State() { return *m_state; }

private:
    std::shared_ptr<ThreadState> m_state;
};

std::condition_variable& ResumeSignal() {
    static auto* cv = new std::condition_variable;
    return *cv;
}

// A process or thread's exit code, STILL_ACTIVE while it runs.
template <class Object> BOOL GetExitCode(HANDLE handle, LPDWORD exitCode) {
    std::shared_ptr<Object> object = KernelObjects::GetAs<Object>(handle);
    if (!object)
        return FALSE;
    if (!exitCode) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard g(KernelObjects::WaitMutex());
    *exitCode = object->State().exitCode;
    return TRUE;
}

} // namespace

// ---- command lines ----

std::vector<std::wstring> SplitCommandLine(LPCWSTR arguments) {
    std::vector<std::wstring> args;
    if (!arguments)
        return args;
    const wchar_t* p = arguments;
    for (;;) {
        while (*p == L' ' || *p == L'\t')
            ++p;
        if (!*p)
            break;
        std::wstring arg;
        bool quoted = false;
        while (*p && (quoted || (*p != L' ' && *p != L'\t'))) {
            if (*p == L'\\') {
                size_t slashes = 0;
                while (*p == L'\\') {
                    ++slashes;
                    ++p;
                }
                if (*p == L'"') {
                    arg.append(slashes / 2, L'\\');
                    if (slashes % 2) {
                        arg += L'"';
                        ++p;
                    }
                    // an even count leaves the quote to the quote handling below
                } else {
                    arg.append(slashes, L'\\');
                }
            } else if (*p == L'"') {
                ++p;
                if (quoted && *p == L'"') {
                    arg += L'"'; // a doubled quote inside a quoted part
                    ++p;
                } else {
                    quoted = !quoted;
                }
            } else {
                arg += *p++;
            }
        }
        args.push_back(std::move(arg));
    }
    return args;
}

std::wstring SplitProgramName(LPCWSTR commandLine, std::wstring& program) {
    program.clear();
    if (!commandLine)
        return {};
    const wchar_t* p = commandLine;
    while (*p == L' ' || *p == L'\t')
        ++p;
    if (*p == L'"') {
        ++p;
        while (*p && *p != L'"')
            program += *p++;
        if (*p == L'"')
            ++p;
    } else {
        while (*p && *p != L' ' && *p != L'\t')
            program += *p++;
    }
    return std::wstring(p);
}

// ---- processes ----

BOOL CreateProcess(LPCWSTR lpApplicationName, LPWSTR lpCommandLine, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES, BOOL,
                   DWORD, LPVOID, LPCWSTR, LPSTARTUPINFO, LPPROCESS_INFORMATION lpProcessInformation) {
    std::wstring image = lpApplicationName ? lpApplicationName : L"";
    std::wstring arguments = lpCommandLine ? lpCommandLine : L"";
    if (!lpApplicationName)
        arguments = SplitProgramName(lpCommandLine, image);
    if (image.empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::string program = HostProgram(image.c_str());
    if (program.empty())
        return FALSE;

    std::vector<std::string> argv{program};
    for (const std::wstring& a : SplitCommandLine(arguments.c_str()))
        argv.push_back(DevicePath::ToHost(a));
    std::vector<std::string> env = ChildEnvironment();
    std::vector<char*> argvp = Pointers(argv);
    std::vector<char*> envp = Pointers(env);

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int err = ::posix_spawn(&pid, program.c_str(), nullptr, &attr, argvp.data(), envp.data());
    posix_spawnattr_destroy(&attr);
    if (err != 0) {
        SetLastError(SpawnError(err));
        return FALSE;
    }

    auto state = std::make_shared<ProcessState>();
    state->pid = pid;
    std::thread(WatchProcess, state).detach();
    auto object = std::make_shared<ProcessObject>(state);
    if (lpProcessInformation) {
        // The thread handle stands for the program's main thread; it is signalled with the process.
        lpProcessInformation->hProcess = KernelObjects::Insert(object);
        lpProcessInformation->hThread = KernelObjects::Insert(object);
        lpProcessInformation->dwProcessId = DWORD(pid);
        lpProcessInformation->dwThreadId = DWORD(pid);
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

BOOL GetExitCodeProcess(HANDLE hProcess, LPDWORD lpExitCode) {
    return GetExitCode<ProcessObject>(hProcess, lpExitCode);
}

BOOL TerminateProcess(HANDLE hProcess, UINT uExitCode) {
    std::shared_ptr<ProcessObject> process = KernelObjects::GetAs<ProcessObject>(hProcess);
    if (!process)
        return FALSE;
    std::lock_guard g(KernelObjects::WaitMutex());
    ProcessState& state = process->State();
    if (state.ended) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // Not yet marked ended means not yet reaped, so the process id still belongs to our child.
    state.terminated = true;
    state.exitCode = uExitCode;
    ::kill(state.pid, SIGKILL);
    return TRUE;
}

DWORD GetCurrentProcessId() {
    return DWORD(::getpid());
}

// ---- threads ----

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, DWORD, LPTHREAD_START_ROUTINE lpStartAddress, LPVOID lpParameter,
                    DWORD dwCreationFlags, LPDWORD lpThreadId) {
    if (!lpStartAddress) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto state = std::make_shared<ThreadState>();
    state->id = g_nextThreadId++;
    state->suspendCount = (dwCreationFlags & CREATE_SUSPENDED) ? 1 : 0;
    HANDLE h = KernelObjects::Insert(std::make_shared<ThreadObject>(state));
    try {
        std::thread([state, lpStartAddress, lpParameter] {
            t_thread = state;
            t_threadId = state->id;
            {
                std::unique_lock lock(KernelObjects::WaitMutex());
                ResumeSignal().wait(lock, [&] { return state->suspendCount == 0 || state->ended; });
            }
            const DWORD code = state->terminateRequested ? 0 : lpStartAddress(lpParameter);
            std::lock_guard g(KernelObjects::WaitMutex());
            if (!state->ended) {
                state->ended = true;
                state->exitCode = code;
            }
            KernelObjects::NotifyWaiters();
            t_thread.reset();
        }).detach();
    } catch (const std::system_error&) {
        CloseHandle(h);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (lpThreadId)
        *lpThreadId = state->id;
    return h;
}

BOOL GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode) {
    return GetExitCode<ThreadObject>(hThread, lpExitCode);
}

BOOL TerminateThread(HANDLE hThread, DWORD dwExitCode) {
    std::shared_ptr<ThreadObject> thread = KernelObjects::GetAs<ThreadObject>(hThread);
    if (!thread)
        return FALSE;
    std::lock_guard g(KernelObjects::WaitMutex());
    ThreadState& state = thread->State();
    if (!state.ended) {
        state.terminateRequested = true;
        state.ended = true;
        state.exitCode = dwExitCode;
        KernelObjects::NotifyWaiters();
        ResumeSignal().notify_all(); // a suspended thread ends without running
    }
    return TRUE;
}

DWORD ResumeThread(HANDLE hThread) {
    std::shared_ptr<ThreadObject> thread = KernelObjects::GetAs<ThreadObject>(hThread);
    if (!thread)
        return DWORD(-1);
    std::lock_guard g(KernelObjects::WaitMutex());
    ThreadState& state = thread->State();
    const DWORD previous = state.suspendCount;
    if (state.suspendCount > 0 && --state.suspendCount == 0)
        ResumeSignal().notify_all();
    return previous;
}

DWORD GetCurrentThreadId() {
    if (t_threadId == 0)
        t_threadId = g_nextThreadId++;
    return t_threadId;
}

bool ThreadTerminationRequested() {
    return t_thread && t_thread->terminateRequested;
}
