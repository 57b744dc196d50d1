// Device settings the functions screen uses: the volume, the vendor libraries (which this device does not have),
// and the reboot.
#include "DeviceFixture.h"

#include "platform/device/Backlight.h"
#include "platform/device/KernelIoControl.h"
#include "platform/device/Modules.h"
#include "platform/device/PowerManager.h"
#include "platform/device/WaveVolume.h"
#include "platform/core/Synch.h"
#include "platform/win/Backend.h"
#include "platform/win/WinUser.h"

namespace {

class DeviceSettingsTest : public DeviceFixture {};

INT_PTR FakeBrightness() {
    return 3;
}

} // namespace

TEST_F(DeviceSettingsTest, VolumeIsKeptAcrossStarts) {
    DWORD volume = 0;
    ASSERT_EQ(waveOutGetVolume(nullptr, &volume), MMSYSERR_NOERROR);
    EXPECT_EQ(volume, 0xFFFFFFFFu) << "full volume on a new device";
    ASSERT_EQ(waveOutSetVolume(nullptr, 0x66666666), MMSYSERR_NOERROR);
    Registry_Reset();
    ASSERT_EQ(waveOutGetVolume(reinterpret_cast<HWAVEOUT>(uintptr_t(WAVE_MAPPER)), &volume), MMSYSERR_NOERROR);
    EXPECT_EQ(volume, 0x66666666u);

    EXPECT_EQ(waveOutSetVolume(reinterpret_cast<HWAVEOUT>(uintptr_t(0x1234)), 0), MMSYSERR_INVALHANDLE);
    EXPECT_EQ(waveOutGetVolume(nullptr, nullptr), MMSYSERR_INVALPARAM);
    ASSERT_EQ(waveOutGetVolume(nullptr, &volume), MMSYSERR_NOERROR);
    EXPECT_EQ(volume, 0x66666666u) << "a refused call changes nothing";
}

TEST_F(DeviceSettingsTest, VendorLibrariesAreMissingUnlessAModuleIsRegistered) {
    for (const wchar_t* name : {L"externapi.dll", L"awclib.dll", L"iPAQUtil.dll", L"ppcutil.dll"}) {
        SetLastError(0);
        EXPECT_EQ(LoadLibrary(name), nullptr) << CString(name).ToUtf8();
        EXPECT_EQ(GetLastError(), DWORD(ERROR_MOD_NOT_FOUND));
    }

    RegisterModule(L"ppcutil.dll", {{L"ReadREGDW", reinterpret_cast<FARPROC>(FakeBrightness)}});
    HMODULE first = LoadLibrary(L"\\Windows\\PPCUTIL.DLL");
    ASSERT_NE(first, nullptr);
    HMODULE second = LoadLibrary(L"ppcutil");
    EXPECT_EQ(second, first) << "one module, counted twice";
    EXPECT_EQ(GetProcAddress(first, L"ReadREGDW")(), 3);
    EXPECT_NE(GetProcAddress(first, "ReadREGDW"), nullptr);
    EXPECT_EQ(GetProcAddress(first, L"WriteREGDW"), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PROC_NOT_FOUND));

    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_NE(GetProcAddress(first, L"ReadREGDW"), nullptr) << "still loaded once";
    EXPECT_TRUE(FreeLibrary(second));
    EXPECT_EQ(GetProcAddress(first, L"ReadREGDW"), nullptr);
    EXPECT_FALSE(FreeLibrary(first));

    UnregisterModule(L"PPCUTIL.dll");
    EXPECT_EQ(LoadLibrary(L"ppcutil.dll"), nullptr);
}

TEST_F(DeviceSettingsTest, RebootEndsTheProgramsRunAndIsCounted) {
    ResetWindowSystem();
    ClearRebootRequests();
    EXPECT_FALSE(KernelIoControl(0x01010054, nullptr, 0, nullptr, 0, nullptr));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_SUPPORTED));
    EXPECT_EQ(RebootRequests(), 0);

    DWORD returned = 7;
    ASSERT_TRUE(KernelIoControl(IOCTL_HAL_REBOOT, nullptr, 0, nullptr, 0, &returned));
    EXPECT_EQ(returned, 0u);
    EXPECT_EQ(RebootRequests(), 1);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, UINT(WM_QUIT)) << "the message loop ends";
    ResetWindowSystem();
}

TEST_F(DeviceSettingsTest, PowerManagerTakesTheTimeOutOnlyWhenTold) {
    InstallPowerManager();
    const auto active = [] {
        HKEY h = nullptr;
        DWORD value = 0, type = 0, size = sizeof value;
        if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, L"Platform\\Power", 0, KEY_READ, &h) != ERROR_SUCCESS)
            return -1LL;
        const LONG rc = RegQueryValueEx(h, L"ActiveBattSuspendTimeout", nullptr, &type, (LPBYTE)&value, &size);
        RegCloseKey(h);
        return rc == ERROR_SUCCESS ? (long long)value : -1LL;
    };
    const auto tell = [] {
        HANDLE e = CreateEvent(nullptr, FALSE, FALSE, POWER_RELOAD_TIMEOUTS_EVENT);
        SetEvent(e);
        CloseHandle(e);
    };
    SetDword(HKEY_LOCAL_MACHINE, POWER_TIMEOUTS_KEY, L"BattSuspendTimeout", 120);
    EXPECT_EQ(active(), -1) << "not before the event";
    tell();
    EXPECT_EQ(active(), 120);
    HKEY h = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, POWER_TIMEOUTS_KEY, 0, KEY_ALL_ACCESS, &h), ERROR_SUCCESS);
    RegDeleteValue(h, L"BattSuspendTimeout");
    RegCloseKey(h);
    tell();
    EXPECT_EQ(active(), -1) << "no time-out left";
}

TEST_F(DeviceSettingsTest, VendorLibrariesAreThereWhileTheirFilesAre) {
    InstallBacklight();
    EXPECT_EQ(LoadLibrary(L"iPAQUtil.dll"), nullptr);
    std::filesystem::create_directories(DeviceRoot::FsDir() + "/Windows");
    std::ofstream(DeviceRoot::FsDir() + "/Windows/iPAQUtil.dll") << "x";
    HMODULE h = LoadLibrary(L"iPAQUtil.dll");
    ASSERT_NE(h, nullptr);
    auto set = reinterpret_cast<PFN_IPAQ_SET_BRIGHTNESS>(
        reinterpret_cast<void (*)()>(GetProcAddress(h, L"iPAQSetOnBatteryBrightnessLevel")));
    auto get = reinterpret_cast<PFN_IPAQ_GET_BRIGHTNESS>(
        reinterpret_cast<void (*)()>(GetProcAddress(h, L"iPAQGetOnBatteryBrightnessLevel")));
    ASSERT_TRUE(set && get);
    EXPECT_TRUE(set(7));
    EXPECT_FALSE(set(21)) << "above the range";
    DWORD level = 0;
    EXPECT_TRUE(get(&level));
    EXPECT_EQ(level, 7u);
    FreeLibrary(h);
    std::filesystem::remove(DeviceRoot::FsDir() + "/Windows/iPAQUtil.dll");
    EXPECT_EQ(LoadLibrary(L"iPAQUtil.dll"), nullptr) << "gone with its file";
}

TEST_F(DeviceSettingsTest, KernelBacklightFolderGivesTheRangeAndTakesTheLevel) {
    DWORD level = 0, max = 0;
    EXPECT_FALSE(GetKernelBacklight(&level, &max)) << "no folder named";
    const std::string dir = m_base + "/backlight";
    std::filesystem::create_directories(dir);
    SetString(HKEY_LOCAL_MACHINE, L"Platform\\Backlight", L"Folder", CString::FromUtf8(dir.c_str()).GetString());
    EXPECT_FALSE(GetKernelBacklight(&level, &max)) << "a folder without the kernel's files";
    std::ofstream(dir + "/max_brightness") << "50\n";
    std::ofstream(dir + "/brightness") << "70\n";
    ASSERT_TRUE(GetKernelBacklight(&level, &max));
    EXPECT_EQ(max, 50u);
    EXPECT_EQ(level, 50u) << "never above the largest";
    ASSERT_TRUE(SetKernelBacklight(80));
    std::ifstream in(dir + "/brightness");
    std::string written;
    in >> written;
    EXPECT_EQ(written, "50");
}
