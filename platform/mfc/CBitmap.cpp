// CBitmap and the registry of bitmap resources drawn by code.
#include "platform/mfc/CBitmap.h"

#include "platform/mfc/CDC.h"

#include <unordered_map>

IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)

namespace {
std::unordered_map<UINT, AfxBitmapFactory>& Factories() {
    static std::unordered_map<UINT, AfxBitmapFactory> s_factories;
    return s_factories;
}
} // namespace

void RegisterBitmapResource(UINT nID, AfxBitmapFactory factory) {
    if (factory)
        Factories()[nID] = factory;
    else
        Factories().erase(nID);
}

HBITMAP LoadBitmapResource(UINT nID) {
    auto it = Factories().find(nID);
    return it == Factories().end() ? nullptr : it->second();
}

BOOL CBitmap::LoadBitmap(LPCTSTR lpszResourceName) {
    auto value = reinterpret_cast<uintptr_t>(lpszResourceName);
    if (value == 0 || value > 0xFFFF)
        return FALSE; // only numbered resources exist
    return LoadBitmap(UINT(value));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight) {
    return Attach(::CreateCompatibleBitmap(pDC ? pDC->GetSafeHdc() : nullptr, nWidth, nHeight));
}

CSize CBitmap::GetBitmapDimension() const {
    BITMAP bm;
    if (!GetBitmap(&bm))
        return CSize();
    return CSize(bm.bmWidth, bm.bmHeight);
}
