// Suspending and restoring the automatic power-off: the time-out comes back as it was, the power manager is told
// each time, and the key is never created.
#include "app/common/PowerOff.h"
#include "platform/core/Synch.h"
#include "platform/registry/Registry.h"
#include "support/TempDeviceRoot.h"

namespace {

const wchar_t kKey[] = L"SYSTEM\\CurrentControlSet\\Control\\Power\\Timeouts";
const wchar_t kEvent[] = L"PowerManager/ReloadActivityTimeouts";

class PowerOffTest : public ::testing::Test {
protected:
    void SetUp() override { EventObserver::Reset(); }
    static void CreateKey() {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }
    static void SetTimeout(DWORD seconds) {
        CreateKey();
        HKEY key = nullptr;
        RegOpenKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, KEY_ALL_ACCESS, &key);
        RegSetValueEx(key, L"BattSuspendTimeout", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&seconds), 4);
        RegCloseKey(key);
    }
    // The stored time-out, or -1 when there is none (-2 without the key).
    static long long Timeout() {
        HKEY key = nullptr;
        if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
            return -2;
        DWORD value = 0, type = 0, size = 4;
        LONG rc = RegQueryValueEx(key, L"BattSuspendTimeout", nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size);
        RegCloseKey(key);
        return rc == ERROR_SUCCESS ? (long long)value : -1;
    }

    TempDeviceRoot m_device;
};

} // namespace

TEST_F(PowerOffTest, TimeoutComesBackAfterTheOperation) {
    SetTimeout(300); // start-up has not read it yet: the first start imports before it does
    SwitchAutoPowerOff(FALSE);
    EXPECT_EQ(Timeout(), 0);
    SwitchAutoPowerOff(TRUE);
    EXPECT_EQ(Timeout(), 300);
    EXPECT_EQ(EventObserver::SetCount(kEvent), 2u);

    // A 0 left by a suspension that was never undone is not taken for the time-out.
    SetTimeout(0);
    SwitchAutoPowerOff(FALSE);
    SwitchAutoPowerOff(TRUE);
    EXPECT_EQ(Timeout(), 300);

    // The functions screen picks a new time.
    SetSavedBattSuspendTimeout(120);
    SetTimeout(0);
    SwitchAutoPowerOff(TRUE);
    EXPECT_EQ(Timeout(), 120);
    EXPECT_EQ(GetSavedBattSuspendTimeout(), 120u);
}

TEST_F(PowerOffTest, KeyIsNeverCreated) {
    SwitchAutoPowerOff(FALSE);
    SwitchAutoPowerOff(TRUE);
    EXPECT_EQ(Timeout(), -2);
    EXPECT_EQ(EventObserver::SetCount(kEvent), 2u) << "the power manager is told all the same";
    EXPECT_FALSE(ReadSavedBattSuspendTimeout());
}
