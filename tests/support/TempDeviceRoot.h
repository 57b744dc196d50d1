// TempDeviceRoot: a throw-away device root for one test. A fresh folder <base> holds the device root <base>/device,
// so that a test can keep its own files next to the device (scripts, pictures, what a started program wrote) and
// check that nothing appeared outside it. The root is made this program's device root, unless the test hands it to
// a program it starts (kLeaveCurrent). Everything under <base> is removed when the helper goes.
//
//   TempDeviceRoot m_device;                                   // a member of the fixture: one per test
//   std::ofstream(m_device.Fs("Valdrex/passive.dtr")) << "x";  // <root>/fs/Valdrex/passive.dtr
//   EXPECT_TRUE(fs::exists(m_device.Host("\\Valdrex\\passive.dtr")));
//
// The registry is closed (Registry_Reset) before the root goes, so that no registry file stays open in a removed
// folder. Header only, so that the platform's test programs, which do without the screen harness, use it too; the
// core's test program links no registry at all, so the registry's reset is a weak reference that is null there.
#pragma once

#include "platform/core/DeviceRoot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

// The registry's own declaration (platform/registry/Registry.h), weak: null in a program without the registry.
__attribute__((weak)) void Registry_Reset();

class TempDeviceRoot {
public:
    enum Use {
        kMakeCurrent,  // the device root of this program from now on
        kLeaveCurrent, // the path only: for a run that makes it its device root, or a test that needs the folder
    };

    explicit TempDeviceRoot(Use use = kMakeCurrent) { Make(use); }
    ~TempDeviceRoot() {
        if (m_base.empty())
            return;
        if (Registry_Reset)
            Registry_Reset();
        std::error_code ec;
        std::filesystem::permissions(m_base, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(m_base, ec);
    }
    TempDeviceRoot(const TempDeviceRoot&) = delete;
    TempDeviceRoot& operator=(const TempDeviceRoot&) = delete;

    // The fresh folder, for the test's files that are not on the device.
    const std::string& Base() const { return m_base; }
    // The device root <base>/device.
    const std::string& Root() const { return m_root; }
    // Host path of the device's file system <root>/fs, or of a file in it ("Valdrex/x.cdb").
    std::string Fs(const std::string& rel = "") const { return m_root + "/fs" + (rel.empty() ? "" : "/" + rel); }
    // Host path of a device path such as "\Valdrex\passive.dtr" (no case folding: tests use the exact case).
    std::string Host(const std::string& devicePath) const {
        std::string p = devicePath;
        for (char& c : p)
            if (c == '\\')
                c = '/';
        return m_root + "/fs" + p;
    }

    // Names directly inside a host folder.
    static std::set<std::string> Names(const std::string& dir) {
        std::set<std::string> names;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(dir, ec))
            names.insert(e.path().filename().string());
        return names;
    }
    static std::string Read(const std::string& hostFile) {
        std::ifstream in(hostFile, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void Write(const std::string& hostFile, const std::string& data) {
        std::ofstream(hostFile, std::ios::binary) << data;
    }

private:
    // A failure here is fatal: a test whose fixture holds the helper does not run its body.
    void Make(Use use) {
        // Under /tmp whatever $TMPDIR says, so that what a killed test left is found in one place.
        char pattern[] = "/tmp/valdrex-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr) << "cannot make a temporary device root";
        m_base = pattern;
        m_root = m_base + "/device";
        if (use == kMakeCurrent) {
            ASSERT_TRUE(DeviceRoot::Set(m_root)) << m_root;
        }
    }

    std::string m_base;
    std::string m_root;
};
