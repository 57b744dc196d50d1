// FTP through the WinINet functions against a real server (pyftpdlib) on a free local port: binary files both ways,
// the errors of a failed login or connection, a download that fails leaving the destination as it was, and explicit
// TLS with a certificate the test made.
#include "platform/core/FileApi.h"
#include "platform/net/WinInet.h"
#include "support/FtpTestServer.h"
#include "support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Bytes a text transfer would change: line ends of both kinds, a NUL, high bytes.
const std::string kBinary = std::string("Zeile 1\r\nZeile 2\n\0\xff\xe4\r", 22) + std::string(70000, 'x');

class WinInetTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!m_server.Running())
            GTEST_SKIP() << "no FTP test server (python3-pyftpdlib)";
        m_session = InternetOpen(L"GPRS", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
        ASSERT_NE(m_session, nullptr);
    }
    void TearDown() override {
        if (m_session)
            InternetCloseHandle(m_session);
    }

    HINTERNET Connect(const std::wstring& server, const std::string& password, DWORD flags = INTERNET_FLAG_PASSIVE,
                      INTERNET_PORT port = INTERNET_DEFAULT_FTP_PORT) {
        const std::wstring user(m_server.Get().user.begin(), m_server.Get().user.end());
        const std::wstring pw(password.begin(), password.end());
        return InternetConnect(m_session, server.c_str(), port, user.c_str(), pw.c_str(), INTERNET_SERVICE_FTP, flags,
                               0);
    }
    HINTERNET Connect() { return Connect(m_server.ServerName(), m_server.Get().password); }

    std::string Device(const std::string& path) { return m_device.Root() + "/fs/" + path; }

    TempDeviceRoot m_device;
    FtpTestServer m_server{m_device.Base() + "/ftp"};
    HINTERNET m_session = nullptr;
};

TEST_F(WinInetTest, BinaryFilesTravelUnchangedBothWaysAndTheDownloadIsHidden) {
    WriteFile(Device("Export/liste1.txt"), kBinary);
    fs::create_directories(m_server.Home() + "/data");
    HINTERNET c = Connect();
    ASSERT_NE(c, nullptr) << GetLastError();
    ASSERT_TRUE(FtpPutFile(c, L"\\Export\\liste1.txt", L"data/liste1.txt", FTP_TRANSFER_TYPE_BINARY, 0))
        << GetLastError();
    EXPECT_TRUE(ReadFile(m_server.Home() + "/data/liste1.txt") == kBinary) << "the file arrived changed";

    // The download replaces what the destination held, and carries the attribute asked for.
    WriteFile(Device("Import/STAMM.DAT"), "old");
    ASSERT_TRUE(FtpGetFile(c, L"data/liste1.txt", L"\\Import\\STAMM.DAT", FALSE, FILE_ATTRIBUTE_HIDDEN,
                           FTP_TRANSFER_TYPE_BINARY | INTERNET_FLAG_RELOAD, 0))
        << GetLastError();
    EXPECT_TRUE(ReadFile(Device("Import/STAMM.DAT")) == kBinary) << "the file arrived changed";
    EXPECT_TRUE(GetFileAttributes(L"\\Import\\STAMM.DAT") & FILE_ATTRIBUTE_HIDDEN);
    // An absolute server path names the same file from the server's root.
    ASSERT_TRUE(FtpGetFile(c, L"/data/liste1.txt", L"\\Import\\zwei.dat", FALSE, 0, FTP_TRANSFER_TYPE_BINARY, 0));
    EXPECT_TRUE(ReadFile(Device("Import/zwei.dat")) == kBinary) << "the file arrived changed";
    EXPECT_TRUE(InternetCloseHandle(c));
    EXPECT_FALSE(InternetCloseHandle(c));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
}

TEST_F(WinInetTest, AFailedConnectionSaysWhyByWinInetsNumber) {
    struct Case {
        const char* what;
        std::wstring server;
        std::string password;
        DWORD error;
    };
    const Case cases[] = {
        {"wrong password", m_server.ServerName(), "falsch", ERROR_INTERNET_LOGIN_FAILURE},
        {"unknown host", L"valdrex-test-host.invalid", m_server.Get().password, ERROR_INTERNET_NAME_NOT_RESOLVED},
        {"nobody listening", L"127.0.0.1:1", m_server.Get().password, ERROR_INTERNET_CANNOT_CONNECT},
        {"port out of range", L"localhost:70000", m_server.Get().password, ERROR_INTERNET_NAME_NOT_RESOLVED},
        {"a URL in the name", L"localhost/x@evil", m_server.Get().password, ERROR_INTERNET_NAME_NOT_RESOLVED},
    };
    for (const Case& c : cases) {
        SetLastError(0);
        EXPECT_EQ(Connect(c.server, c.password), nullptr) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
    }
    // The port argument serves when the name has none.
    HINTERNET h = Connect(L"localhost", m_server.Get().password, INTERNET_FLAG_PASSIVE, INTERNET_PORT(m_server.Port()));
    EXPECT_NE(h, nullptr) << GetLastError();
    if (h)
        InternetCloseHandle(h);
}

TEST_F(WinInetTest, AFailedDownloadLeavesTheDestinationAsItWas) {
    WriteFile(Device("Import/STAMM.DAT"), "kept");
    HINTERNET c = Connect();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(FtpGetFile(c, L"data/STAMM.DAT", L"\\Import\\STAMM.DAT", FALSE, 0, FTP_TRANSFER_TYPE_BINARY, 0));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INTERNET_EXTENDED_ERROR));
    DWORD code = 0;
    wchar_t reply[256];
    DWORD length = 256;
    EXPECT_TRUE(InternetGetLastResponseInfo(&code, reply, &length));
    EXPECT_EQ(code, 550u);
    EXPECT_EQ(ReadFile(Device("Import/STAMM.DAT")), "kept");
    EXPECT_EQ(std::distance(fs::directory_iterator(Device("Import")), fs::directory_iterator()), 1)
        << "a temporary file was left";
    // A missing local file, and a remote name that would be two commands, are refused before anything is sent.
    EXPECT_FALSE(FtpPutFile(c, L"\\Export\\fehlt.txt", L"fehlt.txt", FTP_TRANSFER_TYPE_BINARY, 0));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
    WriteFile(Device("Export/a.txt"), "a");
    EXPECT_FALSE(FtpPutFile(c, L"\\Export\\a.txt", L"a.txt\r\nDELE x", FTP_TRANSFER_TYPE_BINARY, 0));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    // The connection still works after the failures.
    EXPECT_TRUE(FtpPutFile(c, L"\\Export\\a.txt", L"a.txt", FTP_TRANSFER_TYPE_BINARY, 0)) << GetLastError();
    InternetCloseHandle(c);
}

TEST_F(WinInetTest, TlsRequiredAgainstAPlainServerIsRefused) {
    WriteFile(Device("Export/a.txt"), "a");
    EXPECT_EQ(Connect(m_server.ServerName(), m_server.Get().password, INTERNET_FLAG_PASSIVE | INTERNET_FLAG_SECURE),
              nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INTERNET_SECURITY_CHANNEL_ERROR));
    EXPECT_FALSE(fs::exists(m_server.Home() + "/a.txt"));
}

TEST(WinInetTls, UploadOverExplicitTlsWithTheServersCertificateChecked) {
    TempDeviceRoot device;
    FtpTestServer server(device.Base() + "/ftp", {.tls = true, .tlsRequired = true});
    if (!server.Running())
        GTEST_SKIP() << "no FTP test server with TLS (python3-pyftpdlib, python3-openssl, openssl)";
    WriteFile(device.Root() + "/fs/Export/liste1.txt", kBinary);
    WriteFile(device.Root() + "/fs/Valdrex/ca.pem", ReadFile(server.Certificate()));
    const std::wstring user(server.Get().user.begin(), server.Get().user.end());
    const std::wstring pw(server.Get().password.begin(), server.Get().password.end());
    constexpr DWORD kSecure = INTERNET_FLAG_PASSIVE | INTERNET_FLAG_SECURE;

    struct Case {
        const char* what;
        const wchar_t* caFile; // null: the host's trust store
        DWORD flags;
        DWORD error; // 0: connects
    };
    const Case cases[] = {
        {"the host's trust store does not know the test's certificate", nullptr, kSecure, ERROR_INTERNET_INVALID_CA},
        {"plain login refused by the server", nullptr, INTERNET_FLAG_PASSIVE, ERROR_INTERNET_LOGIN_FAILURE},
        {"trusted through the certificate file", L"\\Valdrex\\ca.pem", kSecure, 0},
    };
    for (const Case& c : cases) {
        HINTERNET session = InternetOpen(L"GPRS", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
        if (c.caFile) {
            ASSERT_TRUE(InternetSetOption(session, INTERNET_OPTION_SERVER_CA_FILE, const_cast<wchar_t*>(c.caFile), 0));
        }
        HINTERNET h = InternetConnect(session, server.ServerName().c_str(), INTERNET_DEFAULT_FTP_PORT, user.c_str(),
                                      pw.c_str(), INTERNET_SERVICE_FTP, c.flags, 0);
        if (c.error) {
            EXPECT_EQ(h, nullptr) << c.what;
            EXPECT_EQ(GetLastError(), c.error) << c.what;
        } else {
            ASSERT_NE(h, nullptr) << c.what << ": " << GetLastError();
            EXPECT_TRUE(FtpPutFile(h, L"\\Export\\liste1.txt", L"liste1.txt", FTP_TRANSFER_TYPE_BINARY, 0))
                << GetLastError();
            EXPECT_TRUE(ReadFile(server.Home() + "/liste1.txt") == kBinary) << "the file arrived changed";
        }
        InternetCloseHandle(session); // closes the connection with it
    }
}

} // namespace
