// The device's cable and modem transfer over pseudo-terminals: "COM1" is the near end of a pseudo-terminal whose far
// end the test plays (a peer that answers frames as told), or one end of a null-modem cable or of a modem emulator
// whose other end the office program's transfer code holds. The export files are small fixtures written here.
#include "app/data/ConfigStore.h"
#include "app/exchange/CableTransfer.h"
#include "app/exchange/ImportReceiver.h"
#include "app/exchange/LineProtocol.h"
#include "app/exchange/ModemNumber.h"
#include "app/shell/CValdrexApp.h"
#include "office/OfficeTransfer.h"
#include "platform/registry/Registry.h"
#include "support/RegistryValue.h"
#include "support/ScreenTest.h"
#include "support/OfficeAtFarEnd.h"
#include "support/SerialCable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
namespace LP = LineProtocol;
using namespace std::string_literals;

// Warned looks for this text in the recorded message boxes, so it has to match the device's own
// wording.
const CString kFailure = L"Fehler bei der Übertragung!";

// The name has to be padded to 12 characters, as in "1234    .DAT" (eight, then the extension),
// because the fields after it follow without a separator.
std::string Header(const std::string& name12) {
    return "TD0" + name12 + "Kalvento     0Valdrex_V300_D\r\n";
}

// An export file of the given number of tally lines after its header and list line.
std::string ExportFile(const std::string& name12, int nTally) {
    // The result has nTally + 2 lines: 10 tally lines make 12 and 250 make 252. Tests that count
    // frames or lines rely on this.
    std::string text = Header(name12);
    text += "0011234    Liste               Zusatz\r\n";
    for (int i = 0; i < nTally; ++i) {
        char line[64];
        // The remainder keeps the varying number between 20 and 79, so %3d yields three columns
        // whatever the line count: i = 0 gives " 20", i = 61 gives " 21". With five digits for i a
        // line is 35 characters long and fits the buffer.
        std::snprintf(line, sizeof line, "10A%05d 1FI %3d05   0.50 0 0FI1 \r\n", i, 20 + i % 60);
        text += line;
    }
    return text;
}

// Reads in binary so that CR LF pairs are compared as they are. A file that cannot be opened reads
// as an empty string, which makes a comparison with real content fail instead of throwing.
std::string ReadHost(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the device's transfer functions against a folder tree under the test's device root. A test
// plugs a line in with UsePort, puts files in place, starts the far end on another thread and then
// calls Run, which blocks until the transfer is over.
class CableTransferTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        fs::create_directories(Fs("Export"));
        fs::create_directories(Fs("Import"));
        m_app = std::make_unique<CValdrexApp>();
        m_app->ConnectConfigUi();
        // Port 1 is COM1, the name UsePort ties to a host path; without it the transfer would not
        // go to the test's line.
        ConfigStore::WriteInt(ConfigStore::DUE, L"Port", 1);
        // This is a global that outlives a single test, so it is set back here. With 0 the
        // dialling test gets the number stored as Number1.
        g_byModemNumber = 0;
    }
    // Takes down in the reverse order of SetUp: the info dialog is hidden and deleted while the
    // application still exists, and the base fixture goes last.
    void TearDown() override {
        m_app->HideInfo();
        delete m_app->m_pDlgInfo;
        // Cleared so that the application's destructor does not find a pointer to the deleted
        // dialog.
        m_app->m_pDlgInfo = nullptr;
        m_app.reset();
        ScreenTest::TearDown();
    }

    // Device files lie in "fs" below the device root. The tests put the office's folders beside
    // the root instead, so the two sides cannot mix.
    fs::path Fs(const std::string& rel) const { return fs::path(DeviceRootDir()) / "fs" / rel; }
    // Points the device's COM1 at a host path through the registry. It has to run before the
    // transfer opens the port, and again for each new pseudo-terminal.
    void UsePort(const std::string& hostPath) {
        RegistryValue::SetString(HKEY_LOCAL_MACHINE, L"Platform\\Serial", L"COM1",
                                 CString::FromUtf8(hostPath).GetString());
    }
    void WriteExport(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a transfer can read it.
        std::ofstream(Fs("Export/" + name), std::ios::binary) << text;
    }
    // The transfer runs on this thread; the warning a failing one shows is answered and recorded.
    BOOL Run(BOOL (*transfer)(), bool bFails = false) {
        // The answer has to be arranged beforehand: the warning comes up inside transfer() on this
        // same thread, and nothing after that call could run to close it.
        if (bFails)
            AnswerModal(L"OK");
        const BOOL ok = transfer();
        RunUntilIdle();
        return ok;
    }
    bool Warned() const {
        for (const ModalBox& box : ModalBoxes())
            if (box.Shows(kFailure))
                return true;
        return false;
    }
    // Sorted because a directory is listed in no fixed order. The order is by bytes, so "NEU1"
    // comes before "neu1" and "." before "~".
    std::vector<std::string> ImportFiles() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& e : fs::directory_iterator(Fs("Import")))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::unique_ptr<CValdrexApp> m_app;
};

// The peer's part when the device sends: ENQ, then every frame answered with answer; gives the frames seen.
std::vector<std::string> PlayReceiver(PtyEnd& pc, char answer, int quietMs) {
    std::vector<std::string> frames;
    std::string buffer;
    // The receiver speaks first: the sender waits for this ENQ before its first frame.
    pc.Send(std::string(1, LP::ENQ));
    for (;;) {
        // Silence for quietMs also ends the play. A send that gives up after refused frames leaves
        // by this way, with no EOT among the frames.
        const std::string more = pc.Receive(4096, quietMs);
        if (more.empty())
            return frames;
        buffer += more;
        // One read may hold part of a frame or several, so the buffer is cut at the four-byte
        // trailer. The s suffix matters: the trailer ends in a NUL, which a plain C string would
        // lose.
        for (size_t end; (end = buffer.find("\r\n\x7f\0"s)) != std::string::npos;) {
            // (An ENQ sent before the device set its end raw may come back as an echo ahead of the first frame.)
            const size_t begin = std::min(buffer.find(LP::SYN), end);
            frames.push_back(buffer.substr(begin, end + 4 - begin));
            buffer.erase(0, end + 4);
            // One answer per complete frame; the sender holds the next frame back until it has it.
            pc.Send(std::string(1, answer));
        }
        // Looked for only after the complete frames are cut out. The EOT is recorded as an entry
        // of its own, so a full transfer gives one entry more than it has lines.
        if (buffer.find(LP::EOT) != std::string::npos) {
            frames.push_back(std::string(1, LP::EOT));
            return frames;
        }
    }
}

TEST_F(CableTransferTest, EveryFrameGoesOnTheLineAsBuiltAndTheEndIsEot) {
    PtyEnd pc;
    ASSERT_TRUE(pc.Ok());
    UsePort(pc.Path());
    WriteExport("1234    .DAT", ExportFile("1234    .DAT", 10)); // 12 lines: the header, "001", ten tally lines
    // The peer needs its own thread because Run blocks this one. It is declared after pc, so even
    // an early return waits for the thread before the pseudo-terminal is destroyed.
    auto peer = std::async(std::launch::async, [&] { return PlayReceiver(pc, LP::ACK, 3000); });
    EXPECT_TRUE(Run(CableSend));
    const std::vector<std::string> frames = peer.get();
    ASSERT_EQ(frames.size(), 13u);
    // Two SYN, SOH, the record type "001", the block digit 2 for the second line, STX, the rest of
    // the line with its CR but not its LF, ETX, checksum, trailer. The checksum runs from SOH to
    // ETX. The literals are split because digits directly after \x01 or \x02 would be read as part
    // of the hex number.
    EXPECT_EQ(frames[1], "\x16\x16\x01"s + "0012\x02" + "1234    Liste               Zusatz\r\x03" +
                             LP::Checksum("\x01"s + "0012\x02" + "1234    Liste               Zusatz\r\x03") +
                             "\r\n\x7f\0"s);
    EXPECT_EQ(frames[9][6], '0');  // line 10
    EXPECT_EQ(frames[10][6], '1'); // line 11
    EXPECT_EQ(frames[12], "\x04");
    EXPECT_FALSE(Warned());
}

TEST_F(CableTransferTest, APeerThatRefusesEveryFrameGetsItTenTimesAndTheSendFails) {
    PtyEnd pc;
    ASSERT_TRUE(pc.Ok());
    UsePort(pc.Path());
    WriteExport("1234    .DAT", ExportFile("1234    .DAT", 3));
    auto peer = std::async(std::launch::async, [&] { return PlayReceiver(pc, LP::NAK, 3000); });
    EXPECT_FALSE(Run(CableSend, true));
    const std::vector<std::string> frames = peer.get();
    ASSERT_EQ(frames.size(), 10u);
    // A repeat is the same frame to the byte, block digit included; the digit advances only after
    // an ACK.
    for (const std::string& f : frames)
        EXPECT_EQ(f, frames[0]);
    EXPECT_TRUE(Warned());
    EXPECT_TRUE(fs::exists(Fs("Export/1234    .DAT"))); // the export stays for the next try
}

TEST_F(CableTransferTest, TheOfficeReceivesTheExportFilesByteForByte) {
    NullModemCable cable;
    ASSERT_TRUE(cable.Ok());
    UsePort(cable.PathA());
    // 252 lines take the block digit round many times, and the second file shows the change from
    // one file to the next.
    const std::map<std::string, std::string> files = {{"1234    .DAT", ExportFile("1234    .DAT", 250)},
                                                      {"A7      .DAT", ExportFile("A7      .DAT", 3)}};
    for (const auto& [name, text] : files)
        WriteExport(name, text);
    const fs::path into = fs::path(DeviceRootDir()).parent_path() / "office";
    fs::create_directories(into);
    std::ofstream(into / "A7      .DAT") << "received the day before";
    std::ostringstream out, err;
    auto office = OfficeReceives(cable.PathB(), into, OfficeOptions{10, 100}, out, err);
    EXPECT_TRUE(Run(CableSend));
    ASSERT_EQ(office.get(), 0) << err.str();
    for (const auto& [name, text] : files)
        EXPECT_EQ(ReadHost(into / name), text) << name;
    EXPECT_EQ(ReadHost(into / "A7      .DAT.1"), "received the day before");             // moved aside, not replaced
    // Three entries: the two received files and the old one that was moved aside.
    EXPECT_EQ(std::distance(fs::directory_iterator(into), fs::directory_iterator()), 3); // and no ".part" left
    // 250 + 2 lines of the first file and 3 + 2 of the second make 257.
    EXPECT_NE(out.str().find("done: 2 files, 257 lines"), std::string::npos) << out.str();
}

TEST_F(CableTransferTest, OfficeFilesLandInImportAsSent) {
    NullModemCable cable;
    ASSERT_TRUE(cable.Ok());
    UsePort(cable.PathA());
    const fs::path from = fs::path(DeviceRootDir()).parent_path() / "pc";
    fs::create_directories(from);
    const std::map<std::string, std::string> files = {{"1.DAT", ExportFile("NEU1    .DAT", 120)},
                                                      {"2.DAT", ExportFile("NEU2    .DAT", 2)}};
    for (const auto& [name, text] : files)
        std::ofstream(from / name, std::ios::binary) << text;
    // A blank line at the end, which the device could not take (it has no block digit), is left out.
    std::ofstream(from / "2.DAT", std::ios::binary | std::ios::app) << "\r\n";
    std::ofstream(Fs("Import/old.dat")) << "left from before";
    std::ostringstream out, err;
    auto office = OfficeSends(cable.PathB(), {from / "1.DAT", from / "2.DAT"}, OfficeOptions{10, 100}, out, err);
    EXPECT_TRUE(Run(CableReceive));
    ASSERT_EQ(office.get(), 0) << err.str();
    // The names come from the header records, not from the PC's "1.DAT" and "2.DAT", and old.dat
    // is gone because the receive empties the folder.
    EXPECT_EQ(ImportFiles(), (std::vector<std::string>{"NEU1    .DAT", "NEU2    .DAT"}));
    EXPECT_EQ(ReadHost(Fs("Import/NEU1    .DAT")), files.at("1.DAT"));
    EXPECT_EQ(ReadHost(Fs("Import/NEU2    .DAT")), files.at("2.DAT"));
    EXPECT_FALSE(Warned());
}

// The PC's part when the device receives: it answers the call with frames of its own making.
struct Call {
    PtyEnd& pc;
    // Reads up to 100 times with a wait of 50 ms, about five seconds on a silent line. It returns
    // without a word if no ENQ comes; the caller's later checks then fail.
    void AwaitCall() const {
        for (int i = 0; i < 100; ++i)
            if (pc.Receive(4096, 50).find(LP::ENQ) != std::string::npos)
                return;
    }
};

TEST_F(CableTransferTest, SixteenWrongBlockDigitsInARowGetFifteenNaksThenTheEnd) {
    PtyEnd pc;
    ASSERT_TRUE(pc.Ok());
    UsePort(pc.Path());
    auto peer = std::async(std::launch::async, [&] {
        Call{pc}.AwaitCall();
        // BuildFrame gives the frame a matching checksum, so the block digit is the only reason to
        // refuse it.
        const std::string wrong = LP::BuildFrame("TD0AB      .DATKalvento\r", 5); // digit 5, where 1 is due
        int naks = 0;
        for (int sent = 0; sent < 16; ++sent) {
            pc.Send(wrong);
            // A missing answer reads as an empty string and ends the loop like a wrong one. The
            // sixteenth frame gets no NAK, which leaves the count at 15.
            const std::string answer = pc.Receive(1, 2000);
            if (answer != std::string(1, LP::NAK))
                break;
            ++naks;
        }
        return naks;
    });
    EXPECT_FALSE(Run(CableReceive, true));
    EXPECT_EQ(peer.get(), 15);
    EXPECT_TRUE(Warned());
    EXPECT_TRUE(ImportFiles().empty());
}

// The names try both kinds of separator, steps to a parent folder and a control character. The
// last one is two literals because the "b" would otherwise count as a hex digit of \x1b.
TEST_F(CableTransferTest, AFileNameThatIsNoPlainNameEndsTheReceive) {
    for (const char* name : {"..\\Valdrex\\x", "../../../x.d", "sub\\x.DAT  ",
                             "a\x1b"
                             "b.DAT     "}) {
        SCOPED_TRACE(name);
        PtyEnd pc;
        ASSERT_TRUE(pc.Ok());
        UsePort(pc.Path());
        auto peer = std::async(std::launch::async, [&] {
            Call{pc}.AwaitCall();
            pc.Send(LP::BuildFrame("TD0"s + name + "Kalvento\r", 1));
            return pc.Receive(1, 1500);
        });
        EXPECT_FALSE(Run(CableReceive, true));
        EXPECT_TRUE(peer.get().empty()); // no ACK
        EXPECT_TRUE(Warned());
        EXPECT_TRUE(ImportFiles().empty());
        // Where the first name would lead if it were followed from the Import folder.
        EXPECT_FALSE(fs::exists(Fs("Valdrex/x")));
        EXPECT_FALSE(fs::exists(fs::path(DeviceRootDir()) / "x.d"));
    }
}

TEST_F(CableTransferTest, ASecondFileOfTheSameNameIsKeptBesideTheFirst) {
    // Two files of one name in one transfer (names compare without regard to case on the device), and a file of that
    // name left in the folder from before: each received file keeps its own.
    std::ofstream(Fs("Import/NEU1    ~2.DAT")) << "left from before";
    // Frames go straight into the receiver, with no port or thread. Unlike CableReceive, this
    // leaves the older file in the folder.
    ImportReceiver receiver;
    // The line number runs on across the files; a new header does not start it again at 1.
    unsigned long nLine = 1;
    for (const std::string& record : {Header("NEU1    .DAT"), "001first"s, Header("neu1    .dat"), "001second"s,
                                      Header("NEU1    .DAT"), "001third"s}) {
        ASSERT_EQ(receiver.Take(LP::BuildFrame(record, nLine++)), ImportReceiver::Answer::Ack) << record;
    }
    // The receiver still exists when the files are read below, so the last file has to be written
    // out by the time EOT is answered.
    ASSERT_EQ(receiver.Take(std::string(1, LP::EOT)), ImportReceiver::Answer::End);
    // (In byte order, as the test lists them.)
    EXPECT_EQ(ImportFiles(),
              (std::vector<std::string>{"NEU1    .DAT", "NEU1    ~2.DAT", "NEU1    ~4.DAT", "neu1    ~3.dat"}));
    // "~2" was taken by this older file, so the second file received became "~3" and the third
    // "~4", each in the case its own header used.
    EXPECT_EQ(ReadHost(Fs("Import/NEU1    ~2.DAT")), "left from before");
    EXPECT_NE(ReadHost(Fs("Import/NEU1    .DAT")).find("001first"), std::string::npos);
    EXPECT_NE(ReadHost(Fs("Import/neu1    ~3.dat")).find("001second"), std::string::npos);
    EXPECT_NE(ReadHost(Fs("Import/NEU1    ~4.DAT")).find("001third"), std::string::npos);
}

TEST_F(CableTransferTest, TheModemDialsTheSelectedNumberAndDeliversTheFiles) {
    ModemEmulator modem;
    ASSERT_TRUE(modem.Ok());
    UsePort(modem.PathA());
    ConfigStore::WriteString(ConfigStore::MODEM, L"Init", L"ATZ");
    ConfigStore::WriteString(ConfigStore::MODEM, L"Number1", L"0301234");
    const std::string text = ExportFile("M1      .DAT", 20);
    WriteExport("M1      .DAT", text);
    // Not created here: the receiving side has to make the folder itself.
    const fs::path into = fs::path(DeviceRootDir()).parent_path() / "office";
    std::ostringstream out, err;
    auto office = OfficeReceives(modem.PathB(), into, OfficeOptions{20, 100}, out, err);
    EXPECT_TRUE(Run(ModemSend));
    ASSERT_EQ(office.get(), 0) << err.str();
    // The whole list is compared: the init string first, then ATDT with the selected number, and
    // nothing else.
    EXPECT_EQ(modem.Commands(), (std::vector<std::string>{"ATZ", "ATDT0301234"}));
    EXPECT_EQ(ReadHost(into / "M1      .DAT"), text);
}

TEST_F(CableTransferTest, AModemThatNeverSaysOkEndsInTheFailure) {
    // With false the emulator takes commands but does not answer OK. No office side is started,
    // since no connection comes about.
    ModemEmulator modem(false);
    ASSERT_TRUE(modem.Ok());
    UsePort(modem.PathA());
    ConfigStore::WriteString(ConfigStore::MODEM, L"Init", L"ATZ");
    WriteExport("M1      .DAT", ExportFile("M1      .DAT", 2));
    EXPECT_FALSE(Run(ModemSend, true));
    EXPECT_TRUE(Warned());
    EXPECT_EQ(modem.Commands(), (std::vector<std::string>{"ATZ"})); // it never dialled
    EXPECT_FALSE(modem.Connected());
}

TEST_F(CableTransferTest, TheOfficeSaysSoWhenTheDeviceDoesNotAnswer) {
    NullModemCable cable;
    ASSERT_TRUE(cable.Ok());
    // The office functions run on this thread with nobody at the cable's other end, so both have
    // to end by their own time limits.
    OfficeLine line;
    std::string error;
    ASSERT_TRUE(line.Open(cable.PathB(), LineSettings{}, error)) << error;
    std::ostringstream out, err;
    EXPECT_EQ(ReceiveFromDevice(line, fs::path(DeviceRootDir()).parent_path() / "o", OfficeOptions{1, 100}, out, err),
              1);
    EXPECT_NE(err.str().find("the device did not send"), std::string::npos) << err.str();
    // The empty file list does not matter, as the wait for the device's call fails first. Both
    // runs write to the same err, so the two messages need different wording to be told apart.
    EXPECT_EQ(SendToDevice(line, {}, OfficeOptions{1, 100}, out, err), 1);
    EXPECT_NE(err.str().find("the device did not call"), std::string::npos) << err.str();
}

} // namespace
