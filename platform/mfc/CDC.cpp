// CDC: the drawing members over the GDI and the map of DC wrappers.
#include "platform/mfc/CDC.h"

IMPLEMENT_DYNAMIC(CDC, CObject)

namespace {
AfxHandleMap<HDC, CDC>& DcMap() {
    static AfxHandleMap<HDC, CDC> s_map;
    return s_map;
}
} // namespace

void AfxDeleteTempDCs() {
    DcMap().DeleteTemporary([](CDC* p) { p->m_hDC = p->m_hAttribDC = nullptr; });
}

CDC::~CDC() {
    if (m_bOwnsDC)
        DeleteDC();
    else
        Detach();
}

CDC* CDC::FromHandle(HDC hDC) {
    return DcMap().FromHandle<CDC>(hDC, [](HDC h) {
        auto p = std::make_unique<CDC>();
        p->m_hDC = p->m_hAttribDC = h;
        return p;
    });
}

BOOL CDC::Attach(HDC hDC) {
    if (!hDC)
        return FALSE;
    Detach();
    m_hDC = m_hAttribDC = hDC;
    DcMap().SetPermanent(hDC, this);
    return TRUE;
}

HDC CDC::Detach() {
    HDC h = m_hDC;
    if (h)
        DcMap().RemovePermanent(h, this);
    m_hDC = m_hAttribDC = nullptr;
    m_bOwnsDC = FALSE;
    return h;
}

BOOL CDC::DeleteDC() {
    HDC h = Detach();
    return h ? ::DeleteDC(h) : FALSE;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC) {
    if (!Attach(::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr)))
        return FALSE;
    m_bOwnsDC = TRUE;
    return TRUE;
}

CPen* CDC::SelectObject(CPen* pPen) {
    return pPen ? CPen::FromHandle(HPEN(::SelectObject(m_hDC, pPen->m_hObject))) : nullptr;
}

CBrush* CDC::SelectObject(CBrush* pBrush) {
    return pBrush ? CBrush::FromHandle(HBRUSH(::SelectObject(m_hDC, pBrush->m_hObject))) : nullptr;
}

CFont* CDC::SelectObject(CFont* pFont) {
    return pFont ? CFont::FromHandle(HFONT(::SelectObject(m_hDC, pFont->m_hObject))) : nullptr;
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
    return pBitmap ? CBitmap::FromHandle(HBITMAP(::SelectObject(m_hDC, pBitmap->m_hObject))) : nullptr;
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject) {
    return pObject ? CGdiObject::FromHandle(::SelectObject(m_hDC, pObject->m_hObject)) : nullptr;
}

CGdiObject* CDC::SelectStockObject(int nIndex) {
    HGDIOBJ h = ::GetStockObject(nIndex);
    return h ? CGdiObject::FromHandle(::SelectObject(m_hDC, h)) : nullptr;
}

CPoint CDC::MoveTo(int x, int y) {
    POINT old;
    ::MoveToEx(m_hDC, x, y, &old);
    return CPoint(old);
}

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush) {
    if (lpRect && pBrush)
        ::FillRect(m_hDC, lpRect, HBRUSH(pBrush->m_hObject));
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr) {
    if (!lpRect)
        return;
    ::SetBkColor(m_hDC, clr);
    ::ExtTextOut(m_hDC, 0, 0, ETO_OPAQUE, lpRect, L"", 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) {
    CRect r(x, y, x + cx, y + cy);
    FillSolidRect(&r, clr);
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush) {
    if (!lpRect || !pBrush)
        return;
    const CRect r(lpRect);
    const RECT edges[] = {
        {r.left, r.top, r.right, r.top + 1},
        {r.left, r.bottom - 1, r.right, r.bottom},
        {r.left, r.top, r.left + 1, r.bottom},
        {r.right - 1, r.top, r.right, r.bottom},
    };
    for (const RECT& e : edges)
        ::FillRect(m_hDC, &e, HBRUSH(pBrush->m_hObject));
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight) {
    if (lpRect)
        Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clrTopLeft,
                   clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight) {
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, clrBottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, clrBottomRight);
}

CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const {
    SIZE s;
    if (!lpszString || !::GetTextExtentPoint32(m_hDC, lpszString, nCount, &s))
        return CSize();
    return CSize(s);
}
