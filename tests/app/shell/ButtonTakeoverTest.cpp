// The hardware buttons' previous owners: whatever a button key held as its default value (a command line, a
// number, binary data, several strings) is kept in "Old" while the program runs and comes back exactly, with its
// type, at the end, also after a start that followed a crash.
#include "app/shell/ButtonTakeover.h"
#include "platform/core/CString.h"
#include "platform/core/DeviceRoot.h"
#include "platform/registry/Registry.h"
#include "support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::wstring kKeys = L"Software\\Microsoft\\Shell\\Keys\\";

struct Value {
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
    bool operator==(const Value&) const = default;
};

std::vector<BYTE> Bytes(const void* p, size_t n) {
    const BYTE* b = static_cast<const BYTE*>(p);
    return std::vector<BYTE>(b, b + n);
}

std::vector<BYTE> Text(const wchar_t* s, size_t chars) {
    return Bytes(s, chars * sizeof(wchar_t));
}

class ButtonTakeoverTest : public ::testing::Test {
protected:
    static void Set(const wchar_t* key, const wchar_t* name, const Value& v) {
        HKEY h = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, (kKeys + key).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h,
                                 nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueEx(h, name, 0, v.type, v.data.data(), DWORD(v.data.size())), ERROR_SUCCESS);
        RegCloseKey(h);
    }
    static Value Get(const wchar_t* key, const wchar_t* name) {
        HKEY h = nullptr;
        Value v;
        if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, (kKeys + key).c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS)
            return v;
        DWORD cb = 0;
        if (RegQueryValueEx(h, name, nullptr, &v.type, nullptr, &cb) == ERROR_SUCCESS) {
            v.data.resize(cb);
            RegQueryValueEx(h, name, nullptr, &v.type, v.data.data(), &cb);
            v.data.resize(cb);
        }
        RegCloseKey(h);
        return v;
    }

    TempDeviceRoot m_device;
};

} // namespace

TEST_F(ButtonTakeoverTest, APreviousOwnerOfAnyTypeComesBackExactly) {
    const DWORD number = 0x2A;
    const BYTE binary[] = {0x00, 0x01, 0xFE, 0xFF, 0x00};
    const wchar_t multi[] = L"\\Windows\\a.exe\0-x\0";
    const wchar_t expand[] = L"%WINDIR%\\b.exe";
    struct Case {
        const wchar_t* key;
        Value owner;
    } cases[] = {
        {L"40C1", {REG_DWORD, Bytes(&number, sizeof number)}},
        {L"40C2", {REG_BINARY, Bytes(binary, sizeof binary)}},
        {L"40C3", {REG_MULTI_SZ, Text(multi, std::size(multi))}},
        {L"40C4", {REG_EXPAND_SZ, Text(expand, std::size(expand))}},
        {L"40C5", {REG_BINARY, {}}},
        {L"40C6", {REG_SZ, Text(L"\\Windows\\Kamera.exe", 20)}},
    };
    for (const Case& c : cases)
        Set(c.key, nullptr, c.owner);

    // The second start stands for a start after a crash: the keys still name the program, "Old" is kept.
    for (int start = 0; start < 2; ++start) {
        ButtonTakeover takeover;
        takeover.TakeOver();
        for (int i = 0; i < ButtonTakeover::BUTTONS; ++i) {
            const Case& c = cases[i];
            SCOPED_TRACE(testing::Message() << "start " << start << " key " << i + 1);
            const wchar_t* line = ButtonTakeover::BUTTON_TABLE[i].commandLine;
            EXPECT_TRUE(Get(c.key, nullptr) == (Value{REG_SZ, Text(line, std::wcslen(line) + 1)}));
            EXPECT_TRUE(Get(c.key, L"Old") == c.owner) << "the owner is kept with its type";
        }
        if (start == 1)
            takeover.GiveBack();
    }
    for (const Case& c : cases)
        EXPECT_TRUE(Get(c.key, nullptr) == c.owner) << CString(c.key).ToUtf8();
}
