// CCmdTarget: the root message map and the search for command and notification handlers.
#include "platform/mfc/CCmdTarget.h"

#include <cstddef>
#include <cstdint>
#include <memory>

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY s_entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
    static const AFX_MSGMAP s_map = {nullptr, &s_entries[0]};
    return &s_map;
}

namespace {

// The answers of the search, remembered per thread: message maps are constant tables, so a search for the same
// map, message, code and id always ends at the same entry (or at none). Every message a window gets and every
// notification its parent hears asks this, most of them for the few messages of the moment.
struct EntryCacheSlot {
    const AFX_MSGMAP* pMap = nullptr;
    UINT nMessage = 0;
    UINT nCode = 0;
    UINT nID = 0;
    const AFX_MSGMAP_ENTRY* pEntry = nullptr;
};
constexpr size_t kEntryCacheSlots = 512;
// The slots on the heap, only their address in the static thread-local space (initial-exec, as the window
// manager's handle cache of the same library): it is read for every message, without a call to find it.
__attribute__((tls_model("initial-exec"))) thread_local std::unique_ptr<EntryCacheSlot[]> t_entryCache;

size_t EntryCacheSlotOf(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode, UINT nID) {
    const size_t h = (reinterpret_cast<uintptr_t>(pMap) >> 4) ^ (size_t(nMessage) * 0x9E37u) ^
                     (size_t(nCode) * 0x85EBu) ^ (size_t(nID) * 0xC2B3u);
    return (h ^ (h >> 9)) % kEntryCacheSlots;
}

const AFX_MSGMAP_ENTRY* SearchMessageMaps(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode, UINT nID) {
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

} // namespace

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode, UINT nID) {
    // A registered message is matched through the variable that holds its number, which is not constant: searched
    // each time.
    if (!pMap || (nMessage >= 0xC000 && nMessage <= 0xFFFF))
        return SearchMessageMaps(pMap, nMessage, nCode, nID);
    const UINT code = WORD(nCode); // compared as 16 bits, so remembered as 16 bits
    if (!t_entryCache)
        t_entryCache = std::make_unique<EntryCacheSlot[]>(kEntryCacheSlots);
    EntryCacheSlot& slot = t_entryCache[EntryCacheSlotOf(pMap, nMessage, code, nID)];
    if (slot.pMap == pMap && slot.nMessage == nMessage && slot.nCode == code && slot.nID == nID)
        return slot.pEntry;
    const AFX_MSGMAP_ENTRY* e = SearchMessageMaps(pMap, nMessage, nCode, nID);
    slot = {pMap, nMessage, code, nID, e};
    return e;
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
