// MessageRecorder: a subclassing hook that records messages in order.
#include "support/MessageRecorder.h"

#include <cstdio>
#include <unordered_map>

namespace {
std::unordered_map<HWND, MessageRecorder*>& Hooked() {
    static std::unordered_map<HWND, MessageRecorder*> s_hooked;
    return s_hooked;
}
} // namespace

MessageRecorder::MessageRecorder(HWND hWnd) : m_hWnd(hWnd) {
    if (!IsWindow(hWnd) || Hooked().count(hWnd))
        return; // one recorder per window
    Hooked()[hWnd] = this;
    m_previous = reinterpret_cast<WNDPROC>(SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(HookProc)));
}

MessageRecorder::~MessageRecorder() {
    auto it = Hooked().find(m_hWnd);
    if (it == Hooked().end() || it->second != this)
        return;
    Hooked().erase(it);
    if (IsWindow(m_hWnd) && reinterpret_cast<WNDPROC>(GetWindowLongPtr(m_hWnd, GWLP_WNDPROC)) == HookProc)
        SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_previous));
}

void MessageRecorder::Only(std::initializer_list<UINT> messages) {
    m_only = messages;
    m_ignore.clear();
}

void MessageRecorder::Ignore(std::initializer_list<UINT> messages) {
    m_ignore = messages;
    m_only.clear();
}

bool MessageRecorder::Wanted(UINT message) const {
    if (!m_only.empty())
        return m_only.count(message) != 0;
    return m_ignore.count(message) == 0;
}

std::vector<UINT> MessageRecorder::Messages() const {
    std::vector<UINT> out;
    for (const Record& r : m_records)
        out.push_back(r.message);
    return out;
}

std::string MessageRecorder::Names() const {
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

LRESULT CALLBACK MessageRecorder::HookProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto it = Hooked().find(hWnd);
    if (it == Hooked().end())
        return DefWindowProc(hWnd, message, wParam, lParam);
    MessageRecorder* rec = it->second;
    if (rec->Wanted(message))
        rec->m_records.push_back({message, wParam, lParam});
    WNDPROC previous = rec->m_previous;
    if (message == WM_NCDESTROY) {
        // The window goes: the recorder keeps what it saw and lets go of the window.
        Hooked().erase(it);
        SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    }
    return previous ? CallWindowProc(previous, hWnd, message, wParam, lParam)
                    : DefWindowProc(hWnd, message, wParam, lParam);
}
