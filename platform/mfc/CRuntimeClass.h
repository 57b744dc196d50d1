// CRuntimeClass: the run-time class information of CObject-derived classes: the class name, the object size, the
// base class and, for classes declared creatable, a factory. IsKindOf and the screens' tests of a control's class
// name ("CWnd" for a plain template control) rest on it.
// Left out on purpose: serialization schemas and archives, class lists for loading classes by name.
#pragma once

#include "platform/core/CeTypes.h"

class CObject;

struct CRuntimeClass {
    LPCSTR m_lpszClassName = nullptr;
    int m_nObjectSize = 0;
    UINT m_wSchema = 0xFFFF;
    CObject* (*m_pfnCreateObject)() = nullptr; // null when the class is not creatable
    CRuntimeClass* m_pBaseClass = nullptr;

    // A new object of this class, or null when the class has no factory.
    CObject* CreateObject() const;
    // True when this class is pBaseClass or derives from it.
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

// Run-time class information for a class: DECLARE_DYNAMIC in the class, IMPLEMENT_DYNAMIC in one source file.
#define DECLARE_DYNAMIC(class_name)                                                                                    \
public:                                                                                                                \
    static CRuntimeClass class##class_name;                                                                            \
    CRuntimeClass* GetRuntimeClass() const override;

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                                           \
    CRuntimeClass class_name::class##class_name = {#class_name, int(sizeof(class_name)), wSchema, pfnNew,              \
                                                   RUNTIME_CLASS(base_class_name)};                                    \
    CRuntimeClass* class_name::GetRuntimeClass() const {                                                               \
        return RUNTIME_CLASS(class_name);                                                                              \
    }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                                                 \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

// As DYNAMIC, and RUNTIME_CLASS(x)->CreateObject() makes a new object (the class needs a default constructor).
#define DECLARE_DYNCREATE(class_name)                                                                                  \
    DECLARE_DYNAMIC(class_name)                                                                                        \
    static CObject* CreateObject();

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                                               \
    CObject* class_name::CreateObject() {                                                                              \
        return new class_name;                                                                                         \
    }                                                                                                                  \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)
