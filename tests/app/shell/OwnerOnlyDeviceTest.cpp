// What the program puts on the device is for its user alone: after a first start the device root, its folders and
// the database with its journal are owner-only, whatever file-mode mask the program was started with.
#include "ProgramFixture.h"

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

class OwnerOnlyDeviceTest : public ProgramFixture {
protected:
    static mode_t ModeOf(const std::string& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : mode_t(07777);
    }
};

} // namespace

TEST_F(OwnerOnlyDeviceTest, AFirstStartLeavesOnlyOwnerOnlyFilesAndFolders) {
    const mode_t previous = ::umask(022); // as a shell usually starts a program
    ASSERT_TRUE(DeviceRoot::Set(DeviceRoot::Get()));
    ASSERT_TRUE(Start());
    const std::string root = DeviceRoot::Get();
    for (const std::string& dir :
         {root, root + "/fs", root + "/run", root + "/fs/Valdrex", root + "/fs/Import", root + "/fs/Export"})
        EXPECT_EQ(ModeOf(dir), 0700u) << dir;
    std::error_code ec;
    ASSERT_TRUE(fs::exists(root + "/fs/Valdrex/Valdrex.cdb"));
    for (const fs::directory_entry& e : fs::directory_iterator(root + "/fs/Valdrex", ec)) {
        const bool database = e.path().filename().string().rfind("Valdrex.cdb", 0) == 0; // with its journal
        EXPECT_TRUE(!database || ModeOf(e.path().string()) == 0600u) << e.path();
    }
    EXPECT_EQ(ModeOf(DeviceRoot::RegistryFile()), 0600u);
    Quit();
    ::umask(previous);
}
