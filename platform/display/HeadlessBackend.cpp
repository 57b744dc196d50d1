// HeadlessBackend: frames in memory, screenshots, idle turns for the harness and the script runner.
#include "platform/display/HeadlessBackend.h"

#include "platform/core/Clock.h"
#include "platform/display/CloseSignals.h"

#include <algorithm>

HeadlessBackend::HeadlessBackend() = default;

HeadlessBackend::~HeadlessBackend() {
    Uninstall();
}

void HeadlessBackend::Install() {
    SetDisplayBackend(this);
    m_installed = true;
}

void HeadlessBackend::Uninstall() {
    if (m_installed && GetDisplayBackend() == this)
        SetDisplayBackend(nullptr);
    m_installed = false;
}

void HeadlessBackend::WaitForInput(DWORD maxWaitMs) {
    if (CloseSignals::DeliverPending() || OnIdle(maxWaitMs))
        return;
    if (PlatformClock::IsVirtual() && maxWaitMs != INFINITE) {
        // Nothing but timers: in virtual time they are due as soon as the clock is moved to them.
        PlatformClock::Advance(maxWaitMs);
        return;
    }
    std::unique_lock lock(m_mutex);
    PlatformClock::WaitFor(m_cv, lock, maxWaitMs, [this] { return m_woken; });
    m_woken = false;
}

void HeadlessBackend::Wake() {
    {
        std::lock_guard lock(m_mutex);
        m_woken = true;
    }
    m_cv.notify_all();
}

void HeadlessBackend::Present(const Framebuffer&) {
    ++m_presentCount;
}

void HeadlessBackend::Beep(UINT) {
    ++m_beeps;
}

void HeadlessBackend::ModalLoopChanged(HWND hDlg, bool entering) {
    if (entering)
        m_modal.push_back(hDlg);
    else
        m_modal.erase(std::remove(m_modal.begin(), m_modal.end(), hDlg), m_modal.end());
}

BOOL HeadlessBackend::SaveScreenshot(const std::string& hostPath) {
    RunPendingPaint();
    Framebuffer shot;
    ComposeScreen(shot);
    return shot.SavePng(hostPath);
}
