// CTalvDBField: value buffer and formatting of one column (see the header).
#include "dataaccess/CTalvDBField.h"

#include <charconv>
#include <string>
#include <string_view>

namespace {

// A number's characters brought to the width as printf pads them: blanks before, or zeros after the sign.
CString Padded(std::string_view number, int width, bool zeros) {
    std::wstring text;
    const size_t pad = width > int(number.size()) ? size_t(width) - number.size() : 0;
    text.reserve(number.size() + pad);
    size_t from = 0;
    if (zeros && !number.empty() && number[0] == '-') {
        text += L'-';
        from = 1;
    }
    text.append(pad, zeros ? L'0' : L' ');
    for (size_t i = from; i < number.size(); ++i)
        text += wchar_t(number[i]);
    return CString(std::move(text));
}

} // namespace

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
    // What GetFormatedValue would show, without formatting it: a number shows blanks only when it is blanked,
    // a text only when it is blanks (the padding adds blanks).
    if (m_type == FT_NUMERIC)
        return m_value.ToLong() <= 0 && !m_bShowZero ? TRUE : FALSE;
    const CString text = m_value.ToString();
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
        // As printf's "%[0][width]ld" or "%[0][width].<decimals>f" shows it: signed, so that a negative value
        // shows as one; the digits from to_chars, which writes what printf writes in the "C" locale.
        char digits[400];
        std::to_chars_result end;
        int width = 0;
        if (m_nDecimals == 0) {
            end = std::to_chars(digits, digits + sizeof digits, long(l));
            width = m_bNoWidth ? 0 : m_nDigits;
        } else {
            // As the device computes it: single precision, scaled down one decimal place at a time.
            float f = float(l);
            for (int i = 0; i < m_nDecimals; ++i)
                f = float(double(f) * 0.1);
            end = std::to_chars(digits, digits + sizeof digits, double(f), std::chars_format::fixed, int(m_nDecimals));
            width = m_bNoWidth ? 0 : m_nWidth;
        }
        return Padded(std::string_view(digits, size_t(end.ptr - digits)), width, m_bZeroPadded != FALSE);
    }
    }
    return text;
}
