// The server's replies as the connection keeps them: single and multi-line replies, lines inside a reply that look
// like codes, stray lines, and a reply too long to keep whole.
#include "platform/net/FtpReply.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(FtpReplyTest, TheLastCompleteReplyIsKept) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        unsigned code;
        std::string last;
    };
    const Case cases[] = {
        {"one line", {"220 ready\r\n"}, 220, "220 ready\r\n"},
        {"the later reply wins", {"331 send password\r\n", "530 denied\r\n"}, 530, "530 denied\r\n"},
        {"several lines",
         {"211-Features:\r\n", " EPSV\r\n", "211 End\r\n"},
         211,
         "211-Features:\r\n EPSV\r\n211 End\r\n"},
        {"a line inside with another code, or the same code and a dash",
         {"250-first\r\n", "123 inside\r\n", "250-still\r\n", "250 done\r\n"},
         250,
         "250-first\r\n123 inside\r\n250-still\r\n250 done\r\n"},
        {"an open reply is not the last one", {"220 ready\r\n", "230-welcome\r\n"}, 220, "220 ready\r\n"},
        {"stray lines outside a reply", {"garbage\r\n", "226 ok\r\n"}, 226, "226 ok\r\n"},
        {"a code alone on its line", {"200\r\n"}, 200, "200\r\n"},
        {"nothing yet", {"22 short\r\n", "abc\r\n"}, 0, ""},
    };
    for (const Case& c : cases) {
        FtpReply reply;
        for (const std::string& line : c.lines)
            reply.Feed(line);
        EXPECT_EQ(reply.LastCode(), c.code) << c.what;
        EXPECT_EQ(reply.Last(), c.last) << c.what;
    }
}

TEST(FtpReplyTest, AnEndlessReplyIsCutAndTheNextOneStillArrives) {
    FtpReply reply;
    reply.Feed("220-");
    const std::string filler(1000, 'x');
    for (int i = 0; i < 1000; ++i)
        reply.Feed(filler + "\r\n");
    reply.Feed("220 ready\r\n");
    EXPECT_EQ(reply.LastCode(), 220u);
    EXPECT_EQ(reply.Last().size(), FtpReply::kMaxReply);
    reply.Feed("331 password\r\n");
    EXPECT_EQ(reply.Last(), "331 password\r\n");
}

} // namespace
