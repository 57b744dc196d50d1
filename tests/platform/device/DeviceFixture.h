// A temporary device root for the device-service tests, with helpers for registry values, a fake host
// power-supply folder and a device program that writes down the arguments it was started with.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/DeviceRoot.h"
#include "platform/core/KernelObject.h"
#include "platform/device/PowerStatus.h"
#include "platform/registry/Registry.h"
#include "support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

class DeviceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SetPowerSupplyFolder(m_base + "/power");
        std::filesystem::create_directories(m_base + "/power");
    }
    void TearDown() override { SetPowerSupplyFolder(""); }

    static void SetDword(HKEY hive, const wchar_t* key, const wchar_t* name, DWORD value) {
        HKEY h = nullptr;
        ASSERT_EQ(RegCreateKeyEx(hive, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr), ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueEx(h, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value),
                  ERROR_SUCCESS);
        RegCloseKey(h);
    }
    static void SetString(HKEY hive, const wchar_t* key, const wchar_t* name, const std::wstring& value) {
        HKEY h = nullptr;
        ASSERT_EQ(RegCreateKeyEx(hive, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr), ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueEx(h, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                DWORD((value.size() + 1) * sizeof(wchar_t))),
                  ERROR_SUCCESS);
        RegCloseKey(h);
    }

    // One supply folder of the fake host power information: file name -> content.
    void AddSupply(const std::string& name, const std::map<std::string, std::string>& values) {
        const std::string dir = m_base + "/power/" + name;
        std::filesystem::create_directories(dir);
        for (const auto& [file, content] : values)
            std::ofstream(dir + "/" + file) << content << "\n";
    }
    void ClearSupplies() {
        std::filesystem::remove_all(m_base + "/power");
        std::filesystem::create_directories(m_base + "/power");
    }

    // The device program "\Test\Record.exe": each run appends one line to <root>/record.txt with every argument
    // it was given in brackets.
    void MakeRecorder() {
        const std::string dir = DeviceRoot::FsDir() + "/Test";
        std::filesystem::create_directories(dir);
        const std::string program = dir + "/Record.exe";
        std::ofstream(program) << "#!/bin/sh\nprintf '[%s]' \"$@\" >> \"$VALDREX_DEVICE_ROOT/record.txt\"\n"
                                  "printf '\\n' >> \"$VALDREX_DEVICE_ROOT/record.txt\"\n";
        ::chmod(program.c_str(), 0755);
    }
    // What the recorder wrote: one line per run, each argument in brackets.
    std::vector<std::string> Recorded() const {
        std::ifstream in(DeviceRoot::Get() + "/record.txt");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    // Waits for a started program to end (real time; it runs outside the test).
    static void WaitAndClose(HANDLE process) {
        ASSERT_NE(process, nullptr);
        EXPECT_EQ(WaitForSingleObject(process, 20000), WAIT_OBJECT_0);
        CloseHandle(process);
    }

    TempDeviceRoot m_device;
    const std::string m_base = m_device.Base();
};
