// Emptying a folder of the device: its files go, a sub-folder and what it holds stay, another folder is untouched.
#include "app/common/DeleteFolderFiles.h"
#include "support/TempDeviceRoot.h"

#include <fstream>

namespace fs = std::filesystem;

namespace {

class DeleteFolderFilesTest : public ::testing::Test {
protected:
    TempDeviceRoot m_device;
};

TEST_F(DeleteFolderFilesTest, DeletesTheFilesOfTheFolderOnly) {
    const std::string import = DeviceRoot::FsDir() + "/Import";
    fs::create_directories(import + "/Unterordner");
    fs::create_directories(DeviceRoot::FsDir() + "/Export");
    for (const char* file : {"/STAMM.DAT", "/liste 0001.dat", "/Unterordner/bleibt.dat"})
        std::ofstream(import + file) << "x";
    std::ofstream(DeviceRoot::FsDir() + "/Export/0001.DAT") << "x";

    DeleteFolderFiles(L"\\import"); // device paths ignore case

    EXPECT_FALSE(fs::exists(import + "/STAMM.DAT"));
    EXPECT_FALSE(fs::exists(import + "/liste 0001.dat"));
    EXPECT_TRUE(fs::exists(import + "/Unterordner/bleibt.dat"));
    EXPECT_TRUE(fs::exists(DeviceRoot::FsDir() + "/Export/0001.DAT"));
    DeleteFolderFiles(L"\\Fehlt"); // a missing folder is nothing to do
}

} // namespace
