// KeyboardFixture: the templates, the recording field and the fixture's set-up.
#include "KeyboardFixture.h"

#include "platform/gfx/Framebuffer.h"
#include "platform/win/DialogTemplate.h"

#include <cstdio>

namespace talvtest {

namespace {
constexpr wchar_t kFieldClass[] = L"TalvTestField";

// A bare field: keeps its text and font, and wants every key so that the dialog manager hands keys on.
LRESULT CALLBACK FieldProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_WANTALLKEYS | DLGC_WANTCHARS;
    case WM_SETFONT:
        ::SetProp(hWnd, L"font", reinterpret_cast<HANDLE>(wParam));
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(::GetProp(hWnd, L"font"));
    default:
        return ::DefWindowProc(hWnd, message, wParam, lParam);
    }
}

void RegisterFieldClass() {
    WNDCLASS wc;
    wc.lpfnWndProc = FieldProc;
    wc.lpszClassName = kFieldClass;
    ::RegisterClass(&wc); // fails harmlessly once it is registered
}

const DialogTemplate s_keybTemplate = {kKeybTemplate,
                                       L"Tastatur",
                                       WS_POPUP,
                                       0,
                                       XYWH(0, 0, 240, 320),
                                       nullptr,
                                       0,
                                       {
                                           {kFieldClass, UINT(kField), L"alt", XYWH(0, 0, 240, 30), WS_TABSTOP},
                                           {kFieldClass, UINT(kField2), L"", XYWH(0, 40, 240, 30), WS_TABSTOP},
                                           {kFieldClass, UINT(kPlain), L"", XYWH(0, 80, 100, 30), 0},
                                       }};
const DialogTemplate s_plainTemplate = {kPlainTemplate, L"Zweiter", WS_POPUP, 0, XYWH(0, 0, 240, 320), nullptr, 0, {}};
DialogTemplateRegistration s_keybReg(s_keybTemplate);
DialogTemplateRegistration s_plainReg(s_plainTemplate);

std::string KeyToken(char kind, unsigned vk) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%c%02X", kind, vk);
    return buf;
}
} // namespace

IMPLEMENT_DYNAMIC(CRecordingField, CWnd)

LRESULT CRecordingField::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        BYTE vk = BYTE(wParam);
        if (vk == VK_MENU)
            vk = m_altDown = (::GetKeyState(VK_RMENU) & 0x8000) ? VK_RMENU : VK_LMENU;
        keys.push_back(KeyToken('d', vk));
        break;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP:
        keys.push_back(KeyToken('u', wParam == VK_MENU ? m_altDown : unsigned(wParam)));
        break;
    case WM_CHAR:
        chars.push_back(wchar_t(wParam));
        break;
    case WM_TALV_BEFOREINPUT:
    case WM_TALV_AFTERINPUT:
    case WM_SETTEXT:
        if (log) {
            CString text;
            GetWindowText(text);
            log->push_back({"field", message, text});
        }
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

LRESULT CTestScreen::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (log && (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_SHOWWINDOW))
        log->push_back({m_name, message, CString(message == WM_SHOWWINDOW && wParam ? L"shown" : L"")});
    return CTalvKeybDlg::WindowProc(message, wParam, lParam);
}

void FrameworkTest::SetUp() {
    ScreenTest::SetUp();
    RegisterFieldClass();
    // The application object is made on the test's device root: its construction writes there.
    m_app = std::make_unique<CTalvMFCApp>(L"Valdrex");
    CTalvKeybDlg::SetShiftLock(FALSE);
}

void FrameworkTest::TearDown() {
    if (m_field.m_hWnd)
        m_field.UnsubclassWindow();
    m_screens.clear();
    m_app.reset();
    CTalvKeybDlg::SetShiftLock(FALSE);
    ScreenTest::TearDown();
}

CTestScreen& FrameworkTest::NewScreen(const std::string& name, UINT nTemplate) {
    m_screens.push_back(std::make_unique<CTestScreen>(name, nTemplate));
    return *m_screens.back();
}

CTestScreen& FrameworkTest::OpenScreen(CTalvKeyboard* pKeyboard, CTalvBaseDlg* pPrev) {
    CTestScreen& screen = NewScreen("keyb");
    EXPECT_EQ(screen.Create(), 1);
    m_field.SubclassDlgItem(kField, &screen);
    m_field.log = &m_log;
    screen.SetKeyboard(pKeyboard);
    m_app->SetActiveDlg(pPrev);
    m_app->SwitchToDialog(&screen, 0);
    m_field.SetFocus();
    RunUntilIdle();
    return screen;
}

void FrameworkTest::TapKey(const CTalvKeyboard& kb, int nKey) {
    const RECT r = kb.KeyRect(nKey);
    TapAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

void FrameworkTest::Press(int x, int y) {
    InjectMouse(WM_LBUTTONDOWN, x, y);
    RunUntilIdle();
    Advance(50);
}

void FrameworkTest::Release(int x, int y) {
    InjectMouse(WM_LBUTTONUP, x, y);
    RunUntilIdle();
}

uint32_t FrameworkTest::Pixel(int x, int y) {
    return Framebuffer::Screen().GetPixel(x, y);
}

double FrameworkTest::DarkShare(const RECT& r) {
    int dark = 0, all = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x, ++all) {
            const uint32_t p = Pixel(x, y);
            const int lum = int(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3;
            dark += lum < 128;
        }
    return all ? double(dark) / all : 0.0;
}

} // namespace talvtest
