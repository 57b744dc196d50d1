// The framework application: the task bar is hidden while the program runs and shown again at its end, the
// device's locale is read but the other special-character mapping is used everywhere, and the runtime
// components are put in place at construction.
#include "KeyboardFixture.h"

#include "platform/core/FileApi.h"
#include "platform/registry/Registry.h"
#include "platform/shell/DeviceShell.h"

#include <gtest/gtest.h>

using namespace talvtest;

namespace {

class TalvMFCAppTest : public FrameworkTest {
protected:
    static void WriteLcid(DWORD lcid) {
        HKEY h = nullptr;
        ASSERT_EQ(::RegCreateKeyEx(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\International", 0, nullptr, 0,
                                   KEY_ALL_ACCESS, nullptr, &h, nullptr),
                  ERROR_SUCCESS);
        ::RegSetValueEx(h, L"LCID", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&lcid), sizeof lcid);
        ::RegCloseKey(h);
    }
    static CString ReadString(HKEY root, LPCWSTR key, LPCWSTR name) {
        wchar_t buf[128] = {};
        DWORD cb = sizeof buf;
        HKEY h = nullptr;
        if (::RegOpenKeyEx(root, key, 0, KEY_READ, &h) != ERROR_SUCCESS)
            return L"<no key>";
        ::RegQueryValueEx(h, name, nullptr, nullptr, reinterpret_cast<LPBYTE>(buf), &cb);
        ::RegCloseKey(h);
        return buf;
    }
};

TEST_F(TalvMFCAppTest, TaskBarIsHiddenWhileRunningAndShownAtTheEnd) {
    const HWND hTaskBar = DeviceShell::TaskBar();
    ASSERT_NE(hTaskBar, nullptr);
    ::ShowWindow(hTaskBar, SW_SHOW);
    EXPECT_TRUE(m_app->InitInstance());
    EXPECT_FALSE(::IsWindowVisible(hTaskBar));
    m_app->ExitInstance();
    EXPECT_TRUE(::IsWindowVisible(hTaskBar));
}

TEST_F(TalvMFCAppTest, GermanDeviceStillTypesWithTheOtherMapping) {
    WriteLcid(1031);
    ASSERT_TRUE(m_app->InitInstance());
    EXPECT_EQ(m_app->m_dwLocale, DWORD(1));
    const CTalvKey keys[] = {CTalvKey(0, 0, 60, 40, L"@", L"@", 0, 0), CTalvKey(0)};
    CTalvKeyboard kb(0, 160, 240, 160, keys, 0, 0);
    OpenScreen(&kb);
    TapAt(30, 180);
    EXPECT_EQ(m_field.chars, L"@");
    EXPECT_EQ(m_field.keys, (std::vector<std::string>{"d10", "d32", "u32", "u10"}));
}

TEST_F(TalvMFCAppTest, ConstructionPutsTheRuntimeComponentsInPlace) {
    m_app.reset();
    ASSERT_TRUE(::CreateDirectory(L"\\MyDevice", nullptr));
    ASSERT_TRUE(::CreateDirectory(L"\\MyDevice\\Kernomobil", nullptr));
    ASSERT_TRUE(::CreateDirectory(L"\\Windows", nullptr));
    const HANDLE h = ::CreateFile(L"\\MyDevice\\Kernomobil\\exclam.wav", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    ::CloseHandle(h);
    m_app = std::make_unique<CTalvMFCApp>(L"Valdrex");

    EXPECT_NE(::GetFileAttributes(L"\\Windows\\exclam.wav"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(::GetFileAttributes(L"\\Windows\\adoce31.dll"), INVALID_FILE_ATTRIBUTES) << "a missing source is normal";
    struct Value {
        LPCWSTR key;
        LPCWSTR name;
        LPCWSTR text;
    };
    const Value values[] = {
        {L"ADOCE.Connection.3.1\\CLSID", nullptr, L"{7727312D-B4AF-437b-9758-869ECE73A574}"},
        {L"CLSID\\{DC88C62E-7BF6-4cce-A00C-C27D3906D562}\\InprocServer32", L"ThreadingModel", L"Free"},
        {L"CLSID\\{013E8274-DDB4-4c4d-8A53-7FB93D561BD2}\\Windows CE Control", nullptr, L""},
        {L"TypeLib\\{c8b522d5-5cf3-11ce-ade5-00aa0044773d}\\1.0\\0\\win32", nullptr, L"\\Windows\\msdaer.dll"},
    };
    for (const Value& v : values)
        EXPECT_EQ(ReadString(HKEY_CLASSES_ROOT, v.key, v.name), v.text) << CString(v.key).ToUtf8();
    HKEY hKey = nullptr;
    ASSERT_EQ(::RegOpenKeyEx(HKEY_CLASSES_ROOT, L"CLSID\\{dfc8bdc0-e378-11d0-9b30-0080c7e9fe95}", 0, KEY_READ, &hKey),
              ERROR_SUCCESS);
    DWORD services = 0, type = 0, cb = sizeof services;
    EXPECT_EQ(::RegQueryValueEx(hKey, L"OLEDB_SERVICES", nullptr, &type, reinterpret_cast<LPBYTE>(&services), &cb),
              ERROR_SUCCESS);
    ::RegCloseKey(hKey);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(services, 0xFFFFFFFFu);
}
} // namespace
