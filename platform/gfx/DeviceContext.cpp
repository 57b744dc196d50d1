// DeviceContext: DC state and the table of live DCs.
#include "platform/gfx/DeviceContext.h"

#include "platform/gfx/FontFace.h"

#include <mutex>
#include <unordered_map>

namespace {

struct DcTable {
    std::mutex mutex;
    std::unordered_map<HDC, std::unique_ptr<DeviceContext>> dcs;
};

DcTable& Table() {
    static DcTable& s_table = *new DcTable;
    return s_table;
}

HDC Enter(std::unique_ptr<DeviceContext> dc) {
    HDC handle = dc->Handle();
    DcTable& table = Table();
    std::lock_guard lock(table.mutex);
    table.dcs.emplace(handle, std::move(dc));
    return handle;
}

} // namespace

HDC DeviceContext::CreateForFramebuffer(Framebuffer* framebuffer, POINT origin, RECT clip) {
    if (!framebuffer)
        return nullptr;
    std::unique_ptr<DeviceContext> dc(new DeviceContext);
    dc->m_framebuffer = framebuffer;
    dc->m_origin = origin;
    dc->m_state.clip = clip;
    return Enter(std::move(dc));
}

HDC DeviceContext::CreateMemory() {
    std::unique_ptr<DeviceContext> dc(new DeviceContext);
    dc->m_state.bitmap = DefaultBitmap();
    return Enter(std::move(dc));
}

DeviceContext* DeviceContext::Find(HDC hdc) {
    if (!hdc)
        return nullptr;
    DcTable& table = Table();
    std::lock_guard lock(table.mutex);
    auto it = table.dcs.find(hdc);
    return it == table.dcs.end() ? nullptr : it->second.get();
}

bool DeviceContext::Destroy(HDC hdc) {
    std::unique_ptr<DeviceContext> doomed; // destroyed outside the lock: it releases objects
    DcTable& table = Table();
    std::lock_guard lock(table.mutex);
    auto it = table.dcs.find(hdc);
    if (it == table.dcs.end())
        return false;
    doomed = std::move(it->second);
    table.dcs.erase(it);
    return true;
}

int DeviceContext::Save() {
    m_saved.push_back(m_state);
    return int(m_saved.size());
}

bool DeviceContext::Restore(int level) {
    const int depth = int(m_saved.size());
    if (level < 0)
        level = depth + 1 + level; // -1 is the last save
    if (level < 1 || level > depth)
        return false;
    m_state = std::move(m_saved[size_t(level - 1)]);
    m_saved.resize(size_t(level - 1));
    return true;
}

PixelTarget DeviceContext::Target() const {
    return Clipped(m_state.clip);
}

PixelTarget DeviceContext::Surface() const {
    return Clipped(RECT{-kNoClip, -kNoClip, kNoClip, kNoClip});
}

PixelTarget DeviceContext::Clipped(const RECT& clip) const {
    if (m_framebuffer)
        return PixelTarget(m_framebuffer->Pixels(), m_framebuffer->Width(), m_framebuffer->Height(), m_origin, clip,
                           false);
    GdiBitmap* bitmap = m_state.bitmap.get();
    if (!bitmap)
        return PixelTarget();
    return PixelTarget(bitmap->pixels.data(), bitmap->width, bitmap->height, POINT{}, clip, bitmap->mono);
}

int DeviceContext::SurfaceWidth() const {
    return m_framebuffer ? m_framebuffer->Width() : m_state.bitmap ? m_state.bitmap->width : 0;
}

int DeviceContext::SurfaceHeight() const {
    return m_framebuffer ? m_framebuffer->Height() : m_state.bitmap ? m_state.bitmap->height : 0;
}

FontFace* DeviceContext::Face() const {
    return m_state.font ? m_state.font->face.get() : nullptr;
}

void DeviceContext::Changed() const {
    if (m_framebuffer)
        m_framebuffer->Touch();
}
