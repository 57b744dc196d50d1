// The registry keeps the device clock's offset: a date set on the device is in the registry file and comes back
// after a restart, and an offset an earlier run left there is what the clock starts with.
#include "RegistryFixture.h"

#include "platform/core/Clock.h"
#include "platform/registry/ClockOffsetStore.h"
#include "support/SystemTimes.h"

#include <cstdlib>

namespace {

using namespace systemtimes;

// What a restart does to the clock and the registry: the file is closed, and the clock knows no offset until it
// reads the registry again.
void Restart() {
    Registry_Reset();
    InstallClockOffsetStore();
}

std::vector<BYTE> LittleEndian(LONGLONG v) {
    std::vector<BYTE> bytes(8);
    for (BYTE& b : bytes) {
        b = BYTE(uint64_t(v) & 0xFF);
        v = LONGLONG(uint64_t(v) >> 8);
    }
    return bytes;
}

} // namespace

TEST_F(RegistryTest, TheDateSetOnTheDeviceIsKeptInTheRegistryAcrossARestart) {
    const SYSTEMTIME wanted = Time(2004, 6, 1, 9, 30);
    ASSERT_TRUE(SetLocalTime(&wanted));
    const LONGLONG offset = PlatformClock::OffsetMs();
    Restart();
    {
        ScopedKey key;
        ASSERT_EQ(Open(HKEY_LOCAL_MACHINE, L"Platform\\Clock", &key), ERROR_SUCCESS);
        auto [type, data] = Read(key, L"Offset");
        EXPECT_EQ(type, DWORD(REG_BINARY));
        EXPECT_EQ(data, LittleEndian(offset));
    }
    Restart();
    EXPECT_EQ(PlatformClock::OffsetMs(), offset);
    EXPECT_LT(std::llabs(LocalNowMs() - Ms(wanted)), 5000);
}

TEST_F(RegistryTest, TheClockStartsWithTheOffsetAnEarlierRunLeftInTheRegistry) {
    const LONGLONG offset = -3LL * 86400000 + 1234; // three days back
    {
        ScopedKey key;
        ASSERT_EQ(Create(HKEY_LOCAL_MACHINE, L"Platform\\Clock", &key), ERROR_SUCCESS);
        const std::vector<BYTE> bytes = LittleEndian(offset);
        ASSERT_EQ(RegSetValueEx(key, L"Offset", 0, REG_BINARY, bytes.data(), DWORD(bytes.size())), ERROR_SUCCESS);
    }
    Restart();
    EXPECT_EQ(PlatformClock::OffsetMs(), offset);
}
