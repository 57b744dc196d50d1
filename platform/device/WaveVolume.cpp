// WaveVolume: the wave-out volume, kept in the registry (see WaveVolume.h).
#include "platform/device/WaveVolume.h"

#include "platform/registry/Registry.h"

namespace {

const wchar_t kAudioKey[] = L"Platform\\Audio";
const wchar_t kVolumeValue[] = L"Volume";
constexpr DWORD kFullVolume = 0xFFFFFFFFu;

bool IsDeviceOutput(HWAVEOUT hwo) {
    const uintptr_t h = reinterpret_cast<uintptr_t>(hwo);
    return h == 0 || h == uintptr_t(UINT(WAVE_MAPPER)) || h == ~uintptr_t(0);
}

} // namespace

MMRESULT waveOutGetVolume(HWAVEOUT hwo, LPDWORD pdwVolume) {
    if (!IsDeviceOutput(hwo))
        return MMSYSERR_INVALHANDLE;
    if (!pdwVolume)
        return MMSYSERR_INVALPARAM;
    DWORD value = kFullVolume, type = 0, size = sizeof value;
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kAudioKey, 0, KEY_READ, &key) == ERROR_SUCCESS) {
        if (RegQueryValueEx(key, kVolumeValue, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size) !=
                ERROR_SUCCESS ||
            type != REG_DWORD || size != sizeof value)
            value = kFullVolume; // a value of another kind is no volume
        RegCloseKey(key);
    }
    *pdwVolume = value;
    return MMSYSERR_NOERROR;
}

MMRESULT waveOutSetVolume(HWAVEOUT hwo, DWORD dwVolume) {
    if (!IsDeviceOutput(hwo))
        return MMSYSERR_INVALHANDLE;
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, kAudioKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return MMSYSERR_ERROR;
    const LONG rc =
        RegSetValueEx(key, kVolumeValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwVolume), sizeof dwVolume);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS ? MMSYSERR_NOERROR : MMSYSERR_ERROR;
}
