// What a crash leaves behind, and two processes writing at the same time. The writers are forked children; a child
// reports through a pipe and is killed with SIGKILL, so nothing of it runs after the kill (no destructors, no
// exit handlers).
#include "RegistryFixture.h"

#include "platform/registry/RegistryBatch.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const wchar_t kKey[] = L"Software\\TALVO\\Valdrex\\KONFIG";

class Child {
public:
    // Runs body in a child process; body calls Signal() when the parent may act.
    template <typename Body> explicit Child(Body body) {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(fds[0]);
            s_signalFd = fds[1];
            body();
            ::_exit(0);
        }
        ::close(fds[1]);
        m_fd = fds[0];
    }
    ~Child() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_fd >= 0)
            ::close(m_fd);
    }

    bool Started() const { return m_pid > 0; }
    // Waits for the child's signal; false when it ended without giving one.
    bool WaitForSignal() {
        char c;
        return ::read(m_fd, &c, 1) == 1;
    }
    void Kill() {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
    // Waits for the child to end by itself and returns its exit status (-1 when it was killed).
    int Wait() {
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static void Signal() {
        char c = 1;
        if (::write(s_signalFd, &c, 1) != 1)
            ::_exit(3);
    }
    [[noreturn]] static void Hang() {
        for (;;)
            ::pause();
    }

private:
    pid_t m_pid = -1;
    int m_fd = -1;
    static inline int s_signalFd = -1;
};

} // namespace

using RegistryDurabilityTest = RegistryTest;

TEST_F(RegistryDurabilityTest, AWriteThatReturnedSurvivesAKill) {
    Registry_Reset(); // the child opens the file itself; an open connection is never shared across fork
    Child child([] {
        HKEY key = nullptr;
        if (RegistryTest::Create(HKEY_CURRENT_USER, kKey, &key) != ERROR_SUCCESS ||
            RegistryTest::SetDword(key, L"Loaded", 1) != ERROR_SUCCESS)
            ::_exit(2);
        Child::Signal();
        Child::Hang();
    });
    ASSERT_TRUE(child.Started());
    ASSERT_TRUE(child.WaitForSignal());
    child.Kill();

    ScopedKey key;
    ASSERT_EQ(Open(HKEY_CURRENT_USER, kKey, &key), ERROR_SUCCESS);
    EXPECT_EQ(ReadDword(key, L"Loaded"), 1u);
}

TEST_F(RegistryDurabilityTest, AKilledBatchLeavesNoneOrAllOfItsWrites) {
    constexpr int kValues = 300;
    for (bool killInside : {true, false}) {
        SCOPED_TRACE(killInside ? "killed inside the batch" : "killed after the batch");
        {
            ScopedKey key;
            ASSERT_EQ(Create(HKEY_CURRENT_USER, kKey, &key), ERROR_SUCCESS);
            ASSERT_EQ(SetDword(key, L"Loaded", 0), ERROR_SUCCESS);
        }
        Registry_Reset();
        Child child([killInside] {
            HKEY key = nullptr;
            if (RegistryTest::Create(HKEY_CURRENT_USER, kKey, &key) != ERROR_SUCCESS)
                ::_exit(2);
            {
                CRegistryBatch batch;
                RegistryTest::SetDword(key, L"Loaded", 1);
                for (int i = 0; i < kValues; ++i)
                    RegistryTest::SetDword(key, (L"Wert" + std::to_wstring(i)).c_str(), DWORD(i));
                if (killInside) {
                    Child::Signal();
                    Child::Hang();
                }
            }
            Child::Signal();
            Child::Hang();
        });
        ASSERT_TRUE(child.Started());
        ASSERT_TRUE(child.WaitForSignal());
        child.Kill();

        ScopedKey key;
        ASSERT_EQ(Open(HKEY_CURRENT_USER, kKey, &key), ERROR_SUCCESS);
        DWORD values = 0;
        ASSERT_EQ(RegQueryInfoKey(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr,
                                  nullptr, nullptr),
                  ERROR_SUCCESS);
        EXPECT_EQ(values, killInside ? 1u : DWORD(kValues + 1));
        EXPECT_EQ(ReadDword(key, L"Loaded"), killInside ? 0u : 1u);
        RegDeleteKey(HKEY_CURRENT_USER, kKey);
    }
}

TEST_F(RegistryDurabilityTest, TwoProcessesWriteAtTheSameTime) {
    constexpr int kEach = 60;
    auto writer = [](const wchar_t* prefix) {
        int failures = 0;
        for (int i = 0; i < kEach; ++i) {
            // Each write opens its own key, as the profile functions do, so creation races too.
            HKEY key = nullptr;
            if (RegistryTest::Create(HKEY_CURRENT_USER, kKey, &key) != ERROR_SUCCESS) {
                ++failures;
                continue;
            }
            if (RegistryTest::SetDword(key, (prefix + std::to_wstring(i)).c_str(), DWORD(i)) != ERROR_SUCCESS)
                ++failures;
            RegCloseKey(key);
        }
        return failures;
    };
    Registry_Reset();
    Child child([&] {
        Child::Signal();
        ::_exit(writer(L"Kind") == 0 ? 0 : 1);
    });
    ASSERT_TRUE(child.Started());
    ASSERT_TRUE(child.WaitForSignal());
    EXPECT_EQ(writer(L"Eltern"), 0);
    EXPECT_EQ(child.Wait(), 0);

    ScopedKey key;
    ASSERT_EQ(Open(HKEY_CURRENT_USER, kKey, &key), ERROR_SUCCESS);
    for (int i = 0; i < kEach; ++i) {
        EXPECT_EQ(ReadDword(key, (L"Kind" + std::to_wstring(i)).c_str()), DWORD(i));
        EXPECT_EQ(ReadDword(key, (L"Eltern" + std::to_wstring(i)).c_str()), DWORD(i));
    }
}
