// CGdiObject: the owner of one GDI object handle (pen, brush, font, bitmap); the object is deleted with the wrapper
// unless it was detached. CPen, CBrush, CFont and CBitmap add the ways to create their kind.
// Left out on purpose: palettes and regions as classes, object enumeration.
#pragma once

#include "platform/gfx/Gdi.h"
#include "platform/mfc/AfxHandleMap.h"
#include "platform/mfc/CObject.h"

class CGdiObject : public CObject {
    DECLARE_DYNAMIC(CGdiObject)
public:
    CGdiObject() = default;
    ~CGdiObject() override;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject = nullptr;

    operator HGDIOBJ() const { return m_hObject; }
    HGDIOBJ GetSafeHandle() const { return m_hObject; }

    static CGdiObject* FromHandle(HGDIOBJ hObject);
    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    int GetObject(int nCount, LPVOID lpObject) const;
    BOOL CreateStockObject(int nIndex);

protected:
    // The map shared by all GDI wrappers; the typed FromHandle of each class goes through it.
    static AfxHandleMap<HGDIOBJ, CGdiObject>& Map();
    template <class T> static T* FromHandleAs(HGDIOBJ h) {
        return Map().FromHandle<T>(h, [](HGDIOBJ hh) {
            auto p = std::make_unique<T>();
            p->m_hObject = hh; // temporary: not in the permanent map, never deletes the handle
            return p;
        });
    }

private:
    friend void AfxDeleteTempGdiObjects();
};
