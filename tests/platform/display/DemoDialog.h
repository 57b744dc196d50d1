// A small demo program for the display tests: a full-screen dialog with a counter, a button that raises it, an
// edit field, a label that a timer fills, and a button that asks a modal question. The controls are tiny window
// classes of the test itself, so the tests depend on the window system and the MFC layer only.
#pragma once

#include "platform/mfc/CDialog.h"
#include "platform/mfc/CWinApp.h"

namespace demo {
constexpr UINT kScreen = 9201;
constexpr UINT kQuestion = 9202;
constexpr int kCounter = 1001, kPlus = 1002, kEdit = 1003, kTick = 1004, kAsk = 1005, kAnswer = 1006;
constexpr int kQuestionText = 1049;
constexpr UINT kTickTimer = 1;
constexpr UINT kTickMs = 500;
// Where the buttons are on the screen (their centres).
constexpr POINT kPlusCentre{60, 115};
constexpr POINT kAskCentre{180, 115};

void RegisterControls();

class CQuestionBox : public CDialog {
public:
    CQuestionBox() : CDialog(kQuestion) {}

protected:
    afx_msg void OnYes() { EndDialog(IDYES); }
    afx_msg void OnNo() { EndDialog(IDNO); }
    DECLARE_MESSAGE_MAP()
};

class CDemoDlg : public CDialog {
public:
    CDemoDlg() : CDialog(kScreen) {}
    BOOL OnInitDialog() override;
    int m_count = 0;

protected:
    afx_msg void OnPlus();
    afx_msg void OnAsk();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()
};

// The demo as a program: an invisible main window and the dialog; closing the main window ends it.
class CDemoApp : public CWinApp {
public:
    CDemoApp() : CWinApp(L"Demo") {}
    BOOL InitInstance() override;
    int ExitInstance() override;
    CWnd m_main;
    CDemoDlg m_dlg;
};

// The program's main function for RunDisplay.
int RunDemoProgram(int argc, char** argv);
} // namespace demo
