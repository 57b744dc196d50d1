// The send and receive commands of the list selection with ActiveSync, the test playing the office PC in virtual
// time: it answers the device's marker file, copies the files and says when it is done, or never answers. And a
// list made on the device that goes to the office and comes back unchanged.
#include "ExchangeFixture.h"

#include "office/OfficeTransfer.h"
#include "platform/core/Clock.h"
#include "support/RegistryValue.h"
#include "support/OfficeAtFarEnd.h"
#include "support/SerialCable.h"

#include <future>
#include <sstream>

namespace exchangetest {
namespace {

namespace fs = std::filesystem;
using liststest::kKeyReceive;
using liststest::kKeySend;

class ExchangeCommandsTest : public ExchangeTest {
protected:
    // The office PC of the ActiveSync exchange: once the device's marker is in the folder it answers with
    // "start.tmp" after startAfter ms, does its copying and answers "end.tmp" after endAfter ms more (-1: never).
    struct Pc {
        Pc(std::string f, std::string m, int start = 3000, int end = 5000)
            : folder(std::move(f)), marker(std::move(m)), startAfter(start), endAfter(end) {}
        std::string folder; // "Export" or "Import"
        std::string marker; // "export.tmp" or "import.tmp"
        int startAfter;
        int endAfter;
        std::function<void()> copy;
        DWORD seen = 0, started = 0;
        int phase = 0; // 0 waiting for the marker, 1 marker seen, 2 started, 3 ended
    };
    void PlayPc(Pc& pc) {
        onLoopIdle = [this, &pc](DWORD) {
            const DWORD now = GetTickCount();
            const std::string dir = HostPath(pc.folder) + "/";
            if (pc.phase == 0 && fs::exists(dir + pc.marker)) {
                pc.phase = 1;
                pc.seen = now;
            }
            if (pc.phase == 1 && pc.startAfter >= 0 && now - pc.seen >= DWORD(pc.startAfter)) {
                std::ofstream(dir + "start.tmp");
                pc.phase = 2;
                pc.started = now;
            }
            if (pc.phase == 2 && pc.endAfter >= 0 && now - pc.started >= DWORD(pc.endAfter)) {
                if (pc.copy)
                    pc.copy();
                std::ofstream(dir + "end.tmp");
                pc.phase = 3;
            }
            return false; // time goes on to the device's next look
        };
    }
    void UseActiveSync() {
        ConfigStore::WriteInt(ConfigStore::DUE, L"DueMode", 1);
        ConfigStore::WriteInt(ConfigStore::DUE, L"Port", 10);
    }
};

TEST_F(ExchangeCommandsTest, SendingThroughActiveSyncClearsAndCountsTheMarks) {
    AddGoldenLists();
    UseActiveSync();
    ShowSelection();
    std::map<std::string, std::string> office;
    Pc pc{"Export", "export.tmp"};
    pc.copy = [&] {
        for (const std::string& name : FilesIn("Export"))
            if (name != "start.tmp")
                office[name] = ReadHost("Export/" + name);
    };
    PlayPc(pc);
    // While the device waits, the user taps the send key again and presses Enter: the transfer blocks the
    // program, so neither starts anything (a second send would wait in vain and fail).
    bool tapped = false;
    onLoopIdle = [&, pcTurn = onLoopIdle](DWORD ms) {
        if (!tapped && pc.phase == 1) {
            tapped = true;
            InjectMouse(WM_LBUTTONDOWN, kKeySend.x, kKeySend.y);
            InjectMouse(WM_LBUTTONUP, kKeySend.x, kKeySend.y);
            keybd_event(VK_RETURN, 0, 0, 0);
            keybd_event(VK_RETURN, 0, KEYEVENTF_KEYUP, 0);
            return true;
        }
        return pcTurn(ms);
    };
    TapKey(kKeySend);
    onLoopIdle = nullptr;

    EXPECT_TRUE(tapped);
    EXPECT_EQ(pc.phase, 3);
    EXPECT_TRUE(ModalBoxes().empty()) << "no message after a transfer that worked";
    ASSERT_EQ(office.size(), 3u);
    EXPECT_EQ(office["WALD1   .DAT"], Golden("WALD1.DAT"));
    EXPECT_EQ(office["B2      .DAT"], Golden("B2.DAT"));
    EXPECT_EQ(office["export.tmp"], "");
    EXPECT_TRUE(FilesIn("Export").empty());
    for (LONG id : {1, 2}) {
        EXPECT_EQ(Header(id, L"DUE_MARK").ToLong(), 0) << id;
        EXPECT_EQ(Header(id, L"EXPORTED_N_NI").ToLong(), 1) << id;
    }
    EXPECT_EQ(Header(3, L"EXPORTED_N_NI").ToLong(), 0) << "list 3 was not marked";
    EXPECT_EQ(Cell(0, 1), L"   1") << "the list view was filled again";
    EXPECT_FALSE(m_app->GetInfoDlg()->IsWindowVisible());
}

TEST_F(ExchangeCommandsTest, APcThatDoesNotAnswerInTimeFailsTheSendAndTheMarksStay) {
    struct Case {
        const char* what;
        int startAfter;
        int endAfter;
        DWORD failsAfter; // device time from the tap to the message, in whole seconds
    };
    const Case cases[] = {
        {"no answer at all", -1, -1, 60},
        {"started, never ended", 10500, -1, 11 + 120},
        {"answered just before the last look", 58500, -1, 60 + 120},
    };
    AddGoldenLists();
    UseActiveSync();
    ShowSelection();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pc pc{"Export", "export.tmp", c.startAfter, c.endAfter};
        PlayPc(pc);
        AnswerModal(L"OK");
        const size_t boxes = Boxes();
        const DWORD before = GetTickCount();
        TapKey(kKeySend);
        onLoopIdle = nullptr;
        ASSERT_EQ(Boxes(), boxes + 1);
        EXPECT_TRUE(LastBoxShows(L"ActiveSync"));
        EXPECT_TRUE(LastBoxShows(L"Fehler bei der Übertragung!"));
        const DWORD waited = (GetTickCount() - before) / 1000;
        EXPECT_GE(waited, c.failsAfter);
        EXPECT_LE(waited, c.failsAfter + 1);
        EXPECT_TRUE(FilesIn("Export").empty());
        EXPECT_EQ(Header(1, L"DUE_MARK").ToLong(), 1);
        EXPECT_EQ(Header(1, L"EXPORTED_N_NI").ToLong(), 0);
    }
}

TEST_F(ExchangeCommandsTest, ReceivingThroughActiveSyncImportsTheFilesTheOfficeCopied) {
    UseSmallMasterData();
    AddHeader({4, L"DA", L"schon da", L"", 100, L"WR", 0});
    UseActiveSync();
    WriteHost("Import/stale.dat", "from an earlier receive");
    ShowSelection();
    Pc pc{"Import", "import.tmp"};
    pc.copy = [&] {
        EXPECT_FALSE(fs::exists(HostPath("Import/stale.dat"))) << "the folder was emptied before";
        WriteHost("Import/neu.dat", AsImportFile(Golden("WALD1.DAT")));
    };
    PlayPc(pc);
    TapKey(kKeyReceive);
    onLoopIdle = nullptr;

    EXPECT_TRUE(ModalBoxes().empty());
    EXPECT_EQ(ListIds(), (std::vector<LONG>{4, 5}));
    EXPECT_EQ(Header(5, L"LISTE_NR").ToString(), L"WALD1   ");
    EXPECT_EQ(ListsFor(5, g_dsHolzdaten), 2);
    EXPECT_TRUE(FilesIn("Import").empty());
    EXPECT_EQ(Cell(1, 0), L"WALD1   ") << "the list view was filled again";
}

TEST_F(ExchangeCommandsTest, ReceivingOverTheCableImportsTheFilesTheOfficeProgramSent) {
    UseSmallMasterData();
    NullModemCable cable;
    ASSERT_TRUE(cable.Ok());
    RegistryValue::SetString(HKEY_LOCAL_MACHINE, L"Platform\\Serial", L"COM1",
                             CString::FromUtf8(cable.PathA()).GetString());
    ConfigStore::WriteInt(ConfigStore::DUE, L"DueMode", 1);
    ConfigStore::WriteInt(ConfigStore::DUE, L"Port", 1);
    const fs::path from = fs::path(DeviceRootDir()).parent_path() / "office";
    fs::create_directories(from);
    std::ofstream(from / "1.DAT", std::ios::binary) << AsImportFile(Golden("WALD1.DAT"));
    std::ofstream(from / "2.DAT", std::ios::binary) << AsImportFile(Golden("B2.DAT"));
    ShowSelection();
    std::ostringstream out, err;
    auto office = OfficeSends(cable.PathB(), {from / "1.DAT", from / "2.DAT"}, OfficeOptions{10, 100}, out, err);
    TapKey(kKeyReceive);
    ASSERT_EQ(office.get(), 0) << err.str();

    EXPECT_TRUE(ModalBoxes().empty());
    EXPECT_EQ(ListIds(), (std::vector<LONG>{0, 1}));
    EXPECT_EQ(Header(0, L"LISTE_NR").ToString(), L"B2      ");
    EXPECT_EQ(Header(1, L"LISTE_NR").ToString(), L"WALD1   ");
    EXPECT_EQ(ListsFor(1, g_dsHolzdaten), 2);
    EXPECT_TRUE(FilesIn("Import").empty());
}

TEST_F(ExchangeCommandsTest, AReceiveThatTimesOutImportsNothingAndEmptiesTheFolder) {
    UseSmallMasterData();
    UseActiveSync();
    ShowSelection();
    Pc pc{"Import", "import.tmp", 2000, -1};
    PlayPc(pc);
    // The PC started copying and never finished: what it copied is not imported.
    pc.copy = nullptr;
    onLoopIdle = [this, &pc, idle = onLoopIdle](DWORD ms) {
        const bool done = idle(ms);
        if (pc.phase == 2 && !fs::exists(HostPath("Import/half.dat")))
            WriteHost("Import/half.dat", AsImportFile(Golden("B2.DAT")));
        return done;
    };
    AnswerModal(L"OK");
    TapKey(kKeyReceive);
    onLoopIdle = nullptr;
    EXPECT_TRUE(LastBoxShows(L"Fehler bei der Übertragung!"));
    EXPECT_TRUE(ListIds().empty());
    EXPECT_TRUE(FilesIn("Import").empty());
}

TEST_F(ExchangeCommandsTest, SettingsOutsideTheCarriersReportAFailedTransfer) {
    struct Case {
        int mode;
        int port;
    };
    AddGoldenLists();
    ShowSelection();
    for (const Case& c : {Case{1, 0}, Case{1, 11}, Case{0, 10}, Case{4, 10}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " port " << c.port);
        ConfigStore::WriteInt(ConfigStore::DUE, L"DueMode", c.mode);
        ConfigStore::WriteInt(ConfigStore::DUE, L"Port", c.port);
        const size_t boxes = Boxes();
        AnswerModal(L"OK");
        TapKey(kKeySend);
        ASSERT_EQ(Boxes(), boxes + 1);
        EXPECT_TRUE(LastBoxShows(L"Fehler bei der Übertragung!"));
        EXPECT_EQ(Header(1, L"DUE_MARK").ToLong(), 1);
        EXPECT_EQ(Header(1, L"EXPORTED_N_NI").ToLong(), 0);
    }
    // Receiving follows the port alone: a port outside 1 ... 10 is no carrier, whatever the mode.
    ConfigStore::WriteInt(ConfigStore::DUE, L"DueMode", 3);
    ConfigStore::WriteInt(ConfigStore::DUE, L"Port", 11);
    AnswerModal(L"OK");
    TapKey(kKeyReceive);
    EXPECT_TRUE(LastBoxShows(L"Fehler bei der Übertragung!"));
    EXPECT_EQ(ListIds(), (std::vector<LONG>{1, 2, 3}));
}

TEST_F(ExchangeCommandsTest, AListMadeOnTheDeviceComesBackFromTheOfficeUnchanged) {
    UseSmallMasterData();
    AddHeader({1,
               L"RUND",
               L"Hin und zurück",
               L"24.12.2026",
               137,
               L"WR",
               1,
               {{1, L"eins"}, {4, L"vier ß"}, {16, L"sechzehn"}}});
    AddRegionRow(1, 0, L"WR", L"FI ", L"FI28 ");
    const Tree trees[] = {
        {1, L"Ä1", 1, L"FI ", 25, L"03", 58, L"A1", L"K1", L"FI28 "},
        {1, L"", 0, L"KI ", 0, L"  ", 0, L"", L"", L"KI24 "},
        {1, L"12345", 99, L"BU ", 999, L"99", 999999, L"ZZ", L"YY", L"BU28 "},
        {1, L"P 2", 10, L"FI ", 7, L"01", 1, L"", L"K2", L"FI28 "},
    };
    LONG id = 1;
    for (const Tree& t : trees)
        AddTreeRow(1, id++, t);
    CVOConnection::Shared().CommitPending();

    ASSERT_TRUE(ListExport::WriteMarkedLists());
    const std::string exported = ReadHost("Export/RUND    .DAT");
    LONG back = -1;
    ASSERT_EQ(ListImport::ImportBytes(AsImportFile(exported), &back), ListImport::IMPORTED);
    ASSERT_EQ(back, 2);

    // Every column of every row in its formatted form (texts blank-padded to their width), but the row number
    // (the import numbers from 0, the device from 1) and the list number.
    auto formatted = [](CTalvDBDataset& ds, LONG list, int firstColumn) {
        CString where;
        where.Format(L"ID_FILE = %d", list);
        ds.Reset(where);
        std::vector<std::vector<CString>> rows;
        for (ds.MoveFirstDS(); !ds.Eof(); ds.MoveNextDS()) {
            rows.emplace_back();
            for (int i = firstColumn; i < ds.GetFieldCount(); ++i)
                rows.back().push_back(ds.LoadFormated(i));
        }
        return rows;
    };
    EXPECT_EQ(formatted(g_dsHolzdaten, back, 2), formatted(g_dsHolzdaten, 1, 2));
    EXPECT_EQ(formatted(g_dsHolzdaten, back, 2).size(), std::size(trees));
    EXPECT_EQ(formatted(g_dsRegion, back, 2), formatted(g_dsRegion, 1, 2));
    // The header: what the office file carries (additional text, marks and send count are not imported).
    auto header = formatted(g_dsKopfdaten, back, 1);
    auto original = formatted(g_dsKopfdaten, 1, 1);
    ASSERT_EQ(header.size(), 1u);
    ASSERT_EQ(original.size(), 1u);
    EXPECT_EQ(header[0][1], CString(std::wstring(40, L' ').c_str())) << "the additional text is not in the file";
    for (int column : {1, 21, 22}) // ZUSATZ_A, DUE_MARK, EXPORTED_N_NI (columns counted after ID_FILE)
        header[0][column] = original[0][column];
    EXPECT_EQ(header, original);
}

} // namespace
} // namespace exchangetest
