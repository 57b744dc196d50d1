// HeadlessBackend: the display backend without a display, for tests and scripted runs. It counts the frames
// presented (nothing shows them, so they are not copied; ComposeScreen gives the screen), saves screenshots as
// PNG, counts beeps and tracks the modal loops. When the loop is idle it gives
// the derived class (a test harness, the script runner) the turn through OnIdle; without one it waits for a wake-up
// or for the next timer (in virtual time by moving the clock there). A close that a signal asked for is handed on
// first (CloseSignals.h).
// Left out on purpose: sound (beeps are only counted), input of its own (it comes from OnIdle).
#pragma once

#include "platform/gfx/Framebuffer.h"
#include "platform/win/Backend.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

class HeadlessBackend : public IDisplayBackend {
public:
    HeadlessBackend();
    ~HeadlessBackend() override;
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    // Makes this the backend of the window system (and takes it back in the destructor when it still is).
    void Install();
    void Uninstall();

    void WaitForInput(DWORD maxWaitMs) override;
    void Wake() override;
    void Present(const Framebuffer& frame) override;
    void Beep(UINT type) override;
    void ModalLoopChanged(HWND hDlg, bool entering) override;

    // How many frames were presented.
    uint64_t PresentCount() const { return m_presentCount; }
    size_t BeepCount() const { return m_beeps; }
    // The dialogs whose modal loops run now, outermost first.
    const std::vector<HWND>& ModalDialogs() const { return m_modal; }
    // The screen as it is now (pending painting done first) as a PNG file.
    static BOOL SaveScreenshot(const std::string& hostPath);

protected:
    // The loop has nothing to do. Return true when something was done (input given, time advanced) so that the
    // loop looks again; false lets the backend wait as described above.
    virtual bool OnIdle(DWORD /*maxWaitMs*/) { return false; }

private:
    uint64_t m_presentCount = 0;
    size_t m_beeps = 0;
    std::vector<HWND> m_modal;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_woken = false;
    bool m_installed = false;
};
