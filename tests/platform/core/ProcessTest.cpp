// Processes and threads: the Windows splitting of command lines, a program started from its device file (a link
// or a text file naming the host program) with the split arguments and the device root, exit codes,
// termination; threads with their exit codes, suspension and the cooperative TerminateThread.
// The test program itself plays the started program: given the first argument "--valdrex-echo-args" it writes
// its other arguments to fs/args.out of the device root it was given, and ends with exit code 3.
#include "platform/core/FileApi.h"
#include "platform/core/Process.h"
#include "support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {

std::vector<std::string> SplitNul(const std::string& s) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == '\0') {
            parts.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    return parts;
}

// The child's part, run before any test when the program was started by one of the tests below.
__attribute__((constructor)) void ChildPart() {
    const std::string cmdline = TempDeviceRoot::Read("/proc/self/cmdline");
    const std::vector<std::string> args = SplitNul(cmdline);
    if (args.size() < 2)
        return;
    if (args[1] == "--valdrex-echo-args") {
        std::string out;
        for (size_t i = 2; i < args.size(); ++i)
            out += args[i] + '\0';
        const char* root = std::getenv("VALDREX_DEVICE_ROOT");
        const std::string file = std::string(root ? root : "/nonexistent") + "/fs/args.out";
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            [[maybe_unused]] ssize_t n = ::write(fd, out.data(), out.size());
            ::close(fd);
        }
        ::_exit(3);
    }
    if (args[1] == "--valdrex-sleep") {
        for (;;)
            ::pause();
    }
}

std::string SelfExe() {
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, size_t(n)) : std::string();
}

class Processes : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CreateDirectory(L"\\Valdrex", nullptr));
        ASSERT_EQ(::symlink(SelfExe().c_str(), m_root.Fs("Valdrex/Echo.exe").c_str()), 0);
        TempDeviceRoot::Write(m_root.Fs("Valdrex/EchoText.exe"), SelfExe() + "\n");
    }

    TempDeviceRoot m_root;
};

} // namespace

TEST(CommandLine, SplitsByTheWindowsRules) {
    struct Case {
        const wchar_t* line;
        std::vector<std::wstring> args;
    };
    const Case cases[] = {
        {L"", {}},
        {L"U", {L"U"}},
        {L"  a   b\t c  ", {L"a", L"b", L"c"}},
        {L"\"two words\" x", {L"two words", L"x"}},
        {L"a\\b\\\\c", {L"a\\b\\\\c"}},                                   // backslashes not before a quote are literal
        {L"\"\\Storage Card\\\\\" next", {L"\\Storage Card\\", L"next"}}, // 2n backslashes + quote
        {L"a\\\"b", {L"a\"b"}},                                           // 2n+1 backslashes + quote
        {L"a\\\\\\\"b", {L"a\\\"b"}},
        {L"a\\\\\"b c\"", {L"a\\b c"}},
        {L"\"a\"\"b\"", {L"a\"b"}}, // doubled quote inside quotes
        {L"\"\"", {L""}},
        {L"x \"\" y", {L"x", L"", L"y"}},
        {L"ab\"c d\"ef", {L"abc def"}},
        {L"\"open to the end", {L"open to the end"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitCommandLine(c.line), c.args) << std::string(c.line, c.line + std::wcslen(c.line));

    std::wstring program;
    EXPECT_EQ(SplitProgramName(L"\\Valdrex\\Messenger.exe U", program), L" U");
    EXPECT_EQ(program, L"\\Valdrex\\Messenger.exe");
    EXPECT_EQ(SplitProgramName(L"\"\\Program Files\\x.exe\" -a", program), L" -a");
    EXPECT_EQ(program, L"\\Program Files\\x.exe");
}

TEST_F(Processes, StartsTheHostProgramWithTheSplitArgumentsAndTheDeviceRoot) {
    struct Case {
        const wchar_t* image;
        const wchar_t* commandLine;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {L"\\Valdrex\\Echo.exe",
         L"--valdrex-echo-args \"two words\" a\\\\\\\"b \"\" Gr\u00fc\u00dfe",
         {"two words", "a\\\"b", "",
          "Gr\xc3\xbc\xc3\x9f"
          "e"}},
        {L"\\VALDREX\\echotext.EXE", L"--valdrex-echo-args D", {"D"}},
        {nullptr, L"\\Valdrex\\Echo.exe --valdrex-echo-args U", {"U"}},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(m_root.Fs("args.out"));
        std::wstring line = c.commandLine;
        PROCESS_INFORMATION pi;
        ASSERT_TRUE(CreateProcess(c.image, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &pi))
            << GetLastError();
        EXPECT_EQ(WaitForSingleObject(pi.hProcess, 60000), WAIT_OBJECT_0);
        EXPECT_EQ(WaitForSingleObject(pi.hThread, 0), WAIT_OBJECT_0);
        DWORD code = 0;
        EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
        EXPECT_EQ(code, 3u);
        EXPECT_EQ(SplitNul(TempDeviceRoot::Read(m_root.Fs("args.out"))), c.args);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
}

TEST_F(Processes, TerminateEndsTheProgramWithTheGivenCode) {
    wchar_t args[] = L"--valdrex-sleep";
    PROCESS_INFORMATION pi;
    ASSERT_TRUE(
        CreateProcess(L"\\Valdrex\\Echo.exe", args, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &pi));
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 20), WAIT_TIMEOUT);
    EXPECT_TRUE(TerminateProcess(pi.hProcess, 42));
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 60000), WAIT_OBJECT_0);
    EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
    EXPECT_EQ(code, 42u);
    EXPECT_FALSE(TerminateProcess(pi.hProcess, 1));
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
}

TEST_F(Processes, MissingProgramsAreReported) {
    TempDeviceRoot::Write(m_root.Fs("Valdrex/Broken.exe"), "/nonexistent/program\n");
    for (const wchar_t* image : {L"\\Valdrex\\Nothing.exe", L"\\Nowhere\\x.exe", L"\\Valdrex\\Broken.exe"}) {
        PROCESS_INFORMATION pi;
        SetLastError(0);
        EXPECT_FALSE(CreateProcess(image, nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &pi));
        EXPECT_NE(GetLastError(), DWORD(ERROR_SUCCESS));
    }
    EXPECT_FALSE(CreateProcess(nullptr, nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, nullptr));
}

namespace {
std::atomic<bool> g_sawTerminateRequest{false};
std::atomic<bool> g_ran{false};
} // namespace

TEST(Threads, ExitCodesSuspensionAndTermination) {
    g_ran = false;
    g_sawTerminateRequest = false;
    DWORD input = 21;
    DWORD id = 0;
    HANDLE h = CreateThread(
        nullptr, 0, [](LPVOID p) -> DWORD { return *static_cast<DWORD*>(p) * 2; }, &input, 0, &id);
    ASSERT_NE(h, nullptr);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(WaitForSingleObject(h, INFINITE), WAIT_OBJECT_0);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(h, &code));
    EXPECT_EQ(code, 42u);
    CloseHandle(h);

    h = CreateThread(
        nullptr, 0,
        [](LPVOID) -> DWORD {
            g_ran = true;
            return 0;
        },
        nullptr, CREATE_SUSPENDED, nullptr);
    EXPECT_EQ(WaitForSingleObject(h, 20), WAIT_TIMEOUT);
    EXPECT_FALSE(g_ran);
    EXPECT_EQ(ResumeThread(h), 1u);
    EXPECT_EQ(WaitForSingleObject(h, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(g_ran);
    CloseHandle(h);

    // TerminateThread ends the thread for everybody at once; the thread itself sees the request and returns.
    h = CreateThread(
        nullptr, 0,
        [](LPVOID) -> DWORD {
            while (!ThreadTerminationRequested())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            g_sawTerminateRequest = true;
            return 5;
        },
        nullptr, 0, nullptr);
    EXPECT_TRUE(GetExitCodeThread(h, &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    EXPECT_EQ(WaitForSingleObject(h, 10), WAIT_TIMEOUT);
    EXPECT_TRUE(TerminateThread(h, 9));
    EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_OBJECT_0);
    for (int i = 0; i < 2000 && !g_sawTerminateRequest; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(g_sawTerminateRequest);
    EXPECT_TRUE(GetExitCodeThread(h, &code));
    EXPECT_EQ(code, 9u);
    CloseHandle(h);
    EXPECT_FALSE(ThreadTerminationRequested()); // this thread was never asked
}
