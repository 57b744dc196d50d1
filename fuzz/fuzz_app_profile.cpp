// Fuzz target of the application profile's value decoding: any type and bytes as a value in the registry (another
// program, an older installation or a damaged file may have left it there), read back as a profile integer and a
// profile string. The reads must not crash and must give what the stored data say: a REG_DWORD its number and its
// signed decimal text, a text its characters up to the first terminator and, when it is a plain decimal number,
// that number; any other type the defaults. What the profile writes it reads back unchanged, a number also through
// its text.
#include "FuzzDevice.h"
#include "platform/core/DeviceRoot.h"
#include "platform/registry/AppProfile.h"
#include "platform/registry/Registry.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kSection[] = L"Fuzz";
constexpr wchar_t kEntry[] = L"Wert";
constexpr int kDefaultInt = 4711;
constexpr wchar_t kDefaultText[] = L"(fehlt)";
const DWORD kTypes[] = {REG_NONE,     REG_SZ,   REG_EXPAND_SZ, REG_BINARY, REG_DWORD, REG_DWORD_BIG_ENDIAN,
                        REG_MULTI_SZ, REG_QWORD};

// One device root for the whole run, on a memory file system when there is one (registry writes are synced).
void PrepareDevice() {
    FuzzDevice::Make("profile");
    Registry_Reset();
    FuzzDevice::RemoveAtExit(Registry_Reset);
}

CAppProfile& Profile() {
    static CAppProfile profile = [] {
        CAppProfile p(L"Valdrex");
        p.SetRegistryKey(L"TALVO");
        return p;
    }();
    return profile;
}

// The value as the registry gives it back.
bool StoredValue(DWORD& type, std::vector<BYTE>& data) {
    HKEY key = Profile().GetSectionKey(kSection);
    if (!key)
        return false;
    DWORD size = 0;
    bool ok = RegQueryValueEx(key, kEntry, nullptr, &type, nullptr, &size) == ERROR_SUCCESS;
    data.assign(size, 0);
    ok = ok && RegQueryValueEx(key, kEntry, nullptr, &type, data.data(), &size) == ERROR_SUCCESS;
    data.resize(size);
    RegCloseKey(key);
    return ok;
}

std::wstring TextUpToTerminator(const std::vector<BYTE>& data) {
    std::wstring text(data.size() / sizeof(wchar_t), L'\0');
    if (!text.empty())
        std::memcpy(text.data(), data.data(), text.size() * sizeof(wchar_t));
    return text.substr(0, std::wcslen(text.c_str()));
}

// The number of a text that is only decimal digits (at most nine, so that it cannot wrap), else -1.
long long PlainNumber(const std::wstring& text) {
    if (text.empty() || text.size() > 9)
        return -1;
    long long n = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9')
            return -1;
        n = n * 10 + (c - L'0');
    }
    return n;
}

void CheckWritesReadBack(const CString& text, UINT number) {
    CAppProfile& p = Profile();
    if (!p.WriteProfileString(kSection, kEntry, text) || p.GetProfileString(kSection, kEntry, kDefaultText) != text)
        std::abort();
    if (!p.WriteProfileInt(kSection, kEntry, int(number)) || p.GetProfileInt(kSection, kEntry, kDefaultInt) != number)
        std::abort();
    const CString decimal = p.GetProfileString(kSection, kEntry, kDefaultText);
    if (decimal != CString(std::to_wstring(int32_t(number))))
        std::abort();
    if (!p.WriteProfileString(kSection, kEntry, decimal) || p.GetProfileInt(kSection, kEntry, kDefaultInt) != number)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool prepared = (PrepareDevice(), true);
    (void)prepared;
    if (size < 1)
        return 0;
    const DWORD type = data[0] < 0xF0 ? kTypes[data[0] % std::size(kTypes)] : DWORD(data[0]);
    HKEY key = Profile().GetSectionKey(kSection, TRUE);
    if (!key)
        std::abort();
    const LONG set = RegSetValueEx(key, kEntry, 0, type, data + 1, DWORD(size - 1));
    RegCloseKey(key);
    if (set != ERROR_SUCCESS)
        return 0;

    DWORD storedType = REG_NONE;
    std::vector<BYTE> stored;
    if (!StoredValue(storedType, stored))
        std::abort();
    const UINT number = Profile().GetProfileInt(kSection, kEntry, kDefaultInt);
    const CString text = Profile().GetProfileString(kSection, kEntry, kDefaultText);
    if (storedType == REG_DWORD && stored.size() == sizeof(DWORD)) {
        int32_t value;
        std::memcpy(&value, stored.data(), sizeof value);
        if (number != UINT(value) || text != CString(std::to_wstring(value)))
            std::abort();
    } else if (storedType == REG_SZ || storedType == REG_EXPAND_SZ) {
        const std::wstring expected = TextUpToTerminator(stored);
        if (text != CString(expected))
            std::abort();
        const long long plain = PlainNumber(expected);
        if (plain >= 0 && number != UINT(plain))
            std::abort();
    } else if (number != UINT(kDefaultInt) || text != CString(kDefaultText)) {
        std::abort();
    }
    CheckWritesReadBack(text, number);
    return 0;
}
