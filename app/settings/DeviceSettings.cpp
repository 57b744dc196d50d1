// DeviceSettings: the volume and power-off tables (see DeviceSettings.h).
#include "app/settings/DeviceSettings.h"

#include <algorithm>
#include <iterator>

namespace DeviceSettings {

namespace {

// Two constant tables carry the conversions, and the index in a table is what links a control to
// the device's value. Volume positions start at 1 and so are shifted by VOLUME_MIN, while
// power-off entries use their index directly.
constexpr DWORD kVolumes[VOLUME_MAX] = {0x00000000u, 0x33333333u, 0x66666666u, 0x99999999u, 0xCCCCCCCCu, 0xFFFFFFFFu};

struct PowerOff {
    LPCWSTR text;
    DWORD seconds;
};
constexpr PowerOff kPowerOff[POWER_OFF_CHOICES] = {
    {L"nicht ausschalten", 0}, {L"1 Minute", 60},   {L"2 Minuten", 120},
    {L"3 Minuten", 180},       {L"4 Minuten", 240}, {L"5 Minuten", 300},
};

} // namespace

int VolumePosition(DWORD dwVolume) {
    const auto it = std::find(std::begin(kVolumes), std::end(kVolumes), dwVolume);
    // 0x66666666 is found at offset 2 and gives position 3.
    return it == std::end(kVolumes) ? VOLUME_MIN : VOLUME_MIN + int(it - std::begin(kVolumes));
}

DWORD VolumeOfPosition(int nPosition) {
    return kVolumes[std::clamp(nPosition, VOLUME_MIN, VOLUME_MAX) - VOLUME_MIN];
}

LPCWSTR PowerOffText(int nIndex) {
    return nIndex >= 0 && nIndex < POWER_OFF_CHOICES ? kPowerOff[nIndex].text : L"";
}

int PowerOffIndex(DWORD dwSeconds) {
    // Entry 0 is skipped because it is also the result for no match: 120 gives 2, while 0 and 90
    // both give 0.
    for (int i = 1; i < POWER_OFF_CHOICES; ++i)
        if (kPowerOff[i].seconds == dwSeconds)
            return i;
    return 0;
}

DWORD PowerOffSeconds(int nIndex) {
    return nIndex >= 0 && nIndex < POWER_OFF_CHOICES ? kPowerOff[nIndex].seconds : 0;
}

} // namespace DeviceSettings
