// The FTP exchange of the running program against a real FTP server (pyftpdlib, started per test): the upload of the
// export files, the master-data download and the configuration load that uses it, each failure's message, and the
// dial-up entry "GPRS" whose up and down scripts show that every path hangs up. The FTP password is looked for in
// the registry file, the program's log output and the command lines and environments of the dial-up commands.
#include "app/data/ConfigSecret.h"
#include "app/data/ConfigStore.h"
#include "app/data/MasterDataImport.h"
#include "app/exchange/FtpTransfer.h"
#include "app/shell/ProgramFixture.h"
#include "platform/core/Clock.h"
#include "platform/core/FileApi.h"
#include "support/FtpTestServer.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

using CS = ConfigStore;

// A file that cannot be opened gives an empty string, just like an empty file. Tests that search
// or compare the content therefore check first that it is not empty.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Makes the missing parent folders first, because an output stream creates a file but no
// directories. The temporary stream closes at the end of its statement, so the bytes are on disk
// when the function returns.
void WriteHostFile(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

class FtpTransferTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        // The server's home lies beside the device root, not in it, so files of the device and
        // files on the server cannot be mixed up.
        m_server = std::make_unique<FtpTestServer>(fs::path(DeviceRootDir()).parent_path().string() + "/ftp");
        // A skip in SetUp also keeps the test body from running, so a machine without the server
        // reports a skip and no failure.
        if (!m_server->Running())
            GTEST_SKIP() << "no FTP test server (python3-pyftpdlib)";
        fs::create_directories(m_server->Home() + "/data");
        ASSERT_TRUE(Start());
        CS::WriteInt(CS::DUE, L"DueMode", 3);
        CS::WriteString(CS::FTP, L"Server", m_server->ServerName().c_str());
        CS::WriteString(CS::FTP, L"Name", L"crew");
        // Goes through WriteFtpPassword and not WriteString, which would leave the password in the
        // settings as clear text.
        ASSERT_TRUE(CS::WriteFtpPassword(CString::FromUtf8(m_server->Get().password)));
        SetDialUpScripts();
    }

    // The entry "GPRS" with up and down scripts that log their turn, their own and their parent's command line and
    // environment.
    void SetDialUpScripts() {
        // Both scripts append to the same log, so its content gives the number and the order of
        // the turns: "up\ndown\n" is one dial-up followed by one hang-up. The second log takes the
        // NUL-separated data from /proc, for the search for the password.
        const std::string base = fs::path(DeviceRootDir()).parent_path().string();
        for (const char* name : {"up", "down"}) {
            const std::string script = base + "/" + name + ".sh";
            // The temporary stream is closed at the end of the statement. Linux refuses to execute
            // a file that is still open for writing, so the script must be closed before the
            // program can run it.
            std::ofstream(script) << "#!/bin/sh\necho " << name << " >> '" << DialLog() << "'\n"
                                  << "cat /proc/$$/cmdline /proc/$$/environ /proc/$PPID/cmdline >> '" << ProcLog()
                                  << "'\n";
            fs::permissions(script, fs::perms::owner_all);
            const std::wstring wide(script.begin(), script.end());
            SetString(HKEY_LOCAL_MACHINE, L"Platform\\RasBook\\GPRS",
                      name == std::string("up") ? L"UpCommand" : L"DownCommand", wide.c_str());
        }
    }
    std::string DialLog() const { return fs::path(DeviceRootDir()).parent_path().string() + "/dial.log"; }
    std::string ProcLog() const { return fs::path(DeviceRootDir()).parent_path().string() + "/proc.log"; }

    // The texts of the warnings shown, each box's lines joined by " / ".
    std::vector<std::string> Warnings() const {
        // A box whose texts are all left out still adds an empty entry, so an empty result means
        // that no box was shown at all. The boxes add up over the whole test.
        std::vector<std::string> out;
        for (const ModalBox& box : ModalBoxes()) {
            std::string joined;
            for (const CString& t : box.texts) {
                if (t.IsEmpty() || t == L"OK")
                    continue;
                joined += (joined.empty() ? "" : " / ") + t.ToUtf8();
            }
            out.push_back(joined);
        }
        return out;
    }

    void Export(const std::string& name, const std::string& bytes) { WriteHostFile(Host("\\Export\\" + name), bytes); }
    std::string OnServer(const std::string& path) const { return m_server->Home() + "/" + path; }

    std::unique_ptr<FtpTestServer> m_server;
};

// The two exports differ in the case of their names and must arrive under exactly these names. One
// "up" and one "down" in the log show that both files went over a single dial-up.
TEST_F(FtpTransferTest, UploadSendsEveryExportFileButTheMarkerAndHangsUp) {
    Export("LISTE_1.TXT", "001Kopf\r\n002Baum\r\n");
    Export("liste_2.txt", "001Zweite\r\n");
    Export("export.tmp", "");
    EXPECT_TRUE(FtpUpload());
    EXPECT_EQ(Slurp(OnServer("data/LISTE_1.TXT")), "001Kopf\r\n002Baum\r\n");
    EXPECT_EQ(Slurp(OnServer("data/liste_2.txt")), "001Zweite\r\n");
    EXPECT_FALSE(fs::exists(OnServer("data/export.tmp")));
    EXPECT_TRUE(fs::exists(Host("\\Export\\LISTE_1.TXT"))) << "the export files stay";
    EXPECT_TRUE(Warnings().empty());
    EXPECT_EQ(Slurp(DialLog()), "up\ndown\n");
    EXPECT_FALSE(::IsWindowVisible(App().GetInfoDlg()->m_hWnd)) << "the progress box stays up";
}

// Each case spoils one setting, uploads, and compares the box with the expected text. The end of
// the loop writes all four settings back, so a case does not depend on the ones before it.
TEST_F(FtpTransferTest, EachFailureSaysWhatFailedSendsNothingAndHangsUp) {
    struct Case {
        const char* what;
        std::function<void(FtpTransferTest&)> arrange;
        std::string warning;
    };
    // The first four cases fail with an error number. In the last one server and login are good
    // and the transfer itself fails, so the box names the call and the remote path. Names ending
    // in .invalid are reserved and never resolve.
    const Case cases[] = {
        {"wrong password", [](FtpTransferTest&) { CS::WriteFtpPassword(L"falsch"); }, "Fehler! / Fehler:12014"},
        {"unknown server", [](FtpTransferTest&) { CS::WriteString(CS::FTP, L"Server", L"ftp.valdrex-test.invalid"); },
         "Fehler! / Fehler:12007"},
        {"TLS required, the server has none", [](FtpTransferTest&) { CS::WriteInt(CS::FTP, L"TLS", 1); },
         "Fehler! / Fehler:12157"},
        {"an unknown TLS value is taken as required", [](FtpTransferTest&) { CS::WriteInt(CS::FTP, L"TLS", 7); },
         "Fehler! / Fehler:12157"},
        {"the server folder is missing", [](FtpTransferTest&) { CS::WriteString(CS::FTP, L"Directory", L"fehlt"); },
         "Fehler! / FtpPutFile / fehlt/LISTE_1.TXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The scripts append, so without this the second case would find the turns of the first
        // one in the log as well.
        fs::remove(DialLog());
        const size_t before = ModalBoxes().size();
        c.arrange(*this);
        Export("LISTE_1.TXT", "001\r\n");
        // The answer is set before the upload because the box is modal: FtpUpload does not return
        // until it is closed.
        AnswerModal(L"OK");
        EXPECT_FALSE(FtpUpload());
        // Must be an ASSERT: back() in the next line is undefined on an empty vector.
        ASSERT_EQ(ModalBoxes().size(), before + 1);
        EXPECT_EQ(Warnings().back(), c.warning);
        EXPECT_FALSE(fs::exists(OnServer("data/LISTE_1.TXT")));
        EXPECT_EQ(Slurp(DialLog()), "up\ndown\n");
        EXPECT_FALSE(::IsWindowVisible(App().GetInfoDlg()->m_hWnd));
        // Back to the working settings.
        CS::WriteFtpPassword(CString::FromUtf8(m_server->Get().password));
        CS::WriteString(CS::FTP, L"Server", m_server->ServerName().c_str());
        CS::WriteInt(CS::FTP, L"TLS", 0);
        CS::WriteString(CS::FTP, L"Directory", L"data");
    }
}

// WriteString puts the password into the settings without sealing it. After one upload the stored
// value must be protected, and GetFtpPassword must still return the same clear text.
TEST_F(FtpTransferTest, APasswordLeftInClearIsSealedWhenItIsUsed) {
    const CString password = CString::FromUtf8(m_server->Get().password);
    CS::WriteString(CS::FTP, L"Password", password); // as an earlier installation stored it
    Export("LISTE_1.TXT", "001\r\n");
    EXPECT_TRUE(FtpUpload());
    EXPECT_TRUE(ConfigSecret::IsProtected(CS::GetString(CS::FTP, L"Password")));
    CString stored;
    EXPECT_TRUE(CS::GetFtpPassword(stored));
    EXPECT_EQ(stored, password);
}

TEST_F(FtpTransferTest, AnExportHoldingOnlyTheMarkerUploadsNothingAndSucceeds) {
    Export("export.tmp", "");
    EXPECT_TRUE(FtpUpload());
    EXPECT_TRUE(fs::is_empty(OnServer("data")));
    EXPECT_TRUE(Warnings().empty());
}

// The server first has the lower-case name only, and the file must still arrive as STAMM.DAT. Then
// neither name is there, which must end in one warning and a hang-up.
TEST_F(FtpTransferTest, MasterDataComeInUpperOrLowerCaseOrTheUserIsTold) {
    WriteHostFile(Host("\\Import\\alt.txt"), "left from before");
    WriteHostFile(OnServer("data/stamm.dat"), "TD0STAMM300.DAT\n");
    EXPECT_TRUE(FtpDownloadMasterData());
    EXPECT_EQ(Slurp(Host("\\Import\\STAMM.DAT")), "TD0STAMM300.DAT\n");
    // GetFileAttributes returns a value with all bits set for a missing file, so this check would
    // pass without one. The comparison of the content before it proves that the file exists.
    EXPECT_TRUE(GetFileAttributes(L"\\Import\\STAMM.DAT") & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_FALSE(fs::exists(Host("\\Import\\alt.txt"))) << "\\Import is emptied first";
    EXPECT_TRUE(Warnings().empty());

    fs::remove(OnServer("data/stamm.dat"));
    fs::remove(DialLog());
    AnswerModal(L"OK");
    EXPECT_FALSE(FtpDownloadMasterData());
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_EQ(Warnings()[0], "'STAMM.DAT' oder 'stamm.dat' / konnte nicht vom FTP-Server / geladen werden!");
    EXPECT_EQ(Slurp(DialLog()), "up\ndown\n");
}

// The mode written in SetUp makes the load fetch its file from the server. Loaded is set to 0
// first, so that the flag checked at the end comes from this load.
TEST_F(FtpTransferTest, TheConfigurationLoadInModeThreeTakesTheDownloadedMasterData) {
    const std::string sample = Slurp(VALDREX_SOURCE_DIR "/app/resources/masterdata/STAMM.DAT");
    ASSERT_FALSE(sample.empty());
    WriteHostFile(OnServer("data/STAMM.DAT"), sample);
    CS::WriteInt(CS::KONFIG, L"Loaded", 0);
    AnswerModal(L"JA");
    EXPECT_TRUE(MasterDataImport::LoadConfiguration());
    // Compared with == inside EXPECT_TRUE, so a mismatch does not print two whole master-data
    // files.
    EXPECT_TRUE(Slurp(Host("\\Valdrex\\passive.dtr")) == sample) << "the downloaded file is the kept master data";
    EXPECT_TRUE(CS::IsMasterDataLoaded());
    EXPECT_TRUE(fs::is_empty(Host("\\Import")));
}

// Uses a second server with its own home beside the first one's. Its certificate is copied into
// the device's file system because CAFile takes a device path. No data folder is made here, so the
// file is expected in the home itself.
TEST_F(FtpTransferTest, UploadOverExplicitTlsWithTheTestsCertificate) {
    FtpTestServer secure(fs::path(DeviceRootDir()).parent_path().string() + "/ftps",
                         {.tls = true, .tlsRequired = true});
    if (!secure.Running())
        GTEST_SKIP() << "no FTP test server with TLS";
    WriteHostFile(Host("\\Valdrex\\ftp-ca.pem"), Slurp(secure.Certificate()));
    CS::WriteString(CS::FTP, L"Server", secure.ServerName().c_str());
    CS::WriteInt(CS::FTP, L"TLS", 1);
    CS::WriteString(CS::FTP, L"CAFile", L"\\Valdrex\\ftp-ca.pem");
    CS::WriteString(CS::FTP, L"Directory", L"");
    Export("LISTE_1.TXT", "001\r\n");
    EXPECT_TRUE(FtpUpload());
    EXPECT_EQ(Slurp(secure.Home() + "/LISTE_1.TXT"), "001\r\n");
    EXPECT_TRUE(Warnings().empty());
}

// Runs one upload that succeeds and one with a wrong password, so that the traces of both paths
// are searched, for both passwords.
TEST_F(FtpTransferTest, ThePasswordIsNowhereInTheClear) {
    const std::string password = m_server->Get().password;
    testing::internal::CaptureStderr();
    Export("LISTE_1.TXT", "001\r\n");
    EXPECT_TRUE(FtpUpload());
    CS::WriteFtpPassword(L"falsch-aber-geheim");
    AnswerModal(L"OK");
    EXPECT_FALSE(FtpUpload());
    const std::string log = testing::internal::GetCapturedStderr();
    // The program is ended before its registry file is read, so the search sees the file as the
    // program leaves it.
    End();
    const std::string registry = Slurp(DeviceRoot::RegistryFile());
    // A search in an empty text finds nothing and would pass, so the registry and the script log
    // must have content.
    ASSERT_FALSE(registry.empty());
    const std::string processes = Slurp(ProcLog());
    ASSERT_FALSE(processes.empty()) << "the dial-up scripts did not run";
    for (const std::string& secret : {password, std::string("falsch-aber-geheim")}) {
        // The same characters as 16-bit units, taken as raw bytes: the 18 characters of the wrong
        // password become 36 bytes. Text stored as UTF-16 would not match the plain search.
        std::u16string utf16(secret.begin(), secret.end());
        const std::string wide(reinterpret_cast<const char*>(utf16.data()), utf16.size() * 2);
        EXPECT_EQ(registry.find(secret), std::string::npos) << "registry file";
        EXPECT_EQ(registry.find(wide), std::string::npos) << "registry file (UTF-16)";
        EXPECT_EQ(log.find(secret), std::string::npos) << "log output";
        EXPECT_EQ(processes.find(secret), std::string::npos) << "dial-up command lines and environments";
    }
    std::ifstream self("/proc/self/cmdline");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(self), {}).find(password), std::string::npos);
}

} // namespace

namespace {

// Derives from ProgramFixture directly and needs no FTP server, so it also runs where the tests
// above are skipped.
class FtpProgressTest : public ProgramFixture {};

// The box the crew sees while the connection is made and the files go out: its lines without the bar.
TEST_F(FtpProgressTest, TheConnectingBoxShowsNoBar) {
    // The clock is set before the program starts, so that a time on the screen cannot make the
    // picture differ from its reference. The third field is the day of the week, before the day of
    // the month.
    SYSTEMTIME st{2011, 6, 3, 15, 9, 41, 27, 0};
    ASSERT_TRUE(SetLocalTime(&st));
    ASSERT_TRUE(Start());
    App().ShowInfo(L"Sende: LISTE_1.TXT");
    App().ShowProgressBar(FALSE);
    // Lets the pending messages run, so the box is painted before the picture is compared.
    RunUntilIdle();
    ExpectMatchesReference("exchange/ftp_sending");
    App().ShowProgressBar(TRUE);
    App().HideInfo();
    RunUntilIdle();
}

} // namespace
