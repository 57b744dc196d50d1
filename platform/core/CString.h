// CString: the wide string class of the system's code, over std::wstring.
// Provides what MFC code of this system uses: comparison, concatenation, Windows-style Format, Left/Right/Mid,
// Find/ReverseFind, trimming, case conversion, character access, GetBuffer/ReleaseBuffer, and conversions to and
// from UTF-8 and code page 1252. CStringA is the narrow (byte) twin used for files exchanged with the PC.
// Left out on purpose: resource loading by id, BSTR, reference counting (std::wstring copies are cheap enough).
#pragma once

#include "platform/core/CeTypes.h"

#include <cstdarg>
#include <string>
#include <string_view>

class CStringA;

class CString {
public:
    CString() = default;
    CString(const wchar_t* psz) : m_str(psz ? psz : L"") {}
    CString(const wchar_t* psz, int nLength)
        : m_str(psz ? std::wstring(psz, psz + (nLength < 0 ? 0 : nLength)) : L"") {}
    CString(wchar_t ch, int nRepeat = 1) : m_str(nRepeat > 0 ? size_t(nRepeat) : 0, ch) {}
    CString(const std::wstring& s) : m_str(s) {}
    CString(std::wstring&& s) : m_str(std::move(s)) {}
    CString(std::wstring_view s) : m_str(s) {}

    // Length and emptiness.
    int GetLength() const { return int(m_str.size()); }
    BOOL IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }

    // Character access; out-of-range reads give 0, out-of-range writes are ignored.
    wchar_t GetAt(int nIndex) const;
    void SetAt(int nIndex, wchar_t ch);
    wchar_t operator[](int nIndex) const { return GetAt(nIndex); }
    operator const wchar_t*() const { return m_str.c_str(); }
    const wchar_t* GetString() const { return m_str.c_str(); }
    const std::wstring& str() const { return m_str; }
    std::wstring& str() { return m_str; }

    // Comparison: Compare is ordinal, CompareNoCase ignores case; both return <0, 0, >0.
    int Compare(const wchar_t* psz) const;
    int CompareNoCase(const wchar_t* psz) const;
    int Collate(const wchar_t* psz) const { return Compare(psz); }

    // Concatenation.
    CString& operator=(const wchar_t* psz) {
        m_str = psz ? psz : L"";
        return *this;
    }
    CString& operator=(wchar_t ch) {
        m_str.assign(1, ch);
        return *this;
    }
    CString& operator+=(const CString& s) {
        m_str += s.m_str;
        return *this;
    }
    CString& operator+=(const wchar_t* psz) {
        if (psz)
            m_str += psz;
        return *this;
    }
    CString& operator+=(wchar_t ch) {
        m_str += ch;
        return *this;
    }
    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_str + b.m_str); }
    friend CString operator+(const CString& a, const wchar_t* b) {
        CString r(a);
        r += b;
        return r;
    }
    friend CString operator+(const wchar_t* a, const CString& b) {
        CString r(a);
        r += b;
        return r;
    }
    friend CString operator+(const CString& a, wchar_t ch) {
        CString r(a);
        r += ch;
        return r;
    }
    friend CString operator+(wchar_t ch, const CString& b) {
        CString r(ch);
        r += b;
        return r;
    }
    friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
    friend bool operator==(const CString& a, const wchar_t* b) { return a.m_str == (b ? b : L""); }
    friend bool operator==(const wchar_t* a, const CString& b) { return b == a; }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, const wchar_t* b) { return !(a == b); }
    friend bool operator!=(const wchar_t* a, const CString& b) { return !(b == a); }
    friend bool operator<(const CString& a, const CString& b) { return a.m_str < b.m_str; }
    friend bool operator>(const CString& a, const CString& b) { return a.m_str > b.m_str; }
    friend bool operator<=(const CString& a, const CString& b) { return a.m_str <= b.m_str; }
    friend bool operator>=(const CString& a, const CString& b) { return a.m_str >= b.m_str; }

    // Windows-style formatting: in these formats %s is a wide string, %c a wide character, %S a narrow string,
    // h/l size prefixes mean 16/32 bits, I64 and ll mean 64 bits. A null string argument prints "(null)".
    void Format(const wchar_t* pszFormat, ...);
    void FormatV(const wchar_t* pszFormat, va_list args);
    void AppendFormat(const wchar_t* pszFormat, ...);

    // Extraction; counts are clamped to the string as MFC does.
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString SpanIncluding(const wchar_t* pszCharSet) const;
    CString SpanExcluding(const wchar_t* pszCharSet) const;

    // Searching; -1 when not found.
    int Find(wchar_t ch, int nStart = 0) const;
    int Find(const wchar_t* pszSub, int nStart = 0) const;
    int ReverseFind(wchar_t ch) const;
    int FindOneOf(const wchar_t* pszCharSet) const;

    // Changing.
    CString& TrimLeft();
    CString& TrimLeft(wchar_t chTarget);
    CString& TrimLeft(const wchar_t* pszTargets);
    CString& TrimRight();
    CString& TrimRight(wchar_t chTarget);
    CString& TrimRight(const wchar_t* pszTargets);
    CString& Trim() {
        TrimRight();
        return TrimLeft();
    }
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    int Replace(wchar_t chOld, wchar_t chNew);
    int Replace(const wchar_t* pszOld, const wchar_t* pszNew);
    int Remove(wchar_t ch);
    int Insert(int nIndex, wchar_t ch);
    int Insert(int nIndex, const wchar_t* psz);
    int Delete(int nIndex, int nCount = 1);

    // Direct buffer access for APIs that fill a wchar_t buffer. ReleaseBuffer(-1) takes the length up to the first 0.
    wchar_t* GetBuffer(int nMinBufLength = 0);
    wchar_t* GetBufferSetLength(int nNewLength);
    void ReleaseBuffer(int nNewLength = -1);

    // Conversions. FromUtf8 replaces invalid sequences with U+FFFD; ToCp1252 writes "?" for what 1252 cannot hold.
    static CString FromUtf8(std::string_view utf8);
    static CString FromCp1252(std::string_view bytes);
    std::string ToUtf8() const;
    std::string ToCp1252() const;

private:
    std::wstring m_str;
};

// The narrow twin: bytes, as in files exchanged with the PC (code page 1252). Format has the Windows meaning for
// narrow formats (%s a narrow string, %S a wide string converted to 1252, %c a byte).
class CStringA {
public:
    CStringA() = default;
    CStringA(const char* psz) : m_str(psz ? psz : "") {}
    CStringA(const char* psz, int nLength) : m_str(psz ? std::string(psz, psz + (nLength < 0 ? 0 : nLength)) : "") {}
    CStringA(const std::string& s) : m_str(s) {}
    CStringA(std::string&& s) : m_str(std::move(s)) {}
    // Wide to narrow converts to code page 1252.
    explicit CStringA(const CString& s) : m_str(s.ToCp1252()) {}

    int GetLength() const { return int(m_str.size()); }
    BOOL IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    char GetAt(int nIndex) const { return nIndex >= 0 && nIndex < GetLength() ? m_str[size_t(nIndex)] : 0; }
    operator const char*() const { return m_str.c_str(); }
    const char* GetString() const { return m_str.c_str(); }
    const std::string& str() const { return m_str; }
    std::string& str() { return m_str; }

    CStringA& operator+=(const CStringA& s) {
        m_str += s.m_str;
        return *this;
    }
    CStringA& operator+=(const char* psz) {
        if (psz)
            m_str += psz;
        return *this;
    }
    CStringA& operator+=(char ch) {
        m_str += ch;
        return *this;
    }
    friend CStringA operator+(const CStringA& a, const CStringA& b) { return CStringA(a.m_str + b.m_str); }
    friend bool operator==(const CStringA& a, const CStringA& b) { return a.m_str == b.m_str; }
    friend bool operator!=(const CStringA& a, const CStringA& b) { return a.m_str != b.m_str; }

    void Format(const char* pszFormat, ...);
    void FormatV(const char* pszFormat, va_list args);

    CString ToWide() const { return CString::FromCp1252(m_str); }

private:
    std::string m_str;
};

// Code page 1252, all 256 bytes both ways. The five bytes Windows leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// map to the C1 controls of the same value and back. A character 1252 cannot hold becomes '?'.
wchar_t Cp1252ToWide(unsigned char b);
char WideToCp1252(wchar_t ch);

// Case conversion of one character by the string class's table, as MakeUpper and MakeLower convert (sharp s has no
// one-character capital and stays). Comparing names without regard to case is DeviceCase's, not this.
wchar_t CharToUpper(wchar_t ch);
wchar_t CharToLower(wchar_t ch);
