// The GDI object functions: stock objects, system colours, creating, selecting, inspecting and deleting pens,
// brushes, fonts and bitmaps.
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/FontCache.h"
#include "platform/gfx/FontFace.h"
#include "platform/gfx/GdiObject.h"

#include <array>
#include <cstring>

namespace {

constexpr int kSysColorCount = COLOR_STATICTEXT + 1;

constexpr std::array<COLORREF, kSysColorCount> kSysColors = {
    RGB(192, 192, 192), // COLOR_SCROLLBAR
    RGB(255, 255, 255), // COLOR_BACKGROUND
    RGB(0, 0, 128),     // COLOR_ACTIVECAPTION
    RGB(128, 128, 128), // COLOR_INACTIVECAPTION
    RGB(255, 255, 255), // COLOR_MENU
    RGB(255, 255, 255), // COLOR_WINDOW
    RGB(0, 0, 0),       // COLOR_WINDOWFRAME
    RGB(0, 0, 0),       // COLOR_MENUTEXT
    RGB(0, 0, 0),       // COLOR_WINDOWTEXT
    RGB(255, 255, 255), // COLOR_CAPTIONTEXT
    RGB(192, 192, 192), // COLOR_ACTIVEBORDER
    RGB(192, 192, 192), // COLOR_INACTIVEBORDER
    RGB(128, 128, 128), // COLOR_APPWORKSPACE
    RGB(0, 0, 128),     // COLOR_HIGHLIGHT
    RGB(255, 255, 255), // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192), // COLOR_BTNFACE
    RGB(128, 128, 128), // COLOR_BTNSHADOW
    RGB(128, 128, 128), // COLOR_GRAYTEXT
    RGB(0, 0, 0),       // COLOR_BTNTEXT
    RGB(192, 192, 192), // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255), // COLOR_BTNHIGHLIGHT
    RGB(0, 0, 0),       // COLOR_3DDKSHADOW
    RGB(192, 192, 192), // COLOR_3DLIGHT
    RGB(0, 0, 0),       // COLOR_INFOTEXT
    RGB(255, 255, 225), // COLOR_INFOBK
    RGB(255, 255, 255), // COLOR_STATIC
    RGB(0, 0, 0),       // COLOR_STATICTEXT
};

LOGFONTW StockLogFont(const wchar_t* face) {
    LOGFONTW lf;
    lf.lfHeight = -FontFace::kDefaultEm;
    lf.lfWeight = FW_NORMAL;
    wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

std::shared_ptr<GdiFont> MakeFont(const LOGFONTW& lf) {
    return std::make_shared<GdiFont>(lf, FontCache::Get(lf));
}

struct StockObjects {
    std::array<std::shared_ptr<GdiObject>, DEFAULT_GUI_FONT + 1> objects;
    std::array<std::shared_ptr<GdiBrush>, kSysColorCount> sysBrushes;
    std::shared_ptr<GdiBitmap> bitmap;

    StockObjects() {
        objects[WHITE_BRUSH] = std::make_shared<GdiBrush>(false, RGB(255, 255, 255));
        objects[LTGRAY_BRUSH] = std::make_shared<GdiBrush>(false, RGB(192, 192, 192));
        objects[GRAY_BRUSH] = std::make_shared<GdiBrush>(false, RGB(128, 128, 128));
        objects[DKGRAY_BRUSH] = std::make_shared<GdiBrush>(false, RGB(64, 64, 64));
        objects[BLACK_BRUSH] = std::make_shared<GdiBrush>(false, RGB(0, 0, 0));
        objects[NULL_BRUSH] = std::make_shared<GdiBrush>(true, RGB(0, 0, 0));
        objects[WHITE_PEN] = std::make_shared<GdiPen>(PS_SOLID, 1, RGB(255, 255, 255));
        objects[BLACK_PEN] = std::make_shared<GdiPen>(PS_SOLID, 1, RGB(0, 0, 0));
        objects[NULL_PEN] = std::make_shared<GdiPen>(PS_NULL, 1, RGB(0, 0, 0));
        const LOGFONTW proportional = StockLogFont(L"Tahoma");
        const LOGFONTW fixed = StockLogFont(L"Courier New");
        for (int i : {ANSI_VAR_FONT, SYSTEM_FONT, DEVICE_DEFAULT_FONT, DEFAULT_GUI_FONT})
            objects[size_t(i)] = MakeFont(proportional);
        for (int i : {OEM_FIXED_FONT, ANSI_FIXED_FONT, SYSTEM_FIXED_FONT})
            objects[size_t(i)] = MakeFont(fixed);
        for (auto& object : objects)
            if (object)
                GdiObject::Register(object, true);

        for (size_t i = 0; i < sysBrushes.size(); ++i) {
            sysBrushes[i] = std::make_shared<GdiBrush>(false, kSysColors[i]);
            GdiObject::Register(sysBrushes[i], true);
        }
        bitmap = std::make_shared<GdiBitmap>(1, 1, true);
        GdiObject::Register(bitmap, true);
    }
};

// Built on first use and never destroyed, like the handle table the objects live in.
const StockObjects& Stock() {
    static const StockObjects& s_stock = *new StockObjects;
    return s_stock;
}

// A stock object by its GetStockObject number, as the type it is known to have.
template <class T> std::shared_ptr<T> StockAs(int index) {
    return std::static_pointer_cast<T>(Stock().objects[size_t(index)]);
}

template <class T> int CopyOut(const T& value, int cbBuffer, LPVOID lpvObject) {
    if (!lpvObject)
        return int(sizeof(T));
    if (cbBuffer < int(sizeof(T)))
        return 0;
    std::memcpy(lpvObject, &value, sizeof(T));
    return int(sizeof(T));
}

HGDIOBJ Select(DcState& state, const std::shared_ptr<GdiObject>& object, bool memoryDc) {
    auto swap = [](auto& slot, const std::shared_ptr<GdiObject>& next) -> HGDIOBJ {
        using Slot = typename std::decay_t<decltype(slot)>::element_type;
        HGDIOBJ previous = slot ? slot->Handle() : nullptr;
        slot = std::static_pointer_cast<Slot>(next);
        return previous;
    };
    switch (object->GetKind()) {
    case GdiObject::Kind::Pen:
        return swap(state.pen, object);
    case GdiObject::Kind::Brush:
        return swap(state.brush, object);
    case GdiObject::Kind::Font:
        return swap(state.font, object);
    case GdiObject::Kind::Bitmap:
        return memoryDc ? swap(state.bitmap, object) : nullptr;
    }
    return nullptr;
}

} // namespace

std::shared_ptr<GdiPen> DefaultPen() {
    return StockAs<GdiPen>(BLACK_PEN);
}

std::shared_ptr<GdiBrush> DefaultBrush() {
    return StockAs<GdiBrush>(WHITE_BRUSH);
}

std::shared_ptr<GdiFont> DefaultFont() {
    return StockAs<GdiFont>(SYSTEM_FONT);
}

std::shared_ptr<GdiBitmap> DefaultBitmap() {
    return Stock().bitmap;
}

std::shared_ptr<GdiBrush> BrushFromHandle(HBRUSH handle) {
    const auto value = reinterpret_cast<uintptr_t>(handle);
    if (value >= 1 && value <= uintptr_t(kSysColorCount))
        return Stock().sysBrushes[value - 1];
    return GdiObject::FindAs<GdiBrush>(handle);
}

HGDIOBJ GetStockObject(int i) {
    if (i < 0 || i >= int(Stock().objects.size()) || !Stock().objects[size_t(i)])
        return nullptr;
    return Stock().objects[size_t(i)]->Handle();
}

DWORD GetSysColor(int nIndex) {
    return nIndex >= 0 && nIndex < kSysColorCount ? kSysColors[size_t(nIndex)] : 0;
}

HBRUSH GetSysColorBrush(int nIndex) {
    if (nIndex < 0 || nIndex >= kSysColorCount)
        return nullptr;
    return static_cast<HBRUSH>(Stock().sysBrushes[size_t(nIndex)]->Handle());
}

HPEN CreatePen(int fnPenStyle, int nWidth, COLORREF crColor) {
    switch (fnPenStyle) {
    case PS_SOLID:
    case PS_DASH:
    case PS_DOT:
    case PS_INSIDEFRAME:
    case PS_NULL:
        break;
    default:
        return nullptr;
    }
    const int width = nWidth < 1 ? 1 : nWidth > 1024 ? 1024 : nWidth;
    return static_cast<HPEN>(GdiObject::Register(std::make_shared<GdiPen>(fnPenStyle, width, crColor & 0xFFFFFF)));
}

HPEN CreatePenIndirect(const LOGPEN* lplgpn) {
    return lplgpn ? CreatePen(int(lplgpn->lopnStyle), lplgpn->lopnWidth.x, lplgpn->lopnColor) : nullptr;
}

HBRUSH CreateSolidBrush(COLORREF crColor) {
    return static_cast<HBRUSH>(GdiObject::Register(std::make_shared<GdiBrush>(false, crColor & 0xFFFFFF)));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* lplb) {
    if (!lplb)
        return nullptr;
    if (lplb->lbStyle == BS_NULL)
        return static_cast<HBRUSH>(GdiObject::Register(std::make_shared<GdiBrush>(true, 0)));
    return lplb->lbStyle == BS_SOLID ? CreateSolidBrush(lplb->lbColor) : nullptr;
}

HFONT CreateFontIndirect(const LOGFONTW* lplf) {
    if (!lplf)
        return nullptr;
    LOGFONTW lf = *lplf;
    lf.lfFaceName[LF_FACESIZE - 1] = 0;
    return static_cast<HFONT>(GdiObject::Register(MakeFont(lf)));
}

BOOL DeleteObject(HGDIOBJ hObject) {
    auto object = GdiObject::Find(hObject);
    if (!object)
        return FALSE;
    if (!object->IsStock())
        GdiObject::Unregister(hObject); // DCs that still select it keep it until they select another
    return TRUE;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ hgdiobj) {
    DeviceContext* dc = DeviceContext::Find(hdc);
    auto object = GdiObject::Find(hgdiobj);
    if (!dc || !object)
        return nullptr;
    return Select(dc->Current(), object, dc->IsMemory());
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT uObjectType) {
    DeviceContext* dc = DeviceContext::Find(hdc);
    if (!dc)
        return nullptr;
    const DcState& state = dc->Current();
    const GdiObject* object = nullptr;
    switch (uObjectType) {
    case OBJ_PEN:
        object = state.pen.get();
        break;
    case OBJ_BRUSH:
        object = state.brush.get();
        break;
    case OBJ_FONT:
        object = state.font.get();
        break;
    case OBJ_BITMAP:
        object = state.bitmap.get();
        break;
    default:
        break;
    }
    return object ? object->Handle() : nullptr;
}

int GetObject(HGDIOBJ hgdiobj, int cbBuffer, LPVOID lpvObject) {
    auto object = GdiObject::Find(hgdiobj);
    if (!object)
        return 0;
    switch (object->GetKind()) {
    case GdiObject::Kind::Pen: {
        const auto& pen = static_cast<const GdiPen&>(*object);
        LOGPEN lp;
        lp.lopnStyle = UINT(pen.style);
        lp.lopnWidth.x = pen.width;
        lp.lopnColor = pen.color;
        return CopyOut(lp, cbBuffer, lpvObject);
    }
    case GdiObject::Kind::Brush: {
        const auto& brush = static_cast<const GdiBrush&>(*object);
        LOGBRUSH lb;
        lb.lbStyle = brush.null ? BS_NULL : BS_SOLID;
        lb.lbColor = brush.color;
        return CopyOut(lb, cbBuffer, lpvObject);
    }
    case GdiObject::Kind::Font:
        return CopyOut(static_cast<const GdiFont&>(*object).logFont, cbBuffer, lpvObject);
    case GdiObject::Kind::Bitmap: {
        const auto& bitmap = static_cast<const GdiBitmap&>(*object);
        BITMAP bm;
        bm.bmWidth = bitmap.width;
        bm.bmHeight = bitmap.height;
        bm.bmBitsPixel = bitmap.mono ? 1 : 32;
        bm.bmWidthBytes = bitmap.mono ? (bitmap.width + 15) / 16 * 2 : bitmap.width * 4;
        return CopyOut(bm, cbBuffer, lpvObject);
    }
    }
    return 0;
}
