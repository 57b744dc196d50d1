// The configuration load: progress through 0 ... 100 %, the automatic power-off suspended while it runs, and the
// values it leaves in memory.
#include "app/data/ConfigStore.h"
#include "app/data/Configuration.h"
#include "app/data/TariffTables.h"
#include "ConfigUiRecorder.h"
#include "DatabaseFixture.h"
#include "platform/core/Synch.h"
#include "platform/registry/Registry.h"

namespace {

class ConfigurationTest : public DatabaseFixture {
protected:
    static DWORD Timeout() {
        HKEY key = nullptr;
        DWORD value = 12345, size = 4;
        if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Control\\Power\\Timeouts", 0, KEY_READ,
                         &key) == ERROR_SUCCESS) {
            RegQueryValueEx(key, L"BattSuspendTimeout", nullptr, nullptr, reinterpret_cast<LPBYTE>(&value), &size);
            RegCloseKey(key);
        }
        return value;
    }
    static void SetTimeout(DWORD seconds) {
        HKEY key = nullptr;
        RegCreateKeyEx(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Control\\Power\\Timeouts", 0, nullptr, 0,
                       KEY_ALL_ACCESS, nullptr, &key, nullptr);
        RegSetValueEx(key, L"BattSuspendTimeout", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&seconds), 4);
        RegCloseKey(key);
    }

    ConfigUiRecorder m_ui;
    Configuration m_config;
    TariffTables m_tables;
};

} // namespace

TEST_F(ConfigurationTest, LoadShowsProgressWithThePowerOffSuspended) {
    SetTimeout(600);
    EventObserver::Reset();
    std::vector<DWORD> timeoutDuringLoad;
    m_ui.onProgress = [&](int percent) {
        if (percent > 0 && percent < 100)
            timeoutDuringLoad.push_back(Timeout());
    };
    m_config.Load(&m_tables);

    EXPECT_EQ(m_ui.titles, std::vector<std::string>{"Konfiguration wird initialisiert..."});
    EXPECT_EQ(m_ui.progress, (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    EXPECT_EQ(m_ui.closed, 1);
    EXPECT_EQ(timeoutDuringLoad, std::vector<DWORD>(9, 0)) << "never power off while loading";
    EXPECT_EQ(Timeout(), 600u);
    EXPECT_EQ(EventObserver::SetCount(L"PowerManager/ReloadActivityTimeouts"), 2u);
}

TEST_F(ConfigurationTest, LoadedValues) {
    // A fresh device.
    m_config.Load(&m_tables);
    EXPECT_EQ(m_config.m_nDueMode, 1);
    EXPECT_EQ(m_config.m_nDuePort, 10);
    EXPECT_EQ(m_config.m_nPrinterType, 5);
    EXPECT_EQ(m_config.m_nPrinterPort, 7);
    EXPECT_EQ(m_config.m_nPrinterBaudrate, 19200);
    EXPECT_EQ(m_config.m_nCaliperActive, 0);
    EXPECT_EQ(m_config.m_nCaliperPort, 1);
    EXPECT_EQ(m_config.m_nPageLength[1], 72);

    ConfigStore::WriteInt(L"Printer", L"Type", 2);
    ConfigStore::WriteInt(L"Printer", L"Frage2", 1);
    ConfigStore::WriteInt(L"Printer", L"Seitenlaenge2", 60);
    ConfigStore::WriteString(L"NA", L"NA_Kurz01", L"A ");
    ConfigStore::WriteString(L"NA", L"NA_Lang12", L"Güte D          ");
    ConfigStore::WriteString(L"KAL", L"KAL_Kurz03", L"KF");
    const wchar_t* sorts[] = {L"ST", L"AS", L"IL", L"IS", L"BR", L"NV"};
    for (int i = 0; i < 6; ++i)
        ConfigStore::WriteString(L"HDL_KOPF", ConfigStore::Entry(L"SORTE%02d", i), sorts[i]);
    ConfigStore::WriteString(L"HOLZART", L"Holzart01", L"FI ");
    m_config.m_nPageQuestion[4] = 1; // a setting made in memory stays while no value is stored
    m_config.Load(&m_tables);

    EXPECT_EQ(m_config.m_nCurrentPageQuestion, 1) << "the page-change message of the selected type";
    EXPECT_EQ(m_config.m_nPageLength[2], 60);
    EXPECT_EQ(m_config.m_nPageQuestion[4], 1);
    EXPECT_EQ(m_config.m_nPageQuestion[3], 0);
    EXPECT_EQ(m_config.m_strNaShort[0], L"A ");
    EXPECT_EQ(m_config.m_strNaLong[11], L"Güte D          ");
    EXPECT_EQ(m_config.m_strKalShort[2], L"KF");
    EXPECT_EQ(m_config.m_strAssortmentHeader1,
              L"HA   Bis_DMS   Stück      Gesamt      ST     AS     IL     IS     BR     NV");
    EXPECT_EQ(m_config.m_strAssortmentHeader2,
              L"               Stück      Gesamt      ST     AS     IL     IS     BR     NV");
    EXPECT_EQ(m_tables.Species(0), L"FI ") << "the tariff tables are built";
}
