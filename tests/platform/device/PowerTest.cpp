// The power state from the host's power-supply information, and the "UNI1:" battery driver on top of it.
#include "DeviceFixture.h"

#include "platform/core/FileApi.h"
#include "platform/device/BatteryDriver.h"

namespace {

class PowerTest : public DeviceFixture {
protected:
    void SetUp() override {
        DeviceFixture::SetUp();
        InstallBatteryDriver(); // a program gets it when it starts; a test links the layer piece by piece
    }
};

using Values = std::map<std::string, std::string>;

} // namespace

TEST_F(PowerTest, SystemPowerStatusFollowsTheHostSupplies) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, Values>> supplies;
        BYTE ac, flag, percent;
        DWORD lifeTime;
    };
    const Values mainsOn{{"type", "Mains"}, {"online", "1"}};
    const Values mainsOff{{"type", "Mains"}, {"online", "0"}};
    const Case cases[] = {
        {"no supplies: a machine on mains",
         {},
         AC_LINE_ONLINE,
         BATTERY_FLAG_NO_BATTERY,
         BATTERY_PERCENTAGE_UNKNOWN,
         BATTERY_LIFE_UNKNOWN},
        {"charging on mains",
         {{"AC", mainsOn}, {"BAT0", {{"type", "Battery"}, {"capacity", "80"}, {"status", "Charging"}}}},
         AC_LINE_ONLINE,
         BATTERY_FLAG_HIGH | BATTERY_FLAG_CHARGING,
         80,
         BATTERY_LIFE_UNKNOWN},
        {"low on battery",
         {{"AC", mainsOff},
          {"BAT0",
           {{"type", "Battery"}, {"capacity", "20"}, {"status", "Discharging"}, {"time_to_empty_now", "3600"}}}},
         AC_LINE_OFFLINE,
         BATTERY_FLAG_LOW,
         20,
         3600},
        {"critical, no external supply listed",
         {{"BAT1", {{"type", "Battery"}, {"capacity", "3"}, {"status", "Discharging"}}}},
         AC_LINE_OFFLINE,
         BATTERY_FLAG_CRITICAL,
         3,
         BATTERY_LIFE_UNKNOWN},
        {"percentage and time from energy and power",
         {{"USB", {{"type", "USB"}, {"online", "0"}}},
          {"BAT0",
           {{"type", "Battery"},
            {"status", "Discharging"},
            {"energy_now", "30000000"},
            {"energy_full", "40000000"},
            {"power_now", "15000000"}}}},
         AC_LINE_OFFLINE,
         BATTERY_FLAG_HIGH,
         75,
         7200},
        {"a mouse's battery is not the machine's",
         {{"AC", mainsOn}, {"hid-mouse", {{"type", "Battery"}, {"scope", "Device"}, {"capacity", "50"}}}},
         AC_LINE_ONLINE,
         BATTERY_FLAG_NO_BATTERY,
         BATTERY_PERCENTAGE_UNKNOWN,
         BATTERY_LIFE_UNKNOWN},
        {"a battery that is not present",
         {{"AC", mainsOn}, {"BAT0", {{"type", "Battery"}, {"present", "0"}, {"capacity", "0"}}}},
         AC_LINE_ONLINE,
         BATTERY_FLAG_NO_BATTERY,
         BATTERY_PERCENTAGE_UNKNOWN,
         BATTERY_LIFE_UNKNOWN},
        {"garbage values",
         {{"BAT0", {{"type", "Battery"}, {"capacity", "lots"}, {"status", "??"}}}},
         AC_LINE_UNKNOWN,
         BATTERY_FLAG_UNKNOWN,
         BATTERY_PERCENTAGE_UNKNOWN,
         BATTERY_LIFE_UNKNOWN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearSupplies();
        for (const auto& [name, values] : c.supplies)
            AddSupply(name, values);
        SYSTEM_POWER_STATUS_EX s;
        ASSERT_TRUE(GetSystemPowerStatusEx(&s, TRUE));
        EXPECT_EQ(s.ACLineStatus, c.ac);
        EXPECT_EQ(s.BatteryFlag, c.flag);
        EXPECT_EQ(s.BatteryLifePercent, c.percent);
        EXPECT_EQ(s.BatteryLifeTime, c.lifeTime);
        EXPECT_EQ(s.BackupBatteryFlag, BATTERY_FLAG_UNKNOWN);
    }
}

TEST_F(PowerTest, ExtendedStatusGivesTheBatteryMeasurementsInDeviceUnits) {
    AddSupply("BAT0", {{"type", "Battery"},
                       {"capacity", "64"},
                       {"status", "Discharging"},
                       {"voltage_now", "3812000"},
                       {"current_now", "450000"},
                       {"temp", "287"},
                       {"technology", "Li-ion"}});
    SYSTEM_POWER_STATUS_EX2 s;
    ASSERT_EQ(GetSystemPowerStatusEx2(&s, sizeof s, TRUE), DWORD(sizeof s));
    EXPECT_EQ(s.BatteryLifePercent, 64);
    EXPECT_EQ(s.BatteryVoltage, 3812u);
    EXPECT_EQ(int32_t(s.BatteryCurrent), -450) << "a discharge is negative";
    EXPECT_EQ(s.BatteryTemperature, 287u);
    EXPECT_EQ(s.BatteryChemistry, BATTERY_CHEMISTRY_LION);

    // A caller with a shorter structure gets only what fits.
    SYSTEM_POWER_STATUS_EX2 partial;
    partial.BatteryVoltage = 1;
    EXPECT_EQ(GetSystemPowerStatusEx2(&partial, 4, TRUE), 4u);
    EXPECT_EQ(partial.BatteryLifePercent, 64);
    EXPECT_EQ(partial.BatteryVoltage, 1u);
    EXPECT_EQ(GetSystemPowerStatusEx2(nullptr, sizeof s, TRUE), 0u);
}

namespace {
// Opens "UNI1:" as the system-information screen does and asks for the state; -1 when it does not open, -2 when
// the query fails.
long long QueryDriver(LPCWSTR name = L"UNI1:") {
    HANDLE h = CreateFile(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                          OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return -1;
    DWORD state = 255, got = 0;
    const BOOL ok = DeviceIoControl(h, IOCTL_UNI_BATTERY_STATE, nullptr, 0, &state, sizeof state, &got, nullptr);
    CloseHandle(h);
    return ok && got == sizeof state ? (long long)state : -2;
}
} // namespace

TEST_F(PowerTest, BatteryDriverOpensOnlyWhereConfiguredAndAnswersItsState) {
    const wchar_t* key = L"Platform\\Drivers\\UNI1";
    EXPECT_EQ(QueryDriver(), -1);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND)) << "a device without the driver";

    SetDword(HKEY_LOCAL_MACHINE, key, L"Present", 1);
    EXPECT_EQ(QueryDriver(L"UNI2:"), -1) << "only the one driver";

    // Derived from the system power status when no fixed answer is configured.
    struct Case {
        Values battery;
        long long state;
    };
    const Case derived[] = {
        {{}, UNI_BATTERY_MISSING},
        {{{"type", "Battery"}, {"capacity", "50"}, {"status", "Charging"}}, UNI_BATTERY_CHARGING},
        {{{"type", "Battery"}, {"capacity", "90"}, {"status", "Discharging"}}, UNI_BATTERY_GOOD},
        {{{"type", "Battery"}, {"capacity", "10"}, {"status", "Discharging"}}, UNI_BATTERY_LOW},
        {{{"type", "Battery"}, {"capacity", "2"}, {"status", "Discharging"}}, UNI_BATTERY_VERY_LOW},
        {{{"type", "Battery"}, {"status", "Unknown"}}, UNI_BATTERY_UNKNOWN},
    };
    for (const Case& c : derived) {
        ClearSupplies();
        if (!c.battery.empty())
            AddSupply("BAT0", c.battery);
        EXPECT_EQ(QueryDriver(), c.state);
    }

    SetDword(HKEY_LOCAL_MACHINE, key, L"State", 25);
    EXPECT_EQ(QueryDriver(), 25) << "a fixed answer, even one the screens do not know";
    SetDword(HKEY_LOCAL_MACHINE, key, L"Fails", 1);
    EXPECT_EQ(QueryDriver(), -2);

    HANDLE h = CreateFile(L"UNI1:", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD out = 0, got = 0;
    EXPECT_FALSE(DeviceIoControl(h, 0x2000F, nullptr, 0, &out, sizeof out, &got, nullptr));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_SUPPORTED));
    BYTE small = 0;
    EXPECT_FALSE(DeviceIoControl(h, IOCTL_UNI_BATTERY_STATE, nullptr, 0, &small, 1, &got, nullptr));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
    CloseHandle(h);
}
