// DeviceContext: the state behind an HDC (selected objects, colours, modes, clip, current position, the stack
// of SaveDC) and the surface it draws on: a framebuffer at an origin (window DCs) or the selected bitmap
// (memory DCs). HDCs are looked up in a table of live DCs, so a deleted DC is refused.
// Left out on purpose: mapping modes, world transforms, regions, ROP2 modes, text alignment modes.
#pragma once

#include "platform/gfx/GdiObject.h"
#include "platform/gfx/PixelTarget.h"

#include <memory>
#include <vector>

class FontFace;

inline constexpr LONG kNoClip = 1 << 28; // a clip that leaves the surface bounds alone

// What SaveDC saves.
struct DcState {
    std::shared_ptr<GdiPen> pen = DefaultPen();
    std::shared_ptr<GdiBrush> brush = DefaultBrush();
    std::shared_ptr<GdiFont> font = DefaultFont();
    std::shared_ptr<GdiBitmap> bitmap; // memory DCs only
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    RECT clip{-kNoClip, -kNoClip, kNoClip, kNoClip}; // DC coordinates; the surface bounds apply on top
    POINT position;
};

class DeviceContext {
public:
    static HDC CreateForFramebuffer(Framebuffer* framebuffer, POINT origin, RECT clip);
    static HDC CreateMemory();
    static DeviceContext* Find(HDC hdc);
    static bool Destroy(HDC hdc);

    HDC Handle() const { return reinterpret_cast<HDC>(const_cast<DeviceContext*>(this)); }
    bool IsMemory() const { return m_framebuffer == nullptr; }
    DcState& Current() { return m_state; }
    const DcState& Current() const { return m_state; }

    int Save();
    bool Restore(int level);

    // The pixels to draw into, clipped by the DC's clip and the surface bounds.
    PixelTarget Target() const;
    // The whole surface in DC coordinates, without the DC's clip: what a blit reads from.
    PixelTarget Surface() const;
    // The clip within the surface, in DC coordinates.
    RECT ClipBox() const { return Target().Clip(); }
    int SurfaceWidth() const;
    int SurfaceHeight() const;
    // The face of the selected font (null when no font file could be opened).
    FontFace* Face() const;
    // Tells the framebuffer's backend that the screen changed.
    void Changed() const;

private:
    DeviceContext() = default;
    PixelTarget Clipped(const RECT& clip) const;

    Framebuffer* m_framebuffer = nullptr;
    POINT m_origin;
    DcState m_state;
    std::vector<DcState> m_saved;
};
