// KeyboardFixture: what the framework's screen tests share: the application object, two small screen templates,
// a screen class that counts its refreshes, cancels and commands, and a field that records what reaches it
// (key events as "d41"/"u41" with the side of Alt resolved, the characters, and the engine's messages with the
// text the field held at that moment).
#pragma once

#include "framework/CTalvKeybDlg.h"
#include "framework/CTalvMFCApp.h"
#include "support/ScreenTest.h"

#include <memory>
#include <string>
#include <vector>

namespace talvtest {

constexpr UINT kKeybTemplate = 9201;  // full-screen keyboard screen with three fields
constexpr UINT kPlainTemplate = 9202; // a second screen
constexpr int kField = 1001;          // subclassed by CRecordingField
constexpr int kField2 = 1002;         // plain field, focus target
constexpr int kPlain = 1003;          // plain field without a class of its own: keys "click" it

// One entry of the shared log: which window saw which message, and the field's text at that moment.
struct LogEntry {
    std::string who;
    UINT message;
    CString text;
    bool operator==(const LogEntry&) const = default;
};
using Log = std::vector<LogEntry>;

// A field with a class of its own (run-time class not "CWnd"), recording what it receives.
class CRecordingField : public CWnd {
    DECLARE_DYNAMIC(CRecordingField)
public:
    std::vector<std::string> keys; // key events in order: "d10", "u10", "dA5" (right Alt), ...
    std::wstring chars;            // WM_CHAR characters in order
    Log* log = nullptr;            // gets 0x1401, WM_SETTEXT and 0x1402

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    BYTE m_altDown = 0; // which Alt went down, to name its key-up
};

class CTestScreen : public CTalvKeybDlg {
public:
    explicit CTestScreen(std::string name, UINT nTemplate = kKeybTemplate)
        : CTalvKeybDlg(nTemplate), m_name(std::move(name)) {}
    std::string m_name;
    int m_initCount = 0;
    int m_cancelCount = 0;
    std::vector<UINT> m_commands;
    Log* log = nullptr; // gets the stylus messages and WM_SHOWWINDOW

    void InitDialog() override { ++m_initCount; }
    void OnCancel() override {
        ++m_cancelCount;
        CTalvKeybDlg::OnCancel();
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        m_commands.push_back(LOWORD(wParam));
        return CTalvKeybDlg::OnCommand(wParam, lParam);
    }
    // The default font description, for the font tests.
    static LOGFONT DefaultFont() {
        LOGFONT lf;
        GetDefaultFont(&lf);
        return lf;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class FrameworkTest : public ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A keyboard screen, created and switched to (the application's active screen).
    CTestScreen& OpenScreen(CTalvKeyboard* pKeyboard, CTalvBaseDlg* pPrev = nullptr);
    // Taps inside the sample keyboard's key rectangle of key nKey of keyboard kb (its centre).
    void TapKey(const CTalvKeyboard& kb, int nKey);
    // Stylus down and up at two points, with the usual hold between them.
    void Press(int x, int y);
    void Release(int x, int y);
    // The screen's pixel.
    static uint32_t Pixel(int x, int y);
    // Share of dark pixels (below mid grey) inside a rectangle, 0 .. 1.
    static double DarkShare(const RECT& r);

    std::unique_ptr<CTalvMFCApp> m_app;
    std::vector<std::unique_ptr<CTestScreen>> m_screens;
    CRecordingField m_field;
    Log m_log;

    CTestScreen& NewScreen(const std::string& name, UINT nTemplate = kKeybTemplate);
};

} // namespace talvtest
