// MessageRecorder: hooks a window (subclassing it in front of whatever procedure it has) and records the messages
// it receives, for tests where the order of messages is the behaviour. The recorder unhooks in its destructor.
//
//   MessageRecorder rec(hEdit);
//   rec.Only({WM_LBUTTONDOWN, 0x1401, WM_SETTEXT, 0x1402});
//   TapAt(...);
//   EXPECT_EQ(rec.Messages(), (std::vector<UINT>{WM_LBUTTONDOWN, 0x1401, WM_SETTEXT, 0x1402})) << rec.Names();
#pragma once

#include "platform/win/WinUser.h"

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

class MessageRecorder {
public:
    struct Record {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };

    explicit MessageRecorder(HWND hWnd);
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    // Records only these messages (and forgets any Ignore list).
    void Only(std::initializer_list<UINT> messages);
    // Records everything but these.
    void Ignore(std::initializer_list<UINT> messages);
    void Clear() { m_records.clear(); }

    const std::vector<Record>& Records() const { return m_records; }
    std::vector<UINT> Messages() const;
    // The recorded messages by name ("WM_LBUTTONDOWN, 0x1401, WM_SETTEXT"), for failure messages.
    std::string Names() const;
    HWND Window() const { return m_hWnd; }

private:
    static LRESULT CALLBACK HookProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    bool Wanted(UINT message) const;

    HWND m_hWnd;
    WNDPROC m_previous = nullptr;
    std::set<UINT> m_only;
    std::set<UINT> m_ignore;
    std::vector<Record> m_records;
};
