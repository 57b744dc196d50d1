// Painting and composition. Each window keeps one invalid rectangle; windows draw straight into the screen
// framebuffer through DCs clipped to what their parents show. The paint order is z-order from the bottom: the
// desktop, then each top-level window followed by its children (bottom child first). Whatever a window draws is
// then invalidated in every window later in that order that overlaps it, so windows above repaint over it and
// the composed screen is always right: a small box over a full-screen dialog, children over their parent.
// A hidden, moved or destroyed window invalidates what it uncovers. The screen is presented to the display
// backend when it changed, with the wait cursor drawn over a copy while it is set.
// Left out on purpose: update regions of more than one rectangle (the union is repainted), WS_CLIPCHILDREN
// and WS_CLIPSIBLINGS clipping (the repaint from above gives the same picture), WM_NCPAINT (frames are drawn
// by the window system), CS_OWNDC, ScrollWindow.

#include "platform/win/WinInternal.h"

#include "platform/gfx/Framebuffer.h"
#include "platform/gfx/Gdi.h"

#include <algorithm>
#include <cstdlib>

namespace win {

namespace {

struct DcRecord {
    HWND hwnd = nullptr; // null: a DC of the whole screen
    RECT screenArea;     // where the DC may draw, screen coordinates
    uint64_t generation = 0;
};
std::unordered_map<HDC, DcRecord>& Dcs() {
    static auto* s_dcs = new std::unordered_map<HDC, DcRecord>;
    return *s_dcs;
}

// w and its shown descendants in paint order, while fn says go on (false: it stopped).
template <class Fn> bool VisitInPaintOrder(Window* w, Fn& fn) {
    if (!fn(w))
        return false;
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it)
        if ((*it)->Visible() && !VisitInPaintOrder(*it, fn))
            return false;
    return true;
}

// Every shown window in paint order, while fn returns true. A template rather than a std::function: each paint
// walks the windows several times, and the calls through a function object cost more than most visits.
template <class Fn> void ForEachInPaintOrder(Fn&& fn) {
    auto& tops = S().topLevel;
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        if ((*it)->Visible() && !VisitInPaintOrder(*it, fn))
            return;
}

// Invalidates in x the part of a screen area that x shows.
void InvalidateOverlap(Window* x, const RECT& area) {
    // What x shows lies within its window rectangle, which is quicker to find: most windows are elsewhere.
    if (Empty(Intersect(WindowRectOnScreen(x), area)))
        return;
    RECT vis = Intersect(VisibleWindowOnScreen(x), area);
    if (Empty(vis))
        return;
    RECT clientVis = Intersect(VisibleClientOnScreen(x), vis);
    if (!Empty(clientVis)) {
        POINT o = ClientOriginOnScreen(x);
        RECT local = Offset(clientVis, -o.x, -o.y);
        InvalidateWindowArea(x, &local, true, false);
    }
    if (!EqualRect(&clientVis, &vis))
        x->frameDirty = true;
}

// Everything above w (later in paint order) that overlaps the area repaints there.
void PropagateAbove(Window* w, const RECT& area) {
    if (Empty(area))
        return;
    bool after = (w == nullptr);
    // Most windows above lie elsewhere. Children follow their parent in paint order, so the parent's client
    // origin, which places a child's rectangle on the screen, is worked out once for the children that follow.
    Window* parent = nullptr;
    POINT origin{};
    ForEachInPaintOrder([&](Window* x) {
        if (!after) {
            after = x == w;
            return true;
        }
        if (x->parent) {
            if (x->parent != parent) {
                parent = x->parent;
                origin = ClientOriginOnScreen(parent);
            }
            if (Empty(Intersect(Offset(x->rect, origin.x, origin.y), area)))
                return true;
        }
        InvalidateOverlap(x, area);
        return true;
    });
}

HDC MakeDc(Window* w, POINT origin, const RECT& screenArea) {
    RECT clip = Offset(screenArea, -origin.x, -origin.y);
    HDC hdc = CreateFramebufferDC(&Framebuffer::Screen(), origin, clip);
    if (hdc)
        Dcs()[hdc] = DcRecord{w ? w->hwnd : nullptr, screenArea, Framebuffer::Screen().Generation()};
    return hdc;
}

// Deletes a DC of ours; what it drew is repainted by the windows above.
bool FinishDc(HDC hdc, bool propagate) {
    auto it = Dcs().find(hdc);
    if (it == Dcs().end())
        return false;
    DcRecord rec = it->second;
    Dcs().erase(it);
    DeleteDC(hdc);
    if (propagate && rec.hwnd && Framebuffer::Screen().Generation() != rec.generation)
        if (Window* w = Lookup(rec.hwnd))
            PropagateAbove(w, rec.screenArea);
    return true;
}

void DrawFrame(Window* w) {
    w->frameDirty = false;
    RECT in = FrameInsets(w->style, w->exStyle);
    if (in.left == 0 && in.top == 0 && in.right == 0 && in.bottom == 0)
        return;
    RECT screen = WindowRectOnScreen(w);
    RECT vis = VisibleWindowOnScreen(w);
    if (Empty(vis))
        return;
    POINT origin{screen.left, screen.top};
    HDC hdc = CreateFramebufferDC(&Framebuffer::Screen(), origin, Offset(vis, -origin.x, -origin.y));
    if (!hdc)
        return;
    RECT r{0, 0, screen.right - screen.left, screen.bottom - screen.top};
    if ((w->style & WS_CAPTION) != WS_CAPTION && (w->style & WS_BORDER)) {
        HBRUSH frame = GetSysColorBrush(COLOR_WINDOWFRAME);
        RECT sides[] = {{r.left, r.top, r.right, r.top + 1},
                        {r.left, r.bottom - 1, r.right, r.bottom},
                        {r.left, r.top, r.left + 1, r.bottom},
                        {r.right - 1, r.top, r.right, r.bottom}};
        for (const RECT& side : sides)
            FillRect(hdc, &side, frame);
        InflateRect(&r, -1, -1);
    }
    if (w->exStyle & WS_EX_CLIENTEDGE)
        DrawEdge(hdc, &r, EDGE_SUNKEN, BF_RECT);
    else if (w->exStyle & WS_EX_STATICEDGE)
        DrawEdge(hdc, &r, BDR_SUNKENOUTER, BF_RECT);
    DeleteDC(hdc);
    // The frame lies outside every child, so only what is above the window can be affected.
    RECT client = ClientRectOnScreen(w);
    RECT strips[] = {{screen.left, screen.top, screen.right, client.top},
                     {screen.left, client.bottom, screen.right, screen.bottom},
                     {screen.left, client.top, client.left, client.bottom},
                     {client.right, client.top, screen.right, client.bottom}};
    for (const RECT& strip : strips) {
        RECT part = Intersect(strip, vis);
        if (Empty(part))
            continue;
        bool after = false;
        ForEachInPaintOrder([&](Window* x) {
            if (after && !IsInSubtree(w, x->hwnd))
                InvalidateOverlap(x, part);
            else if (x == w)
                after = true;
            return true;
        });
    }
}

void PaintDesktop() {
    State& s = S();
    RECT area = Intersect(s.desktopInvalid, ScreenRect());
    s.desktopInvalid = RECT{};
    if (Empty(area))
        return;
    HDC hdc = CreateFramebufferDC(&Framebuffer::Screen(), POINT{}, area);
    if (hdc) {
        FillRect(hdc, &area, GetSysColorBrush(COLOR_BACKGROUND));
        DeleteDC(hdc);
    }
    PropagateAbove(nullptr, area);
}

bool InFilter(Window* x, HWND filter) {
    if (!filter)
        return true;
    if (filter == HWND(-1))
        return false;
    return x->hwnd == filter || IsChild(filter, x->hwnd);
}

// The wait cursor: a small hourglass in the middle of the screen, black outline on white, sand in the lower half.
void DrawWaitCursor(Framebuffer& fb) {
    constexpr int w = 17, h = 23, mid = (h - 1) / 2;
    const int x0 = (fb.Width() - w) / 2, y0 = (fb.Height() - h) / 2, cx = w / 2;
    for (int y = 0; y < h; ++y) {
        if (y < 2 || y >= h - 2) {
            for (int x = 0; x < w; ++x)
                fb.SetPixel(x0 + x, y0 + y, 0x000000);
            continue;
        }
        const int half = 1 + std::abs(y - mid) * (cx - 1) / (mid - 2); // half width of the glass in this row
        for (int x = cx - half; x <= cx + half; ++x) {
            const bool outline = x == cx - half || x == cx + half;
            const bool sand = y > mid + 2;
            fb.SetPixel(x0 + x, y0 + y, outline ? 0x000000 : sand ? 0x808080 : 0xFFFFFF);
        }
    }
}

} // namespace

void InvalidateWindowArea(Window* w, const RECT* clientRect, bool erase, bool frame) {
    ++w->invalidations;
    RECT c = ClientRectOf(w);
    RECT r = clientRect ? Intersect(*clientRect, c) : c;
    if (!Empty(r)) {
        w->invalid = Union(w->invalid, r);
        if (erase)
            w->erase = true;
    }
    if (frame)
        w->frameDirty = true;
}

void InvalidateWholeWindow(Window* w) {
    // The window and everything in it: a parent that draws nothing must not leave its children unpainted.
    InvalidateWindowArea(w, nullptr, true, true);
    for (Window* c : w->children)
        if (c->Visible())
            InvalidateWholeWindow(c);
}

void InvalidateScreenArea(const RECT& screen, Window* exceptSubtree) {
    RECT area = Intersect(screen, ScreenRect());
    if (Empty(area))
        return;
    State& s = S();
    s.desktopInvalid = Union(s.desktopInvalid, area);
    ForEachInPaintOrder([&](Window* x) {
        if (!(exceptSubtree && IsInSubtree(exceptSubtree, x->hwnd)))
            InvalidateOverlap(x, area);
        return true;
    });
}

Window* NextWindowToPaint(HWND filter) {
    if (!Empty(S().desktopInvalid))
        PaintDesktop();
    Window* found = nullptr;
    ForEachInPaintOrder([&](Window* x) {
        if (x->frameDirty)
            DrawFrame(x);
        if (!Empty(x->invalid) && InFilter(x, filter)) {
            found = x;
            return false;
        }
        return true;
    });
    return found;
}

bool AnyPaintPending() {
    if (!Empty(S().desktopInvalid))
        return true;
    bool any = false;
    ForEachInPaintOrder([&](Window* x) {
        any = x->frameDirty || !Empty(x->invalid);
        return !any;
    });
    return any;
}

void PaintNow(Window* w) {
    if (w->frameDirty)
        DrawFrame(w);
    if (Empty(w->invalid))
        return;
    HWND h = w->hwnd;
    int paints = w->beginPaintCount;
    SendMessage(h, WM_PAINT, 0, 0);
    Window* after = Lookup(h);
    if (after && after->beginPaintCount == paints)
        ValidateRect(h, nullptr);
}

void ForgetPaintState(Window* w) {
    // A DC still held for a destroyed window is deleted when it is released, and repaints nothing.
    for (auto& [hdc, rec] : Dcs())
        if (rec.hwnd == w->hwnd)
            rec.hwnd = nullptr;
}

void PresentIfChanged(bool force) {
    State& s = S();
    IDisplayBackend* b = s.backend.load();
    const Framebuffer& screen = Framebuffer::Screen();
    const uint64_t key = screen.Generation() * 2 + (s.waitCursor ? 1 : 0);
    if (!b || (!force && key == s.presentedGeneration))
        return;
    s.presentedGeneration = key;
    if (s.waitCursor) {
        Framebuffer frame(screen.Width(), screen.Height());
        ComposeScreen(frame);
        b->Present(frame);
    } else {
        b->Present(screen);
    }
}

} // namespace win

using namespace win;

BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase) {
    if (!hWnd) {
        InvalidateScreenArea(ScreenRect(), nullptr);
        return TRUE;
    }
    Window* w = Lookup(hWnd);
    if (!w) {
        SetLastError(1400);
        return FALSE;
    }
    if (!w->noRedraw)
        InvalidateWindowArea(w, lpRect, bErase != FALSE, false);
    return TRUE;
}

BOOL ValidateRect(HWND hWnd, const RECT* lpRect) {
    Window* w = Lookup(hWnd);
    if (!w)
        return FALSE;
    if (!lpRect) {
        w->invalid = RECT{};
        w->erase = false;
        return TRUE;
    }
    // One rectangle can only lose a part that leaves a rectangle: a covering rectangle or a full-width or
    // full-height band at one side.
    RECT inv = w->invalid;
    RECT v = Intersect(*lpRect, inv);
    if (Empty(v))
        return TRUE;
    if (EqualRect(&v, &inv)) {
        w->invalid = RECT{};
        w->erase = false;
    } else if (v.left == inv.left && v.right == inv.right) {
        if (v.top == inv.top)
            w->invalid.top = v.bottom;
        else if (v.bottom == inv.bottom)
            w->invalid.bottom = v.top;
    } else if (v.top == inv.top && v.bottom == inv.bottom) {
        if (v.left == inv.left)
            w->invalid.left = v.right;
        else if (v.right == inv.right)
            w->invalid.right = v.left;
    }
    return TRUE;
}

BOOL GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL) {
    Window* w = Lookup(hWnd);
    if (!w)
        return FALSE;
    if (lpRect)
        *lpRect = w->invalid;
    return Empty(w->invalid) ? FALSE : TRUE;
}

BOOL UpdateWindow(HWND hWnd) {
    Window* w = Lookup(hWnd);
    if (!w)
        return FALSE;
    if (!IsVisibleChain(w))
        return TRUE;
    PaintNow(w);
    // Then whatever lies above it and became invalid, so that the screen is complete now.
    for (int guard = 0; guard < 10000; ++guard) {
        w = Lookup(hWnd);
        if (!w || !IsVisibleChain(w))
            break;
        Window* next = nullptr;
        bool after = false;
        ForEachInPaintOrder([&](Window* x) {
            if (after) {
                if (x->frameDirty)
                    DrawFrame(x);
                if (!Empty(x->invalid)) {
                    next = x;
                    return false;
                }
            } else if (x == w) {
                after = true;
                if (!Empty(x->invalid)) {
                    next = x;
                    return false;
                }
            }
            return true;
        });
        if (!next)
            break;
        PaintNow(next);
    }
    PresentIfChanged(false);
    return TRUE;
}

BOOL RedrawWindow(HWND hWnd, const RECT* lprcUpdate, HRGN, UINT flags) {
    Window* w = hWnd ? Lookup(hWnd) : nullptr;
    if (hWnd && !w)
        return FALSE;
    if (!w) {
        if (flags & RDW_INVALIDATE)
            InvalidateScreenArea(lprcUpdate ? *lprcUpdate : ScreenRect(), nullptr);
        if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
            UpdateScreen();
        return TRUE;
    }
    if (flags & RDW_INVALIDATE)
        InvalidateWindowArea(w, lprcUpdate, (flags & RDW_ERASE) != 0, (flags & RDW_FRAME) != 0);
    if (flags & RDW_VALIDATE)
        ValidateRect(hWnd, lprcUpdate);
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
        UpdateWindow(hWnd);
    return TRUE;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT lpPaint) {
    Window* w = Lookup(hwnd);
    if (!w || !lpPaint)
        return nullptr;
    if (w->frameDirty)
        DrawFrame(w);
    RECT rc = Intersect(w->invalid, ClientRectOf(w));
    const bool erase = w->erase;
    w->invalid = RECT{};
    w->erase = false;
    ++w->beginPaintCount;
    POINT origin = ClientOriginOnScreen(w);
    RECT area = IsVisibleChain(w) ? Intersect(Offset(rc, origin.x, origin.y), VisibleClientOnScreen(w)) : RECT{};
    HDC hdc = MakeDc(w, origin, area);
    *lpPaint = PAINTSTRUCT{};
    lpPaint->hdc = hdc;
    lpPaint->rcPaint = rc;
    if (hdc && erase)
        lpPaint->fErase = SendMessage(hwnd, WM_ERASEBKGND, WPARAM(hdc), 0) ? FALSE : TRUE;
    return hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* lpPaint) {
    if (!lpPaint || !lpPaint->hdc)
        return FALSE;
    FinishDc(lpPaint->hdc, true);
    return TRUE;
}

HDC GetDC(HWND hWnd) {
    if (!hWnd)
        return MakeDc(nullptr, POINT{}, ScreenRect());
    Window* w = Lookup(hWnd);
    if (!w)
        return nullptr;
    POINT origin = ClientOriginOnScreen(w);
    return MakeDc(w, origin, IsVisibleChain(w) ? VisibleClientOnScreen(w) : RECT{});
}

HDC GetWindowDC(HWND hWnd) {
    if (!hWnd)
        return GetDC(nullptr);
    Window* w = Lookup(hWnd);
    if (!w)
        return nullptr;
    RECT screen = WindowRectOnScreen(w);
    return MakeDc(w, POINT{screen.left, screen.top}, IsVisibleChain(w) ? VisibleWindowOnScreen(w) : RECT{});
}

int ReleaseDC(HWND, HDC hDC) {
    return FinishDc(hDC, true) ? 1 : 0;
}

BOOL RunPendingPaint() {
    bool any = false;
    for (int guard = 0; guard < 10000; ++guard) {
        Window* w = NextWindowToPaint(nullptr);
        if (!w)
            break;
        PaintNow(w);
        any = true;
    }
    return any ? TRUE : FALSE;
}

void UpdateScreen() {
    RunPendingPaint();
    PresentIfChanged(false);
}

void ComposeScreen(Framebuffer& out) {
    const Framebuffer& screen = Framebuffer::Screen();
    if (out.Width() != screen.Width() || out.Height() != screen.Height())
        out = Framebuffer(screen.Width(), screen.Height());
    std::copy_n(screen.Pixels(), size_t(screen.Width()) * size_t(screen.Height()), out.Pixels());
    out.Touch();
    if (S().waitCursor)
        DrawWaitCursor(out);
}

BOOL IsWaitCursorShown() {
    return S().waitCursor ? TRUE : FALSE;
}

// ---- Cursors ----

HCURSOR LoadCursor(HINSTANCE, LPCWSTR lpCursorName) {
    if (!IS_INTRESOURCE(lpCursorName))
        return nullptr;
    switch (uintptr_t(lpCursorName)) {
    case 32512: // arrow
    case 32513: // text beam
    case 32514: // wait
    case 32515: // cross
        return HCURSOR(uintptr_t(lpCursorName));
    default:
        return nullptr;
    }
}

HCURSOR SetCursor(HCURSOR hCursor) {
    State& s = S();
    HCURSOR old = s.cursorHandle;
    s.cursorHandle = hCursor;
    const bool wait = hCursor == HCURSOR(uintptr_t(32514));
    if (wait != s.waitCursor) {
        s.waitCursor = wait;
        // Long operations run without the loop, so the change is shown at once.
        PresentIfChanged(true);
    }
    return old;
}

HCURSOR GetCursor() {
    return S().cursorHandle;
}
