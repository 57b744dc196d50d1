// CBitmap: a bitmap made from bits or loaded by resource id. Bitmap resources are drawn by code: the program
// registers a factory per id (RegisterBitmapResource) and LoadBitmap calls it, so each load is a new bitmap owned
// by the CBitmap.
// Left out on purpose: DIB sections, bitmap files.
#pragma once

#include "platform/mfc/CGdiObject.h"
#include "platform/mfc/CSize.h"

class CDC;

typedef HBITMAP (*AfxBitmapFactory)();
// Registers (or replaces; null removes) the factory of bitmap resource nID.
void RegisterBitmapResource(UINT nID, AfxBitmapFactory factory);
// A new bitmap of resource nID, null when none is registered.
HBITMAP LoadBitmapResource(UINT nID);

class CBitmap : public CGdiObject {
    DECLARE_DYNAMIC(CBitmap)
public:
    static CBitmap* FromHandle(HBITMAP hBitmap) { return FromHandleAs<CBitmap>(hBitmap); }
    operator HBITMAP() const { return HBITMAP(m_hObject); }

    BOOL LoadBitmap(UINT nIDResource) { return Attach(LoadBitmapResource(nIDResource)); }
    // A resource named by a number (an id in the low word of the pointer, as MAKEINTRESOURCE makes it).
    BOOL LoadBitmap(LPCTSTR lpszResourceName);
    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits) {
        return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
    }
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    int GetBitmap(BITMAP* pBitMap) const { return GetObject(int(sizeof(BITMAP)), pBitMap); }
    CSize GetBitmapDimension() const;
};
