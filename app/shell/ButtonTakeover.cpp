// ButtonTakeover: the six shell keys at start-up and at the end.
#include "app/shell/ButtonTakeover.h"

#include "platform/core/CString.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryBatch.h"

#include <cwchar>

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
// Room for a command line of an earlier owner (a device path with its arguments).
constexpr DWORD kCommandLineChars = 260;

// The key of the button, or null when it does not exist.
HKEY OpenButton(LPCWSTR key)
{
    HKEY hKey = nullptr;
    const CString path = CString(kKeysRoot) + key;
    return ::RegOpenKeyEx(HKEY_LOCAL_MACHINE, path, 0, KEY_ALL_ACCESS, &hKey) == ERROR_SUCCESS ? hKey : nullptr;
}

// A string value (null name: the default value); FALSE when it is missing or not a string.
BOOL ReadString(HKEY hKey, LPCWSTR name, CString& out)
{
    wchar_t buf[kCommandLineChars] = {};
    DWORD type = 0;
    DWORD cb = sizeof buf - sizeof(wchar_t);
    if (::RegQueryValueEx(hKey, name, nullptr, &type, reinterpret_cast<LPBYTE>(buf), &cb) != ERROR_SUCCESS ||
        type != REG_SZ)
        return FALSE;
    out = buf;
    return TRUE;
}

void WriteString(HKEY hKey, LPCWSTR name, LPCWSTR text)
{
    const DWORD cb = DWORD((std::wcslen(text) + 1) * sizeof(wchar_t));
    ::RegSetValueEx(hKey, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), cb);
}

DWORD ReadDword(HKEY hKey, LPCWSTR name)
{
    DWORD value = 0;
    DWORD type = 0;
    DWORD cb = sizeof value;
    if (::RegQueryValueEx(hKey, name, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &cb) != ERROR_SUCCESS ||
        type != REG_DWORD)
        return 0;
    return value;
}

void WriteDword(HKEY hKey, LPCWSTR name, DWORD value)
{
    ::RegSetValueEx(hKey, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

} // namespace

void ButtonTakeover::TakeOver()
{
    // The six keys change together, in one commit.
    CRegistryBatch batch;
    for (int i = 0; i < BUTTONS; ++i) {
        const Button& b = BUTTON_TABLE[i];
        HKEY hKey = OpenButton(b.key);
        if (!hKey)
            continue;
        CString owner;
        ReadString(hKey, nullptr, owner);
        if (owner != b.commandLine)
            WriteString(hKey, kOld, owner);
        WriteString(hKey, nullptr, b.commandLine);
        WriteString(hKey, kWindowClass, L"");
        m_dwSavedFlags[i] = ReadDword(hKey, kFlags);
        WriteDword(hKey, kFlags, 0);
        ::RegCloseKey(hKey);
    }
}

void ButtonTakeover::GiveBack() const
{
    CRegistryBatch batch;
    for (int i = 0; i < BUTTONS; ++i) {
        HKEY hKey = OpenButton(BUTTON_TABLE[i].key);
        if (!hKey)
            continue;
        // Without an "Old" (the key named the program before anything was kept) the key keeps the program's
        // line: Messenger does nothing while the program does not run.
        CString owner;
        if (ReadString(hKey, kOld, owner))
            WriteString(hKey, nullptr, owner);
        WriteDword(hKey, kFlags, m_dwSavedFlags[i]);
        ::RegCloseKey(hKey);
    }
}
