// CAppProfile: profile values over the registry functions.
#include "platform/registry/AppProfile.h"

#include "platform/registry/Registry.h"

#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// Null and "" count alike as absent; the null test must come first, since the second test reads
// through the pointer.
bool IsEmpty(LPCWSTR s) {
    return !s || !*s;
}

// Skipping an empty part leaves no doubled or trailing backslash: "Software", then "", then "App"
// gives "Software\App".
void AppendComponent(std::wstring& path, LPCWSTR part) {
    if (IsEmpty(part))
        return;
    if (!path.empty())
        path += L'\\';
    path += part;
}

// Closes a key when it goes out of scope.
class KeyHolder {
public:
    // Takes over the key, which the holder's destructor closes on every return path; null is
    // accepted, so the result of a failed open can be passed straight in.
    explicit KeyHolder(HKEY key) : m_key(key) {}
    ~KeyHolder() {
        if (m_key)
            RegCloseKey(m_key);
    }
    // A copy would close the same key a second time.
    KeyHolder(const KeyHolder&) = delete;
    KeyHolder& operator=(const KeyHolder&) = delete;
    HKEY get() const { return m_key; }

private:
    HKEY m_key;
};

// Reads a value whole; FALSE when it is missing or unreadable.
bool ReadValue(HKEY key, LPCWSTR entry, DWORD& type, std::vector<BYTE>& data) {
    // A first guess with room for 64 characters, so short values need one query.
    data.resize(64 * sizeof(wchar_t));
    for (;;) {
        DWORD size = DWORD(data.size());
        LONG r = RegQueryValueEx(key, entry, nullptr, &type, data.data(), &size);
        // On this result size holds the bytes needed. The query is repeated in a loop because the
        // value may have grown again in between.
        if (r == ERROR_MORE_DATA) {
            data.resize(size);
            continue;
        }
        if (r != ERROR_SUCCESS)
            return false;
        // Cuts the buffer to the bytes really read; callers check data.size() to validate a
        // REG_DWORD and to measure text.
        data.resize(size);
        return true;
    }
}

// Copies whole characters only, so an odd byte at the end is dropped.
std::wstring TextOf(const std::vector<BYTE>& data) {
    std::wstring text(data.size() / sizeof(wchar_t), L'\0');
    if (!text.empty())
        std::memcpy(text.data(), data.data(), text.size() * sizeof(wchar_t));
    // Stored text may or may not include its terminator. Cutting at the first null handles both,
    // as c_str() always supplies one at the end.
    text.resize(std::wcslen(text.c_str()));
    return text;
}

// The number a profile text starts with: blanks, an optional sign, then decimal digits or "0x" and hexadecimal
// digits. No digits give 0. The value wraps to 32 bits as the profile's integers do.
UINT ParseProfileInt(const std::wstring& text) {
    size_t i = text.find_first_not_of(L" \t");
    if (i == std::wstring::npos)
        return 0;
    bool negative = false;
    if (text[i] == L'+' || text[i] == L'-')
        negative = text[i++] == L'-';
    unsigned base = 10;
    if (i + 1 < text.size() && text[i] == L'0' && (text[i + 1] == L'x' || text[i + 1] == L'X')) {
        base = 16;
        i += 2;
    }
    UINT value = 0;
    for (; i < text.size(); ++i) {
        wchar_t c = text[i];
        // Letters get their hexadecimal value in either base; 99 is above both bases, so any other
        // character ends the number.
        unsigned digit = c >= L'0' && c <= L'9'   ? unsigned(c - L'0')
                         : c >= L'a' && c <= L'f' ? unsigned(c - L'a' + 10)
                         : c >= L'A' && c <= L'F' ? unsigned(c - L'A' + 10)
                                                  : 99u;
        // In base 10 this also stops at letters: "12ab" gives 12, because 'a' is 10.
        if (digit >= base)
            break;
        // Unsigned arithmetic makes overflow well defined: "4294967296" gives 0.
        value = value * base + digit;
    }
    return negative ? 0u - value : value;
}

bool IsText(DWORD type) {
    return type == REG_SZ || type == REG_EXPAND_SZ;
}

} // namespace

CString CAppProfile::GetAppKeyPath() const {
    std::wstring path = L"Software";
    AppendComponent(path, m_registryKey);
    AppendComponent(path, m_appName);
    return CString(std::move(path));
}

CString CAppProfile::GetSectionKeyPath(LPCWSTR lpszSection) const {
    std::wstring path = GetAppKeyPath().str();
    AppendComponent(path, lpszSection);
    return CString(std::move(path));
}

// Creating also opens a key that already exists, and asks for full access; without bCreate the key
// is opened for reading only.
HKEY CAppProfile::GetAppRegistryKey(BOOL bCreate) const {
    HKEY key = nullptr;
    CString path = GetAppKeyPath();
    LONG r = bCreate ? RegCreateKeyEx(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                      nullptr, &key, nullptr)
                     : RegOpenKeyEx(HKEY_CURRENT_USER, path, 0, KEY_READ, &key);
    return r == ERROR_SUCCESS ? key : nullptr;
}

HKEY CAppProfile::GetSectionKey(LPCWSTR lpszSection, BOOL bCreate) const {
    // With no section name the path would be that of the application's own key, so values would be
    // read from or written to that key.
    if (IsEmpty(lpszSection))
        return nullptr;
    HKEY key = nullptr;
    CString path = GetSectionKeyPath(lpszSection);
    LONG r = bCreate ? RegCreateKeyEx(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                      nullptr, &key, nullptr)
                     : RegOpenKeyEx(HKEY_CURRENT_USER, path, 0, KEY_READ, &key);
    return r == ERROR_SUCCESS ? key : nullptr;
}

UINT CAppProfile::GetProfileInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nDefault) const {
    KeyHolder section(GetSectionKey(lpszSection));
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
    if (!section.get() || !ReadValue(section.get(), lpszEntry, type, data))
        return UINT(nDefault);
    // The size is checked too, so a damaged REG_DWORD falls through to the default instead of
    // being copied past its end.
    if (type == REG_DWORD && data.size() == sizeof(DWORD)) {
        DWORD value;
        std::memcpy(&value, data.data(), sizeof(value));
        return value;
    }
    if (IsText(type))
        return ParseProfileInt(TextOf(data));
    return UINT(nDefault);
}

CString CAppProfile::GetProfileString(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPCWSTR lpszDefault) const {
    KeyHolder section(GetSectionKey(lpszSection));
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
    if (!section.get() || !ReadValue(section.get(), lpszEntry, type, data))
        return CString(lpszDefault);
    if (IsText(type))
        return CString(TextOf(data));
    if (type == REG_DWORD && data.size() == sizeof(DWORD)) {
        // Signed, so a stored 0xFFFFFFFF reads as "-1", matching what WriteProfileInt stores for
        // -1.
        int32_t value;
        std::memcpy(&value, data.data(), sizeof(value));
        return CString(std::to_wstring(value));
    }
    return CString(lpszDefault);
}

BOOL CAppProfile::WriteProfileInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nValue) {
    KeyHolder section(GetSectionKey(lpszSection, TRUE));
    if (!section.get())
        return FALSE;
    DWORD value = DWORD(nValue);
    return RegSetValueEx(section.get(), lpszEntry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                         sizeof(value)) == ERROR_SUCCESS;
}

BOOL CAppProfile::WriteProfileString(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPCWSTR lpszValue) {
    // Tested before the value, so a null entry deletes the section whatever lpszValue is.
    if (!lpszEntry)
        return DeleteSection(lpszSection);
    if (!lpszValue) {
        KeyHolder section(GetSectionKey(lpszSection));
        if (!section.get())
            return TRUE;
        LONG r = RegDeleteValue(section.get(), lpszEntry);
        return r == ERROR_SUCCESS || r == ERROR_FILE_NOT_FOUND;
    }
    KeyHolder section(GetSectionKey(lpszSection, TRUE));
    if (!section.get())
        return FALSE;
    // The registry counts bytes and expects the terminator included: "ab" is 3 characters, 6 bytes
    // where wchar_t has 2.
    DWORD size = DWORD((std::wcslen(lpszValue) + 1) * sizeof(wchar_t));
    return RegSetValueEx(section.get(), lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue), size) ==
           ERROR_SUCCESS;
}

BOOL CAppProfile::DeleteSection(LPCWSTR lpszSection) {
    // An empty name would make GetSectionKeyPath return the application's key, and the deletion
    // would be aimed at that.
    if (IsEmpty(lpszSection))
        return FALSE;
    LONG r = DelRegTree(HKEY_CURRENT_USER, GetSectionKeyPath(lpszSection));
    return r == ERROR_SUCCESS || r == ERROR_FILE_NOT_FOUND;
}

BOOL CAppProfile::DeleteAppKey() {
    if (m_appName.IsEmpty())
        return FALSE; // never "Software" or the company's whole key
    LONG r = DelRegTree(HKEY_CURRENT_USER, GetAppKeyPath());
    return r == ERROR_SUCCESS || r == ERROR_FILE_NOT_FOUND;
}

LONG CAppProfile::DelRegTree(HKEY hParentKey, LPCWSTR lpszKeyName) {
    return RegDeleteKey(hParentKey, lpszKeyName);
}
