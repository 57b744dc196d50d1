// The device shell stand-in: task bar window, full-screen requests, empty menu bars, hardware buttons.
#include "platform/shell/DeviceShell.h"

#include "platform/core/CString.h"
#include "platform/core/Process.h"
#include "platform/device/HardwareButtons.h"
#include "platform/gfx/Gdi.h"
#include "platform/registry/Registry.h"

#include <unordered_map>

namespace {
const wchar_t kTaskBarClass[] = L"HHTaskBar";

struct ShellRecords {
    std::unordered_map<HWND, DWORD> fullScreen;
    std::unordered_map<HWND, DWORD> initDialog;
    HWND taskBar = nullptr;
};
ShellRecords& Records() {
    static ShellRecords s_records;
    return s_records;
}

// The task bar paints a dark strip with the start label when a program shows it.
LRESULT CALLBACK TaskBarProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hWnd, &ps);
        RECT rc;
        GetClientRect(hWnd, &rc);
        HBRUSH bar = CreateSolidBrush(RGB(0, 0, 96));
        FillRect(hdc, &rc, bar);
        DeleteObject(bar);
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, RGB(255, 255, 255));
        RECT text = rc;
        text.left += 6;
        DrawText(hdc, L"Start", -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    default:
        return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

void SetDialogRect(HWND hDlg, int x, int y, int cx, int cy) {
    SetWindowPos(hDlg, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}
} // namespace

BOOL SHFullScreen(HWND hwndRequester, DWORD dwState) {
    if (!IsWindow(hwndRequester))
        return FALSE;
    Records().fullScreen[hwndRequester] = dwState;
    return TRUE;
}

BOOL SHInitDialog(PSHINITDLGINFO pshidi) {
    if (!pshidi || !IsWindow(pshidi->hDlg))
        return FALSE;
    if (!(pshidi->dwMask & SHIDIM_FLAGS))
        return TRUE;
    const DWORD flags = pshidi->dwFlags;
    Records().initDialog[pshidi->hDlg] = flags;
    const int cx = GetSystemMetrics(SM_CXSCREEN);
    const int cy = GetSystemMetrics(SM_CYSCREEN);
    if (flags & (SHIDIF_FULLSCREENNOMENUBAR | SHIDIF_SIZEDLGFULLSCREEN))
        SetDialogRect(pshidi->hDlg, 0, 0, cx, cy);
    else if (flags & SHIDIF_SIZEDLG)
        SetDialogRect(pshidi->hDlg, 0, DeviceShell::kTaskBarHeight, cx,
                      cy - DeviceShell::kTaskBarHeight - DeviceShell::kMenuBarHeight);
    return TRUE;
}

BOOL SHCreateMenuBar(PSHMENUBARINFO pmbi) {
    if (!pmbi)
        return FALSE;
    pmbi->hwndMB = nullptr;
    return TRUE;
}

HWND SHFindMenuBar(HWND) {
    return nullptr;
}
HWND CommandBar_Create(HINSTANCE, HWND, int) {
    return nullptr;
}
BOOL CommandBar_Show(HWND, BOOL) {
    return TRUE;
}
void CommandBar_Destroy(HWND) {}

namespace DeviceShell {

HWND Start() {
    ShellRecords& r = Records();
    if (r.taskBar && IsWindow(r.taskBar))
        return r.taskBar;
    WNDCLASS existing;
    if (!GetClassInfo(nullptr, kTaskBarClass, &existing)) {
        WNDCLASS wc;
        wc.lpfnWndProc = TaskBarProc;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = kTaskBarClass;
        RegisterClass(&wc);
    }
    r.taskBar = CreateWindowEx(0, kTaskBarClass, L"", WS_POPUP, 0, 0, GetSystemMetrics(SM_CXSCREEN), kTaskBarHeight,
                               nullptr, nullptr, nullptr, nullptr);
    return r.taskBar;
}

void Stop() {
    ShellRecords& r = Records();
    if (r.taskBar && IsWindow(r.taskBar))
        DestroyWindow(r.taskBar);
    r.taskBar = nullptr;
}

HWND TaskBar() {
    HWND h = Records().taskBar;
    return h && IsWindow(h) ? h : nullptr;
}

DWORD FullScreenState(HWND hWnd) {
    auto& m = Records().fullScreen;
    auto it = m.find(hWnd);
    return it == m.end() ? 0 : it->second;
}

DWORD InitDialogFlags(HWND hWnd) {
    auto& m = Records().initDialog;
    auto it = m.find(hWnd);
    return it == m.end() ? 0 : it->second;
}

void ClearRecords() {
    Records().fullScreen.clear();
    Records().initDialog.clear();
}

BOOL PressHardwareButton(int nButton) {
    return ::PressHardwareButton(nButton);
}

} // namespace DeviceShell
