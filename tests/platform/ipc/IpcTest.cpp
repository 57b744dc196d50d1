// Messages between programs: another program finds this program's main window, sends it a registered message
// and waits for the answer, types a key into it; endpoints left by a program that is gone block nothing.
#include "IpcFixture.h"

#include "platform/core/DeviceRoot.h"
#include "platform/core/Process.h"
#include "platform/ipc/EndpointServer.h"

#include <cstring>
#include <filesystem>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace ipctest;
namespace fs = std::filesystem;

namespace {

// A socket file as a program leaves it when it crashes: bound, then closed without removing it.
void LeaveStaleEndpoint(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof addr.sun_path);
    std::strcpy(addr.sun_path, path.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::close(fd);
    ASSERT_TRUE(fs::exists(fs::symlink_status(path)));
}

class IpcTest : public IpcFixture {};

} // namespace

TEST_F(IpcTest, RegisteredMessageIsHandledOnTheUiThreadAndItsResultReturned) {
    HWND main = CreateMainWindow(L"clsIpcTest");
    EXPECT_EQ(RunChild(L"send WCE_clsIpcTest 21"), 63) << "the sender got the window procedure's result";

    const std::vector<Received> got = ReceivedBy(main);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, RegisterWindowMessage(kTestMessage));
    EXPECT_EQ(got[0].lParam, 21);
    EXPECT_EQ(got[0].thread, GetCurrentThreadId()) << "handled by the user-interface thread";

    // Posting queues it without an answer; the class name matches without regard to case.
    EXPECT_EQ(RunChild(L"post wce_clsipctest 5"), 1);
    ASSERT_EQ(ReceivedBy(main).size(), 2u);
    EXPECT_EQ(ReceivedBy(main)[1].lParam, 5);
}

TEST_F(IpcTest, InjectedKeyReachesTheFocusWindowOfTheProgram) {
    HWND main = CreateMainWindow(L"clsIpcTest");
    EXPECT_EQ(RunChild(L"key"), 0);

    const std::vector<Received> got = ReceivedBy(FocusChild());
    ASSERT_EQ(got.size(), 1u) << "one key-down, no key-up";
    EXPECT_EQ(got[0].message, UINT(WM_KEYDOWN));
    EXPECT_EQ(got[0].wParam, WPARAM(VK_DOWN));
    EXPECT_TRUE(ReceivedBy(main).empty());
}

TEST_F(IpcTest, FindsByTitleAndLivenessOnlyWhileTheWindowExists) {
    HWND main = CreateMainWindow(L"clsIpcTest", L"Haupt");
    EXPECT_EQ(RunChild(L"findtitle WCE_clsIpcTest HAUPT"), 1);
    EXPECT_EQ(RunChild(L"findtitle WCE_clsIpcTest Andere"), 0);
    EXPECT_EQ(RunChild(L"alive WCE_clsIpcTest"), 1);

    const std::string path = EndpointServer::Instance().PublishedPath(L"WCE_clsIpcTest");
    ASSERT_EQ(path, RunDir() + "/WCE_clsIpcTest.sock");
    struct stat st;
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "owner-only";

    DestroyWindow(main);
    EXPECT_FALSE(fs::exists(fs::symlink_status(path))) << "the endpoint goes with the last window of its class";
    EXPECT_EQ(RunChild(L"find WCE_clsIpcTest"), 0);
}

TEST_F(IpcTest, EndpointOfOneClassGoesAndTheOthersStayReachable) {
    // Destroyed in each order: the endpoint retired is always the one whose last window went.
    for (bool firstGoesFirst : {true, false}) {
        SCOPED_TRACE(firstGoesFirst);
        HWND first = CreateMainWindow(L"clsIpcFirst");
        HWND second = CreateMainWindow(L"clsIpcSecond");
        HWND third = CreateMainWindow(L"clsIpcThird");
        const std::string firstPath = EndpointServer::Instance().PublishedPath(L"WCE_clsIpcFirst");
        const std::string secondPath = EndpointServer::Instance().PublishedPath(L"WCE_clsIpcSecond");
        ASSERT_FALSE(firstPath.empty());
        ASSERT_FALSE(secondPath.empty());

        DestroyWindow(firstGoesFirst ? first : second);
        const std::wstring gone = firstGoesFirst ? L"WCE_clsIpcFirst" : L"WCE_clsIpcSecond";
        const std::wstring kept = firstGoesFirst ? L"WCE_clsIpcSecond" : L"WCE_clsIpcFirst";
        EXPECT_FALSE(fs::exists(fs::symlink_status(firstGoesFirst ? firstPath : secondPath)));
        EXPECT_EQ(RunChild(L"send " + kept + L" 5"), 15) << "the other class still answers";
        EXPECT_EQ(RunChild(L"send WCE_clsIpcThird 6"), 18);
        EXPECT_EQ(RunChild(L"find " + gone), 0);
        EXPECT_TRUE(fs::exists(fs::symlink_status(firstGoesFirst ? secondPath : firstPath)));

        DestroyWindow(firstGoesFirst ? second : first);
        DestroyWindow(third);
        EXPECT_TRUE(fs::is_empty(RunDir()));
    }
}

TEST_F(IpcTest, AClassHeldByAnotherProgramIsTakenOverOnceThatProgramIsGone) {
    const std::string path = RunDir() + "/WCE_clsIpcTest.sock";
    for (bool crashes : {false, true}) {
        SCOPED_TRACE(crashes ? "the other program is killed" : "the other program ends");
        HANDLE other = Start(L"\\Test\\Child.exe --ipc-child hold clsIpcTest");
        ASSERT_NE(other, nullptr);
        ASSERT_TRUE(LoopUntil([&] { return fs::exists(fs::symlink_status(path)); }));
        struct stat held {};
        ASSERT_EQ(::lstat(path.c_str(), &held), 0);

        HWND main = CreateMainWindow(L"clsIpcTest");
        EXPECT_TRUE(EndpointServer::Instance().PublishedPath(L"WCE_clsIpcTest").empty())
            << "the program that was first keeps its endpoint";
        struct stat still {};
        ASSERT_EQ(::lstat(path.c_str(), &still), 0);
        EXPECT_EQ(still.st_ino, held.st_ino) << "the other program's file is left alone";

        if (crashes)
            TerminateProcess(other, 9); // its file stays behind, stale
        else
            ReleaseHolders();
        EXPECT_EQ(WaitFor(other), crashes ? 9 : 0);
        EXPECT_TRUE(LoopUntil([] { return !EndpointServer::Instance().PublishedPath(L"WCE_clsIpcTest").empty(); }))
            << "the place is taken over";
        EXPECT_EQ(RunChild(L"send WCE_clsIpcTest 7"), 21) << "this program's window is reached";

        DestroyWindow(main);
        EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
        fs::remove(Root() + "/release-holders");
    }
}

TEST_F(IpcTest, NothingHappensWhenNoProgramRuns) {
    EXPECT_EQ(RunChild(L"find WCE_clsIpcTest"), 0);
    EXPECT_EQ(RunChild(L"send WCE_clsIpcTest 1"), 255) << "no window, nothing sent";
    EXPECT_EQ(RunChild(L"key"), 0);
    EXPECT_TRUE(fs::is_empty(RunDir()));
}

TEST_F(IpcTest, StaleEndpointIsRemovedAndNeverBlocksTheNextStart) {
    // A program that crashed left its endpoint: finding it fails and removes the file.
    const std::string gone = RunDir() + "/WCE_clsGone.sock";
    LeaveStaleEndpoint(gone);
    EXPECT_EQ(RunChild(L"find WCE_clsGone"), 0);
    EXPECT_FALSE(fs::exists(fs::symlink_status(gone)));

    // The same class started again takes the place over.
    LeaveStaleEndpoint(RunDir() + "/WCE_clsIpcTest.sock");
    CreateMainWindow(L"clsIpcTest");
    EXPECT_FALSE(EndpointServer::Instance().PublishedPath(L"WCE_clsIpcTest").empty());
    EXPECT_EQ(RunChild(L"send WCE_clsIpcTest 2"), 6);
}

TEST_F(IpcTest, MessagesWithPointerParametersDoNotCross) {
    HWND main = CreateMainWindow(L"clsIpcTest");
    EXPECT_EQ(RunChild(L"pointer WCE_clsIpcTest"), 1) << "refused with ERROR_INVALID_PARAMETER";
    EXPECT_TRUE(ReceivedBy(main).empty());
}

TEST_F(IpcTest, GarbageOnAnEndpointDoesNotStopIt) {
    CreateMainWindow(L"clsIpcTest");
    const std::string path = EndpointServer::Instance().PublishedPath(L"WCE_clsIpcTest");
    for (const std::string& junk :
         {std::string("hello"), std::string("VX\x01\x03\xff\xff\xff\xff", 8), std::string()}) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strcpy(addr.sun_path, path.c_str());
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        ASSERT_EQ(::send(fd, junk.data(), junk.size(), MSG_NOSIGNAL), ssize_t(junk.size()));
        ::close(fd);
    }
    EXPECT_EQ(RunChild(L"send WCE_clsIpcTest 4"), 12);
}

TEST_F(IpcTest, WorksOnADeviceRootDeeperThanASocketPathMayBe) {
    UseDeviceRoot(Root() + "/" + std::string(60, 'a') + "/" + std::string(60, 'b'));
    ASSERT_GT((RunDir() + "/WCE_clsIpcTest.sock").size(), sizeof(sockaddr_un::sun_path));
    CreateMainWindow(L"clsIpcTest");
    EXPECT_EQ(RunChild(L"send WCE_clsIpcTest 7"), 21);
}
