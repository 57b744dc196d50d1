// The cable line protocol's bytes: frames as the device builds them, frames as the office checks them, blocks as
// the device's receiver takes them apart, and the file names it accepts from the peer.
#include "app/exchange/LineProtocol.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

namespace LP = LineProtocol;
using namespace std::string_literals;

TEST(LineProtocolTest, FramesCarryTypeDigitTextChecksumAndTrailer) {
    // SOH + "001" + '2' + STX + "AB\r" + ETX = 1+48+48+49+50+2+65+66+13+3 = 345 = 0x159 -> "59"
    EXPECT_EQ(LP::BuildFrame("001AB\r", 2), "\x16\x16\x01"s + "0012\x02" + "AB\r\x03" + "59" + "\r\n\x7f\0"s);
    struct Case {
        unsigned long line;
        char digit;
    };
    for (const Case c : {Case{1, '1'}, Case{9, '9'}, Case{10, '0'}, Case{11, '1'}, Case{100, '0'}})
        EXPECT_EQ(LP::BuildFrame("10A12345", c.line)[6], c.digit) << "line " << c.line;
    // A record shorter than three bytes has neither block digit nor STX.
    EXPECT_EQ(LP::BuildFrame("\r", 5), "\x16\x16\x01\r\x03"s + LP::Checksum("\x01\r\x03") + "\r\n\x7f\0"s);
    // Bytes above 127 count as unsigned bytes: 1 + 0xE4 + 3 = 0xE8.
    EXPECT_EQ(LP::Checksum("\x01\xe4\x03"), "E8");
}

TEST(LineProtocolTest, ARecordEndsAtLineFeedOrByte255AndLongLinesAreSplit) {
    EXPECT_EQ(LP::RecordOfLine("001abc\r\n"), "001abc\r");
    EXPECT_EQ(LP::RecordOfLine("001a\xff"
                               "bc\n"),
              "001a");
    EXPECT_EQ(LP::RecordOfLine("no end"), "no end");
    std::vector<std::string> lines;
    const std::string text = "a\r\n" + std::string(1200, 'x') + "\r\nlast";
    LP::ForEachLine(text, [&](std::string_view l) { lines.emplace_back(l); });
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "a\r\n");
    EXPECT_EQ(lines[1].size(), LP::kMaxLineBytes);
    EXPECT_EQ(lines[2], std::string(1200 - LP::kMaxLineBytes, 'x') + "\r\n");
    EXPECT_EQ(lines[3], "last");
}

TEST(LineProtocolTest, TheOfficeChecksWhatItReads) {
    const std::string good = LP::BuildFrame("10Atext\r", 7);
    LP::Frame f;
    ASSERT_EQ(LP::ScanFrame("\x05\x05" + good + "rest", f), LP::FrameScan::Frame);
    EXPECT_TRUE(f.checksumOk);
    EXPECT_EQ(f.blockDigit, '7');
    EXPECT_EQ(f.record, "10Atext\r");
    EXPECT_EQ(f.consumed, 2 + good.size()); // the trailer belongs to the frame, "rest" does not

    std::string bad = good;
    bad[9] = 'X'; // a byte of the text changed on the line
    ASSERT_EQ(LP::ScanFrame(bad, f), LP::FrameScan::Frame);
    EXPECT_FALSE(f.checksumOk);

    const std::string shortFrame = LP::BuildFrame("\r", 3);
    ASSERT_EQ(LP::ScanFrame(shortFrame, f), LP::FrameScan::Frame);
    EXPECT_TRUE(f.checksumOk);
    EXPECT_FALSE(f.blockDigit);
    EXPECT_EQ(f.record, "\r");

    EXPECT_EQ(LP::ScanFrame(good.substr(0, good.find('\x03') + 1), f), LP::FrameScan::Incomplete);
    EXPECT_EQ(LP::ScanFrame("\x16\x16noise", f), LP::FrameScan::None);
}

TEST(LineProtocolTest, TheDeviceReceiverTakesABlockApart) {
    const std::string frame = LP::BuildFrame("TD0ABCDEFGH.DATKalvento\r", 1);
    LP::ReceivedBlock b = LP::ParseReceivedBlock(frame);
    EXPECT_FALSE(b.endOfTransfer);
    EXPECT_EQ(b.blockDigit, '1');
    EXPECT_EQ(b.record, "TD0ABCDEFGH.DATKalvento\r");
    b = LP::ParseReceivedBlock("\x04");
    EXPECT_TRUE(b.endOfTransfer);
    EXPECT_EQ(b.blockDigit, 0);
    EXPECT_EQ(LP::ParseReceivedBlock("\x16\x01"
                                     "ab")
                  .blockDigit,
              0); // too short to hold a digit
}

TEST(LineProtocolTest, OnlyPlainFileNamesAreTakenFromThePeer) {
    struct Case {
        const char* record;
        std::optional<std::string> name;
        bool plain;
    };
    const Case cases[] = {
        {"TD01234    .DATKalvento     0Valdrex_V300_D\r", "1234    .DAT", true},
        {"TD0AB.DAT\r", "AB.DAT", true},
        {"TD0..\\..\\x.DATKal", "..\\..\\x.DATK", false},
        {"TD0sub/x.DAT", "sub/x.DAT", false},
        {"TD0C:x.DAT   ", "C:x.DAT   ", false},
        {"TD0a\tb.DAT", "a\tb.DAT", false},
        {"TD0..", "..", false},
        {"TD0", "", false},
        {"001TD0x.DAT", std::nullopt, false},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> name = LP::HeaderFileName(c.record);
        EXPECT_EQ(name, c.name) << c.record;
        if (name) {
            EXPECT_EQ(LP::IsPlainFileName(*name), c.plain) << c.record;
        }
    }
}

} // namespace
