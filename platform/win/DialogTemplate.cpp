// The registry of dialog templates by identifier, so that a dialog can be made from MAKEINTRESOURCE(id).
// Templates register themselves during static initialisation, so the registry is created on first use.

#include "platform/win/DialogTemplate.h"

#include <map>
#include <mutex>

namespace {

struct TemplateRegistry {
    std::mutex mutex;
    std::map<UINT, const DialogTemplate*> byId;
};

TemplateRegistry& Registry() {
    static auto* s_registry = new TemplateRegistry;
    return *s_registry;
}

} // namespace

BOOL RegisterDialogTemplate(const DialogTemplate* pTemplate) {
    if (!pTemplate)
        return FALSE;
    TemplateRegistry& r = Registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.byId[pTemplate->id] = pTemplate;
    return TRUE;
}

BOOL UnregisterDialogTemplate(UINT id) {
    TemplateRegistry& r = Registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.byId.erase(id) ? TRUE : FALSE;
}

const DialogTemplate* FindDialogTemplate(UINT id) {
    TemplateRegistry& r = Registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = r.byId.find(id);
    return it == r.byId.end() ? nullptr : it->second;
}
