// The handle table as other layers use it: a device-name opener reached through CreateFile, an object of their
// own read through ReadFile, and a close from another thread that ends a blocked read.
#include "platform/core/FileApi.h"
#include "platform/core/KernelObject.h"
#include "support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <thread>

namespace {

// A stream device whose Read blocks until data is pushed or the last handle is closed, as a serial port does.
class FakePort : public KernelObject {
public:
    const char* Kind() const override { return "FakePort"; }
    BOOL Read(LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead) override {
        std::unique_lock lock(m_mutex);
        ++m_readers;
        m_cv.wait(lock, [&] { return m_closed || !m_data.empty(); });
        --m_readers;
        if (m_closed) {
            SetLastError(ERROR_OPERATION_ABORTED);
            return FALSE;
        }
        const DWORD n = std::min<DWORD>(bytesToRead, DWORD(m_data.size()));
        std::copy_n(m_data.begin(), n, static_cast<char*>(buffer));
        m_data.erase(0, n);
        *bytesRead = n;
        return TRUE;
    }
    BOOL Write(LPCVOID buffer, DWORD bytes, LPDWORD written) override {
        std::lock_guard g(m_mutex);
        m_data.append(static_cast<const char*>(buffer), bytes); // loops back
        *written = bytes;
        m_cv.notify_all();
        return TRUE;
    }
    bool HasReader() {
        std::lock_guard g(m_mutex);
        return m_readers > 0;
    }
    void Close() override {
        std::lock_guard g(m_mutex);
        m_closed = true;
        m_cv.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::string m_data;
    bool m_closed = false;
    int m_readers = 0;
};

class DeviceNames : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterDeviceOpener(L"TST", [this](const std::wstring& name, DWORD, DWORD, DWORD) {
            m_opened.push_back(name);
            if (name == L"TST9:") {
                SetLastError(ERROR_FILE_NOT_FOUND);
                return std::shared_ptr<KernelObject>();
            }
            return std::shared_ptr<KernelObject>(std::make_shared<FakePort>());
        });
    }
    void TearDown() override { RegisterDeviceOpener(L"TST", nullptr); }

    TempDeviceRoot m_root;
    std::vector<std::wstring> m_opened;
};

HANDLE Open(const wchar_t* name) {
    return CreateFile(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
}

} // namespace

TEST_F(DeviceNames, CreateFileReachesTheOpenerWithTheCanonicalName) {
    for (const wchar_t* name : {L"TST1:", L"tst2", L"\\\\.\\Tst3:"}) {
        HANDLE h = Open(name);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        EXPECT_TRUE(CloseHandle(h));
    }
    EXPECT_EQ(m_opened, (std::vector<std::wstring>{L"TST1:", L"TST2:", L"TST3:"}));

    SetLastError(0);
    EXPECT_EQ(Open(L"TST9:"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));

    // A driver the device does not have is not found, and is no file either.
    EXPECT_EQ(Open(L"UNI1:"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));

    // Names of another form are files of the device.
    HANDLE f = CreateFile(L"TST1.txt", GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    CloseHandle(f);
    EXPECT_TRUE(std::filesystem::exists(m_root.Fs("TST1.txt")));
    EXPECT_EQ(m_opened.size(), 4u);
}

TEST_F(DeviceNames, ReadWriteGoToTheObjectAndCloseEndsABlockedRead) {
    HANDLE h = Open(L"TST1:");
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD n = 0;
    ASSERT_TRUE(WriteFile(h, "42", 2, &n, nullptr));
    char buf[8];
    ASSERT_TRUE(ReadFile(h, buf, sizeof buf, &n, nullptr));
    EXPECT_EQ(std::string(buf, n), "42");
    EXPECT_FALSE(WaitForSingleObject(h, 0) == WAIT_OBJECT_0); // a port is nothing to wait on
    EXPECT_FALSE(SetEndOfFile(h));                            // nor a file

    BOOL readResult = TRUE;
    DWORD readError = 0;
    std::thread reader([&] {
        DWORD got = 0;
        readResult = ReadFile(h, buf, sizeof buf, &got, nullptr);
        readError = GetLastError();
    });
    std::shared_ptr<FakePort> port = KernelObjects::GetAs<FakePort>(h);
    EXPECT_TRUE(port);
    for (int i = 0; port && i < 2000 && !port->HasReader(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(CloseHandle(h));
    reader.join();
    EXPECT_FALSE(readResult);
    EXPECT_EQ(readError, DWORD(ERROR_OPERATION_ABORTED));
    EXPECT_FALSE(ReadFile(h, buf, 1, &n, nullptr));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
}
