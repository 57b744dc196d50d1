// ButtonTakeover: the six shell keys at start-up and at the end.
#include "app/shell/ButtonTakeover.h"

#include "platform/core/CString.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryBatch.h"

#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

const ButtonTakeover::Button ButtonTakeover::BUTTON_TABLE[BUTTONS] = {
    {L"40C1", L"\\Valdrex\\Messenger.exe U"}, {L"40C2", L"\\Valdrex\\Messenger.exe D"},
    {L"40C3", L"\\Valdrex\\Messenger.exe U"}, {L"40C4", L"\\Valdrex\\Messenger.exe D"},
    {L"40C5", L"\\Valdrex\\Messenger.exe"},   {L"40C6", L"\\Valdrex\\Messenger.exe"},
};

namespace {

constexpr LPCWSTR kKeysRoot = L"Software\\Microsoft\\Shell\\Keys\\";
constexpr LPCWSTR kOld = L"Old";
constexpr LPCWSTR kWindowClass = L"WndCls";
constexpr LPCWSTR kFlags = L"Flags";

// The key of the button, or null when it does not exist.
HKEY OpenButton(LPCWSTR key) {
    HKEY hKey = nullptr;
    const CString path = CString(kKeysRoot) + key;
    return ::RegOpenKeyEx(HKEY_LOCAL_MACHINE, path, 0, KEY_ALL_ACCESS, &hKey) == ERROR_SUCCESS ? hKey : nullptr;
}

// A registry value as stored: its type and its bytes.
struct RawValue {
    DWORD type = REG_SZ;
    std::vector<BYTE> data;
};

// The value (null name: the default value) whatever its type; FALSE when it is missing.
BOOL ReadRaw(HKEY hKey, LPCWSTR name, RawValue& out) {
    DWORD type = 0;
    DWORD cb = 0;
    if (::RegQueryValueEx(hKey, name, nullptr, &type, nullptr, &cb) != ERROR_SUCCESS)
        return FALSE;
    out.data.assign(cb, 0);
    if (::RegQueryValueEx(hKey, name, nullptr, &type, out.data.data(), &cb) != ERROR_SUCCESS)
        return FALSE;
    out.data.resize(cb);
    out.type = type;
    return TRUE;
}

void WriteRaw(HKEY hKey, LPCWSTR name, const RawValue& value) {
    ::RegSetValueEx(hKey, name, 0, value.type, value.data.data(), DWORD(value.data.size()));
}

RawValue StringValue(LPCWSTR text) {
    const BYTE* bytes = reinterpret_cast<const BYTE*>(text);
    return RawValue{REG_SZ, std::vector<BYTE>(bytes, bytes + (std::wcslen(text) + 1) * sizeof(wchar_t))};
}

// The value is this string (as a string value; its terminating zero may be missing).
bool IsString(const RawValue& value, LPCWSTR text) {
    if (value.type != REG_SZ)
        return false;
    std::wstring stored(value.data.size() / sizeof(wchar_t), L'\0');
    std::memcpy(stored.data(), value.data.data(), stored.size() * sizeof(wchar_t));
    return std::wstring(stored.c_str()) == text;
}

void WriteString(HKEY hKey, LPCWSTR name, LPCWSTR text) {
    WriteRaw(hKey, name, StringValue(text));
}

DWORD ReadDword(HKEY hKey, LPCWSTR name) {
    DWORD value = 0;
    DWORD type = 0;
    DWORD cb = sizeof value;
    if (::RegQueryValueEx(hKey, name, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &cb) != ERROR_SUCCESS ||
        type != REG_DWORD)
        return 0;
    return value;
}

void WriteDword(HKEY hKey, LPCWSTR name, DWORD value) {
    ::RegSetValueEx(hKey, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

} // namespace

void ButtonTakeover::TakeOver() {
    // The six keys change together, in one commit.
    CRegistryBatch batch;
    for (int i = 0; i < BUTTONS; ++i) {
        const Button& b = BUTTON_TABLE[i];
        HKEY hKey = OpenButton(b.key);
        if (!hKey)
            continue;
        // The owner is kept as it was stored, of whatever type (a key without one keeps an empty command line).
        RawValue owner;
        if (!ReadRaw(hKey, nullptr, owner))
            owner = StringValue(L"");
        if (!IsString(owner, b.commandLine))
            WriteRaw(hKey, kOld, owner);
        WriteString(hKey, nullptr, b.commandLine);
        WriteString(hKey, kWindowClass, L"");
        m_dwSavedFlags[i] = ReadDword(hKey, kFlags);
        WriteDword(hKey, kFlags, 0);
        ::RegCloseKey(hKey);
    }
}

void ButtonTakeover::GiveBack() const {
    CRegistryBatch batch;
    for (int i = 0; i < BUTTONS; ++i) {
        HKEY hKey = OpenButton(BUTTON_TABLE[i].key);
        if (!hKey)
            continue;
        // Without an "Old" (the key named the program before anything was kept) the key keeps the program's
        // line: Messenger does nothing while the program does not run.
        RawValue owner;
        if (ReadRaw(hKey, kOld, owner))
            WriteRaw(hKey, nullptr, owner);
        WriteDword(hKey, kFlags, m_dwSavedFlags[i]);
        ::RegCloseKey(hKey);
    }
}
