// TestPage: the worker thread that prints the page and the box the user-interface thread waits in.
#include "app/settings/TestPage.h"

#include "app/common/ProgramServices.h"
#include "app/reports/ReportFrame.h"
#include "app/resources/MessageTemplates.h"
#include "framework/CTalvMFCApp.h"
#include "platform/core/Process.h"
#include "platform/core/Synch.h"
#include "platform/win/WinUser.h"

#include <functional>
#include <vector>

namespace {

constexpr DWORD kStartWaitMs = 500;

// Neutral contact texts: the page shows where a crew gets help without naming a real firm.
constexpr LPCWSTR kHeading = L"Kernomobil: Valdrexerfassung unter Windows CE";

void LineEnds(CTalvMFCApp& app, int nCount) {
    for (int i = 0; i < nCount; ++i)
        app.Print_LF();
}

} // namespace

const TestPage::Office TestPage::kOffices[3] = {
    {L"Deutschland", L"Valdrex Vertrieb Deutschland", L"Waldweg 1, 00000 Musterstadt", L"Telefon: 0000 000000",
     L"Telefax: 0000 000001", L"E-Mail: vertrieb-de@example.com"},
    {L"Österreich", L"Valdrex Vertrieb Österreich", L"Forststraße 2, 0000 Musterdorf", L"Telefon: 0000 000000",
     L"Telefax: 0000 000001", L"E-Mail: vertrieb-at@example.com"},
    {L"Schweiz", L"Valdrex Vertrieb Schweiz", L"Holzgasse 3, 0000 Musterberg", L"Telefon: 000 000 00 00",
     L"Telefax: 000 000 00 01", L"E-Mail: vertrieb-ch@example.com"},
};

void TestPage::Print(CTalvMFCApp& app, HWND hScreen) {
    if (!ReportFrame::OpenPrinter(app, L"ausdruck"))
        return;
    // The page frame of the reports without a list: nothing repeated after a line end, a footer without a list.
    ReportFrame::SetHeadingRepeat(ReportFrame::REPEAT_NOTHING);
    ReportFrame::SetFooter(CString(), 0);
    ProgramServices* pProgram = GetProgramServices();
    m_pApp = &app;
    m_hScreen = hScreen;
    m_hCancel = ::CreateEvent(nullptr, TRUE, FALSE, nullptr);
    m_bFinished = false;
    m_bRunning = true;
    ++m_nJob;
    HANDLE hThread = m_hCancel ? ::CreateThread(nullptr, 0, &TestPage::Worker, this, 0, nullptr) : nullptr;
    if (!hThread) {
        m_bRunning = false;
        if (m_hCancel)
            ::CloseHandle(m_hCancel);
        m_hCancel = nullptr;
        app.Close_Printer();
        return;
    }

    m_bInBox = true;
    if (pProgram)
        pProgram->ShowWarningButton(L"Ausdruck läuft ...", nullptr, nullptr, L"Abbrechen");
    m_bInBox = false;

    // "Abbrechen" closed the box while the page was still going out: the worker stops at its next line.
    const bool bCancelled = !m_bFinished.load();
    if (bCancelled)
        ::SetEvent(m_hCancel);
    ::WaitForSingleObject(hThread, INFINITE);
    ::CloseHandle(hThread);
    ::CloseHandle(m_hCancel);
    m_hCancel = nullptr;

    const int closed = app.Close_Printer();
    if (!bCancelled && closed && pProgram)
        pProgram->ShowWarning(L"Ausdruck wurde gesendet.");
}

void TestPage::OnWorkerDone(WPARAM nJob) const {
    if (!m_bInBox || nJob != m_nJob || !m_hScreen)
        return;
    // The box is the window in front, owned by the screen.
    const HWND hBox = ::GetActiveWindow();
    if (!hBox || hBox == m_hScreen || ::GetWindow(hBox, GW_OWNER) != m_hScreen)
        return;
    ::PostMessage(hBox, WM_COMMAND, MAKEWPARAM(IDC_MSG_OK, BN_CLICKED), LPARAM(::GetDlgItem(hBox, int(IDC_MSG_OK))));
}

DWORD TestPage::Worker(LPVOID pParam) {
    auto* pPage = static_cast<TestPage*>(pParam);
    const WPARAM nJob = pPage->m_nJob;
    const HWND hScreen = pPage->m_hScreen;
    if (pPage->PrintPage()) {
        pPage->m_bFinished = true;
        ::PostMessage(hScreen, WM_TESTPAGE_DONE, nJob, 0);
    }
    pPage->m_bRunning = false;
    return 0;
}

bool TestPage::Cancelled() const {
    return ::WaitForSingleObject(m_hCancel, 0) == WAIT_OBJECT_0;
}

bool TestPage::PrintPage() {
    // The printer gets a moment after opening; a cancel ends the wait at once.
    if (::WaitForSingleObject(m_hCancel, kStartWaitMs) == WAIT_OBJECT_0)
        return false;
    CTalvMFCApp& app = *m_pApp;
    std::vector<std::function<void()>> lines;
    lines.push_back([&] { LineEnds(app, 2); });
    lines.push_back([&] {
        app.Set_Double(1);
        app.Print_String(L"Testseite");
        app.Set_Double(0);
        LineEnds(app, 3);
    });
    lines.push_back([&] {
        app.Print_Bold(kHeading);
        LineEnds(app, 2);
    });
    for (LPCWSTR text : {kDistributorLine1, kDistributorLine2})
        lines.push_back([&app, text] {
            app.Print_String(text);
            app.Print_LF();
        });
    // 27 lines in all: the page fits the shortest page length (30) with two lines to spare, so that no page
    // change (with its message) comes up on this thread.
    for (const Office& office : kOffices) {
        lines.push_back([&app, &office] {
            app.Print_Bold(office.country);
            app.Print_LF();
        });
        for (LPCWSTR text : {office.company, office.address, office.phone, office.fax, office.mail})
            lines.push_back([&app, text] {
                app.Print_String(text);
                app.Print_LF();
            });
    }
    lines.push_back([&] {
        app.m_bLastPage = TRUE;
        app.Print_FF();
    });
    for (const auto& line : lines) {
        if (Cancelled())
            return false;
        line();
    }
    return true;
}
