// The device shell: programs find the task bar and hide and show it, full-screen requests are recorded and size
// dialogs to the display, and a hardware button starts the program registered for it.
#include "DemoDialog.h"

#include "platform/core/Clock.h"
#include "platform/core/DeviceRoot.h"
#include "platform/registry/Registry.h"
#include "platform/shell/DeviceShell.h"
#include "support/ScreenTest.h"

#include <filesystem>
#include <fstream>
#include <thread>

namespace {
class DeviceShellTest : public ScreenTest {};

void WriteDefaultValue(const wchar_t* key, const std::wstring& value) {
    HKEY h = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr),
              ERROR_SUCCESS);
    RegSetValueEx(h, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                  DWORD((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(h);
}
} // namespace

TEST_F(DeviceShellTest, TaskBarIsFoundHiddenAndShown) {
    HWND bar = FindWindow(L"HHTaskBar", nullptr);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar, DeviceShell::TaskBar());
    ShowWindow(bar, SW_SHOW);
    EXPECT_TRUE(IsWindowVisible(bar));
    ShowWindow(bar, SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(bar));
    EXPECT_EQ(TopmostDialog(), nullptr) << "the task bar is not a dialog of the checks";
}

TEST_F(DeviceShellTest, FullScreenRequestsAreRecordedAndSizeTheDialog) {
    demo::RegisterControls();
    demo::CQuestionBox box; // a small box: 230 x 100 at (5, 90)
    ASSERT_TRUE(box.Create(demo::kQuestion));
    EXPECT_TRUE(SHFullScreen(box.m_hWnd, SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON | SHFS_HIDESTARTICON));
    EXPECT_EQ(DeviceShell::FullScreenState(box.m_hWnd), 42u);
    EXPECT_FALSE(SHFullScreen(nullptr, SHFS_HIDETASKBAR));

    SHINITDLGINFO info;
    info.dwMask = SHIDIM_FLAGS;
    info.hDlg = box.m_hWnd;
    info.dwFlags = SHIDIF_FULLSCREENNOMENUBAR;
    EXPECT_TRUE(SHInitDialog(&info));
    EXPECT_EQ(DeviceShell::InitDialogFlags(box.m_hWnd), DWORD(SHIDIF_FULLSCREENNOMENUBAR));
    CRect r;
    box.GetWindowRect(&r);
    EXPECT_EQ(r, CRect(0, 0, 240, 320));

    SHMENUBARINFO mb;
    mb.hwndParent = box.m_hWnd;
    EXPECT_TRUE(SHCreateMenuBar(&mb));
    EXPECT_EQ(mb.hwndMB, nullptr);
}

TEST_F(DeviceShellTest, HardwareButtonStartsItsRegisteredProgram) {
    EXPECT_FALSE(DeviceShell::PressHardwareButton(3)) << "nothing registered";
    // A device program that stands for the host's touch: its file names the host executable.
    std::filesystem::create_directories(DeviceRoot::FsDir() + "/Valdrex");
    std::ofstream(DeviceRoot::FsDir() + "/Valdrex/Touch.exe") << "/usr/bin/touch\n";
    const std::string marker = DeviceRootDir() + "/pressed";
    WriteDefaultValue(L"Software\\Microsoft\\Shell\\Keys\\40C3",
                      L"\\Valdrex\\Touch.exe " + CString::FromUtf8(marker).str());
    ASSERT_TRUE(DeviceShell::PressHardwareButton(3));
    // The program runs on its own; give it real time to finish.
    for (int i = 0; i < 200 && !std::filesystem::exists(marker); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(std::filesystem::exists(marker));
}

TEST_F(DeviceShellTest, WaitsOfTheTestThreadPassInVirtualTime) {
    const DWORD before = GetTickCount();
    Sleep(100); // as a key's touch-down does on the screens
    EXPECT_EQ(GetTickCount() - before, 100u);
}
