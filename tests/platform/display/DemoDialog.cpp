// The demo program of the display tests.
#include "DemoDialog.h"

#include "platform/win/DialogTemplate.h"

namespace demo {
namespace {
// A push button: tells its parent on release inside it.
LRESULT CALLBACK ButtonProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
    switch (msg) {
    case WM_LBUTTONDOWN:
        SetCapture(h);
        return 0;
    case WM_LBUTTONUP: {
        ReleaseCapture();
        RECT r;
        GetClientRect(h, &r);
        if (PtInRect(&r, POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)}))
            SendMessage(GetParent(h), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(h), BN_CLICKED), LPARAM(h));
        return 0;
    }
    case WM_GETDLGCODE:
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    default:
        return DefWindowProc(h, msg, w, l);
    }
}

// A one-line edit: characters typed are appended.
LRESULT CALLBACK EditProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
    switch (msg) {
    case WM_CHAR:
        if (w >= 0x20) {
            wchar_t text[256] = {};
            const int len = GetWindowText(h, text, 254);
            text[len] = wchar_t(w);
            text[len + 1] = 0;
            SetWindowText(h, text);
        }
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(h);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_WANTARROWS;
    default:
        return DefWindowProc(h, msg, w, l);
    }
}

// Labels and the fields paint their text on white, so that screenshots show them.
LRESULT CALLBACK LabelProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        RECT r;
        GetClientRect(h, &r);
        FillRect(dc, &r, HBRUSH(GetStockObject(WHITE_BRUSH)));
        wchar_t text[256] = {};
        GetWindowText(h, text, 255);
        DrawText(dc, text, -1, &r, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
        EndPaint(h, &ps);
        return 0;
    }
    if (msg == WM_SETTEXT) {
        LRESULT r = DefWindowProc(h, msg, w, l);
        InvalidateRect(h, nullptr, TRUE);
        return r;
    }
    return DefWindowProc(h, msg, w, l);
}

LRESULT CALLBACK PaintedButtonProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
    return msg == WM_PAINT ? LabelProc(h, msg, w, l) : ButtonProc(h, msg, w, l);
}
LRESULT CALLBACK PaintedEditProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
    return msg == WM_PAINT || msg == WM_SETTEXT ? LabelProc(h, msg, w, l) : EditProc(h, msg, w, l);
}

const DialogTemplate s_screen = {kScreen,
                                 L"Demo",
                                 WS_POPUP,
                                 0,
                                 XYWH(0, 0, 240, 320),
                                 nullptr,
                                 0,
                                 {
                                     {L"DemoLabel", kCounter, L"0", XYWH(20, 10, 100, 20), WS_VISIBLE},
                                     {L"DemoEdit", kEdit, L"", XYWH(20, 40, 200, 24), WS_VISIBLE | WS_TABSTOP},
                                     {L"DemoButton", kPlus, L"Plus", XYWH(20, 100, 80, 30), WS_VISIBLE | WS_TABSTOP},
                                     {L"DemoButton", kAsk, L"Frage", XYWH(140, 100, 80, 30), WS_VISIBLE | WS_TABSTOP},
                                     {L"DemoLabel", kTick, L"", XYWH(20, 150, 100, 20), WS_VISIBLE},
                                     {L"DemoLabel", kAnswer, L"", XYWH(20, 180, 100, 20), WS_VISIBLE},
                                 }};
const DialogTemplate s_question = {kQuestion,
                                   L"Frage",
                                   WS_POPUP,
                                   0,
                                   XYWH(5, 90, 230, 100),
                                   nullptr,
                                   0,
                                   {
                                       {L"DemoLabel", kQuestionText, L"Wirklich?", XYWH(5, 5, 220, 18), WS_VISIBLE},
                                       {L"DemoButton", IDYES, L"JA", XYWH(20, 60, 85, 30), WS_VISIBLE | WS_TABSTOP},
                                       {L"DemoButton", IDNO, L"NEIN", XYWH(125, 60, 85, 30), WS_VISIBLE | WS_TABSTOP},
                                   }};
DialogTemplateRegistration s_screenReg(s_screen);
DialogTemplateRegistration s_questionReg(s_question);
} // namespace

void RegisterControls() {
    const struct {
        const wchar_t* name;
        WNDPROC proc;
    } classes[] = {{L"DemoButton", PaintedButtonProc}, {L"DemoEdit", PaintedEditProc}, {L"DemoLabel", LabelProc}};
    for (const auto& c : classes) {
        WNDCLASS existing;
        if (GetClassInfo(nullptr, c.name, &existing))
            continue;
        WNDCLASS wc;
        wc.lpfnWndProc = c.proc;
        wc.lpszClassName = c.name;
        RegisterClass(&wc);
    }
}

// clang-format off
BEGIN_MESSAGE_MAP(CQuestionBox, CDialog)
    ON_COMMAND(IDYES, &CQuestionBox::OnYes)
    ON_COMMAND(IDNO, &CQuestionBox::OnNo)
END_MESSAGE_MAP()
// clang-format on

// clang-format off
BEGIN_MESSAGE_MAP(CDemoDlg, CDialog)
    ON_BN_CLICKED(kPlus, &CDemoDlg::OnPlus)
    ON_BN_CLICKED(kAsk, &CDemoDlg::OnAsk)
    ON_WM_TIMER()
END_MESSAGE_MAP()
// clang-format on

BOOL CDemoDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetTimer(kTickTimer, kTickMs);
    return TRUE;
}

void CDemoDlg::OnPlus() {
    CString s;
    s.Format(L"%d", ++m_count);
    SetDlgItemText(kCounter, s);
}

void CDemoDlg::OnAsk() {
    CQuestionBox box;
    const INT_PTR answer = box.DoModal();
    SetDlgItemText(kAnswer, answer == IDYES ? L"JA" : answer == IDNO ? L"NEIN" : L"?");
}

void CDemoDlg::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kTickTimer)
        return;
    KillTimer(kTickTimer);
    SetDlgItemText(kTick, L"tick");
}

BOOL CDemoApp::InitInstance() {
    RegisterControls();
    if (!m_main.CreateEx(0, nullptr, L"Demo", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr))
        return FALSE;
    m_pMainWnd = &m_main;
    if (!m_dlg.Create(kScreen))
        return FALSE;
    m_dlg.ShowWindow(SW_SHOW);
    m_dlg.SetForegroundWindow();
    return TRUE;
}

int CDemoApp::ExitInstance() {
    m_dlg.DestroyWindow();
    return CWinApp::ExitInstance();
}

int RunDemoProgram(int argc, char** argv) {
    CDemoApp app;
    return AfxWinMain(argc, argv);
}
} // namespace demo
