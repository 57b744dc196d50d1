// FtpTestServer: a real FTP server for one test (tests/support/ftp_server.py over pyftpdlib) on a free port of
// 127.0.0.1, with one user, a password and a home folder, plain or with explicit TLS on a certificate it makes.
// The test reads and writes the server's files through Home(); the server ends with the helper.
//
//   FtpTestServer server(base + "/ftp", {.tls = true});
//   ASSERT_TRUE(server.Running());
//   ConfigStore::WriteString(L"FTP", L"Server", server.ServerName());   // "localhost:<port>"
//
// Without python3 and pyftpdlib Running() is false and the test says so (GTEST_SKIP in the fixture).
// Header only, so that the platform's test programs use it too.
#pragma once

#include "support/ChildProcess.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>

struct FtpServerSettings {
    std::string user = "crew";
    std::string password = "S3cret-Fichte!";
    bool tls = false;         // offers AUTH TLS (certificate in <folder>/tls/cert.pem)
    bool tlsRequired = false; // refuses plain logins
};

class FtpTestServer {
public:
    using Settings = FtpServerSettings;

    // The server's files live in <folder>/home; its port file and certificate beside it.
    explicit FtpTestServer(const std::string& folder) : FtpTestServer(folder, Settings()) {}
    FtpTestServer(const std::string& folder, Settings settings) : m_settings(std::move(settings)) {
        namespace fs = std::filesystem;
        fs::create_directories(folder + "/home");
        m_home = folder + "/home";
        m_tlsDir = folder + "/tls";
        const std::string portFile = folder + "/port";
        std::vector<std::string> args = {
            Python(),      std::string(VALDREX_SOURCE_DIR) + "/tests/support/ftp_server.py",
            "--home",      m_home,
            "--user",      m_settings.user,
            "--port-file", portFile,
            "--log",       folder + "/server.log"};
        if (m_settings.tls) {
            args.insert(args.end(), {"--tls-dir", m_tlsDir});
            if (m_settings.tlsRequired)
                args.push_back("--tls-required");
        }
        if (!m_process.Start(args, ChildProcess::Options()
                                       .Set({"FTP_SERVER_PASSWORD=" + m_settings.password})
                                       .StdoutTo(folder + "/server.out")
                                       .StderrTo(folder + "/server.err")))
            return;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline && !m_process.Ended()) {
            std::ifstream in(portFile);
            if (in >> m_port)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        m_port = 0;
    }

    bool Running() const { return m_port != 0; }
    int Port() const { return m_port; }
    const std::string& Home() const { return m_home; }
    // The server's certificate (with tls), which is also what a client must trust.
    std::string Certificate() const { return m_tlsDir + "/cert.pem"; }
    const Settings& Get() const { return m_settings; }
    // "localhost:<port>", as the "Server" setting names it.
    std::wstring ServerName() const { return L"localhost:" + std::to_wstring(m_port); }

    // The host's python3 with pyftpdlib (Debian's, ahead of one that a version manager put first on the PATH).
    static std::string Python() { return std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3"; }

private:
    Settings m_settings;
    ChildProcess m_process;
    std::string m_home;
    std::string m_tlsDir;
    int m_port = 0;
};
