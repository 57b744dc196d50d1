// The drawing functions: filled rectangles, outlined shapes (pen outline inside the figure, brush inside the
// outline), lines without their last pixel, pixels, focus frames and 3-D edges.
// Rectangles, rounded rectangles and ellipses are drawn as spans of the pixels whose centres lie inside the
// figure, so they come out symmetric; lines are Bresenham lines; polygons are filled even-odd.
#include "platform/gfx/DeviceContext.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Coordinates beyond this are far off any surface; keeping figures within it keeps the arithmetic in range.
constexpr LONG kFar = 1 << 28;

RECT Normalised(int left, int top, int right, int bottom) {
    auto near = [](int v) { return std::clamp<LONG>(v, -kFar, kFar); };
    return RECT{near(std::min(left, right)), near(std::min(top, bottom)), near(std::max(left, right)),
                near(std::max(top, bottom))};
}

// A rectangle whose corners are rounded by quarter ellipses with radii rx and ry (0 for sharp corners).
struct RoundShape {
    double left, top, right, bottom, rx, ry;
};

// The pixels [x0, x1) of row y whose centres lie inside the shape.
bool SpanAt(const RoundShape& s, int y, int& x0, int& x1) {
    const double cy = y + 0.5;
    if (s.right <= s.left || s.bottom <= s.top || cy < s.top || cy > s.bottom)
        return false;
    double inset = 0;
    if (s.rx > 0 && s.ry > 0) {
        double dy = 0;
        if (cy < s.top + s.ry)
            dy = s.top + s.ry - cy;
        else if (cy > s.bottom - s.ry)
            dy = cy - (s.bottom - s.ry);
        const double t = std::min(dy / s.ry, 1.0);
        inset = s.rx * (1.0 - std::sqrt(1.0 - t * t));
    }
    x0 = int(std::ceil(s.left + inset - 0.5));
    x1 = int(std::floor(s.right - inset - 0.5)) + 1;
    return x0 < x1;
}

// Rectangle, RoundRect and Ellipse: the pen's width of outline inside r, the brush inside the outline.
// Without a pen GDI leaves out the right column and the bottom row, and so do we.
BOOL DrawShape(HDC hdc, RECT r, double rx, double ry) {
    DeviceContext* dc = DeviceContext::Find(hdc);
    if (!dc)
        return FALSE;
    const DcState& state = dc->Current();
    PixelTarget target = dc->Target();
    const bool pen = !state.pen->IsNull();
    const bool brush = !state.brush->null;
    if (!pen) {
        r.right -= 1;
        r.bottom -= 1;
    }
    const int w = pen ? state.pen->width : 0;
    const RoundShape outer{double(r.left), double(r.top), double(r.right), double(r.bottom), rx, ry};
    const RoundShape inner{outer.left + w,   outer.top + w,         outer.right - w,
                           outer.bottom - w, std::max(rx - w, 0.0), std::max(ry - w, 0.0)};
    const uint32_t penValue = target.Store(ColorRefToPixel(state.pen->color));
    const uint32_t brushValue = target.Store(ColorRefToPixel(state.brush->color));
    const RECT& clip = target.Clip();
    for (int y = std::max(r.top, clip.top); y < std::min(r.bottom, clip.bottom); ++y) {
        int o0, o1, i0, i1;
        if (!SpanAt(outer, y, o0, o1))
            continue;
        if (!SpanAt(inner, y, i0, i1)) {
            if (pen)
                target.FillSpan(y, o0, o1, penValue);
            continue;
        }
        if (pen) {
            target.FillSpan(y, o0, i0, penValue);
            target.FillSpan(y, i1, o1, penValue);
        }
        if (brush)
            target.FillSpan(y, i0, i1, brushValue);
    }
    dc->Changed();
    return TRUE;
}

// One point of a line drawn with a pen of the given width.
void Stamp(PixelTarget& target, long long x, long long y, int width, uint32_t value) {
    const RECT& clip = target.Clip();
    if (x < clip.left - width || x > clip.right + width || y < clip.top - width || y > clip.bottom + width)
        return;
    if (width <= 1) {
        target.Put(int(x), int(y), value);
        return;
    }
    const LONG left = LONG(x) - (width - 1) / 2, top = LONG(y) - (width - 1) / 2;
    target.FillRect(RECT{left, top, left + width, top + width}, value);
}

// Clips a very long segment to a box around the drawable part, so that drawing it never walks billions of
// points that cannot show. Returns false when nothing of it is near the box.
bool ClipLong(POINT& a, POINT& b, const RECT& box) {
    double t0 = 0, t1 = 1;
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {double(a.x) - box.left, double(box.right) - a.x, double(a.y) - box.top,
                         double(box.bottom) - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    if (t0 > t1)
        return false;
    const POINT start = a;
    a = POINT{LONG(std::lround(start.x + t0 * dx)), LONG(std::lround(start.y + t0 * dy))};
    b = POINT{LONG(std::lround(start.x + t1 * dx)), LONG(std::lround(start.y + t1 * dy))};
    return true;
}

// A Bresenham line from a towards b; b itself is not drawn.
void Line(PixelTarget& target, POINT a, POINT b, int width, uint32_t value) {
    constexpr double kLong = 1 << 16;
    if (target.IsEmpty())
        return;
    if (std::abs(double(b.x) - a.x) > kLong || std::abs(double(b.y) - a.y) > kLong) {
        RECT box = target.Clip();
        const LONG margin = width + 2;
        box = RECT{box.left - margin, box.top - margin, box.right + margin, box.bottom + margin};
        if (!ClipLong(a, b, box))
            return;
    }
    long long x = a.x, y = a.y;
    const long long dx = std::llabs(b.x - x), dy = -std::llabs(b.y - y);
    const int sx = x < b.x ? 1 : -1, sy = y < b.y ? 1 : -1;
    long long err = dx + dy;
    while (x != b.x || y != b.y) {
        Stamp(target, x, y, width, value);
        const long long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void PenLine(DeviceContext& dc, PixelTarget& target, POINT a, POINT b) {
    const GdiPen& pen = *dc.Current().pen;
    if (!pen.IsNull())
        Line(target, a, b, pen.width, target.Store(ColorRefToPixel(pen.color)));
}

// Fills a polygon by the even-odd rule, sampling at pixel centres (so a square from 0 to 10 fills 0 to 9).
void FillPolygon(PixelTarget& target, const POINT* points, int count, uint32_t value) {
    LONG top = points[0].y, bottom = points[0].y;
    for (int i = 1; i < count; ++i) {
        top = std::min(top, points[i].y);
        bottom = std::max(bottom, points[i].y);
    }
    const RECT& clip = target.Clip();
    std::vector<double> xs;
    for (int y = std::max(top, clip.top); y < std::min(bottom, clip.bottom); ++y) {
        const double cy = y + 0.5;
        xs.clear();
        for (int i = 0; i < count; ++i) {
            const POINT& p = points[i];
            const POINT& q = points[(i + 1) % count];
            if ((p.y <= cy && cy < q.y) || (q.y <= cy && cy < p.y))
                xs.push_back(p.x + (cy - p.y) * (double(q.x) - p.x) / (double(q.y) - p.y));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            const double x0 = std::clamp(std::ceil(xs[i] - 0.5), double(clip.left), double(clip.right));
            const double x1 = std::clamp(std::ceil(xs[i + 1] - 0.5), double(clip.left), double(clip.right));
            target.FillSpan(y, int(x0), int(x1), value);
        }
    }
}

// One line of a 3-D border: the colours of its top-left and bottom-right sides.
struct EdgeColors {
    UINT flag;
    int topLeft;
    int bottomRight;
};

constexpr EdgeColors kOuter[] = {
    {BDR_RAISEDOUTER, COLOR_3DLIGHT, COLOR_3DDKSHADOW},
    {BDR_SUNKENOUTER, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT},
};
constexpr EdgeColors kInner[] = {
    {BDR_RAISEDINNER, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW},
    {BDR_SUNKENINNER, COLOR_3DDKSHADOW, COLOR_3DLIGHT},
};

// Draws one ring of an edge inside r on the sides flagged and moves those sides one pixel inwards.
template <size_t N>
void DrawEdgeRing(PixelTarget& target, RECT& r, UINT edge, UINT sides, const EdgeColors (&ring)[N]) {
    for (const EdgeColors& colors : ring) {
        if (!(edge & colors.flag))
            continue;
        const uint32_t tl = target.Store(ColorRefToPixel(GetSysColor(colors.topLeft)));
        const uint32_t br = target.Store(ColorRefToPixel(GetSysColor(colors.bottomRight)));
        if (sides & BF_LEFT)
            target.FillRect(RECT{r.left, r.top, r.left + 1, r.bottom}, tl);
        if (sides & BF_TOP)
            target.FillRect(RECT{r.left, r.top, r.right, r.top + 1}, tl);
        if (sides & BF_RIGHT)
            target.FillRect(RECT{r.right - 1, r.top, r.right, r.bottom}, br);
        if (sides & BF_BOTTOM)
            target.FillRect(RECT{r.left, r.bottom - 1, r.right, r.bottom}, br);
        r.left += (sides & BF_LEFT) ? 1 : 0;
        r.top += (sides & BF_TOP) ? 1 : 0;
        r.right -= (sides & BF_RIGHT) ? 1 : 0;
        r.bottom -= (sides & BF_BOTTOM) ? 1 : 0;
        return;
    }
}

} // namespace

int FillRect(HDC hdc, const RECT* lprc, HBRUSH hbr) {
    DeviceContext* dc = DeviceContext::Find(hdc);
    auto brush = BrushFromHandle(hbr);
    if (!dc || !lprc || !brush)
        return 0;
    if (!brush->null) {
        PixelTarget target = dc->Target();
        target.FillRect(*lprc, target.Store(ColorRefToPixel(brush->color)));
        dc->Changed();
    }
    return 1;
}

BOOL Rectangle(HDC hdc, int nLeftRect, int nTopRect, int nRightRect, int nBottomRect) {
    return DrawShape(hdc, Normalised(nLeftRect, nTopRect, nRightRect, nBottomRect), 0, 0);
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height) {
    const RECT r = Normalised(left, top, right, bottom);
    const double rx = std::min<double>(std::abs(double(width)), r.right - r.left) / 2;
    const double ry = std::min<double>(std::abs(double(height)), r.bottom - r.top) / 2;
    return DrawShape(hdc, r, rx, ry);
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
    const RECT r = Normalised(left, top, right, bottom);
    return DrawShape(hdc, r, (r.right - r.left) / 2.0, (r.bottom - r.top) / 2.0);
}

BOOL Polyline(HDC hdc, const POINT* lppt, int cPoints) {
    DeviceContext* dc = DeviceContext::Find(hdc);
    if (!dc || !lppt || cPoints < 2)
        return FALSE;
    PixelTarget target = dc->Target();
    for (int i = 0; i + 1 < cPoints; ++i)
        PenLine(*dc, target, lppt[i], lppt[i + 1]);
    dc->Changed();
    return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* lpPoints, int nCount) {
    DeviceContext* dc = DeviceContext::Find(hdc);
    if (!dc || !lpPoints || nCount < 2)
        return FALSE;
    PixelTarget target = dc->Target();
    const GdiBrush& brush = *dc->Current().brush;
    if (!brush.null)
        FillPolygon(target, lpPoints, nCount, target.Store(ColorRefToPixel(brush.color)));
    for (int i = 0; i < nCount; ++i)
        PenLine(*dc, target, lpPoints[i], lpPoints[(i + 1) % nCount]);
    dc->Changed();
    return TRUE;
}

BOOL MoveToEx(HDC hdc, int X, int Y, LPPOINT lpPoint) {
    DeviceContext* dc = DeviceContext::Find(hdc);
    if (!dc)
        return FALSE;
    if (lpPoint)
        *lpPoint = dc->Current().position;
    dc->Current().position = POINT{X, Y};
    return TRUE;
}

BOOL LineTo(HDC hdc, int nXEnd, int nYEnd) {
    DeviceContext* dc = DeviceContext::Find(hdc);
    if (!dc)
        return FALSE;
    PixelTarget target = dc->Target();
    const POINT end{nXEnd, nYEnd};
    PenLine(*dc, target, dc->Current().position, end);
    dc->Current().position = end;
    dc->Changed();
    return TRUE;
}

COLORREF SetPixel(HDC hdc, int X, int Y, COLORREF crColor) {
    DeviceContext* dc = DeviceContext::Find(hdc);
    if (!dc)
        return CLR_INVALID;
    PixelTarget target = dc->Target();
    if (!target.Contains(X, Y))
        return CLR_INVALID;
    const uint32_t value = target.Store(ColorRefToPixel(crColor));
    target.Put(X, Y, value);
    dc->Changed();
    return PixelToColorRef(value);
}

COLORREF GetPixel(HDC hdc, int nXPos, int nYPos) {
    DeviceContext* dc = DeviceContext::Find(hdc);
    if (!dc)
        return CLR_INVALID;
    const PixelTarget target = dc->Target();
    return target.Contains(nXPos, nYPos) ? PixelToColorRef(target.Get(nXPos, nYPos)) : CLR_INVALID;
}

BOOL DrawFocusRect(HDC hdc, const RECT* lprc) {
    DeviceContext* dc = DeviceContext::Find(hdc);
    if (!dc || !lprc)
        return FALSE;
    PixelTarget target = dc->Target();
    const RECT& r = *lprc;
    if (r.right <= r.left || r.bottom <= r.top)
        return TRUE;
    // Every pixel of the frame once, dotted on the even sum of its coordinates so that the dots run on
    // around the corners.
    auto invert = [&](LONG x, LONG y) {
        if (((long long)x + y) % 2 == 0 && target.Contains(x, y))
            target.Put(x, y, target.Store(target.Get(x, y) ^ 0xFFFFFF));
    };
    const RECT& clip = target.Clip();
    for (LONG x = std::max(r.left, clip.left); x < std::min(r.right, clip.right); ++x) {
        invert(x, r.top);
        if (r.bottom - 1 > r.top)
            invert(x, r.bottom - 1);
    }
    for (LONG y = std::max(r.top + 1, clip.top); y < std::min(r.bottom - 1, clip.bottom); ++y) {
        invert(r.left, y);
        if (r.right - 1 > r.left)
            invert(r.right - 1, y);
    }
    dc->Changed();
    return TRUE;
}

BOOL DrawEdge(HDC hdc, LPRECT qrc, UINT edge, UINT grfFlags) {
    DeviceContext* dc = DeviceContext::Find(hdc);
    if (!dc || !qrc)
        return FALSE;
    PixelTarget target = dc->Target();
    RECT r = *qrc;
    DrawEdgeRing(target, r, edge, grfFlags, kOuter);
    DrawEdgeRing(target, r, edge, grfFlags, kInner);
    if (grfFlags & BF_MIDDLE)
        target.FillRect(r, target.Store(ColorRefToPixel(GetSysColor(COLOR_BTNFACE))));
    if (grfFlags & BF_ADJUST)
        *qrc = r;
    dc->Changed();
    return TRUE;
}

BOOL InvertRect(HDC hdc, const RECT* lprc) {
    DeviceContext* dc = DeviceContext::Find(hdc);
    if (!dc || !lprc)
        return FALSE;
    dc->Target().RopRect(*lprc, 0, 0x55); // DSTINVERT
    dc->Changed();
    return TRUE;
}
