// MessageRecorder: records the messages windows receive, in order, for tests where the order of messages is the
// behaviour. Either it hooks one window (subclassing it in front of whatever procedure it has; unhooked in the
// destructor, or when the window goes), or the window procedures of a test's own classes hand it every message
// with Add, from creation on and in order across their windows. The text of a WM_SETTEXT is kept with its record.
//
//   MessageRecorder rec(hEdit);
//   rec.Only({WM_LBUTTONDOWN, 0x1401, WM_SETTEXT, 0x1402});
//   TapAt(...);
//   EXPECT_EQ(rec.Messages(), (std::vector<UINT>{WM_LBUTTONDOWN, 0x1401, WM_SETTEXT, 0x1402})) << rec.Names();
//
// Header only, on the window layer alone, so that the window-system tests use it as well as the screen tests.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Process.h"
#include "platform/win/WinUser.h"

#include <cstdio>
#include <initializer_list>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class MessageRecorder {
public:
    struct Record {
        HWND hwnd = nullptr;
        UINT message = 0;
        WPARAM wParam = 0;
        LPARAM lParam = 0;
        DWORD thread = 0; // the thread that handled it
        CString text;     // of a WM_SETTEXT, copied while the caller's text lasts
    };

    // A recorder that only takes what Add hands it.
    MessageRecorder() = default;
    // Hooks the window (one recorder per window).
    explicit MessageRecorder(HWND hWnd) : m_hWnd(hWnd) {
        if (!IsWindow(hWnd) || Hooked().count(hWnd))
            return;
        Hooked()[hWnd] = this;
        m_previous =
            reinterpret_cast<WNDPROC>(SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(HookProc)));
    }
    ~MessageRecorder() {
        if (!m_hWnd)
            return;
        auto it = Hooked().find(m_hWnd);
        if (it == Hooked().end() || it->second != this)
            return;
        Hooked().erase(it);
        if (IsWindow(m_hWnd) && reinterpret_cast<WNDPROC>(GetWindowLongPtr(m_hWnd, GWLP_WNDPROC)) == HookProc)
            SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_previous));
    }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    // Records only these messages (and forgets any Ignore list).
    void Only(std::initializer_list<UINT> messages) {
        m_only = messages;
        m_ignore.clear();
    }
    // Records everything but these.
    void Ignore(std::initializer_list<UINT> messages) {
        m_ignore = messages;
        m_only.clear();
    }
    // Records one message that a window procedure received, when it is wanted.
    void Add(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (!Wanted(message))
            return;
        Record r{hWnd, message, wParam, lParam, GetCurrentThreadId(), CString()};
        if (message == WM_SETTEXT && lParam)
            r.text = reinterpret_cast<LPCWSTR>(lParam);
        m_records.push_back(std::move(r));
    }
    void Clear() { m_records.clear(); }

    // The records, for a test that reads them in its own way or starts afresh (clear()).
    std::vector<Record>& Records() { return m_records; }
    const std::vector<Record>& Records() const { return m_records; }
    std::vector<UINT> Messages() const {
        std::vector<UINT> out;
        for (const Record& r : m_records)
            out.push_back(r.message);
        return out;
    }
    // The texts of the recorded WM_SETTEXT messages.
    std::vector<CString> Texts() const {
        std::vector<CString> out;
        for (const Record& r : m_records)
            if (r.message == WM_SETTEXT && r.lParam)
                out.push_back(r.text);
        return out;
    }
    // The recorded messages by name ("WM_LBUTTONDOWN, 0x1401, WM_SETTEXT"), for failure messages.
    std::string Names() const {
        std::string out;
        for (const Record& r : m_records) {
            if (!out.empty())
                out += ", ";
            if (const char* name = GetMessageName(r.message)) {
                out += name;
            } else {
                char buf[16];
                std::snprintf(buf, sizeof buf, "0x%04X", r.message);
                out += buf;
            }
        }
        return out;
    }
    HWND Window() const { return m_hWnd; }

private:
    static std::unordered_map<HWND, MessageRecorder*>& Hooked() {
        static std::unordered_map<HWND, MessageRecorder*> s_hooked;
        return s_hooked;
    }

    static LRESULT CALLBACK HookProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
        auto it = Hooked().find(hWnd);
        if (it == Hooked().end())
            return DefWindowProc(hWnd, message, wParam, lParam);
        MessageRecorder* rec = it->second;
        rec->Add(hWnd, message, wParam, lParam);
        WNDPROC previous = rec->m_previous;
        if (message == WM_NCDESTROY) {
            // The window goes: the recorder keeps what it saw and lets go of the window.
            Hooked().erase(it);
            SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        }
        return previous ? CallWindowProc(previous, hWnd, message, wParam, lParam)
                        : DefWindowProc(hWnd, message, wParam, lParam);
    }

    bool Wanted(UINT message) const {
        if (!m_only.empty())
            return m_only.count(message) != 0;
        return m_ignore.count(message) == 0;
    }

    HWND m_hWnd = nullptr;
    WNDPROC m_previous = nullptr;
    std::set<UINT> m_only;
    std::set<UINT> m_ignore;
    std::vector<Record> m_records;
};
