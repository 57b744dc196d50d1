// The dial-up connection over a phone-book entry of the registry: its up and down commands (small scripts of the
// test) run in order, with the entry's name and no secret, a failing up command is a failed dial that still hangs up,
// and the stored dial parameters fill the caller's.
#include "platform/net/Ras.h"
#include "support/RegistryValue.h"
#include "support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

const wchar_t kEntryKey[] = L"Platform\\RasBook\\GPRS";

class RasTest : public ::testing::Test {
protected:
    // A script that appends its name, its arguments and the entry it was started for to the log, then exits with
    // the code given.
    std::string Script(const std::string& name, int exitCode) {
        const std::string path = m_device.Base() + "/" + name + ".sh";
        std::ofstream(path) << "#!/bin/sh\necho \"" << name << " $* $VALDREX_RAS_ENTRY\" >> '" << Log() << "'\nexit "
                            << exitCode << "\n";
        fs::permissions(path, fs::perms::owner_all);
        return path;
    }
    std::string Log() const { return m_device.Base() + "/ras.log"; }
    std::string Logged() const {
        std::ifstream in(Log());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void SetEntry(const wchar_t* value, const std::string& text) {
        const std::wstring wide(text.begin(), text.end());
        RegistryValue::SetString(HKEY_LOCAL_MACHINE, kEntryKey, value, wide.c_str());
    }
    static RASDIALPARAMS Params(const wchar_t* entry = L"GPRS") {
        RASDIALPARAMS p;
        std::wcscpy(p.szEntryName, entry);
        return p;
    }

    TempDeviceRoot m_device;
};

TEST_F(RasTest, UpAndDownCommandsRunInOrderWithTheirArgumentsOnly) {
    SetEntry(L"UpCommand", "\"" + Script("up", 0) + "\" mobil \"zwei Worte\"");
    SetEntry(L"DownCommand", Script("down", 0));
    RASDIALPARAMS p = Params();
    std::wcscpy(p.szPassword, L"dial-secret");
    HRASCONN h = nullptr;
    EXPECT_EQ(RasDial(nullptr, nullptr, &p, 0, nullptr, &h), DWORD(ERROR_SUCCESS));
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(Logged(), "up mobil zwei Worte GPRS\n");
    EXPECT_EQ(RasHangUp(h), DWORD(ERROR_SUCCESS));
    EXPECT_EQ(Logged(), "up mobil zwei Worte GPRS\ndown  GPRS\n");
    EXPECT_EQ(RasHangUp(h), DWORD(ERROR_INVALID_HANDLE));
}

TEST_F(RasTest, WhatADialGivesBack) {
    struct Case {
        const char* what;
        std::string up; // "" no up command; "fail" a script that exits 1; "ok" one that exits 0
        bool entry;
        DWORD result;
        bool handle;
    };
    const Case cases[] = {
        {"no up command: the network is there", "", true, ERROR_SUCCESS, true},
        {"an up command that fails", "fail", true, ERROR_FROM_DEVICE, true},
        {"an up command that is no absolute path", "relative", true, ERROR_PORT_NOT_AVAILABLE, true},
        {"no such entry", "", false, ERROR_CANNOT_FIND_PHONEBOOK_ENTRY, false},
    };
    for (const Case& c : cases) {
        RegDeleteKey(HKEY_LOCAL_MACHINE, kEntryKey);
        std::filesystem::remove(Log());
        if (c.entry) {
            SetEntry(L"DownCommand", Script("down", 0));
            SetEntry(L"UpCommand", c.up == "fail" ? Script("up", 1) : c.up == "relative" ? "up.sh" : "");
        }
        RASDIALPARAMS p = Params();
        HRASCONN h = nullptr;
        EXPECT_EQ(RasDial(nullptr, nullptr, &p, 0, nullptr, &h), c.result) << c.what;
        EXPECT_EQ(h != nullptr, c.handle) << c.what;
        if (h) {
            RasHangUp(h);
            // Hanging up takes the connection down even after a failed dial.
            EXPECT_NE(Logged().find("down"), std::string::npos) << c.what;
        }
    }
}

TEST_F(RasTest, StoredDialParametersFillTheCallersAndNoPasswordIsKept) {
    SetEntry(L"UserName", "gprs-user");
    SetEntry(L"Domain", "netz");
    RASDIALPARAMS p = Params();
    std::wcscpy(p.szPhoneNumber, L"*99#");
    std::wcscpy(p.szPassword, L"from the program");
    BOOL bPassword = TRUE;
    EXPECT_EQ(RasGetEntryDialParams(nullptr, &p, &bPassword), DWORD(ERROR_SUCCESS));
    EXPECT_STREQ(p.szUserName, L"gprs-user");
    EXPECT_STREQ(p.szDomain, L"netz");
    EXPECT_STREQ(p.szPhoneNumber, L"*99#"); // the entry has none: the caller's stays
    EXPECT_STREQ(p.szPassword, L"");
    EXPECT_FALSE(bPassword);
    RASDIALPARAMS other = Params(L"WLAN");
    EXPECT_EQ(RasGetEntryDialParams(nullptr, &other, &bPassword), DWORD(ERROR_CANNOT_FIND_PHONEBOOK_ENTRY));
    other.dwSize = 12;
    EXPECT_EQ(RasGetEntryDialParams(nullptr, &other, &bPassword), DWORD(ERROR_INVALID_SIZE));
}

} // namespace
