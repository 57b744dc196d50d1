// Message maps: the static tables that route window messages, commands and notifications to member functions.
//
//   // in the class:                      // in the source file:
//   DECLARE_MESSAGE_MAP()                 BEGIN_MESSAGE_MAP(CMyDlg, CDialog)
//                                             ON_WM_PAINT()
//                                             ON_BN_CLICKED(IDC_GO, &CMyDlg::OnGo)
//                                         END_MESSAGE_MAP()
//
// Each entry holds a small function (a thunk) made for its handler: it decodes wParam and lParam the way the
// message defines them and calls the handler through its member-function pointer, so a handler whose parameters do
// not fit its message does not compile. A class's table ends with a null entry and names its base's table, which is
// searched next. Handlers are named as &Class::Member.
// Left out on purpose: the entries of frames, views and documents (menus, command UI, OLE).
#pragma once

#include "platform/win/WinUser.h"

#include <type_traits>
#include <utility>

class CCmdTarget;

// Reflected messages: the parent hands a control's notification back to the control's own map first.
#define WM_REFLECT_BASE 0xBC00
// ON_REGISTERED_MESSAGE entries carry this message number; the real number is read from their variable.
#define AFX_REGISTERED_MESSAGE 0xC000

#define afx_msg

// One entry serves all WM_CTLCOLORxxx messages; the handler gets the kind as nCtlColor.
#define WM_CTLCOLOR 0x0019
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6

// What a thunk gets: the message as it arrived and, for commands, the id and the caller's extra data.
struct AfxMsgCall {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    UINT nID = 0;
    void* pExtra = nullptr;
    LRESULT result = 0; // set by the thunk
};
// Calls the handler; returns FALSE only for the _EX entries whose handler declined the message.
typedef BOOL (*AFX_PMSG)(CCmdTarget* pTarget, AfxMsgCall& call);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;                   // window message, WM_COMMAND, WM_NOTIFY, WM_REFLECT_BASE + ...; 0 ends the table
    UINT nCode;                      // notification code (commands and notifications) or 0
    UINT nID;                        // first control id
    UINT nLastID;                    // last control id (== nID for one control)
    const UINT* pnRegisteredMessage; // ON_REGISTERED_MESSAGE: the variable that holds the message number
    AFX_PMSG pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

#define DECLARE_MESSAGE_MAP()                                                                                          \
protected:                                                                                                             \
    static const AFX_MSGMAP* GetThisMessageMap();                                                                      \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                                         \
    const AFX_MSGMAP* theClass::GetMessageMap() const {                                                                \
        return GetThisMessageMap();                                                                                    \
    }                                                                                                                  \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                                                  \
        using ThisClass [[maybe_unused]] = theClass;                                                                   \
        using TheBaseClass = baseClass;                                                                                \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                                                              \
    { 0, 0, 0, 0, nullptr, nullptr }                                                                                   \
    }                                                                                                                  \
    ;                                                                                                                  \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]};                      \
    return &messageMap;                                                                                                \
    }

// ---- Window messages (the handler names and parameters are fixed by the message) ----
#define AFX_WM_ENTRY(msg, sig, fn) {msg, 0, 0, 0, nullptr, &AfxSig::sig<fn>},

#define ON_WM_CREATE() AFX_WM_ENTRY(WM_CREATE, Create, &ThisClass::OnCreate)         // int OnCreate(LPCREATESTRUCT)
#define ON_WM_DESTROY() AFX_WM_ENTRY(WM_DESTROY, NoArgs, &ThisClass::OnDestroy)      // void OnDestroy()
#define ON_WM_CLOSE() AFX_WM_ENTRY(WM_CLOSE, NoArgs, &ThisClass::OnClose)            // void OnClose()
#define ON_WM_PAINT() AFX_WM_ENTRY(WM_PAINT, NoArgs, &ThisClass::OnPaint)            // void OnPaint()
#define ON_WM_ERASEBKGND() AFX_WM_ENTRY(WM_ERASEBKGND, Dc, &ThisClass::OnEraseBkgnd) // BOOL OnEraseBkgnd(CDC*)
// HBRUSH OnCtlColor(CDC*, CWnd*, UINT nCtlColor); serves every WM_CTLCOLORxxx message.
#define ON_WM_CTLCOLOR() AFX_WM_ENTRY(WM_CTLCOLOR, CtlColor, &ThisClass::OnCtlColor)
#define ON_WM_LBUTTONDOWN() AFX_WM_ENTRY(WM_LBUTTONDOWN, Mouse, &ThisClass::OnLButtonDown) // void (UINT, CPoint)
#define ON_WM_LBUTTONUP() AFX_WM_ENTRY(WM_LBUTTONUP, Mouse, &ThisClass::OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_WM_ENTRY(WM_LBUTTONDBLCLK, Mouse, &ThisClass::OnLButtonDblClk)
#define ON_WM_MOUSEMOVE() AFX_WM_ENTRY(WM_MOUSEMOVE, Mouse, &ThisClass::OnMouseMove)
#define ON_WM_TIMER() AFX_WM_ENTRY(WM_TIMER, Timer, &ThisClass::OnTimer) // void OnTimer(UINT_PTR nIDEvent)
// void (UINT nChar, UINT nRepCnt, UINT nFlags)
#define ON_WM_CHAR() AFX_WM_ENTRY(WM_CHAR, Key, &ThisClass::OnChar)
#define ON_WM_KEYDOWN() AFX_WM_ENTRY(WM_KEYDOWN, Key, &ThisClass::OnKeyDown)
#define ON_WM_KEYUP() AFX_WM_ENTRY(WM_KEYUP, Key, &ThisClass::OnKeyUp)
#define ON_WM_SETFOCUS() AFX_WM_ENTRY(WM_SETFOCUS, WndW, &ThisClass::OnSetFocus)             // void (CWnd* pOldWnd)
#define ON_WM_KILLFOCUS() AFX_WM_ENTRY(WM_KILLFOCUS, WndW, &ThisClass::OnKillFocus)          // void (CWnd* pNewWnd)
#define ON_WM_GETDLGCODE() AFX_WM_ENTRY(WM_GETDLGCODE, NoArgs, &ThisClass::OnGetDlgCode)     // UINT OnGetDlgCode()
#define ON_WM_SHOWWINDOW() AFX_WM_ENTRY(WM_SHOWWINDOW, ShowWindow, &ThisClass::OnShowWindow) // void (BOOL, UINT)
#define ON_WM_SIZE() AFX_WM_ENTRY(WM_SIZE, Size, &ThisClass::OnSize)            // void (UINT nType, int, int)
#define ON_WM_HSCROLL() AFX_WM_ENTRY(WM_HSCROLL, Scroll, &ThisClass::OnHScroll) // void (UINT, UINT, CScrollBar*)
#define ON_WM_VSCROLL() AFX_WM_ENTRY(WM_VSCROLL, Scroll, &ThisClass::OnVScroll)
#define ON_WM_ACTIVATE() AFX_WM_ENTRY(WM_ACTIVATE, Activate, &ThisClass::OnActivate)  // void (UINT, CWnd*, BOOL)
#define ON_MESSAGE(message, memberFxn) AFX_WM_ENTRY(message, WParamLParam, memberFxn) // LRESULT (WPARAM, LPARAM)
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                                             \
    {AFX_REGISTERED_MESSAGE, 0, 0, 0, &(nMessageVariable), &AfxSig::WParamLParam<memberFxn>},

// ---- Commands and control notifications, as the parent receives them ----
#define ON_COMMAND(id, memberFxn) {WM_COMMAND, 0, UINT(id), UINT(id), nullptr, &AfxSig::NoArgs<memberFxn>},
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                                                        \
    {WM_COMMAND, 0, UINT(id), UINT(idLast), nullptr, &AfxSig::Id<memberFxn>}, // void (UINT nID)
#define ON_CONTROL(wNotifyCode, id, memberFxn)                                                                         \
    {WM_COMMAND, UINT(wNotifyCode), UINT(id), UINT(id), nullptr, &AfxSig::NoArgs<memberFxn>},
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn)                                                           \
    {WM_COMMAND, UINT(wNotifyCode), UINT(id), UINT(idLast), nullptr, &AfxSig::Id<memberFxn>},
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
// void (NMHDR* pNotifyStruct, LRESULT* pResult)
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                                                          \
    {WM_NOTIFY, UINT(wNotifyCode), UINT(id), UINT(id), nullptr, &AfxSig::Notify<memberFxn>},
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)                                                            \
    {WM_NOTIFY, UINT(wNotifyCode), UINT(id), UINT(idLast), nullptr, &AfxSig::NotifyId<memberFxn>},

// ---- Reflected notifications, as the control itself receives them ----
// The void forms take the notification (the parent does not see it); the _EX forms return BOOL, and FALSE lets the
// parent handle it too.
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn)                                                                     \
    {WM_REFLECT_BASE + WM_COMMAND, UINT(wNotifyCode), 0, 0, nullptr, &AfxSig::NoArgs<memberFxn>},
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn)                                                                  \
    {WM_REFLECT_BASE + WM_COMMAND, UINT(wNotifyCode), 0, 0, nullptr, &AfxSig::NoArgsEx<memberFxn>},
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                                                                      \
    {WM_REFLECT_BASE + WM_NOTIFY, UINT(wNotifyCode), 0, 0, nullptr, &AfxSig::Notify<memberFxn>},
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn)                                                                   \
    {WM_REFLECT_BASE + WM_NOTIFY, UINT(wNotifyCode), 0, 0, nullptr, &AfxSig::NotifyEx<memberFxn>},
#define ON_EN_CHANGE_REFLECT(memberFxn) ON_CONTROL_REFLECT(EN_CHANGE, memberFxn)
// HBRUSH CtlColor(CDC*, UINT nCtlColor): the control chooses its own colours; a null brush leaves it to the parent.
#define ON_WM_CTLCOLOR_REFLECT() AFX_WM_ENTRY(WM_REFLECT_BASE + WM_CTLCOLOR, CtlColorReflect, &ThisClass::CtlColor)
// void HScroll(UINT nSBCode, UINT nPos)
#define ON_WM_HSCROLL_REFLECT() AFX_WM_ENTRY(WM_REFLECT_BASE + WM_HSCROLL, ScrollReflect, &ThisClass::HScroll)
#define ON_WM_VSCROLL_REFLECT() AFX_WM_ENTRY(WM_REFLECT_BASE + WM_VSCROLL, ScrollReflect, &ThisClass::VScroll)

// ---- Calling a handler through its member-function pointer ----
template <class F> struct AfxMemberTraits;
template <class R, class C, class... A> struct AfxMemberTraits<R (C::*)(A...)> {
    using Class = C;
    using Result = R;
};
template <class R, class C, class... A> struct AfxMemberTraits<R (C::*)(A...) const> {
    using Class = C;
    using Result = R;
};
template <class R, class C, class... A> struct AfxMemberTraits<R (C::*)(A...) noexcept> {
    using Class = C;
    using Result = R;
};

template <auto Fn, class... A> decltype(auto) AfxCallMember(CCmdTarget* p, A&&... args) {
    using C = typename AfxMemberTraits<decltype(Fn)>::Class;
    static_assert(std::is_base_of_v<CCmdTarget, C>, "a message handler must be a member of a CCmdTarget class");
    return (static_cast<C*>(p)->*Fn)(std::forward<A>(args)...);
}

// Calls the handler and turns what it returns into the message result (0 for void handlers).
template <auto Fn, class... A> LRESULT AfxCallForResult(CCmdTarget* p, A&&... args) {
    using R = typename AfxMemberTraits<decltype(Fn)>::Result;
    if constexpr (std::is_void_v<R>) {
        AfxCallMember<Fn>(p, std::forward<A>(args)...);
        return 0;
    } else if constexpr (std::is_pointer_v<R>) {
        return reinterpret_cast<LRESULT>(AfxCallMember<Fn>(p, std::forward<A>(args)...));
    } else {
        return static_cast<LRESULT>(AfxCallMember<Fn>(p, std::forward<A>(args)...));
    }
}
