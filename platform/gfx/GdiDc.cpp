// The DC functions: creating and deleting DCs, colours and modes, clipping, SaveDC and RestoreDC, device
// capabilities.
#include "platform/gfx/DeviceContext.h"

#include <algorithm>
#include <utility>

namespace {

int RegionKind(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top ? NULLREGION : SIMPLEREGION;
}

} // namespace

HDC CreateFramebufferDC(Framebuffer* fb, POINT origin, RECT clip) {
    return DeviceContext::CreateForFramebuffer(fb, origin, clip);
}

void SetFramebufferDCClip(HDC hdc, RECT clip) {
    if (DeviceContext* dc = DeviceContext::Find(hdc))
        dc->Current().clip = clip;
}

HDC CreateCompatibleDC(HDC) {
    return DeviceContext::CreateMemory();
}

BOOL DeleteDC(HDC hdc) {
    return DeviceContext::Destroy(hdc) ? TRUE : FALSE;
}

COLORREF SetTextColor(HDC hdc, COLORREF crColor) {
    DeviceContext* dc = DeviceContext::Find(hdc);
    if (!dc)
        return CLR_INVALID;
    return std::exchange(dc->Current().textColor, crColor & 0xFFFFFF);
}

COLORREF GetTextColor(HDC hdc) {
    DeviceContext* dc = DeviceContext::Find(hdc);
    return dc ? dc->Current().textColor : CLR_INVALID;
}

COLORREF SetBkColor(HDC hdc, COLORREF crColor) {
    DeviceContext* dc = DeviceContext::Find(hdc);
    if (!dc)
        return CLR_INVALID;
    return std::exchange(dc->Current().bkColor, crColor & 0xFFFFFF);
}

COLORREF GetBkColor(HDC hdc) {
    DeviceContext* dc = DeviceContext::Find(hdc);
    return dc ? dc->Current().bkColor : CLR_INVALID;
}

int SetBkMode(HDC hdc, int iBkMode) {
    DeviceContext* dc = DeviceContext::Find(hdc);
    if (!dc || (iBkMode != TRANSPARENT && iBkMode != OPAQUE))
        return 0;
    return std::exchange(dc->Current().bkMode, iBkMode);
}

int GetBkMode(HDC hdc) {
    DeviceContext* dc = DeviceContext::Find(hdc);
    return dc ? dc->Current().bkMode : 0;
}

int IntersectClipRect(HDC hdc, int nLeftRect, int nTopRect, int nRightRect, int nBottomRect) {
    DeviceContext* dc = DeviceContext::Find(hdc);
    if (!dc)
        return 0;
    RECT& clip = dc->Current().clip;
    clip.left = std::max<LONG>(clip.left, std::min(nLeftRect, nRightRect));
    clip.top = std::max<LONG>(clip.top, std::min(nTopRect, nBottomRect));
    clip.right = std::min<LONG>(clip.right, std::max(nLeftRect, nRightRect));
    clip.bottom = std::min<LONG>(clip.bottom, std::max(nTopRect, nBottomRect));
    return RegionKind(dc->ClipBox());
}

int GetClipBox(HDC hdc, LPRECT lprc) {
    DeviceContext* dc = DeviceContext::Find(hdc);
    if (!dc || !lprc)
        return 0;
    *lprc = dc->ClipBox();
    return RegionKind(*lprc);
}

int SaveDC(HDC hdc) {
    DeviceContext* dc = DeviceContext::Find(hdc);
    return dc ? dc->Save() : 0;
}

BOOL RestoreDC(HDC hdc, int nSavedDC) {
    DeviceContext* dc = DeviceContext::Find(hdc);
    return dc && dc->Restore(nSavedDC) ? TRUE : FALSE;
}

int GetDeviceCaps(HDC hdc, int nIndex) {
    DeviceContext* dc = DeviceContext::Find(hdc);
    if (!dc)
        return 0;
    switch (nIndex) {
    case HORZRES:
        return dc->SurfaceWidth();
    case VERTRES:
        return dc->SurfaceHeight();
    case BITSPIXEL:
        return dc->Target().IsMono() ? 1 : 32;
    case PLANES:
        return 1;
    case LOGPIXELSX:
    case LOGPIXELSY:
        return 96;
    default:
        return 0;
    }
}
