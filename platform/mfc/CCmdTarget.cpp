// CCmdTarget: the root message map and the search for command and notification handlers.
#include "platform/mfc/CCmdTarget.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY s_entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
    static const AFX_MSGMAP s_map = {nullptr, &s_entries[0]};
    return &s_map;
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode, UINT nID) {
    const bool registered = nMessage >= 0xC000 && nMessage <= 0xFFFF;
    for (; pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e && e->nMessage != 0; ++e) {
            if (registered) {
                if (e->nMessage == AFX_REGISTERED_MESSAGE && e->pnRegisteredMessage &&
                    *e->pnRegisteredMessage == nMessage)
                    return e;
                continue;
            }
            // Notification codes are compared as 16 bits: WM_COMMAND carries them in a word.
            if (e->nMessage == nMessage && WORD(e->nCode) == WORD(nCode) && nID >= e->nID && nID <= e->nLastID)
                return e;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
    UINT nMsg = HIWORD(nCode);
    if (nMsg == 0)
        nMsg = WM_COMMAND;
    const UINT code = LOWORD(nCode);
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(GetMessageMap(), nMsg, code, nID);
    if (!e)
        return FALSE;
    if (pHandlerInfo)
        return TRUE;
    AfxMsgCall call;
    call.message = nMsg;
    call.nID = nID;
    call.pExtra = pExtra;
    const BOOL handled = e->pfn(this, call);
    if (handled && pExtra && nMsg != WM_NOTIFY && nMsg != WM_REFLECT_BASE + WM_NOTIFY)
        *static_cast<LRESULT*>(pExtra) = call.result;
    return handled;
}
