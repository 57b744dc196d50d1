// The application object: AfxGetApp finds the newest living one (the program's, constructed after the library's),
// and the profile functions keep their values under HKCU "Software\<key>\<application>\<section>".
#include "platform/mfc/CWinApp.h"
#include "platform/registry/Registry.h"
#include "support/TempDeviceRoot.h"

#include <gtest/gtest.h>

namespace {
class WinAppTest : public ::testing::Test {
protected:
    TempDeviceRoot m_device;
};
} // namespace

TEST_F(WinAppTest, NewestLivingApplicationIsTheApplication) {
    EXPECT_EQ(AfxGetApp(), nullptr);
    CWinApp library(L"Library");
    {
        CWinApp program(L"Valdrex");
        EXPECT_EQ(AfxGetApp(), &program);
        EXPECT_STREQ(AfxGetAppName(), L"Valdrex");
    }
    EXPECT_EQ(AfxGetApp(), &library);
}

TEST_F(WinAppTest, ProfileLivesUnderTheRegistryKeyAndApplication) {
    CWinApp app(L"Valdrex");
    app.SetRegistryKey(L"TALVO");
    EXPECT_STREQ(app.m_pszRegistryKey, L"TALVO");
    EXPECT_TRUE(app.WriteProfileInt(L"KONFIG", L"Loaded", 1));
    EXPECT_TRUE(app.WriteProfileString(L"ALLG", L"Firma", L"Forstbetrieb Süd"));
    EXPECT_EQ(app.GetProfileInt(L"KONFIG", L"Loaded", 0), 1u);
    EXPECT_EQ(app.GetProfileInt(L"KONFIG", L"Missing", 7), 7u);
    EXPECT_EQ(app.GetProfileString(L"ALLG", L"Firma"), L"Forstbetrieb Süd");

    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, L"Software\\TALVO\\Valdrex\\KONFIG", 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD value = 0, size = sizeof value, type = 0;
    EXPECT_EQ(RegQueryValueEx(key, L"Loaded", nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, DWORD(REG_DWORD));
    EXPECT_EQ(value, 1u);
    RegCloseKey(key);
}
