// GdiObject: the pens, brushes, fonts and bitmaps behind GDI handles, and the table of live handles.
// A handle is the object's address; it is looked up in the table before use, so a deleted or made-up handle is
// refused instead of followed. The table shares ownership with the DCs that select an object, which lets a
// program delete an object that is still selected without leaving the DC with a dangling pointer.
// Left out on purpose: hatched and pattern brushes, extended pens, palettes, regions.
#pragma once

#include "platform/gfx/Gdi.h"

#include <memory>
#include <vector>

class FontFace;

class GdiObject {
public:
    enum class Kind { Pen, Brush, Font, Bitmap };

    explicit GdiObject(Kind kind) : m_kind(kind) {}
    virtual ~GdiObject() = default;
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    Kind GetKind() const { return m_kind; }
    HGDIOBJ Handle() const { return const_cast<GdiObject*>(this); }
    bool IsStock() const { return m_stock; }

    // Enters an object into the table and returns its handle; a stock object is never removed again.
    static HGDIOBJ Register(std::shared_ptr<GdiObject> object, bool stock = false);
    // Removes a (non-stock) object from the table; false for stock objects and unknown handles.
    static bool Unregister(HGDIOBJ handle);
    static std::shared_ptr<GdiObject> Find(HGDIOBJ handle);
    template <class T> static std::shared_ptr<T> FindAs(HGDIOBJ handle) {
        auto object = Find(handle);
        return object && object->m_kind == T::kKind ? std::static_pointer_cast<T>(object) : nullptr;
    }

private:
    Kind m_kind;
    bool m_stock = false;
};

struct GdiPen : GdiObject {
    static constexpr Kind kKind = Kind::Pen;
    GdiPen(int style, int width, COLORREF color) : GdiObject(kKind), style(style), width(width), color(color) {}
    bool IsNull() const { return style == PS_NULL; }
    int style;
    int width; // at least 1
    COLORREF color;
};

struct GdiBrush : GdiObject {
    static constexpr Kind kKind = Kind::Brush;
    GdiBrush(bool null, COLORREF color) : GdiObject(kKind), null(null), color(color) {}
    bool null;
    COLORREF color;
};

struct GdiFont : GdiObject {
    static constexpr Kind kKind = Kind::Font;
    GdiFont(const LOGFONTW& logFont, std::shared_ptr<FontFace> face)
        : GdiObject(kKind), logFont(logFont), face(std::move(face)) {}
    LOGFONTW logFont;
    std::shared_ptr<FontFace> face; // null when no font file could be opened: text then draws nothing
};

struct GdiBitmap : GdiObject {
    static constexpr Kind kKind = Kind::Bitmap;
    GdiBitmap(int width, int height, bool mono)
        : GdiObject(kKind), width(width), height(height), mono(mono), pixels(size_t(width) * size_t(height), 0) {}
    int width;
    int height;
    bool mono;
    std::vector<uint32_t> pixels; // 0x00RRGGBB row by row
};

// The objects every DC starts with, and the 1 x 1 monochrome bitmap of a new memory DC.
std::shared_ptr<GdiPen> DefaultPen();
std::shared_ptr<GdiBrush> DefaultBrush();
std::shared_ptr<GdiFont> DefaultFont();
std::shared_ptr<GdiBitmap> DefaultBitmap();

// The brush a handle stands for: a brush object, or (HBRUSH)(COLOR_xxx + 1) for a system colour's brush.
std::shared_ptr<GdiBrush> BrushFromHandle(HBRUSH handle);
