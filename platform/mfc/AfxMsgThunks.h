// The thunks of the message-map entries: one per way a message packs its parameters. Each decodes wParam and
// lParam, wraps handles in their C++ objects and calls the handler (see AfxMsgMap.h). The handler's parameters only
// need to accept what is passed, so "UINT nIDEvent" and "UINT_PTR nIDEvent" both serve for WM_TIMER.
#pragma once

#include "platform/mfc/AfxMsgMap.h"
#include "platform/mfc/CCmdTarget.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CPoint.h"

class CWnd;
CWnd* AfxWndFromHandle(HWND hWnd);

// A window argument: converts to CWnd*, or to a pointer of a class derived from it when the window's object is of
// that class (null otherwise), as a handler declared with "CScrollBar* pScrollBar" expects.
struct AfxWndArg {
    HWND hWnd;
    operator CWnd*() const { return AfxWndFromHandle(hWnd); }
    template <class T> operator T*() const { return dynamic_cast<T*>(AfxWndFromHandle(hWnd)); }
};

namespace AfxSig {
inline CDC* DcArg(WPARAM w) {
    return CDC::FromHandle(reinterpret_cast<HDC>(w));
}
inline AfxWndArg WndArg(uintptr_t h) {
    return AfxWndArg{reinterpret_cast<HWND>(h)};
}

// fn(): WM_PAINT, WM_DESTROY, WM_CLOSE, WM_GETDLGCODE, commands, reflected notifications.
template <auto Fn> BOOL NoArgs(CCmdTarget* p, AfxMsgCall& m) {
    m.result = AfxCallForResult<Fn>(p);
    return TRUE;
}
// BOOL fn(): the _EX reflection; FALSE passes the notification on to the parent.
template <auto Fn> BOOL NoArgsEx(CCmdTarget* p, AfxMsgCall& m) {
    BOOL handled = AfxCallMember<Fn>(p) ? TRUE : FALSE;
    m.result = handled;
    return handled;
}
// fn(UINT nID): command ranges.
template <auto Fn> BOOL Id(CCmdTarget* p, AfxMsgCall& m) {
    m.result = AfxCallForResult<Fn>(p, m.nID);
    return TRUE;
}
// LRESULT fn(WPARAM, LPARAM): ON_MESSAGE and ON_REGISTERED_MESSAGE.
template <auto Fn> BOOL WParamLParam(CCmdTarget* p, AfxMsgCall& m) {
    m.result = AfxCallForResult<Fn>(p, m.wParam, m.lParam);
    return TRUE;
}
// int fn(LPCREATESTRUCT)
template <auto Fn> BOOL Create(CCmdTarget* p, AfxMsgCall& m) {
    m.result = AfxCallForResult<Fn>(p, reinterpret_cast<LPCREATESTRUCT>(m.lParam));
    return TRUE;
}
// BOOL fn(CDC*)
template <auto Fn> BOOL Dc(CCmdTarget* p, AfxMsgCall& m) {
    m.result = AfxCallForResult<Fn>(p, DcArg(m.wParam));
    return TRUE;
}
// HBRUSH fn(CDC*, CWnd*, UINT nCtlColor), for any WM_CTLCOLORxxx.
template <auto Fn> BOOL CtlColor(CCmdTarget* p, AfxMsgCall& m) {
    m.result =
        AfxCallForResult<Fn>(p, DcArg(m.wParam), WndArg(uintptr_t(m.lParam)), UINT(m.message - WM_CTLCOLORMSGBOX));
    return TRUE;
}
// HBRUSH fn(CDC*, UINT nCtlColor) in the control; a null brush leaves the colours to the parent.
template <auto Fn> BOOL CtlColorReflect(CCmdTarget* p, AfxMsgCall& m) {
    m.result = AfxCallForResult<Fn>(p, DcArg(m.wParam), UINT(m.message - WM_CTLCOLORMSGBOX));
    return m.result != 0;
}
// fn(UINT nFlags, CPoint point)
template <auto Fn> BOOL Mouse(CCmdTarget* p, AfxMsgCall& m) {
    m.result = AfxCallForResult<Fn>(p, UINT(m.wParam), CPoint(m.lParam));
    return TRUE;
}
// fn(UINT_PTR nIDEvent)
template <auto Fn> BOOL Timer(CCmdTarget* p, AfxMsgCall& m) {
    m.result = AfxCallForResult<Fn>(p, UINT_PTR(m.wParam));
    return TRUE;
}
// fn(UINT nChar, UINT nRepCnt, UINT nFlags)
template <auto Fn> BOOL Key(CCmdTarget* p, AfxMsgCall& m) {
    m.result = AfxCallForResult<Fn>(p, UINT(m.wParam), UINT(LOWORD(m.lParam)), UINT(HIWORD(m.lParam)));
    return TRUE;
}
// fn(CWnd*) with the window in wParam: WM_SETFOCUS, WM_KILLFOCUS.
template <auto Fn> BOOL WndW(CCmdTarget* p, AfxMsgCall& m) {
    m.result = AfxCallForResult<Fn>(p, WndArg(m.wParam));
    return TRUE;
}
// fn(BOOL bShow, UINT nStatus)
template <auto Fn> BOOL ShowWindow(CCmdTarget* p, AfxMsgCall& m) {
    m.result = AfxCallForResult<Fn>(p, BOOL(m.wParam != 0), UINT(m.lParam));
    return TRUE;
}
// fn(UINT nType, int cx, int cy)
template <auto Fn> BOOL Size(CCmdTarget* p, AfxMsgCall& m) {
    m.result = AfxCallForResult<Fn>(p, UINT(m.wParam), int(short(LOWORD(m.lParam))), int(short(HIWORD(m.lParam))));
    return TRUE;
}
// fn(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
template <auto Fn> BOOL Scroll(CCmdTarget* p, AfxMsgCall& m) {
    m.result =
        AfxCallForResult<Fn>(p, UINT(LOWORD(m.wParam)), UINT(short(HIWORD(m.wParam))), WndArg(uintptr_t(m.lParam)));
    return TRUE;
}
// fn(UINT nSBCode, UINT nPos) in the control.
template <auto Fn> BOOL ScrollReflect(CCmdTarget* p, AfxMsgCall& m) {
    m.result = AfxCallForResult<Fn>(p, UINT(LOWORD(m.wParam)), UINT(short(HIWORD(m.wParam))));
    return TRUE;
}
// fn(UINT nState, CWnd* pWndOther, BOOL bMinimized)
template <auto Fn> BOOL Activate(CCmdTarget* p, AfxMsgCall& m) {
    m.result =
        AfxCallForResult<Fn>(p, UINT(LOWORD(m.wParam)), WndArg(uintptr_t(m.lParam)), BOOL(HIWORD(m.wParam) != 0));
    return TRUE;
}
// fn(NMHDR*, LRESULT*): the caller passes an AFX_NOTIFY.
template <auto Fn> BOOL Notify(CCmdTarget* p, AfxMsgCall& m) {
    auto* n = static_cast<AFX_NOTIFY*>(m.pExtra);
    AfxCallMember<Fn>(p, n->pNMHDR, n->pResult);
    return TRUE;
}
// fn(UINT nID, NMHDR*, LRESULT*)
template <auto Fn> BOOL NotifyId(CCmdTarget* p, AfxMsgCall& m) {
    auto* n = static_cast<AFX_NOTIFY*>(m.pExtra);
    AfxCallMember<Fn>(p, m.nID, n->pNMHDR, n->pResult);
    return TRUE;
}
// BOOL fn(NMHDR*, LRESULT*): FALSE passes the notification on to the parent.
template <auto Fn> BOOL NotifyEx(CCmdTarget* p, AfxMsgCall& m) {
    auto* n = static_cast<AFX_NOTIFY*>(m.pExtra);
    return AfxCallMember<Fn>(p, n->pNMHDR, n->pResult) ? TRUE : FALSE;
}
} // namespace AfxSig
