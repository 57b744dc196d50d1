// ScreenTest: the fixture of every screen test. Each test runs on a temporary device root (removed afterwards),
// in virtual time that only the test moves, on the headless backend, with the window system reset. The verbs read
// like what a user does:
//
//   TapControl(IDOK); TapAt(120, 200); PressKey(VK_RETURN); Type(L"12.5");
//   RunUntilIdle();            // every queued message, paint and due timer, without moving time
//   Advance(1000);             // time passes; each timer fires when it is due
//   EXPECT_EQ(TextOf(1001), L"12.50"); EXPECT_EQ(FocusId(), 1002);
//   AnswerModal(L"JA");        // the next modal box is answered by tapping its button "JA"
//   Screenshot("tally.png");   // into the test output folder
//   ExpectMatchesReference("tally/main"); // the screen equals tests/ref/tally/main.png
//
// A modal box that comes up without an answer fails the test and is closed with IDCANCEL, so the test goes on.
// The run-time state of the MFC layer (temporary wrappers) is cleaned when the test ends, not in between, so
// pointers from GetDlgItem stay good for the whole test.
#pragma once

#include "platform/core/CString.h"
#include "platform/display/HeadlessBackend.h"
#include "platform/win/WinUser.h"
#include "support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// CString in test messages as its text.
inline void PrintTo(const CString& s, std::ostream* os) {
    *os << '"' << s.ToUtf8() << '"';
}

class ScreenTest : public ::testing::Test {
public:
    // A modal box as the test saw it: its caption, the texts of its controls in window order, and the button
    // pressed.
    struct ModalBox {
        CString caption;
        std::vector<CString> texts;
        CString pressed;
        UINT templateId = 0;
        // When the harness came to answer it: the box was in front with the focus in it, and the cursor shown.
        bool inFront = false;
        bool focused = false;
        bool waitCursor = false;
        // True when one of its texts is text.
        bool Shows(const CString& text) const;
    };

protected:
    void SetUp() override;
    void TearDown() override;

    // ---- What the user does ----
    void TapAt(int x, int y);                         // stylus down, 50 ms, up
    void TapControl(int id);                          // the centre of control id of the topmost dialog
    void PressKey(BYTE vk);                           // key down and up
    void PressKeys(std::initializer_list<BYTE> keys); // chord: down in order, up in reverse (VK_SHIFT, VK_TAB)
    void Type(const wchar_t* text);                   // each character to the focus

    // ---- Time and the loop ----
    void RunUntilIdle();
    void Advance(DWORD ms);

    // ---- What the screen shows ----
    HWND TopmostDialog() const;
    CString TextOf(int id) const; // the window text of control id of the topmost dialog (0: its caption)
    int FocusId() const;
    UINT ScreenId() const; // template id of the topmost dialog (0 when unknown)
    // Writes the screen as a PNG into the test output folder; returns the path (empty when it failed).
    std::string Screenshot(const std::string& name);
    // Compares the screen with its reference picture tests/ref/<name>.png (support/ReferenceImage.h: the picture
    // is also written to the test output; a mismatch names the first differing pixel and writes the three panels).
    void ExpectMatchesReference(const std::string& name);

    // ---- Modal boxes ----
    // Queues the answer for the next modal box: its button whose text is buttonText (case and "&" ignored).
    void AnswerModal(const wchar_t* buttonText);
    const std::vector<ModalBox>& ModalBoxes() const { return m_boxes; }
    // Called when a message loop waits outside a modal box (a test that runs the program's own loop sets it);
    // return true when it gave the loop something to do.
    std::function<bool(DWORD maxWaitMs)> onLoopIdle;
    // Called when a modal box waits for input and no answer is queued, before the box counts as unanswered (a box
    // that another thread of the program closes); return true when it gave the loop something to do, false to
    // let the box fail the test as usual.
    std::function<bool(DWORD maxWaitMs)> onModalWait;

    // ---- Environment ----
    const std::string& DeviceRootDir() const { return m_device.Root(); }
    HeadlessBackend& Backend();
    // WM_QUIT was retrieved by RunUntilIdle (the program asked to end), with its exit code.
    bool QuitPosted() const { return m_quit; }
    int QuitCode() const { return m_quitCode; }
    static std::string OutputDir();

private:
    class IdleBackend;
    friend class IdleBackend;
    bool OnModalIdle(DWORD maxWaitMs);

    TempDeviceRoot m_device; // made with the test, before SetUp; removed after everything else
    std::unique_ptr<HeadlessBackend> m_backend;
    std::deque<CString> m_answers;
    std::vector<ModalBox> m_boxes;
    std::vector<HWND> m_handledBoxes;
    bool m_quit = false;
    int m_quitCode = 0;
    int m_depth = 0;
};
