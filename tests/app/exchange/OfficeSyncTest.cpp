// The office program's side of ActiveSync against a device root whose storage it sees: the device's marker files
// ask, the office answers with "start.tmp", copies, then "end.tmp"; a file already in the office's folder is moved
// aside, never replaced; a device that never asks gets the failure.
#include "office/OfficeTransfer.h"
#include "support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string ReadHost(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class OfficeSyncTest : public ::testing::Test {
protected:
    fs::path Fs(const std::string& rel) const { return fs::path(m_device.Root()) / "fs" / rel; }
    fs::path Office(const std::string& rel) const { return fs::path(m_device.Base()) / rel; }
    static void Write(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    int Sync(const fs::path& from = {}) {
        return SyncWithDevice(m_device.Root(), Office("in"), from, OfficeOptions{1, 100}, m_out, m_err);
    }

    TempDeviceRoot m_device;
    std::ostringstream m_out, m_err;
};

TEST_F(OfficeSyncTest, TheDevicesSendIsCopiedBetweenStartAndEnd) {
    Write(Fs("Export/export.tmp"), "");
    Write(Fs("Export/1234    .DAT"), "TD01234    .DAT...\r\n");
    Write(Office("in/1234    .DAT"), "the earlier one");
    ASSERT_EQ(Sync(), 0) << m_err.str();
    EXPECT_TRUE(fs::exists(Fs("Export/start.tmp")));
    EXPECT_TRUE(fs::exists(Fs("Export/end.tmp")));
    EXPECT_EQ(ReadHost(Office("in/1234    .DAT")), "TD01234    .DAT...\r\n");
    EXPECT_EQ(ReadHost(Office("in/1234    .DAT.1")), "the earlier one");
    EXPECT_FALSE(fs::exists(Office("in/export.tmp"))); // the markers stay on the device
}

TEST_F(OfficeSyncTest, TheDeviceAsksForImportFilesAndGetsTheDatFilesOfFrom) {
    Write(Fs("Import/import.tmp"), "");
    Write(Office("out/NEU1.DAT"), "TD0NEU1    .DAT\r\n");
    Write(Office("out/notes.txt"), "not for the device");
    ASSERT_EQ(Sync(Office("out")), 0) << m_err.str();
    EXPECT_EQ(ReadHost(Fs("Import/NEU1.DAT")), "TD0NEU1    .DAT\r\n");
    EXPECT_FALSE(fs::exists(Fs("Import/notes.txt")));
    EXPECT_TRUE(fs::exists(Fs("Import/start.tmp")));
    EXPECT_TRUE(fs::exists(Fs("Import/end.tmp")));
}

TEST_F(OfficeSyncTest, ADeviceThatNeverAsksFailsWithAMessage) {
    fs::create_directories(Fs("Export"));
    EXPECT_EQ(Sync(), 1);
    EXPECT_NE(m_err.str().find("did not ask"), std::string::npos) << m_err.str();
    EXPECT_EQ(SyncWithDevice(Office("nowhere"), Office("in"), {}, OfficeOptions{1, 100}, m_out, m_err), 1);
    EXPECT_NE(m_err.str().find("no device root"), std::string::npos) << m_err.str();
}

} // namespace
