// Frames between programs and endpoint file names: what goes in comes out, and malformed input is refused.
#include "platform/ipc/IpcProtocol.h"

#include "platform/win/WinUser.h"

#include <gtest/gtest.h>

using namespace Ipc;

TEST(IpcProtocol, EveryRequestSurvivesTheRoundTrip) {
    Request find;
    find.kind = RequestKind::Find;
    find.hasTitle = true;
    find.title = L"Größe ✓";
    Request send;
    send.kind = RequestKind::Send;
    send.window = 0x10010;
    send.message = 0xC123;
    send.wParam = ~uint64_t(0);
    send.lParam = -51;
    Request key;
    key.kind = RequestKind::Key;
    key.vk = VK_UP;
    key.scan = 0x48;
    key.flags = KEYEVENTF_SILENT;

    for (const Request& in : {find, send, key}) {
        const std::vector<uint8_t> frame = EncodeRequest(in);
        Request out;
        ASSERT_TRUE(DecodeRequest(frame.data(), frame.size(), out));
        EXPECT_EQ(out.kind, in.kind);
        EXPECT_EQ(out.hasTitle, in.hasTitle);
        EXPECT_EQ(out.title, in.title);
        EXPECT_EQ(out.window, in.window);
        EXPECT_EQ(out.message, in.message);
        EXPECT_EQ(out.wParam, in.wParam);
        EXPECT_EQ(out.lParam, in.lParam);
        EXPECT_EQ(out.vk, in.vk);
        EXPECT_EQ(out.scan, in.scan);
        EXPECT_EQ(out.flags, in.flags);
    }
    Reply reply{true, -7};
    const std::vector<uint8_t> frame = EncodeReply(reply);
    Reply back;
    ASSERT_TRUE(DecodeReply(frame.data(), frame.size(), back));
    EXPECT_TRUE(back.ok);
    EXPECT_EQ(back.value, -7);
}

TEST(IpcProtocol, MalformedFramesAreRefused) {
    Request alive;
    alive.kind = RequestKind::Alive;
    const std::vector<uint8_t> good = EncodeRequest(alive);
    auto changed = [&](size_t at, uint8_t v) {
        std::vector<uint8_t> f = good;
        f[at] = v;
        return f;
    };
    std::vector<uint8_t> shortened(good.begin(), good.end() - 1);
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    std::vector<uint8_t> titleNotUtf8 = {'V', 'X', 1, 1, 4, 0, 0, 0, 1, 1, 0, 0xFF};
    std::vector<uint8_t> titleWithoutFlag = {'V', 'X', 1, 1, 4, 0, 0, 0, 0, 1, 0, 'a'};
    std::vector<uint8_t> hugeLength = {'V', 'X', 1, 2, 0xFF, 0xFF, 0xFF, 0xFF};

    const std::vector<std::vector<uint8_t>> bad = {
        {},        changed(0, 'W'), changed(2, 2), changed(3, 9),    changed(3, 0x80),
        shortened, longer,          titleNotUtf8,  titleWithoutFlag, hugeLength,
    };
    for (size_t i = 0; i < bad.size(); ++i) {
        Request r;
        EXPECT_FALSE(DecodeRequest(bad[i].data(), bad[i].size(), r)) << "case " << i;
    }
    Reply reply;
    EXPECT_FALSE(DecodeReply(good.data(), good.size(), reply)) << "a request is no reply";
}

TEST(IpcProtocol, OnlyPlainValueMessagesCross) {
    EXPECT_TRUE(MayCross(RegisterWindowMessage(L"WM_TALVO_MESSAGE")));
    EXPECT_TRUE(MayCross(WM_CLOSE));
    for (UINT pointerMessage :
         {UINT(WM_SETTEXT), UINT(WM_GETTEXT), UINT(WM_COPYDATA), UINT(WM_NOTIFY), UINT(WM_USER + 1)})
        EXPECT_FALSE(MayCross(pointerMessage)) << pointerMessage;
}

TEST(IpcProtocol, EndpointFileNamesAreOneSpellingPerClass) {
    struct Case {
        std::wstring className;
        std::string file;
    };
    const Case cases[] = {
        {L"WCE_clsValdrex", "WCE_clsValdrex.sock"},
        {L"HHTaskBar", "HHTaskBar.sock"},
        {L"a b/..", "a%0020b%002F%002E%002E.sock"},
        {L"Zähler", "Z%00E4hler.sock"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EndpointFileName(c.className), c.file);
        std::wstring back;
        ASSERT_TRUE(ClassNameFromEndpointFile(c.file, back)) << c.file;
        EXPECT_EQ(back, c.className);
    }
    EXPECT_EQ(EndpointFileName(L""), "");
    EXPECT_EQ(EndpointFileName(std::wstring(300, L'x')), "");
    std::wstring name;
    for (const char* notOurs : {"x.sock.tmp", ".sock", "a.b.sock", "a%002f.sock", "a%00.sock", "WCE_clsValdrex"})
        EXPECT_FALSE(ClassNameFromEndpointFile(notOurs, name)) << notOurs;
}
