// CObject: the root of the MFC-like classes, with run-time class information (GetRuntimeClass, IsKindOf).
// Left out on purpose: serialization, diagnostic dumps and AssertValid.
#pragma once

#include "platform/mfc/CRuntimeClass.h"

class CObject {
public:
    static CRuntimeClass classCObject;

    virtual ~CObject() = default;
    virtual CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* pClass) const;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};
