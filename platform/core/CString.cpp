// CString and CStringA: the members that are not inline in the header, and the UTF-8 conversions.
// Case conversion and case-blind comparison use our own table (Latin-1, Latin Extended-A, basic Greek and
// Cyrillic), because the C library maps only ASCII in the C locale and the German texts need umlauts.
// Left out on purpose: locale-aware collation (Collate is ordinal), the Unicode case rules beyond that table
// (ß stays ß when upper-cased).
#include "platform/core/CString.h"

#include "platform/core/Utf8.h"
#include "platform/core/WinFormat.h"

#include <algorithm>
#include <array>

namespace {

// A run of upper-case letters whose lower-case forms are `delta` code points higher.
struct ShiftedRange {
    wchar_t first;
    wchar_t last;
    int delta;
};

constexpr std::array<ShiftedRange, 7> kShifted = {{
    {0x0041, 0x005A, 32}, // A-Z
    {0x00C0, 0x00D6, 32}, // À-Ö
    {0x00D8, 0x00DE, 32}, // Ø-Þ
    {0x0391, 0x03A1, 32}, // Greek Α-Ρ
    {0x03A3, 0x03A9, 32}, // Greek Σ-Ω
    {0x0410, 0x042F, 32}, // Cyrillic А-Я
    {0x0400, 0x040F, 80}, // Cyrillic Ѐ-Џ
}};

// A run where upper and lower case alternate: the upper-case letter at `first`, `first + 2`, ... up to `last`,
// each followed by its lower-case form.
struct AlternatingRange {
    wchar_t first;
    wchar_t last;
};

constexpr std::array<AlternatingRange, 5> kAlternating = {{
    {0x0100, 0x012E}, // Ā ... Į
    {0x0132, 0x0136}, // Ĳ ... Ķ
    {0x0139, 0x0147}, // Ĺ ... Ň
    {0x014A, 0x0176}, // Ŋ ... Ŷ (Œ, Š among them)
    {0x0179, 0x017D}, // Ź ... Ž
}};

// Single pairs outside the runs: (upper, lower).
constexpr std::array<std::pair<wchar_t, wchar_t>, 3> kSinglePairs = {{
    {0x0178, 0x00FF}, // Ÿ ÿ
    {0x0191, 0x0192}, // Ƒ ƒ
    {0x03A3, 0x03C2}, // Σ ς (final sigma upper-cases to Σ; Σ lower-cases through the shifted run)
}};

wchar_t ToLowerChar(wchar_t ch) {
    for (const auto& r : kShifted)
        if (ch >= r.first && ch <= r.last)
            return wchar_t(ch + r.delta);
    for (const auto& r : kAlternating)
        if (ch >= r.first && ch <= r.last && (ch - r.first) % 2 == 0)
            return wchar_t(ch + 1);
    for (const auto& [upper, lower] : kSinglePairs)
        if (ch == upper)
            return lower;
    return ch;
}

wchar_t ToUpperChar(wchar_t ch) {
    for (const auto& r : kShifted)
        if (ch >= r.first + r.delta && ch <= r.last + r.delta)
            return wchar_t(ch - r.delta);
    for (const auto& r : kAlternating)
        if (ch > r.first && ch <= r.last + 1 && (ch - r.first) % 2 == 1)
            return wchar_t(ch - 1);
    for (const auto& [upper, lower] : kSinglePairs)
        if (ch == lower)
            return upper;
    return ch;
}

bool IsTrimSpace(wchar_t ch) {
    return ch == L' ' || (ch >= L'\t' && ch <= L'\r');
}

int Sign(int v) {
    return (v > 0) - (v < 0);
}

} // namespace

// ---- character access -------------------------------------------------------------------------------------------

wchar_t CString::GetAt(int nIndex) const {
    return nIndex >= 0 && nIndex < GetLength() ? m_str[size_t(nIndex)] : L'\0';
}

void CString::SetAt(int nIndex, wchar_t ch) {
    if (nIndex >= 0 && nIndex < GetLength())
        m_str[size_t(nIndex)] = ch;
}

// ---- comparison -------------------------------------------------------------------------------------------------

int CString::Compare(const wchar_t* psz) const {
    return Sign(m_str.compare(psz ? psz : L""));
}

int CString::CompareNoCase(const wchar_t* psz) const {
    const wchar_t* other = psz ? psz : L"";
    size_t i = 0;
    for (;; ++i) {
        wchar_t a = i < m_str.size() ? ToLowerChar(m_str[i]) : L'\0';
        wchar_t b = ToLowerChar(other[i]);
        if (a != b)
            return a < b ? -1 : 1;
        if (a == L'\0')
            return 0;
    }
}

// ---- formatting -------------------------------------------------------------------------------------------------

void CString::Format(const wchar_t* pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

void CString::FormatV(const wchar_t* pszFormat, va_list args) {
    m_str = WinFormatV(pszFormat, args);
}

void CString::AppendFormat(const wchar_t* pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    m_str += WinFormatV(pszFormat, args);
    va_end(args);
}

void CStringA::Format(const char* pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

void CStringA::FormatV(const char* pszFormat, va_list args) {
    m_str = WinFormatV(pszFormat, args);
}

// ---- extraction -------------------------------------------------------------------------------------------------

CString CString::Left(int nCount) const {
    return Mid(0, nCount);
}

CString CString::Right(int nCount) const {
    int n = std::clamp(nCount, 0, GetLength());
    return CString(m_str.substr(m_str.size() - size_t(n)));
}

CString CString::Mid(int nFirst) const {
    return Mid(nFirst, GetLength());
}

CString CString::Mid(int nFirst, int nCount) const {
    int first = std::clamp(nFirst, 0, GetLength());
    int count = std::clamp(nCount, 0, GetLength() - first);
    return CString(m_str.substr(size_t(first), size_t(count)));
}

CString CString::SpanIncluding(const wchar_t* pszCharSet) const {
    if (!pszCharSet)
        return CString();
    size_t n = m_str.find_first_not_of(pszCharSet);
    return CString(m_str.substr(0, n));
}

CString CString::SpanExcluding(const wchar_t* pszCharSet) const {
    if (!pszCharSet)
        return *this;
    size_t n = m_str.find_first_of(pszCharSet);
    return CString(m_str.substr(0, n));
}

// ---- searching --------------------------------------------------------------------------------------------------

int CString::Find(wchar_t ch, int nStart) const {
    if (nStart < 0 || nStart >= GetLength())
        return -1;
    size_t pos = m_str.find(ch, size_t(nStart));
    return pos == std::wstring::npos ? -1 : int(pos);
}

int CString::Find(const wchar_t* pszSub, int nStart) const {
    if (!pszSub || nStart < 0 || nStart > GetLength())
        return -1;
    size_t pos = m_str.find(pszSub, size_t(nStart));
    return pos == std::wstring::npos ? -1 : int(pos);
}

int CString::ReverseFind(wchar_t ch) const {
    size_t pos = m_str.rfind(ch);
    return pos == std::wstring::npos ? -1 : int(pos);
}

int CString::FindOneOf(const wchar_t* pszCharSet) const {
    if (!pszCharSet || !*pszCharSet)
        return -1;
    size_t pos = m_str.find_first_of(pszCharSet);
    return pos == std::wstring::npos ? -1 : int(pos);
}

// ---- changing ---------------------------------------------------------------------------------------------------

CString& CString::TrimLeft() {
    auto it = std::find_if_not(m_str.begin(), m_str.end(), IsTrimSpace);
    m_str.erase(m_str.begin(), it);
    return *this;
}

CString& CString::TrimLeft(wchar_t chTarget) {
    m_str.erase(0, m_str.find_first_not_of(chTarget));
    return *this;
}

CString& CString::TrimLeft(const wchar_t* pszTargets) {
    if (pszTargets && *pszTargets)
        m_str.erase(0, m_str.find_first_not_of(pszTargets));
    return *this;
}

CString& CString::TrimRight() {
    auto it = std::find_if_not(m_str.rbegin(), m_str.rend(), IsTrimSpace);
    m_str.erase(it.base(), m_str.end());
    return *this;
}

CString& CString::TrimRight(wchar_t chTarget) {
    size_t keep = m_str.find_last_not_of(chTarget);
    m_str.erase(keep == std::wstring::npos ? 0 : keep + 1);
    return *this;
}

CString& CString::TrimRight(const wchar_t* pszTargets) {
    if (pszTargets && *pszTargets) {
        size_t keep = m_str.find_last_not_of(pszTargets);
        m_str.erase(keep == std::wstring::npos ? 0 : keep + 1);
    }
    return *this;
}

wchar_t CharToUpper(wchar_t ch) {
    return ToUpperChar(ch);
}

wchar_t CharToLower(wchar_t ch) {
    return ToLowerChar(ch);
}

CString& CString::MakeUpper() {
    std::transform(m_str.begin(), m_str.end(), m_str.begin(), ToUpperChar);
    return *this;
}

CString& CString::MakeLower() {
    std::transform(m_str.begin(), m_str.end(), m_str.begin(), ToLowerChar);
    return *this;
}

CString& CString::MakeReverse() {
    std::reverse(m_str.begin(), m_str.end());
    return *this;
}

int CString::Replace(wchar_t chOld, wchar_t chNew) {
    int count = 0;
    for (wchar_t& c : m_str) {
        if (c == chOld) {
            c = chNew;
            ++count;
        }
    }
    return count;
}

int CString::Replace(const wchar_t* pszOld, const wchar_t* pszNew) {
    if (!pszOld || !*pszOld)
        return 0;
    std::wstring_view oldText(pszOld);
    std::wstring_view newText(pszNew ? pszNew : L"");
    std::wstring out;
    int count = 0;
    size_t from = 0;
    for (size_t pos; (pos = m_str.find(oldText, from)) != std::wstring::npos; from = pos + oldText.size()) {
        out.append(m_str, from, pos - from);
        out += newText;
        ++count;
    }
    if (count) {
        out.append(m_str, from);
        m_str = std::move(out);
    }
    return count;
}

int CString::Remove(wchar_t ch) {
    auto end = std::remove(m_str.begin(), m_str.end(), ch);
    int count = int(m_str.end() - end);
    m_str.erase(end, m_str.end());
    return count;
}

int CString::Insert(int nIndex, wchar_t ch) {
    m_str.insert(size_t(std::clamp(nIndex, 0, GetLength())), 1, ch);
    return GetLength();
}

int CString::Insert(int nIndex, const wchar_t* psz) {
    if (psz)
        m_str.insert(size_t(std::clamp(nIndex, 0, GetLength())), psz);
    return GetLength();
}

int CString::Delete(int nIndex, int nCount) {
    int first = std::max(nIndex, 0);
    if (nCount > 0 && first < GetLength())
        m_str.erase(size_t(first), size_t(std::min(nCount, GetLength() - first)));
    return GetLength();
}

// ---- buffer access ----------------------------------------------------------------------------------------------

wchar_t* CString::GetBuffer(int nMinBufLength) {
    // The buffer holds at least nMinBufLength characters plus the terminator std::wstring always keeps.
    if (nMinBufLength > GetLength())
        m_str.resize(size_t(nMinBufLength), L'\0');
    return m_str.data();
}

wchar_t* CString::GetBufferSetLength(int nNewLength) {
    m_str.resize(size_t(std::max(nNewLength, 0)), L'\0');
    return m_str.data();
}

void CString::ReleaseBuffer(int nNewLength) {
    if (nNewLength < 0) {
        size_t end = m_str.find(L'\0');
        if (end != std::wstring::npos)
            m_str.resize(end);
    } else {
        m_str.resize(std::min(size_t(nNewLength), m_str.size()));
    }
}

// ---- conversions ------------------------------------------------------------------------------------------------

CString CString::FromUtf8(std::string_view utf8) {
    return CString(Utf8::Decode(utf8));
}

CString CString::FromCp1252(std::string_view bytes) {
    std::wstring out;
    out.reserve(bytes.size());
    for (char b : bytes)
        out += Cp1252ToWide(static_cast<unsigned char>(b));
    return CString(std::move(out));
}

std::string CString::ToUtf8() const {
    return Utf8::Encode(m_str);
}

std::string CString::ToCp1252() const {
    std::string out;
    out.reserve(m_str.size());
    for (wchar_t wc : m_str)
        out += WideToCp1252(wc);
    return out;
}
