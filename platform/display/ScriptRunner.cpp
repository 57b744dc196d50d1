// ScriptRunner: scripted runs on the headless backend in virtual time.
#include "platform/display/ScriptRunner.h"

#include "platform/core/Clock.h"
#include "platform/core/KernelObject.h"
#include "platform/device/AppEvents.h"
#include "platform/device/HardwareButtons.h"
#include "platform/display/MainWindowClose.h"
#include "platform/display/ScreenQuery.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace {
constexpr DWORD kTapHoldMs = 50;
// How far after an input line the run lets time go on for the timers that line started.
constexpr DWORD kSettleHorizonMs = 500;
// The longest sleep of a real-time run before the loop looks at its queue again.
constexpr DWORD kRealTimeSliceMs = 10;

bool IsInput(ScriptCommand::Kind kind) {
    using Kind = ScriptCommand::Kind;
    switch (kind) {
    case Kind::Tap:
    case Kind::Down:
    case Kind::Up:
    case Kind::Move:
    case Kind::Key:
    case Kind::Type:
    case Kind::Button:
    case Kind::WakeUp:
        return true;
    default:
        return false;
    }
}

std::string Utf8(const std::wstring& s) {
    return CString(s).ToUtf8();
}
std::string Utf8(const CString& s) {
    return s.ToUtf8();
}

void KeyEvent(BYTE vk, bool up) {
    keybd_event(vk, 0, up ? KEYEVENTF_KEYUP : 0, 0);
}
} // namespace

ScriptRunner::ScriptRunner(Script script, std::string shotsDir, bool realTime)
    : m_script(std::move(script)), m_shotsDir(shotsDir.empty() ? std::string(".") : std::move(shotsDir)),
      m_realTime(realTime) {}

void ScriptRunner::LetTimePass(DWORD ms) {
    if (m_realTime)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    else
        PlatformClock::Advance(ms);
}

int ScriptRunner::PendingLine() const {
    return m_next < m_script.commands.size() ? m_script.commands[m_next].line : 0;
}

bool ScriptRunner::OnIdle(DWORD maxWaitMs) {
    // The line done last is over once the timers it started within the horizon have fired.
    if (m_settling && !m_failed && !Settle(maxWaitMs))
        return true;
    m_settling = false;
    if (m_failed || m_next >= m_script.commands.size()) {
        EndRun(maxWaitMs);
        return true;
    }
    const ScriptCommand& c = m_script.commands[m_next];
    if (m_phase == 0)
        m_lineTimers = TimerSetMark();
    if (Step(c, maxWaitMs)) {
        ++m_next;
        m_phase = 0;
        m_settling = IsInput(c.kind);
        m_settleUntil = GetTickCount() + kSettleHorizonMs;
    }
    return true;
}

bool ScriptRunner::Settle(DWORD maxWaitMs) {
    const DWORD now = GetTickCount();
    const DWORD left = int32_t(m_settleUntil - now) > 0 ? m_settleUntil - now : 0;
    const DWORD next = TimeToNextTimerSetSince(m_lineTimers);
    if (left == 0 || next == INFINITE || next > left)
        return true;
    // On to the next timer (any timer due before it fires on the way, at its time).
    LetTimePass(std::max<DWORD>(std::min(next, maxWaitMs), 1));
    return false;
}

bool ScriptRunner::PassTime(DWORD maxWaitMs) {
    if (m_remaining == 0)
        return true;
    // Stop at the next timer so that it fires at its time, in order with what follows.
    DWORD step = std::min(m_remaining, maxWaitMs);
    // In real time the loop looks at its queue every few milliseconds while a wait runs (a peer's answer, a
    // message from another program).
    if (m_realTime)
        step = std::min(step, kRealTimeSliceMs);
    if (step == 0)
        step = 1;
    LetTimePass(step);
    m_remaining -= step;
    return m_remaining == 0;
}

bool ScriptRunner::Step(const ScriptCommand& c, DWORD maxWaitMs) {
    using Kind = ScriptCommand::Kind;
    switch (c.kind) {
    case Kind::Tap:
        if (m_phase == 0) {
            InjectMouse(WM_LBUTTONDOWN, c.x, c.y);
            m_remaining = kTapHoldMs;
            m_phase = 1;
            return false;
        }
        if (m_phase == 1) {
            if (PassTime(maxWaitMs))
                m_phase = 2;
            return false;
        }
        InjectMouse(WM_LBUTTONUP, c.x, c.y);
        return true;
    case Kind::Down:
        InjectMouse(WM_LBUTTONDOWN, c.x, c.y);
        return true;
    case Kind::Up:
        InjectMouse(WM_LBUTTONUP, c.x, c.y);
        return true;
    case Kind::Move:
        InjectMouse(WM_MOUSEMOVE, c.x, c.y);
        return true;
    case Kind::Key:
        for (BYTE vk : c.keys)
            KeyEvent(vk, false);
        for (auto it = c.keys.rbegin(); it != c.keys.rend(); ++it)
            KeyEvent(*it, true);
        return true;
    case Kind::Type:
        for (wchar_t ch : c.text)
            InjectChar(ch);
        return true;
    case Kind::Button:
        if (m_phase == 0) {
            HANDLE process = nullptr;
            if (!PressHardwareButton(c.id, &process)) {
                // No program is registered for the button: it reaches the program as its function key.
                KeyEvent(BYTE(VK_F1 + c.id - 1), false);
                KeyEvent(BYTE(VK_F1 + c.id - 1), true);
                return true;
            }
            m_started.push_back(process);
            m_phase = 1;
        }
        return StartedProgramsEnded(c);
    case Kind::WakeUp:
        if (m_phase == 0) {
            SimulateWakeUp(&m_started);
            m_phase = 1;
        }
        return StartedProgramsEnded(c);
    case Kind::Wait:
        if (m_phase == 0) {
            m_remaining = c.ms;
            m_phase = 1;
        }
        return PassTime(maxWaitMs);
    case Kind::Shot: {
        const std::string path = m_shotsDir + "/" + c.name;
        std::error_code ignored;
        std::filesystem::create_directories(m_shotsDir, ignored); // a new shots folder is made on the first shot
        if (!SaveScreenshot(path))
            Fail(c, "shot " + c.name + ": cannot write " + path);
        return true;
    }
    case Kind::ExpectText:
    case Kind::ExpectFocus:
    case Kind::ExpectScreen:
        Check(c);
        return true;
    case Kind::Quit:
        m_next = m_script.commands.size() - 1; // what follows quit is not run
        return true;
    }
    return true;
}

bool ScriptRunner::StartedProgramsEnded(const ScriptCommand& c) {
    constexpr unsigned kPollMs = 2;
    constexpr unsigned kMaxPolls = 15000; // 30 s of real time
    std::erase_if(m_started, [](HANDLE h) {
        if (WaitForSingleObject(h, 0) == WAIT_TIMEOUT)
            return false;
        CloseHandle(h);
        return true;
    });
    if (m_started.empty()) {
        m_startedPolls = 0;
        return true;
    }
    if (++m_startedPolls > kMaxPolls) {
        for (HANDLE h : m_started)
            CloseHandle(h);
        m_started.clear();
        m_startedPolls = 0;
        Fail(c, c.source + ": the program it started did not end");
        return true;
    }
    // The loop looks at its queue (where the program's messages and keys arrive) before the next look here.
    std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    return false;
}

bool ScriptRunner::Check(const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    const std::string head = c.kind == Kind::ExpectText    ? "expect-text "
                             : c.kind == Kind::ExpectFocus ? "expect-focus "
                                                           : "expect-screen ";
    if (!ScreenQuery::TopmostDialog()) {
        Fail(c, head + std::to_string(c.id) + ": no dialog is shown");
        return false;
    }
    if (c.kind == Kind::ExpectText) {
        CString found;
        if (!ScreenQuery::ControlText(c.id, found)) {
            Fail(c, head + std::to_string(c.id) + ": the dialog has no control " + std::to_string(c.id));
            return false;
        }
        if (found != CString(c.text)) {
            Fail(c, head + std::to_string(c.id) + ": expected \"" + Utf8(c.text) + "\", found \"" + Utf8(found) + "\"");
            return false;
        }
        return true;
    }
    const int found = c.kind == Kind::ExpectFocus ? ScreenQuery::FocusId() : int(ScreenQuery::ScreenId());
    if (found != c.id) {
        Fail(c,
             head + std::to_string(c.id) + ": expected " + std::to_string(c.id) + ", found " + std::to_string(found));
        return false;
    }
    return true;
}

void ScriptRunner::Fail(const ScriptCommand& c, const std::string& what) {
    std::fprintf(stderr, "%s:%d: %s\n", m_script.fileName.c_str(), c.line, what.c_str());
    std::fflush(stderr);
    m_failed = true;
}

void ScriptRunner::EndRun(DWORD maxWaitMs) {
    if (m_endPhase == 0) {
        m_endPhase = 1;
        if (MainWindowClose::Post())
            return;
    }
    // The program is still here (or has no main window): end the loops.
    m_endPhase = 2;
    PostQuitMessage(m_failed ? 1 : 0);
    if (maxWaitMs != INFINITE)
        LetTimePass(std::max<DWORD>(std::min(maxWaitMs, m_realTime ? kRealTimeSliceMs : maxWaitMs), 1));
}
