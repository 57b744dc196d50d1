// The fixture of the tests between programs. This test program plays the receiving program: it has a main window
// of a framework class with a focused child, on a temporary device root. The other program is this same test
// program started again with "--ipc-child ROLE ..." (see IpcFixture.cpp for the roles), or the built Messenger.
// While another program runs, the fixture runs this program's message loop, so that what the other program asks
// is handled on the user-interface thread as in a real program.
#pragma once

#include "platform/win/WinUser.h"
#include "support/MessageRecorder.h"
#include "support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ipctest {

// The registered message the roles send; the main window answers it with 3 * lParam.
inline const wchar_t* const kTestMessage = L"WM_IPC_TEST";

using Received = MessageRecorder::Record;

class IpcFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A visible top-level window of the framework class "WCE_" + name with a child that has the focus.
    HWND CreateMainWindow(const wchar_t* className, const wchar_t* title = L"Haupt");
    HWND FocusChild() const { return m_child; }

    // Starts the device program of the command line (as the device shell does) and runs the message loop until it
    // ends; its exit code, or -1 when it could not start or did not end in time.
    int Run(const std::wstring& commandLine) { return WaitFor(Start(commandLine)); }
    // Starts it without waiting: its process handle, null when it could not start.
    HANDLE Start(const std::wstring& commandLine);
    // Runs the message loop until the started program has ended (and lets its handle go); its exit code, or -1
    // when it did not end within 30 seconds.
    int WaitFor(HANDLE process);
    // Runs the message loop until the condition holds; false when it still does not after the time (real time).
    bool LoopUntil(const std::function<bool()>& condition, int timeoutMs = 10000);
    // A program of the child role "hold NAME" keeps a main window of the framework class NAME until this is called.
    void ReleaseHolders();
    // This test program in one of its child roles.
    int RunChild(const std::wstring& arguments) { return Run(L"\\Test\\Child.exe --ipc-child " + arguments); }

    // What this program's windows received from outside (the roles' messages and keys).
    std::vector<Received> ReceivedBy(HWND hWnd) const;
    std::string RunDir() const;
    const std::string& Root() const { return m_root; }
    // Moves the device root (for the test of a deep root).
    void UseDeviceRoot(const std::string& root);

private:
    TempDeviceRoot m_device;
    std::string m_root;
    HWND m_child = nullptr;
};

} // namespace ipctest
