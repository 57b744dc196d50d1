// CCmdTarget: the owner of a message map. A message map is a static table of entries per class, chained to the
// table of its base class; OnCmdMsg finds the entry of a command or notification and calls its handler, and CWnd
// looks up window messages in the same tables. The macros that build the tables are in AfxMsgMap.h.
// Left out on purpose: OLE dispatch and connection maps, command-UI updates (the handler-info query only reports
// whether a handler exists).
#pragma once

#include "platform/mfc/AfxMsgMap.h"
#include "platform/mfc/CObject.h"

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;

    // Finds and calls the handler of a command or notification.
    // nCode: low word the notification code, high word the message it came with (0 or WM_COMMAND for a command,
    // WM_NOTIFY, or WM_REFLECT_BASE + either of them for a notification reflected back to the control).
    // pExtra: an AFX_NOTIFY for WM_NOTIFY, else an LRESULT* (may be null) that receives the handler's result.
    // pHandlerInfo non-null: only report whether a handler exists, without calling it.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo);

    // The first entry for the message, code and id in the map chain starting at pMap (null when none).
    // nMessage 0xC000 matches ON_REGISTERED_MESSAGE entries whose variable holds nRegistered.
    static const AFX_MSGMAP_ENTRY* FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode, UINT nID);

    // The wait cursor of the application (counted: each Begin needs an End).
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

// Pointer to the notification and the result slot, passed to ON_NOTIFY handlers through OnCmdMsg.
struct AFX_NOTIFY {
    LRESULT* pResult = nullptr;
    NMHDR* pNMHDR = nullptr;
};
