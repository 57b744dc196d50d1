// COleVariant: one value as the database layer hands it out and takes it in: empty, null, a 32-bit integer or a
// wide string. Numeric columns come back as VT_I4, text columns as VT_BSTR.
// Conversions follow the engine's rules: an integer turns into its decimal text, a text into an integer only when
// it is a decimal number; a conversion that cannot be made writes "_com_issue_error(<code>)" to the debug output
// and yields 0 or the empty text, so the caller carries on.
// Left out on purpose: every other variant type (dates, floating point, arrays, interfaces), reference counting.
#pragma once

#include "platform/core/CString.h"

typedef unsigned short VARTYPE;
enum : VARTYPE {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I4 = 3,
    VT_BSTR = 8,
};

#ifndef DISP_E_TYPEMISMATCH
#define DISP_E_TYPEMISMATCH ((HRESULT)0x80020005L)
#endif
#ifndef DISP_E_OVERFLOW
#define DISP_E_OVERFLOW ((HRESULT)0x8002000AL)
#endif
#ifndef E_OUTOFMEMORY
#define E_OUTOFMEMORY ((HRESULT)0x8007000EL)
#endif

// Writes "_com_issue_error(<hr>)\n" to the debug output: the data access layer's report of an engine error that
// it cannot hand back to its caller.
void ComIssueError(HRESULT hr);

class COleVariant {
public:
    COleVariant() = default;
    COleVariant(LONG lSrc) : vt(VT_I4), lVal(lSrc) {}
    COleVariant(const CString& strSrc) : vt(VT_BSTR), bstrVal(strSrc) {}
    COleVariant(LPCWSTR lpszSrc) : vt(VT_BSTR), bstrVal(lpszSrc) {}

    // The value as a 32-bit integer (VT_EMPTY gives 0; a text must be a decimal number).
    LONG ToLong() const;
    // The value as text (VT_EMPTY gives the empty text; an integer its decimal digits).
    CString ToString() const;

    void Clear();
    void SetLong(LONG l);
    void SetString(const CString& s);
    void SetString(std::wstring_view s);

    // Same type and same value.
    bool Equals(const COleVariant& other) const;

    VARTYPE vt = VT_EMPTY;
    LONG lVal = 0;
    CString bstrVal;
};
