// CTalvDBField: value buffer and formatting of one column (see the header).
#include "dataaccess/CTalvDBField.h"

#include <string>

CTalvDBField::CTalvDBField(LPCWSTR lpszName, FIELDTYPE type, int nWidth, BOOL bKey)
    : m_strName(lpszName), m_type(type), m_bKey(bKey ? TRUE : FALSE) {
    if (type == FT_NUMERIC) {
        m_nDigits = BYTE(nWidth);
        m_nWidth = BYTE(nWidth);
        m_value.SetLong(0);
    } else {
        m_nWidth = BYTE(nWidth);
        m_value.SetString(CString());
    }
    m_prevValue = m_value;
}

CTalvDBField::CTalvDBField(LPCWSTR lpszName, FIELDTYPE type, int nDigits, int nDecimals, int nFlags)
    : m_strName(lpszName), m_type(type), m_nDigits(BYTE(nDigits)), m_nDecimals(BYTE(nDecimals)),
      m_bZeroPadded((nFlags & FF_ZEROPADDED) ? TRUE : FALSE), m_bShowZero((nFlags & FF_SHOWZERO) ? TRUE : FALSE),
      m_bNoWidth((nFlags & FF_NOWIDTH) ? TRUE : FALSE), m_bKey((nFlags & FF_KEY) ? TRUE : FALSE) {
    m_nWidth = BYTE(nDecimals > 0 ? nDigits + nDecimals + 1 : nDigits);
    if (type == FT_NUMERIC)
        m_value.SetLong(0);
    else
        m_value.SetString(CString());
    m_prevValue = m_value;
}

void CTalvDBField::SetLValue(LONG lValue) {
    m_value.SetLong(lValue);
}

LONG CTalvDBField::GetLValue() const {
    return m_value.vt == VT_I4 ? m_value.lVal : m_value.ToLong();
}

void CTalvDBField::SetBstrValue(LPCWSTR lpszValue) {
    m_value.SetString(std::wstring_view(lpszValue ? lpszValue : L""));
}

const CString& CTalvDBField::GetBstrValue() const {
    static const CString s_empty;
    return m_value.vt == VT_BSTR ? m_value.bstrVal : s_empty;
}

void CTalvDBField::SetValue(const COleVariant& value) {
    if (m_type == FT_NUMERIC) {
        m_value.SetLong(value.ToLong());
    } else if (value.vt == VT_BSTR) {
        m_value.SetString(std::wstring_view(value.bstrVal.str()));
    } else {
        m_value.SetString(value.ToString());
    }
}

void CTalvDBField::Clear() {
    if (m_type == FT_NUMERIC)
        m_value.SetLong(0);
    else
        m_value.SetString(std::wstring_view());
}

CString CTalvDBField::GetFormatedValue() const {
    return Format(m_value, FALSE);
}

BOOL CTalvDBField::IsEmpty() const {
    const CString text = GetFormatedValue();
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] != L' ')
            return FALSE;
    return TRUE;
}

CString CTalvDBField::Format(const COleVariant& value, BOOL bShowZero) const {
    CString text;
    switch (m_type) {
    case FT_TEXT: {
        text = value.ToString();
        if (text.GetLength() < m_nWidth)
            text += CString(L' ', m_nWidth - text.GetLength());
        return text;
    }
    case FT_NUMERIC: {
        const LONG l = value.ToLong();
        if (l <= 0 && !m_bShowZero && !bShowZero)
            return m_bNoWidth ? CString() : CString(L' ', m_nWidth);
        CString format = L"%";
        if (m_bZeroPadded)
            format += L'0';
        if (m_nDecimals == 0) {
            if (!m_bNoWidth)
                format += std::to_wstring(unsigned(m_nDigits)).c_str();
            // Signed, so that a negative value shows as one (unsigned it would read 4294967295).
            format += L"ld";
            text.Format(format, l);
        } else {
            // As the device computes it: single precision, scaled down one decimal place at a time.
            float f = float(l);
            for (int i = 0; i < m_nDecimals; ++i)
                f = float(double(f) * 0.1);
            if (!m_bNoWidth)
                format += std::to_wstring(unsigned(m_nWidth)).c_str();
            format += (L"." + std::to_wstring(unsigned(m_nDecimals)) + L"f").c_str();
            text.Format(format, double(f));
        }
        return text;
    }
    }
    return text;
}
