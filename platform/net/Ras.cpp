// Remote access over registry phone-book entries: dialling runs the entry's up command, hanging up its down command.
#include "platform/net/Ras.h"

#include "platform/core/CString.h"
#include "platform/core/DeviceRoot.h"
#include "platform/core/Process.h"
#include "platform/registry/Registry.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <cwchar>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Loads a phone-book entry from the registry, runs its command as a child process and keeps the
// dialled entry in a mutex-guarded table until it is hung up. RasDial puts the connection in the
// table before it starts the up command, so a failed command still leaves a handle to hang up.
// RasHangUp takes the connection out first and then runs the down command that was read at dial
// time, whatever the registry holds by then. Both run their command outside the table's lock, so a
// slow one does not hold up other connections.
extern char** environ;

namespace {

const wchar_t kRasBook[] = L"Platform\\RasBook\\";
constexpr DWORD kDefaultTimeoutSeconds = 120;
// How long a command that ran out of time gets to end after SIGTERM before it is killed.
constexpr auto kTermGrace = std::chrono::seconds(2);
constexpr auto kPollStep = std::chrono::milliseconds(10);

// A copy of the registry values. A string the registry lacks is stored as empty, so a missing
// command and an empty one mean the same.
struct Entry {
    std::wstring name;
    std::map<std::wstring, std::wstring> strings;
    DWORD timeoutSeconds = kDefaultTimeoutSeconds;
};

std::wstring ReadString(HKEY key, LPCWSTR value) {
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueEx(key, value, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ) || size < sizeof(wchar_t))
        return {};
    // One zeroed character more than the stored size, since registry data need not end in a null:
    // three stored characters get a buffer of four, and the cut at the first null below stays
    // within it.
    std::wstring buffer(size / sizeof(wchar_t) + 1, L'\0');
    DWORD bufferSize = DWORD(buffer.size() * sizeof(wchar_t));
    if (RegQueryValueEx(key, value, nullptr, &type, reinterpret_cast<LPBYTE>(buffer.data()), &bufferSize) !=
        ERROR_SUCCESS)
        return {};
    return std::wstring(buffer.c_str());
}

// The phone-book entry of that name; false when the registry has none.
bool LoadEntry(const std::wstring& name, Entry& entry) {
    // With an empty name the path would end in the backslash and lead to the RasBook key itself,
    // not to an entry.
    if (name.empty())
        return false;
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, (kRasBook + name).c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return false;
    entry.name = name;
    for (LPCWSTR value : {L"PhoneNumber", L"UserName", L"Domain", L"UpCommand", L"DownCommand"})
        entry.strings[value] = ReadString(key, value);
    DWORD timeout = 0;
    DWORD type = 0;
    DWORD size = sizeof timeout;
    // A value that is missing, of another type or 0 leaves the default of 120 seconds; a 0 taken
    // over would end the command at the first poll that finds it running.
    if (RegQueryValueEx(key, L"CommandTimeout", nullptr, &type, reinterpret_cast<LPBYTE>(&timeout), &size) ==
            ERROR_SUCCESS &&
        type == REG_DWORD && timeout > 0)
        entry.timeoutSeconds = timeout;
    RegCloseKey(key);
    return true;
}

// Waits for the child up to the timeout, then ends it; its exit code, or -1 when it did not end by itself.
int WaitFor(pid_t pid, DWORD timeoutSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    int status = 0;
    for (;;) {
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (r < 0 && errno != EINTR)
            return -1;
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(kPollStep);
    }
    ::kill(pid, SIGTERM);
    const auto killAt = std::chrono::steady_clock::now() + kTermGrace;
    // A command that ends within the grace period is reaped by this waitpid and the loop stops,
    // yet the result stays -1 even if it exits with 0.
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= killAt) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(kPollStep);
    }
    return -1;
}

// Runs a command of the entry and waits for it; 0, or the error of a command that failed or could not start.
DWORD RunCommand(const Entry& entry, const std::wstring& commandLine) {
    std::vector<std::string> args;
    for (const std::wstring& a : SplitCommandLine(commandLine.c_str()))
        args.push_back(CString(a.c_str()).ToUtf8());
    // posix_spawn does not search PATH, so a name without a leading slash would be looked up from
    // the current folder.
    if (args.empty() || args[0].empty() || args[0][0] != '/')
        return ERROR_PORT_NOT_AVAILABLE;
    std::vector<std::string> env;
    // Inherited values of the two variables are dropped, or the command would find two entries of
    // one name. The compared lengths take in the equals sign, so a longer name with the same
    // beginning is kept.
    for (char** e = environ; e && *e; ++e)
        if (std::strncmp(*e, "VALDREX_DEVICE_ROOT=", 20) != 0 && std::strncmp(*e, "VALDREX_RAS_ENTRY=", 18) != 0)
            env.emplace_back(*e);
    env.push_back("VALDREX_DEVICE_ROOT=" + DeviceRoot::Get());
    env.push_back("VALDREX_RAS_ENTRY=" + CString(entry.name.c_str()).ToUtf8());
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // An empty mask and default actions for the child: a SIGTERM blocked or ignored in this
    // process would otherwise be inherited, and the one sent by WaitFor would do nothing.
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigfillset(&defaults);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int err = ::posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), envp.data());
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0)
        return ERROR_PORT_NOT_AVAILABLE;
    return WaitFor(pid, entry.timeoutSeconds) == 0 ? ERROR_SUCCESS : ERROR_FROM_DEVICE;
}

struct Connection {
    Entry entry;
};

struct ConnectionTable {
    std::mutex mutex;
    std::map<HRASCONN, std::unique_ptr<Connection>> open;
};

ConnectionTable& Connections() {
    static ConnectionTable table;
    return table;
}

// The capacity counts the null and must be at least 1: a domain field of 16 takes 15 characters,
// and a longer value is cut.
void CopyInto(WCHAR* target, size_t capacity, const std::wstring& value) {
    const size_t n = std::min(value.size(), capacity - 1);
    std::wmemcpy(target, value.c_str(), n);
    target[n] = L'\0';
}

// A name that fills the whole array has no null, so the length is bounded by the array.
std::wstring EntryName(const RASDIALPARAMS& params) {
    return std::wstring(params.szEntryName, wcsnlen(params.szEntryName, RAS_MaxEntryName + 1));
}

} // namespace

DWORD RasDial(LPVOID, LPWSTR, LPRASDIALPARAMS lpRasDialParams, DWORD, LPVOID lpvNotifier, HRASCONN* lphRasConn) {
    if (!lphRasConn)
        return ERROR_BUFFER_INVALID;
    *lphRasConn = nullptr;
    if (!lpRasDialParams || lpvNotifier)
        return ERROR_BUFFER_INVALID;
    if (lpRasDialParams->dwSize != sizeof(RASDIALPARAMS))
        return ERROR_INVALID_SIZE;
    auto connection = std::make_unique<Connection>();
    if (!LoadEntry(EntryName(*lpRasDialParams), connection->entry))
        return ERROR_CANNOT_FIND_PHONEBOOK_ENTRY;
    // A copy, because once the connection is in the table another thread may hang it up and
    // destroy it while the up command still runs.
    const Entry entry = connection->entry;
    HRASCONN handle = reinterpret_cast<HRASCONN>(connection.get());
    {
        auto& t = Connections();
        std::lock_guard lock(t.mutex);
        t.open.emplace(handle, std::move(connection));
    }
    *lphRasConn = handle;
    // The lookup cannot miss: LoadEntry stores all five names, found or not.
    const auto up = entry.strings.find(L"UpCommand");
    return up->second.empty() ? ERROR_SUCCESS : RunCommand(entry, up->second);
}

DWORD RasGetEntryDialParams(LPWSTR, LPRASDIALPARAMS lpRasDialParams, LPBOOL lpfPassword) {
    if (!lpRasDialParams || !lpfPassword)
        return ERROR_BUFFER_INVALID;
    if (lpRasDialParams->dwSize != sizeof(RASDIALPARAMS))
        return ERROR_INVALID_SIZE;
    Entry entry;
    if (!LoadEntry(EntryName(*lpRasDialParams), entry))
        return ERROR_CANNOT_FIND_PHONEBOOK_ENTRY;
    auto fill = [&entry](LPCWSTR value, WCHAR* target, size_t capacity) {
        if (const std::wstring& stored = entry.strings[value]; !stored.empty())
            CopyInto(target, capacity, stored);
    };
    fill(L"PhoneNumber", lpRasDialParams->szPhoneNumber, RAS_MaxPhoneNumber + 1);
    fill(L"UserName", lpRasDialParams->szUserName, UNLEN + 1);
    fill(L"Domain", lpRasDialParams->szDomain, DNLEN + 1);
    std::memset(lpRasDialParams->szPassword, 0, sizeof lpRasDialParams->szPassword);
    *lpfPassword = FALSE;
    return ERROR_SUCCESS;
}

DWORD RasHangUp(HRASCONN hRasConn) {
    std::unique_ptr<Connection> connection;
    {
        auto& t = Connections();
        std::lock_guard lock(t.mutex);
        auto it = t.open.find(hRasConn);
        if (it == t.open.end())
            return ERROR_INVALID_HANDLE;
        // Taken out under the lock, so of two hang-ups of one handle the second gets
        // ERROR_INVALID_HANDLE and the down command runs once.
        connection = std::move(it->second);
        t.open.erase(it);
    }
    const std::wstring down = connection->entry.strings[L"DownCommand"];
    if (!down.empty())
        RunCommand(connection->entry, down);
    return ERROR_SUCCESS;
}
