// The IrDA stand-in's own contract, below the printer layer: the socket library must be started, discovery lists
// only devices that listen and only as many as the buffer holds, the IAS answers arrive typed, an IrLPT block
// larger than the printer's largest is refused, and the peer sees the end of the data at shutdown.
#include "platform/net/IrDA.h"
#include "support/TempDeviceRoot.h"
#include "support/TestIrlptPrinter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

class IrdaSocketTest : public ::testing::Test {
protected:
    void SetUp() override {
        IrdaClearFailures();
        WSADATA wsa;
        ASSERT_EQ(WSAStartup(MAKEWORD(1, 1), &wsa), 0);
    }
    void TearDown() override { WSACleanup(); }

    // The devices discovery lists into a buffer with room for n entries.
    static std::vector<std::string> Discover(SOCKET s, size_t room) {
        std::vector<char> buf(sizeof(DEVICELIST) + (room - 1) * sizeof(IRDA_DEVICE_INFO));
        int size = int(buf.size());
        EXPECT_EQ(Winsock::getsockopt(s, SOL_IRLMP, IRLMP_ENUMDEVICES, buf.data(), &size), 0);
        const auto* list = reinterpret_cast<const DEVICELIST*>(buf.data());
        std::vector<std::string> names;
        for (ULONG i = 0; i < list->numDevice; ++i)
            names.push_back(list->Device[i].irdaDeviceName);
        return names;
    }

    TempDeviceRoot m_device;
};

TEST_F(IrdaSocketTest, CallsNeedTheStartedLibraryAndAnIrdaStreamSocket) {
    EXPECT_EQ(Winsock::socket(AF_INET, SOCK_STREAM, 0), INVALID_SOCKET);
    EXPECT_EQ(WSAGetLastError(), WSAEAFNOSUPPORT);
    WSACleanup();
    EXPECT_EQ(Winsock::socket(AF_IRDA, SOCK_STREAM, 0), INVALID_SOCKET);
    EXPECT_EQ(WSAGetLastError(), WSANOTINITIALISED);
    WSADATA wsa;
    ASSERT_EQ(WSAStartup(MAKEWORD(1, 1), &wsa), 0);
    EXPECT_EQ(Winsock::send(12345, "x", 1, 0), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
}

TEST_F(IrdaSocketTest, DiscoveryListsListeningDevicesAsManyAsFit) {
    const SOCKET s = Winsock::socket(AF_IRDA, SOCK_STREAM, 0);
    ASSERT_NE(s, INVALID_SOCKET);
    EXPECT_TRUE(Discover(s, 1).empty()); // no run/irda at all
    TestPrinter a({"INT 1"}, "OK 8", "Alpha");
    TestPrinter b({"INT 1"}, "OK 8", "Beta");
    TestPrinter longName({"INT 1"}, "OK 8", "NameLongerThanTheListHolds");
    EXPECT_EQ(Discover(s, 4), (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(Discover(s, 1), std::vector<std::string>{"Alpha"});
    closesocket(s);
}

TEST_F(IrdaSocketTest, IrlptBlocksAreLimitedAndTheEndReachesThePeer) {
    TestPrinter printer({"STR ignored", "INT 7"}, "OK 4");
    const SOCKET s = Winsock::socket(AF_IRDA, SOCK_STREAM, 0);
    std::vector<char> buf(sizeof(DEVICELIST));
    int size = int(buf.size());
    ASSERT_EQ(Winsock::getsockopt(s, SOL_IRLMP, IRLMP_ENUMDEVICES, buf.data(), &size), 0);
    const auto* list = reinterpret_cast<const DEVICELIST*>(buf.data());
    ASSERT_EQ(list->numDevice, 1u);

    IAS_QUERY q;
    std::memcpy(q.irdaDeviceID, list->Device[0].irdaDeviceID, 4);
    std::strcpy(q.irdaClassName, "IrLPT");
    std::strcpy(q.irdaAttribName, "IrDA:IrLMP:LsapSel");
    size = sizeof q;
    ASSERT_EQ(Winsock::getsockopt(s, SOL_IRLMP, IRLMP_IAS_QUERY, reinterpret_cast<char*>(&q), &size), 0);
    EXPECT_EQ(q.irdaAttribType, ULONG(IAS_ATTRIB_STR));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(q.irdaAttribute.irdaAttribUsrStr.UsrStr),
                          q.irdaAttribute.irdaAttribUsrStr.Len),
              "ignored");
    ASSERT_EQ(Winsock::getsockopt(s, SOL_IRLMP, IRLMP_IAS_QUERY, reinterpret_cast<char*>(&q), &size), 0);
    EXPECT_EQ(q.irdaAttribType, ULONG(IAS_ATTRIB_INT));
    EXPECT_EQ(q.irdaAttribute.irdaAttribInt, 7);

    const int on = 1;
    ASSERT_EQ(Winsock::setsockopt(s, SOL_IRLMP, IRLMP_IRLPT_MODE, reinterpret_cast<const char*>(&on), sizeof on), 0);
    SOCKADDR_IRDA addr;
    std::memcpy(addr.irdaDeviceID, q.irdaDeviceID, 4);
    std::strcpy(addr.irdaServiceName, "LSAP-SEL7");
    ASSERT_EQ(Winsock::connect(s, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
    int largest = 0;
    size = sizeof largest;
    ASSERT_EQ(Winsock::getsockopt(s, SOL_IRLMP, IRLMP_SEND_PDU_LEN, reinterpret_cast<char*>(&largest), &size), 0);
    EXPECT_EQ(largest, 4);
    EXPECT_EQ(Winsock::send(s, "abcde", 5, 0), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEMSGSIZE);
    EXPECT_EQ(Winsock::send(s, "abcd", 4, 0), 4);
    EXPECT_EQ(Winsock::send(s, "e", 1, 0), 1);
    EXPECT_EQ(Winsock::shutdown(s, SD_SEND), 0);
    EXPECT_EQ(printer.Jobs(1), std::vector<std::string>{"abcde"});
    EXPECT_EQ(printer.Requests().back(), "CONNECT LSAP-SEL7 IRLPT");
    EXPECT_EQ(closesocket(s), 0);
    EXPECT_EQ(closesocket(s), SOCKET_ERROR);
}

TEST_F(IrdaSocketTest, InjectedFailureHitsTheNextCallOnly) {
    IrdaFailNextCall(IrdaCall::Socket, WSAENETDOWN);
    EXPECT_EQ(Winsock::socket(AF_IRDA, SOCK_STREAM, 0), INVALID_SOCKET);
    EXPECT_EQ(WSAGetLastError(), WSAENETDOWN);
    const SOCKET s = Winsock::socket(AF_IRDA, SOCK_STREAM, 0);
    EXPECT_NE(s, INVALID_SOCKET);
    closesocket(s);
}

} // namespace
