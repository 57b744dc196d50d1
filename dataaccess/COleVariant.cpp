// COleVariant: conversions between the variant's types (see the header).
#include "dataaccess/COleVariant.h"

#include "platform/core/DebugOutput.h"

#include <cstdint>

void ComIssueError(HRESULT hr) {
    CString line;
    line.Format(L"_com_issue_error(%ld)\n", hr);
    OutputDebugString(line);
}

namespace {

// Reads a decimal integer with optional blanks around it and an optional sign, as the engine converts a text.
HRESULT ParseLong(const std::wstring& s, LONG& out) {
    size_t i = 0;
    const size_t n = s.size();
    while (i < n && (s[i] == L' ' || s[i] == L'\t'))
        ++i;
    bool negative = false;
    if (i < n && (s[i] == L'+' || s[i] == L'-'))
        negative = s[i++] == L'-';
    const size_t firstDigit = i;
    int64_t value = 0;
    for (; i < n && s[i] >= L'0' && s[i] <= L'9'; ++i) {
        value = value * 10 + (s[i] - L'0');
        if (value > int64_t(INT32_MAX) + 1)
            return DISP_E_OVERFLOW;
    }
    if (i == firstDigit)
        return DISP_E_TYPEMISMATCH;
    while (i < n && (s[i] == L' ' || s[i] == L'\t'))
        ++i;
    if (i != n)
        return DISP_E_TYPEMISMATCH;
    if (negative)
        value = -value;
    if (value > INT32_MAX || value < INT32_MIN)
        return DISP_E_OVERFLOW;
    out = LONG(value);
    return S_OK;
}

} // namespace

LONG COleVariant::ToLong() const {
    switch (vt) {
    case VT_I4:
        return lVal;
    case VT_EMPTY:
        return 0;
    case VT_BSTR: {
        LONG l = 0;
        const HRESULT hr = ParseLong(bstrVal.str(), l);
        if (FAILED(hr)) {
            ComIssueError(hr);
            return 0;
        }
        return l;
    }
    default:
        ComIssueError(DISP_E_TYPEMISMATCH);
        return 0;
    }
}

CString COleVariant::ToString() const {
    switch (vt) {
    case VT_BSTR:
        return bstrVal;
    case VT_I4:
        return CString(std::to_wstring(lVal));
    case VT_EMPTY:
        return CString();
    default:
        ComIssueError(DISP_E_TYPEMISMATCH);
        return CString();
    }
}

void COleVariant::Clear() {
    vt = VT_EMPTY;
    lVal = 0;
    bstrVal.Empty();
}

void COleVariant::SetLong(LONG l) {
    vt = VT_I4;
    lVal = l;
    bstrVal.Empty();
}

void COleVariant::SetString(const CString& s) {
    vt = VT_BSTR;
    lVal = 0;
    bstrVal = s;
}

void COleVariant::SetString(std::wstring_view s) {
    vt = VT_BSTR;
    lVal = 0;
    bstrVal.str().assign(s);
}

bool COleVariant::Equals(const COleVariant& other) const {
    if (vt != other.vt)
        return false;
    switch (vt) {
    case VT_I4:
        return lVal == other.lVal;
    case VT_BSTR:
        return bstrVal == other.bstrVal;
    default:
        return true;
    }
}
