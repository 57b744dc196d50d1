// ScriptRunner: the headless backend of a scripted run. Whenever the message loop is idle it carries out the next
// step of the script (Script.h): input goes into the window system's queue, time passes on the virtual clock in
// steps that let each timer fire when it is due, checks compare what the topmost dialog shows. After an input line
// the run lets time go on while a timer that the line set (a key that acts after its release) is due within 500 ms
// of the line's end, so that the next line sees what the input did. A failed check or a shot that cannot be written
// prints "<script>:<line>: <what>" on stderr and ends the run; the end of the script ends it as "quit" does:
// WM_CLOSE to the main window, then WM_QUIT if the program is still there.
// In real time (realTime, the flag --real-time) the same steps take wall-clock time instead: "wait" sleeps, timers
// fire when they are due on the host's clock, so that a peer outside the program (a serial line's far end, a modem,
// a server) can take part in the run.
#pragma once

#include "platform/display/HeadlessBackend.h"
#include "platform/display/Script.h"

#include <string>
#include <vector>

class ScriptRunner : public HeadlessBackend {
public:
    ScriptRunner(Script script, std::string shotsDir, bool realTime = false);

    bool Failed() const { return m_failed; }
    // Every command was carried out.
    bool Completed() const { return m_next >= m_script.commands.size() && !m_failed; }
    // The line of the command not yet done (for a program that ended before the script did), 0 when none.
    int PendingLine() const;
    const std::string& FileName() const { return m_script.fileName; }

protected:
    bool OnIdle(DWORD maxWaitMs) override;

private:
    // Carries out (or continues) the current command; true when the command is finished.
    bool Step(const ScriptCommand& c, DWORD maxWaitMs);
    // Lets up to m_remaining ms pass, stopping at the next timer; true when the time has passed.
    bool PassTime(DWORD maxWaitMs);
    bool Check(const ScriptCommand& c);
    void Fail(const ScriptCommand& c, const std::string& what);
    void EndRun(DWORD maxWaitMs);
    // After an input line: lets time pass while a timer that the line set is due within the horizon; true when
    // none is left.
    bool Settle(DWORD maxWaitMs);
    // Lets ms pass: on the virtual clock, or (in real time) on the wall clock.
    void LetTimePass(DWORD ms);

    Script m_script;
    std::string m_shotsDir;
    bool m_realTime = false;
    size_t m_next = 0;
    int m_phase = 0;
    DWORD m_remaining = 0;
    bool m_failed = false;
    int m_endPhase = 0;        // 0 running, 1 WM_CLOSE posted, 2 WM_QUIT posted
    uint64_t m_lineTimers = 0; // the timers set before the current line began
    bool m_settling = false;
    DWORD m_settleUntil = 0;
    // Programs started by a button or the wake-up: the run goes on when they have ended, so that what they asked
    // of the program is done before the next command (they run in real time, outside the virtual clock).
    bool StartedProgramsEnded(const ScriptCommand& c);
    std::vector<HANDLE> m_started;
    unsigned m_startedPolls = 0;
};
