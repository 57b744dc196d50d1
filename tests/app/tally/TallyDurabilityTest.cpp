// A tree stored by Enter survives the program being killed: a tally session runs in a child process (this test
// program again, running only the child test), stores a row by Enter and is killed with SIGKILL as soon as the
// next form is shown; the row is then in the database. And it survives a power loss, which only a sync to the disk
// protects against: each stored tree is synced, with at most two syncs.
#include "TallyFixture.h"

#include "platform/core/DeviceRoot.h"
#include "platform/registry/Registry.h"
#include "support/ChildProcess.h"
#include "support/RecordingVfs.h"
#include "support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace tally {
namespace {

using namespace std::chrono_literals;

constexpr const char* kReadyVariable = "VALDREX_TALLY_CHILD_READY";

// The child: stores one row, tells the parent where its device is, and waits to be killed.
class TallyDurabilityChild : public TallyTest {};

TEST_F(TallyDurabilityChild, StoresARowAndWaits) {
    const char* ready = std::getenv(kReadyVariable);
    if (!ready || !*ready)
        GTEST_SKIP() << "runs only as the child of TallyDurability.ARowStoredByEnterOutlivesAKill";
    ShowTally();
    TapKey(1, 24); // main species 1: FI, tariff FI1
    EnterTree(L"25");
    ASSERT_EQ(Form(L"ID").GetLValue(), 2); // the next form is shown
    {
        std::ofstream out(std::string(ready) + ".tmp");
        out << DeviceRootDir();
    }
    std::rename((std::string(ready) + ".tmp").c_str(), ready);
    for (;;)
        ::pause();
}

TEST(TallyDurability, ARowStoredByEnterOutlivesAKill) {
    const TempDeviceRoot dir(TempDeviceRoot::kLeaveCurrent); // for the ready file; the child has its own device
    const std::string readyFile = dir.Base() + "/ready";

    ChildProcess child;
    ASSERT_TRUE(child.Start({"/proc/self/exe", "--gtest_filter=TallyDurabilityChild.StoresARowAndWaits"},
                            ChildProcess::Options()
                                .Set({std::string(kReadyVariable) + "=" + readyFile})
                                .StdoutTo("/dev/null"))); // its own report

    std::string root;
    for (int i = 0; i < 600 && root.empty(); ++i) {
        std::this_thread::sleep_for(50ms);
        std::ifstream in(readyFile);
        std::getline(in, root);
        if (root.empty() && child.Ended())
            break;
    }
    child.Kill();
    ASSERT_FALSE(root.empty()) << "the child session did not store its row";

    ASSERT_TRUE(DeviceRoot::Set(root));
    CVOConnection::SetDatabasePath(VALDREX_DATABASE_PATH);
    {
        CVORecordset rs(CVOConnection::Shared());
        ASSERT_TRUE(rs.Open(L"SELECT ID, BAUMART, BHD, KUBATUR FROM Vald_Holzdaten WHERE ID_FILE = 1", adOpenKeyset,
                            adLockReadOnly));
        ASSERT_FALSE(rs.IsEOF());
        EXPECT_EQ(rs.GetFieldValue(0).ToLong(), 1);
        EXPECT_EQ(rs.GetFieldValue(1).ToString(), L"FI ");
        EXPECT_EQ(rs.GetFieldValue(2).ToLong(), 25);
        EXPECT_EQ(rs.GetFieldValue(3).ToLong(), 58);
        rs.MoveNext();
        EXPECT_TRUE(rs.IsEOF());
        rs.Close();
    }
    CVOConnection::Shared().ReleaseFile();
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(root).parent_path(), ec); // the child's temporary folder
}

class TallySyncs : public TallyTest {};

TEST_F(TallySyncs, EachStoredTreeIsSyncedAtMostTwice) {
    // The database and the registry are opened again through the recording layer.
    RecordingVfs vfs;
    CVOConnection::Shared().ReleaseFile();
    Registry_Reset();
    const std::string database = std::filesystem::canonical(DeviceRootDir() + "/fs/Valdrex/Valdrex.cdb").string();
    ShowTally();
    TapKey(1, 24); // main species 1: FI, tariff FI1
    for (int tree = 1; tree <= 5; ++tree) {
        SCOPED_TRACE(tree);
        vfs.Clear();
        EnterTree(L"25");
        ASSERT_EQ(Stored().size(), size_t(tree)) << "the tree is stored";
        const std::vector<std::string> syncs = vfs.Syncs();
        std::string names;
        for (const std::string& name : syncs)
            names += name + " ";
        EXPECT_GE(vfs.SyncsOf(database), 1) << "the tree reached the disk: " << names;
        EXPECT_LE(syncs.size(), 2u) << names;
    }
}

} // namespace
} // namespace tally
