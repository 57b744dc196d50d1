// A throw-away device root for one test: <base>/device inside a fresh temporary folder <base>, so that a test can
// also check that nothing appeared next to the device root. Removed again, with everything in it, at the end.
#pragma once

#include "platform/core/DeviceRoot.h"
#include "platform/registry/Registry.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

class TempDeviceRoot {
public:
    TempDeviceRoot() {
        char pattern[] = "/tmp/valdrex-core-XXXXXX";
        m_base = ::mkdtemp(pattern);
        m_root = m_base + "/device";
        DeviceRoot::Set(m_root);
    }
    ~TempDeviceRoot() {
        Registry_Reset();
        std::error_code ec;
        std::filesystem::permissions(m_base, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(m_base, ec);
    }
    TempDeviceRoot(const TempDeviceRoot&) = delete;
    TempDeviceRoot& operator=(const TempDeviceRoot&) = delete;

    const std::string& Base() const { return m_base; }
    const std::string& Root() const { return m_root; }
    std::string Fs(const std::string& rel = "") const { return m_root + "/fs" + (rel.empty() ? "" : "/" + rel); }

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
    std::string m_base;
    std::string m_root;
};
