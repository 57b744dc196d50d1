// DeviceBacklight: the backlight levels the functions screen shows and sets, through the interface of the device's
// kind, the first that applies:
//   ExternApi  "\Windows\externapi.dll" exists: HKCU "ControlPanel\Backlight" "Brightness", one level 0 ... 8;
//   Awc        "awclib.dll" loads: HKCU "ControlPanel\BackLight" "ACbrightness" and "DCbrightness", 0 ... 31;
//   IPaq       "iPAQUtil.dll" loads: its four functions for the levels on external power and battery, 0 ... 20;
//   Kernel     the device has a kernel backlight folder (a Linux device): one level 0 ... its largest;
//   PpcUtil    otherwise "ppcutil.dll": ReadREGDW / WriteREGDW on HKCU "ControlPanel\Backlight" "Brightness"
//              and "OnOff", one level 0 ... 4 (an "OnOff" of 0 shows as 0).
// Every change sets the event "BackLightChangeEvent". What cannot be read shows as level 0; a library or function
// that is missing, or a key that cannot be opened, leaves the backlight as it was, without a message.
#pragma once

#include "platform/device/Modules.h"

class DeviceBacklight {
public:
    enum class Kind { ExternApi, Awc, IPaq, Kernel, PpcUtil };

    // Finds the device's kind and loads its library.
    DeviceBacklight();
    ~DeviceBacklight();
    DeviceBacklight(const DeviceBacklight&) = delete;
    DeviceBacklight& operator=(const DeviceBacklight&) = delete;

    Kind GetKind() const { return m_kind; }
    // The largest level (the smallest is 0).
    int GetMax() const { return m_nMax; }
    // TRUE for the kinds with a second level for battery operation.
    BOOL HasBatteryLevel() const { return m_kind == Kind::Awc || m_kind == Kind::IPaq; }

    int GetLevel() const;
    int GetBatteryLevel() const;
    void SetLevel(int nLevel);
    void SetBatteryLevel(int nLevel);

private:
    FARPROC Function(LPCWSTR name) const;
    static void Announce();

    Kind m_kind = Kind::PpcUtil;
    int m_nMax = 4;
    HMODULE m_hLibrary = nullptr;
};
