// ScreenTest: temporary device root, virtual time, headless backend, user verbs and the modal answerer.
#include "support/ScreenTest.h"

#include "platform/core/Clock.h"
#include "platform/display/ScreenQuery.h"
#include "platform/mfc/CDialog.h"
#include "platform/mfc/CWinApp.h"
#include "platform/shell/DeviceShell.h"
#include "support/ReferenceImage.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr DWORD kTapHoldMs = 50;
constexpr int kRunawayLimit = 200000; // messages in one RunUntilIdle before the test is declared stuck

CString ButtonLabel(CString s) {
    s.Remove(L'&');
    s.Trim();
    return s;
}

CString WindowTextOf(HWND h) {
    const int len = GetWindowTextLength(h);
    std::wstring buf(size_t(len) + 1, L'\0');
    const int got = GetWindowText(h, buf.data(), len + 1);
    buf.resize(size_t(got > 0 ? got : 0));
    return CString(std::move(buf));
}
} // namespace

// The backend of the fixture: modal loops that go idle get the test's answers.
class ScreenTest::IdleBackend : public HeadlessBackend {
public:
    explicit IdleBackend(ScreenTest& test) : m_test(test) {}

protected:
    bool OnIdle(DWORD maxWaitMs) override { return m_test.OnModalIdle(maxWaitMs); }

private:
    ScreenTest& m_test;
};

bool ScreenTest::ModalBox::Shows(const CString& text) const {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

std::string ScreenTest::OutputDir() {
    return TestOutputDir();
}

HeadlessBackend& ScreenTest::Backend() {
    return *m_backend;
}

void ScreenTest::SetUp() {
    PlatformClock::EnableVirtual(0);
    PlatformClock::SetDrivingThread(true);
    ResetWindowSystem(false);
    ClearRecordedBeeps();
    m_backend = std::make_unique<IdleBackend>(*this);
    m_backend->Install();
    DeviceShell::ClearRecords();
    DeviceShell::Start();
    AfxInstallModalFilter();
}

void ScreenTest::TearDown() {
    DeviceShell::Stop();
    ResetWindowSystem(false);
    AfxDeleteTempMaps();
    DeviceShell::ClearRecords();
    if (m_backend)
        m_backend->Uninstall();
    m_backend.reset();
    PlatformClock::SetDrivingThread(false);
    PlatformClock::DisableVirtual();
    if (!m_answers.empty())
        ADD_FAILURE() << m_answers.size() << " modal answer(s) left unused, the first \"" << m_answers.front().ToUtf8()
                      << "\"";
}

// ---- The loop ----

void ScreenTest::RunUntilIdle() {
    ++m_depth;
    MSG msg;
    int count = 0;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (++count > kRunawayLimit) {
            ADD_FAILURE() << "the message loop does not come to rest (last message " << msg.message << ")";
            break;
        }
        if (msg.message == WM_QUIT) {
            m_quit = true;
            m_quitCode = int(msg.wParam);
            continue;
        }
        AfxProcessMessage(&msg);
    }
    UpdateScreen();
    --m_depth;
}

void ScreenTest::Advance(DWORD ms) {
    RunUntilIdle();
    DWORD remaining = ms;
    while (remaining > 0) {
        // Stop at each timer so that it fires when it is due, in order with the time around it.
        const DWORD toTimer = TimeToNextTimer();
        const DWORD step = std::max<DWORD>(1, std::min(remaining, toTimer));
        PlatformClock::Advance(step);
        remaining -= step;
        RunUntilIdle();
    }
}

// ---- What the user does ----

void ScreenTest::TapAt(int x, int y) {
    InjectMouse(WM_LBUTTONDOWN, x, y);
    RunUntilIdle();
    Advance(kTapHoldMs);
    InjectMouse(WM_LBUTTONUP, x, y);
    RunUntilIdle();
}

void ScreenTest::TapControl(int id) {
    RECT r;
    if (!ScreenQuery::ControlScreenRect(id, r)) {
        ADD_FAILURE() << "no control " << id << " in the topmost dialog";
        return;
    }
    TapAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

void ScreenTest::PressKey(BYTE vk) {
    PressKeys({vk});
}

void ScreenTest::PressKeys(std::initializer_list<BYTE> keys) {
    for (BYTE vk : keys)
        keybd_event(vk, 0, 0, 0);
    for (auto it = std::rbegin(keys); it != std::rend(keys); ++it)
        keybd_event(*it, 0, KEYEVENTF_KEYUP, 0);
    RunUntilIdle();
}

void ScreenTest::Type(const wchar_t* text) {
    for (const wchar_t* p = text; p && *p; ++p)
        InjectChar(*p);
    RunUntilIdle();
}

// ---- What the screen shows ----

HWND ScreenTest::TopmostDialog() const {
    return ScreenQuery::TopmostDialog();
}

CString ScreenTest::TextOf(int id) const {
    CString text;
    if (!ScreenQuery::ControlText(id, text))
        ADD_FAILURE() << "no control " << id << " in the topmost dialog";
    return text;
}

int ScreenTest::FocusId() const {
    return ScreenQuery::FocusId();
}
UINT ScreenTest::ScreenId() const {
    return ScreenQuery::ScreenId();
}

std::string ScreenTest::Screenshot(const std::string& name) {
    std::string file = name;
    if (file.size() < 4 || file.substr(file.size() - 4) != ".png")
        file += ".png";
    const std::string path = OutputDir() + "/" + file;
    RunUntilIdle();
    if (!HeadlessBackend::SaveScreenshot(path)) {
        ADD_FAILURE() << "cannot write the screenshot " << path;
        return std::string();
    }
    return path;
}

void ScreenTest::ExpectMatchesReference(const std::string& name) {
    RunUntilIdle();
    RunPendingPaint();
    Framebuffer screen;
    ComposeScreen(screen);
    EXPECT_TRUE(MatchesReference(screen, name));
}

// ---- Modal boxes ----

void ScreenTest::AnswerModal(const wchar_t* buttonText) {
    m_answers.push_back(CString(buttonText));
}

bool ScreenTest::OnModalIdle(DWORD maxWaitMs) {
    const std::vector<HWND>& modal = m_backend->ModalDialogs();
    if (modal.empty()) {
        if (onLoopIdle)
            return onLoopIdle(maxWaitMs);
        ADD_FAILURE() << "a message loop waits for input outside a modal box; drive the program with the verbs "
                         "of the harness (or set onLoopIdle)";
        PostQuitMessage(0);
        return true;
    }
    HWND box = modal.back();
    if (m_answers.empty() && onModalWait && onModalWait(maxWaitMs))
        return true;
    if (std::find(m_handledBoxes.begin(), m_handledBoxes.end(), box) != m_handledBoxes.end()) {
        // The tap did not end the box: end it so that the test goes on.
        ADD_FAILURE() << "the modal box \"" << WindowTextOf(box).ToUtf8() << "\" stayed open after its answer";
        EndDialog(box, IDCANCEL);
        return true;
    }
    m_handledBoxes.push_back(box);

    ModalBox seen;
    seen.caption = WindowTextOf(box);
    const HWND focus = GetFocus();
    seen.inFront = GetForegroundWindow() == box;
    seen.focused = focus && (focus == box || IsChild(box, focus));
    seen.waitCursor = GetCursor() == LoadCursor(nullptr, IDC_WAIT);
    if (CDialog* dlg = CDialog::FromHandleDialog(box))
        seen.templateId = dlg->GetTemplateID();
    HWND target = nullptr;
    const CString answer = m_answers.empty() ? CString() : ButtonLabel(m_answers.front());
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const CString text = WindowTextOf(child);
        seen.texts.push_back(text);
        if (!target && !m_answers.empty() && IsWindowVisible(child) && IsWindowEnabled(child) &&
            ButtonLabel(text).CompareNoCase(answer) == 0)
            target = child;
    }

    std::string shown;
    for (const CString& t : seen.texts)
        if (!t.IsEmpty())
            shown += " \"" + t.ToUtf8() + "\"";
    if (m_answers.empty()) {
        ADD_FAILURE() << "a modal box came up without an answer: \"" << seen.caption.ToUtf8() << "\"" << shown;
        m_boxes.push_back(seen);
        EndDialog(box, IDCANCEL);
        return true;
    }
    m_answers.pop_front();
    if (!target) {
        ADD_FAILURE() << "the modal box \"" << seen.caption.ToUtf8() << "\" has no button \"" << answer.ToUtf8()
                      << "\":" << shown;
        m_boxes.push_back(seen);
        EndDialog(box, IDCANCEL);
        return true;
    }
    seen.pressed = answer;
    m_boxes.push_back(seen);
    RECT r;
    GetWindowRect(target, &r);
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    InjectMouse(WM_LBUTTONDOWN, x, y);
    InjectMouse(WM_LBUTTONUP, x, y);
    return true;
}
