// CGdiObject: ownership of a GDI handle and the shared handle map of the GDI wrappers.
#include "platform/mfc/CGdiObject.h"

IMPLEMENT_DYNAMIC(CGdiObject, CObject)

AfxHandleMap<HGDIOBJ, CGdiObject>& CGdiObject::Map() {
    static AfxHandleMap<HGDIOBJ, CGdiObject> s_map;
    return s_map;
}

void AfxDeleteTempGdiObjects() {
    CGdiObject::Map().DeleteTemporary([](CGdiObject* p) { p->m_hObject = nullptr; });
}

CGdiObject::~CGdiObject() {
    if (!Map().IsTemporary(this))
        DeleteObject();
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject) {
    return FromHandleAs<CGdiObject>(hObject);
}

BOOL CGdiObject::Attach(HGDIOBJ hObject) {
    if (!hObject)
        return FALSE;
    // A handle held before is let go, not deleted: something may still have it selected or in use.
    Detach();
    m_hObject = hObject;
    Map().SetPermanent(hObject, this);
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ h = m_hObject;
    if (h)
        Map().RemovePermanent(h, this);
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject() {
    HGDIOBJ h = Detach();
    return h ? ::DeleteObject(h) : FALSE;
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const {
    return m_hObject ? ::GetObject(m_hObject, nCount, lpObject) : 0;
}

BOOL CGdiObject::CreateStockObject(int nIndex) {
    return Attach(::GetStockObject(nIndex));
}
