// CTalvDBField: one column of a dataset and its value buffer, with the text formatting that screens, reports and
// export files use. Numeric columns hold whole numbers scaled by 10^decimals as signed 32-bit integers (1.00 is
// 100); text columns hold wide strings.
// Formatting: a text is left-aligned and blank-padded to the width (never cut); a number above 0 (or any number
// with the show-zero flag) is right-aligned in its display width, zero-padded on request, with its decimals;
// a number of 0 or below without show-zero is blanks of the width, so 0 shows as nothing in screens and lists.
// Left out on purpose: value types other than text and 32-bit integers.
#pragma once

#include "dataaccess/COleVariant.h"

class CTalvDBEdit;

enum FIELDTYPE : int32_t {
    FT_TEXT = 0,
    FT_NUMERIC = 1,
};

// Flags of a numeric field.
enum : BYTE {
    FF_KEY = 1,        // the table is sorted by this column and indexed on it
    FF_ZEROPADDED = 2, // leading zeros instead of blanks
    FF_SHOWZERO = 4,   // values of 0 and below are shown, not blanked
    FF_NOWIDTH = 8,    // no field width: only the digits
};

class CTalvDBField {
public:
    // Text field: width is the maximum number of characters. (Given FT_NUMERIC, width is taken as the number
    // of digits without decimals.)
    CTalvDBField(LPCWSTR lpszName, FIELDTYPE type, int nWidth, BOOL bKey);
    // Numeric field: digits before and decimals after the point, flags FF_*.
    CTalvDBField(LPCWSTR lpszName, FIELDTYPE type, int nDigits, int nDecimals, int nFlags);

    const CString& GetName() const { return m_strName; }
    FIELDTYPE GetType() const { return m_type; }
    BYTE GetWidth() const { return m_nWidth; }
    BYTE GetDigits() const { return m_nDigits; }
    BYTE GetDecimals() const { return m_nDecimals; }
    BOOL IsKey() const { return m_bKey; }
    BOOL IsZeroPadded() const { return m_bZeroPadded; }
    BOOL IsShowZero() const { return m_bShowZero; }
    BOOL IsNoWidth() const { return m_bNoWidth; }

    void SetLValue(LONG lValue);
    LONG GetLValue() const;
    void SetBstrValue(LPCWSTR lpszValue);
    const CString& GetBstrValue() const;

    // The value as a variant (text for text fields, a 32-bit integer for numeric ones), and setting it from
    // one (converted to the field's type).
    const COleVariant& GetValue() const { return m_value; }
    void SetValue(const COleVariant& value);
    // Numeric values become 0, text values the empty string.
    void Clear();

    CString GetFormatedValue() const;
    // TRUE when the formatted value is empty or blanks only.
    BOOL IsEmpty() const;
    // The formatting of this field applied to another value; bShowZero forces the show-zero rule.
    CString Format(const COleVariant& value, BOOL bShowZero) const;

    // The value before the last change made through the bound edit.
    const COleVariant& GetPrevValue() const { return m_prevValue; }
    // Copies the value into the previous value (done before every change through the edit).
    void KeepPrevValue() { m_prevValue = m_value; }

    CTalvDBEdit* GetEdit() const { return m_pEdit; }
    void SetEdit(CTalvDBEdit* pEdit) { m_pEdit = pEdit; }

private:
    CString m_strName;
    FIELDTYPE m_type = FT_TEXT;
    BYTE m_nWidth = 0;
    BYTE m_nDigits = 0;
    BYTE m_nDecimals = 0;
    BOOL m_bZeroPadded = FALSE;
    BOOL m_bShowZero = FALSE;
    BOOL m_bNoWidth = FALSE;
    BOOL m_bKey = FALSE;
    COleVariant m_value;
    COleVariant m_prevValue;
    CTalvDBEdit* m_pEdit = nullptr;
};
