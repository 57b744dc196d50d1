// The device's case rule: the fold of single characters, and that file names resolve by it.
#include "platform/core/DeviceCase.h"
#include "platform/core/DevicePath.h"
#include "platform/core/Utf8.h"
#include "DeviceCaseCases.h"
#include "support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(DeviceCase, FoldsEachCharacterToItsCapitalWithTheDevicesExceptions) {
    const struct {
        wchar_t in;
        wchar_t out;
    } cases[] = {
        {L'a', L'A'},     {L'A', L'A'},     {L'z', L'Z'},     {L'0', L'0'},     {L'`', L'`'},     {0x00E4, 0x00C4},
        {0x00FE, 0x00DE}, {0x00F7, 0x00F7}, {0x00FF, 0x0178}, {0x00DF, 0x00DF}, {0x00B5, 0x00B5}, {0x0101, 0x0100},
        {0x0131, 0x0131}, {0x0130, 0x0130}, {0x017F, 0x017F}, {0x017E, 0x017D}, {0x03C3, 0x03A3}, {0x03C2, 0x03A3},
        {0x03A3, 0x03A3}, {0x044F, 0x042F}, {0x0451, 0x0401}, {0x0461, 0x0460}, {0x1E9E, 0x1E9E},
    };
    for (const auto& c : cases)
        EXPECT_EQ(int(DeviceCase::Fold(c.in)), int(c.out)) << "U+" << std::hex << int(c.in);
}

TEST(DeviceCase, NamesAreEqualExactlyWhenTheirFoldsAre) {
    for (const auto& c : kDeviceCasePairs) {
        EXPECT_EQ(DeviceCase::Equal(c.a, c.b), c.equal) << c.what;
        EXPECT_EQ(DeviceCase::Fold(c.a) == DeviceCase::Fold(c.b), c.equal) << c.what;
    }
}

// A file made on the host (as an earlier build or the PC left it) is found under a spelling of another case exactly
// when the rule makes the two names equal, and always under its own.
TEST(DeviceCase, FileNamesResolveByTheRule) {
    for (const auto& c : kDeviceCasePairs) {
        TempDeviceRoot root;
        std::filesystem::create_directories(root.Fs());
        std::ofstream(root.Fs(Utf8::Encode(c.a))) << "x";
        DevicePath::Resolved own, other;
        ASSERT_TRUE(DevicePath::Resolve((L"\\" + std::wstring(c.a)).c_str(), own)) << c.what;
        ASSERT_TRUE(DevicePath::Resolve((L"\\" + std::wstring(c.b)).c_str(), other)) << c.what;
        EXPECT_TRUE(own.exists) << c.what;
        EXPECT_EQ(other.exists, c.equal) << c.what;
    }
}

} // namespace
