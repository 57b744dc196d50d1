// GdiObject: the table of live GDI handles.
#include "platform/gfx/GdiObject.h"

#include <mutex>
#include <unordered_map>

namespace {

struct HandleTable {
    std::mutex mutex;
    std::unordered_map<HGDIOBJ, std::shared_ptr<GdiObject>> objects;
};

// Never destroyed: handles may still be used (and stock objects looked up) while other statics are torn down.
HandleTable& Table() {
    static HandleTable& s_table = *new HandleTable;
    return s_table;
}

} // namespace

HGDIOBJ GdiObject::Register(std::shared_ptr<GdiObject> object, bool stock) {
    if (!object)
        return nullptr;
    object->m_stock = stock;
    HGDIOBJ handle = object->Handle();
    HandleTable& table = Table();
    std::lock_guard lock(table.mutex);
    table.objects.emplace(handle, std::move(object));
    return handle;
}

bool GdiObject::Unregister(HGDIOBJ handle) {
    HandleTable& table = Table();
    std::lock_guard lock(table.mutex);
    auto it = table.objects.find(handle);
    if (it == table.objects.end() || it->second->m_stock)
        return false;
    table.objects.erase(it);
    return true;
}

std::shared_ptr<GdiObject> GdiObject::Find(HGDIOBJ handle) {
    if (!handle)
        return nullptr;
    HandleTable& table = Table();
    std::lock_guard lock(table.mutex);
    auto it = table.objects.find(handle);
    return it == table.objects.end() ? nullptr : it->second;
}
