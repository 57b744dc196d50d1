// Registry key and value names follow the device's case rule, also after the registry file has been closed and
// opened again (the file keeps the folded names).
#include "../core/DeviceCaseCases.h"
#include "RegistryFixture.h"

#include <string>

namespace {

TEST_F(RegistryTest, KeyAndValueNamesMatchByTheDevicesCaseRuleAcrossAReopen) {
    for (const auto& c : kDeviceCasePairs) {
        const std::wstring own = std::wstring(L"Software\\Case\\") + c.a;
        const std::wstring other = std::wstring(L"Software\\Case\\") + c.b;
        {
            ScopedKey key;
            ASSERT_EQ(Create(HKEY_CURRENT_USER, own.c_str(), &key), ERROR_SUCCESS) << c.what;
            ASSERT_EQ(SetDword(key, c.a, 7), ERROR_SUCCESS) << c.what;
        }
        Registry_Reset(); // closes the file; the next call opens it again
        EXPECT_TRUE(Exists(HKEY_CURRENT_USER, own.c_str())) << c.what;
        EXPECT_EQ(Exists(HKEY_CURRENT_USER, other.c_str()), c.equal) << c.what;
        ScopedKey key;
        ASSERT_EQ(Open(HKEY_CURRENT_USER, own.c_str(), &key), ERROR_SUCCESS) << c.what;
        EXPECT_EQ(Read(key, c.b).first == REG_DWORD, c.equal) << c.what;
        ASSERT_EQ(RegDeleteKey(HKEY_CURRENT_USER, L"Software\\Case"), ERROR_SUCCESS) << c.what;
    }
}

} // namespace
