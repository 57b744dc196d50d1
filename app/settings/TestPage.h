// TestPage: the printer settings screen's test page. The printer is opened on the user-interface thread as for a
// report, with the file name "ausdruck", and the page ends with the reports' page end; a worker thread prints the page
// while the user-interface thread waits in the box "Ausdruck läuft ..." with the button "Abbrechen". The worker closes
// the box when it is done; the printer is then closed and "Ausdruck wurde gesendet." shown when that succeeded.
// Cancelling never kills the worker (that could leave the port, a lock or the heap half-used): the worker looks
// at the cancel signal before each line and wakes from its wait at once; the user-interface thread sets the
// signal, waits for the worker to end and then closes the printer, without a confirmation.
// Left out on purpose: a second test page while one runs (the box is modal, so the screen cannot start one).
#pragma once

#include "platform/core/CeTypes.h"
#include "platform/core/CString.h"
#include "platform/win/WinUser.h"

#include <atomic>

class CTalvMFCApp;

class TestPage {
public:
    // Posted by the worker to the screen when it has finished the page: wParam is the job's number. The screen
    // hands it to OnWorkerDone.
    static constexpr UINT WM_TESTPAGE_DONE = WM_APP + 0x156;

    // Prints the page over the application's printer settings (the caller has taken the screen's values in);
    // returns when the page is out or cancelled. hScreen receives WM_TESTPAGE_DONE.
    void Print(CTalvMFCApp& app, HWND hScreen);
    // Closes the box of the job that finished (a message of an earlier job is ignored).
    void OnWorkerDone(WPARAM nJob) const;

    // True while a worker runs (set before it starts, cleared by the worker as its last step).
    bool IsRunning() const { return m_bRunning.load(); }

    // The lines of the page's distributor contact block.
    struct Office {
        LPCWSTR country, company, address, phone, fax, mail;
    };
    static const Office kOffices[3];
    static constexpr LPCWSTR kDistributorLine1 = L"Vertrieb, Schulung und Wartung erhalten Sie";
    static constexpr LPCWSTR kDistributorLine2 = L"bei unseren Vertriebspartnern:";

private:
    static DWORD Worker(LPVOID pParam);
    // The page; false when it was cancelled.
    bool PrintPage();
    bool Cancelled() const;

    CTalvMFCApp* m_pApp = nullptr;
    HWND m_hScreen = nullptr;
    HANDLE m_hCancel = nullptr;
    WPARAM m_nJob = 0;
    bool m_bInBox = false;
    std::atomic<bool> m_bRunning{false};
    std::atomic<bool> m_bFinished{false};
};
