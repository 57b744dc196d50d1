// The caliper on the tally screen over a pseudo-terminal pair: the test plays the caliper on the far end of "COM2".
// Readings become rows (or are refused), several readings in one read all count, a long run of readings arrives
// complete and in order, a reading the port's close cuts short is still taken, the port is open exactly while the
// screen is shown with the caliper switched on, and the wake-up restart brings the link back.
#include "TallyFixture.h"

#include "app/common/CaliperRestart.h"
#include "app/tally/OpenSerialPort.h"
#include "platform/core/FileApi.h"
#include "platform/registry/Registry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <thread>
#include <unistd.h>

namespace tally {
namespace {

using namespace std::chrono_literals;

// The caliper's end of a pseudo-terminal pair.
class CaliperEnd {
public:
    CaliperEnd() {
        m_fd = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (m_fd >= 0 && ::grantpt(m_fd) == 0 && ::unlockpt(m_fd) == 0)
            m_nearPath = ::ptsname(m_fd);
    }
    ~CaliperEnd() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    const std::string& NearPath() const { return m_nearPath; }
    void Send(const std::string& bytes) const {
        ASSERT_EQ(::write(m_fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }

private:
    int m_fd = -1;
    std::string m_nearPath;
};

class Caliper : public TallyTest {
protected:
    void SetUp() override {
        TallyTest::SetUp();
        ASSERT_FALSE(m_caliper.NearPath().empty());
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, L"Platform\\Serial", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                 nullptr),
                  ERROR_SUCCESS);
        const std::wstring path(m_caliper.NearPath().begin(), m_caliper.NearPath().end());
        ASSERT_EQ(RegSetValueEx(key, L"COM2", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                                DWORD((path.size() + 1) * sizeof(wchar_t))),
                  ERROR_SUCCESS);
        const std::wstring missing = L"/nonexistent/valdrex-tty";
        ASSERT_EQ(RegSetValueEx(key, L"COM7", 0, REG_SZ, reinterpret_cast<const BYTE*>(missing.c_str()),
                                DWORD((missing.size() + 1) * sizeof(wchar_t))),
                  ERROR_SUCCESS);
        RegCloseKey(key);
        g_configuration.m_nCaliperActive = 1;
        g_configuration.m_nCaliperPort = 2;
    }

    // Runs the loop until pred holds (readings come in real time) or the time is up.
    bool RunUntil(const std::function<bool()>& pred, std::chrono::milliseconds limit = 5s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            RunUntilIdle();
            if (pred())
                return true;
            std::this_thread::sleep_for(2ms);
        }
        RunUntilIdle();
        return pred();
    }
    // Lets a reading that should change nothing have its chance.
    void Settle() {
        RunUntil([] { return false; }, 150ms);
    }
    LONG NextId() const { return Form(L"ID").GetLValue(); }
    // TRUE while some program holds the port (it opens exclusively).
    static bool PortHeld() {
        HANDLE h = CreateFile(L"COM2:", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (h == INVALID_HANDLE_VALUE)
            return true;
        CloseHandle(h);
        return false;
    }

    CaliperEnd m_caliper;
};

TEST_F(Caliper, ReadingsBecomeRowsOrAreRefused) {
    struct Case {
        const char* sent;
        bool stored;
        const wchar_t* species; // in the form afterwards
        LONG diameter;          // the row's (nominal) diameter in the form or the row
        const wchar_t* warning; // null: none
    };
    const Case cases[] = {
        {"325", true, L"KI ", 25, nullptr},            // main species 3, class 04, KI1 0.50 m3
        {"x42\r\n", true, L"KI ", 45, nullptr},        // species kept, 42 cm in class 05
        {"807", false, L"", 10, L"Holzart fehlt !!!"}, // no species: refused
        {"7", false, nullptr, 0, nullptr},             // too short: nothing taken
        {"3a5\r", false, nullptr, 0, nullptr},         // not a diameter: nothing taken
    };
    ShowTally();
    ASSERT_TRUE(CCaliper::IsRunning());
    size_t rows = 0;
    for (const Case& c : cases) {
        const LONG before = NextId();
        const CString speciesBefore = Form(L"BAUMART").GetBstrValue();
        const LONG diameterBefore = Form(L"BHD").GetLValue();
        if (c.warning)
            AnswerModal(L"OK");
        m_caliper.Send(c.sent);
        if (c.stored) {
            ASSERT_TRUE(RunUntil([&] { return NextId() == before + 1; })) << c.sent;
            const StoredRow r = Stored().back();
            EXPECT_EQ(r.species, c.species) << c.sent;
            EXPECT_EQ(r.diameter, c.diameter) << c.sent;
            EXPECT_GT(r.volume, 0) << c.sent;
            ++rows;
        } else if (c.warning) {
            ASSERT_TRUE(RunUntil([&] { return !ModalBoxes().empty() && ModalBoxes().back().Shows(c.warning); }))
                << c.sent;
            EXPECT_EQ(Form(L"BAUMART").GetBstrValue(), c.species) << c.sent;
            EXPECT_EQ(Form(L"BHD").GetLValue(), c.diameter) << c.sent;
        } else {
            Settle();
            EXPECT_EQ(Form(L"BAUMART").GetBstrValue(), speciesBefore) << c.sent;
            EXPECT_EQ(Form(L"BHD").GetLValue(), diameterBefore) << c.sent;
        }
        EXPECT_EQ(Stored().size(), rows) << c.sent;
    }
    const std::vector<StoredRow> stored = Stored();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].tariff, L"KI1  ");
    EXPECT_EQ(stored[0].cls, L"04");
    EXPECT_EQ(stored[0].volume, 50);
    EXPECT_EQ(stored[1].cls, L"05");
}

TEST_F(Caliper, SeveralReadingsInOneReadAllCountInOrder) {
    ShowTally();
    m_caliper.Send("325\r\n142\r\n\r\n318\n");
    ASSERT_TRUE(RunUntil([&] { return NextId() == 4; }));
    const std::vector<StoredRow> rows = Stored();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].species, L"KI ");
    EXPECT_EQ(rows[0].diameter, 25);
    EXPECT_EQ(rows[1].species, L"FI ");
    EXPECT_EQ(rows[1].tariff, L"FI1  "); // the species brought its own tariff
    EXPECT_EQ(rows[1].diameter, 45);
    EXPECT_EQ(rows[2].species, L"KI ");
    EXPECT_EQ(rows[2].diameter, 17);
}

TEST_F(Caliper, TwoHundredReadingsArriveInOrder) {
    ShowTally();
    constexpr int kReadings = 200;
    auto diameterOf = [](int i) { return 10 + i % 80; };
    std::thread sender([&] {
        for (int i = 0; i < kReadings; ++i) {
            char reading[8];
            std::snprintf(reading, sizeof reading, "%c%02d\r\n", i % 2 ? '1' : '3', diameterOf(i));
            m_caliper.Send(reading);
            std::this_thread::sleep_for(50ms);
        }
    });
    const bool all = RunUntil([&] { return NextId() == kReadings + 1; }, 40s);
    sender.join();
    ASSERT_TRUE(all) << NextId() - 1 << " rows";
    const std::vector<StoredRow> rows = Stored();
    ASSERT_EQ(rows.size(), size_t(kReadings));
    auto nominal = [](LONG d) { return d <= 11 ? 10 : d <= 15 ? 13 : d <= 19 ? 17 : d <= 30 ? 25 : 45; };
    for (int i = 0; i < kReadings; ++i) {
        EXPECT_EQ(rows[size_t(i)].id, i + 1);
        EXPECT_EQ(rows[size_t(i)].species, i % 2 ? L"FI " : L"KI ") << i;
        EXPECT_EQ(rows[size_t(i)].diameter, nominal(diameterOf(i))) << i;
    }
    EXPECT_TRUE(ModalBoxes().empty());
}

TEST_F(Caliper, AReadingTheCloseCutsShortIsTakenAsAnyOther) {
    ShowTally();
    // The reading comes at once, then the line stays busy (bytes that make no reading of their own), so that the
    // reader's read is still waiting for the line to fall quiet when the port is closed.
    std::atomic<int> sent = 0;
    std::atomic<bool> done = false;
    std::thread line([&] {
        m_caliper.Send("325");
        while (!done) {
            m_caliper.Send("x");
            ++sent;
            std::this_thread::sleep_for(2ms);
        }
    });
    while (sent < 8)
        std::this_thread::sleep_for(1ms);
    CCaliper::Stop();
    done = true;
    line.join();
    ASSERT_TRUE(RunUntil([&] { return Stored().size() == 1; })) << "the reading in flight was lost";
    EXPECT_EQ(Stored()[0].species, L"KI ");
    EXPECT_EQ(Stored()[0].diameter, 25);
}

TEST_F(Caliper, ThePortIsOpenExactlyWhileTheScreenIsShownWithTheCaliperOn) {
    g_configuration.m_nCaliperActive = 0;
    ShowTally();
    EXPECT_FALSE(CCaliper::IsRunning());
    EXPECT_FALSE(PortHeld());
    m_caliper.Send("325");
    Settle();
    EXPECT_TRUE(Stored().empty());
    PressKey(VK_ESCAPE);

    g_configuration.m_nCaliperActive = 1;
    ShowTally();
    EXPECT_TRUE(CCaliper::IsRunning());
    EXPECT_TRUE(PortHeld());
    PressKey(VK_ESCAPE);
    EXPECT_EQ(ScreenId(), kListTemplate);
    EXPECT_FALSE(CCaliper::IsRunning());
    EXPECT_EQ(g_hSerialPort, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(PortHeld());

    ShowTally();
    EXPECT_TRUE(PortHeld());
    m_caliper.Send("142");
    EXPECT_TRUE(RunUntil([&] { return Stored().size() == 1; }));
}

TEST_F(Caliper, APortThatDoesNotOpenIsReportedAndTheScreenWorksWithout) {
    g_configuration.m_nCaliperPort = 7; // mapped to a device that does not exist
    AnswerModal(L"OK");
    ShowTally();
    ASSERT_EQ(ModalBoxes().size(), 1u);
    EXPECT_TRUE(ModalBoxes()[0].Shows(L"Schnittstelle COM7: kann nicht"));
    EXPECT_TRUE(ModalBoxes()[0].Shows(L"geöffnet werden!"));
    EXPECT_FALSE(ModalBoxes()[0].waitCursor) << "the warning, raised while the screen shows itself, has the arrow";
    EXPECT_NE(GetCursor(), LoadCursor(nullptr, IDC_WAIT)) << "the screen is shown: no wait cursor is left";
    EXPECT_FALSE(CCaliper::IsRunning());
    EXPECT_EQ(ScreenId(), IDD_TALLY);
    EXPECT_EQ(SerialPortWarningLine(L"COM10:"), L"Schnittstelle COM10: kann nich"); // cut to 30 characters
}

TEST_F(Caliper, TheWakeUpRestartBringsTheLinkBack) {
    ShowTally();
    ASSERT_NE(g_pfnRestartCaliperReader, nullptr);
    g_pfnRestartCaliperReader();
    EXPECT_TRUE(CCaliper::IsRunning());
    EXPECT_TRUE(PortHeld());
    m_caliper.Send("325");
    EXPECT_TRUE(RunUntil([&] { return Stored().size() == 1; }));

    // Without a running reader the restart leaves the port alone.
    PressKey(VK_ESCAPE);
    g_pfnRestartCaliperReader();
    EXPECT_FALSE(CCaliper::IsRunning());
    EXPECT_FALSE(PortHeld());
}

TEST_F(Caliper, TheShippedSampleGivesTheFirstReadingOfEachMainSpeciesItsTariff) {
    // The master data of a new device, with nothing remembered from earlier rows.
    std::ifstream in(std::string(VALDREX_SOURCE_DIR) + "/app/resources/masterdata/STAMM.DAT", std::ios::binary);
    const std::string sample((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(MasterDataImport::ImportBytes(sample), MasterDataImport::LOADED);
    g_configuration.Load();
    g_configuration.m_nCaliperActive = 1; // as the fixture set it before the load
    g_configuration.m_nCaliperPort = 2;
    RefreshKeyboardTexts();
    for (int i = 0; i < TariffTables::MAIN_SPECIES; ++i)
        EXPECT_FALSE(g_tariffTables.DefaultTariff(g_tariffTables.SpeciesIndex(g_tariffTables.MainSpecies(i))).IsEmpty())
            << "main species " << i + 1;

    // The caliper chooses main species 1 ... 7: each first reading is a row with the species' tariff.
    const wchar_t* tariffs[] = {L"FI28 ", L"TA28 ", L"KI24 ", L"LA28 ", L"DGL32", L"BU28 ", L"EI24 "};
    ShowTally();
    ASSERT_TRUE(CCaliper::IsRunning());
    for (int k = 1; k <= 7; ++k) {
        m_caliper.Send(std::to_string(k) + "30");
        ASSERT_TRUE(RunUntil([&] { return Stored().size() == size_t(k); })) << "main species " << k;
        const StoredRow r = Stored().back();
        EXPECT_EQ(r.tariff, tariffs[k - 1]) << "main species " << k;
        EXPECT_EQ(r.cls, L"06") << "main species " << k;
        EXPECT_GT(r.volume, 0) << "main species " << k;
    }
    EXPECT_TRUE(ModalBoxes().empty()) << "no \"Tarif fehlt !!!\"";
}

} // namespace
} // namespace tally
