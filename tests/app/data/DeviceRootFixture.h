// A fresh device root in a temporary folder for each test: empty file system, empty registry, no device key.
// Removed again at the end of the test.
#pragma once

#include "platform/core/DeviceRoot.h"
#include "platform/registry/Registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class DeviceRootFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "valdrex-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        m_root = tmpl;
        ASSERT_TRUE(DeviceRoot::Set(m_root));
        Registry_Reset();
    }
    void TearDown() override {
        Registry_Reset();
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    // Host path of a device path such as "\Valdrex\passive.dtr" (no case folding: tests use the exact case).
    std::string Host(const std::string& devicePath) const {
        std::string p = devicePath;
        for (char& c : p)
            if (c == '\\')
                c = '/';
        return DeviceRoot::FsDir() + p;
    }

    std::string m_root;
};
