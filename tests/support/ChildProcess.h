// ChildProcess: a program a test starts from the host (the built Valdrex or Messenger, a script, an X server of its
// own, the test program itself). The child gets the argument vector, an environment made of the variables the test
// sets followed by the host's (without those the test leaves out, and without the host's value of a variable it
// sets), and its standard output and error where the test wants them. The test then polls for its end, waits for it
// with a time limit, signals it or kills it. A child still running when the helper goes is killed and reaped, so that
// a failed test leaves no program behind.
//
//   ChildProcess run;
//   ASSERT_TRUE(run.Start({VALDREX_BINARY_DIR "/bin/Valdrex", "--headless", "--device-root", root},
//                         ChildProcess::Options().Set({"SDL_AUDIODRIVER=dummy"}).LeaveOut({"VALDREX_*", "DISPLAY"})));
//   EXPECT_EQ(run.Wait(std::chrono::seconds(60)), 0);
//
// Header only, on POSIX alone, so that the platform's test programs, which do without the screen harness, use it too.
#pragma once

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

class ChildProcess {
public:
    // How the child is started, named step by step: ChildProcess::Options().Set({"A=1"}).StderrTo(file).
    struct Options {
        // "NAME=value" variables, ahead of the host's and in place of the host's value of that name.
        Options& Set(std::vector<std::string> variables) {
            set = std::move(variables);
            return *this;
        }
        // Host variables not handed on: a name, or "VALDREX_*" for all that start so.
        Options& LeaveOut(std::vector<std::string> names) {
            leaveOut = std::move(names);
            return *this;
        }
        // Standard output, standard error or both into a file made anew; otherwise the child shares the test's.
        Options& StdoutTo(std::string file) {
            stdoutTo = std::move(file);
            return *this;
        }
        Options& StderrTo(std::string file) {
            stderrTo = std::move(file);
            return *this;
        }
        Options& OutputTo(const std::string& file) { return StdoutTo(file).StderrTo(file); }
        // A process group of its own, as a terminal starts a command: Signal and Kill then reach the whole group.
        Options& OwnGroup() {
            ownGroup = true;
            return *this;
        }

        std::vector<std::string> set;
        std::vector<std::string> leaveOut;
        std::string stdoutTo;
        std::string stderrTo;
        bool ownGroup = false;
    };

    ChildProcess() = default;
    ChildProcess(ChildProcess&& other) noexcept { *this = std::move(other); }
    ChildProcess& operator=(ChildProcess&& other) noexcept {
        if (this != &other) {
            Kill();
            m_pid = std::exchange(other.m_pid, 0);
            m_running = std::exchange(other.m_running, false);
            m_exitCode = other.m_exitCode;
            m_ownGroup = other.m_ownGroup;
        }
        return *this;
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { Kill(); }

    // Starts the program args[0] (looked up on PATH when it holds no '/'); false when it cannot be started.
    bool Start(std::vector<std::string> args) { return Start(std::move(args), Options()); }
    bool Start(std::vector<std::string> args, const Options& options) {
        Kill();
        m_pid = 0;
        m_exitCode = -1;
        m_ownGroup = options.ownGroup;
        if (args.empty())
            return false;
        std::vector<std::string> env = Environment(options);
        std::vector<char*> argv = Pointers(args);
        std::vector<char*> envp = Pointers(env);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const int flags = O_WRONLY | O_CREAT | O_TRUNC;
        if (!options.stdoutTo.empty())
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, options.stdoutTo.c_str(), flags, 0600);
        if (!options.stderrTo.empty() && options.stderrTo == options.stdoutTo)
            posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        else if (!options.stderrTo.empty())
            posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, options.stderrTo.c_str(), flags, 0600);
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        if (options.ownGroup) {
            posix_spawnattr_setpgroup(&attr, 0);
            posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
        }
        pid_t pid = 0;
        const bool started = posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), envp.data()) == 0;
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attr);
        if (started) {
            m_pid = pid;
            m_running = true;
        }
        return started;
    }

    bool Started() const { return m_pid > 0; }
    // The process id (kept after the end, for comparisons); 0 when nothing was started.
    pid_t Pid() const { return m_pid; }

    // True when the child has ended (it is then reaped and its exit code kept); does not wait.
    bool Ended() {
        if (!m_running)
            return m_pid > 0;
        int status = 0;
        if (::waitpid(m_pid, &status, WNOHANG) != m_pid)
            return false;
        Reaped(status);
        return true;
    }
    // The exit code once the child has ended normally, else -1.
    int ExitCode() const { return m_exitCode; }

    // Waits for the end; the exit code, or -1 when it did not end normally (or nothing was started).
    int Wait() {
        if (m_running) {
            int status = 0;
            if (::waitpid(m_pid, &status, 0) == m_pid)
                Reaped(status);
            else
                m_running = false;
        }
        return m_exitCode;
    }
    // Waits at most the time; the exit code, or -1 when the child did not end normally within it (it is then
    // killed).
    int Wait(std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!Ended()) {
            if (std::chrono::steady_clock::now() > deadline) {
                Kill();
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return m_exitCode;
    }

    // Sends the signal to the child, or to its whole group when it has one of its own (as a terminal's Ctrl+C).
    void Signal(int signal) const {
        if (m_running)
            ::kill(m_ownGroup ? -m_pid : m_pid, signal);
    }
    // SIGKILL, then reaped; nothing when it has ended.
    void Kill() {
        if (!m_running)
            return;
        Signal(SIGKILL);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_running = false;
        m_exitCode = -1;
    }

private:
    static bool Named(const std::string& entry, const std::string& name) {
        if (!name.empty() && name.back() == '*')
            return entry.compare(0, name.size() - 1, name, 0, name.size() - 1) == 0;
        return entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 && entry[name.size()] == '=';
    }
    static std::vector<std::string> Environment(const Options& options) {
        std::vector<std::string> env = options.set;
        std::vector<std::string> skip = options.leaveOut;
        for (const std::string& e : options.set)
            skip.push_back(e.substr(0, e.find('=')));
        for (char** e = environ; *e; ++e) {
            bool handOn = true;
            for (const std::string& name : skip)
                handOn = handOn && !Named(*e, name);
            if (handOn)
                env.emplace_back(*e);
        }
        return env;
    }
    static std::vector<char*> Pointers(std::vector<std::string>& strings) {
        std::vector<char*> out;
        for (std::string& s : strings)
            out.push_back(s.data());
        out.push_back(nullptr);
        return out;
    }
    void Reaped(int status) {
        m_running = false;
        m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    pid_t m_pid = 0;
    bool m_running = false;
    int m_exitCode = -1;
    bool m_ownGroup = false;
};
