// Device settings the functions screen uses: the volume, the vendor libraries (which this device does not have),
// and the reboot.
#include "DeviceFixture.h"

#include "platform/device/KernelIoControl.h"
#include "platform/device/Modules.h"
#include "platform/device/WaveVolume.h"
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
