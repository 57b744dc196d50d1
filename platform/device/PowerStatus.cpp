// PowerStatus: the power state of the device from the host's power-supply folders (see PowerStatus.h).
#include "platform/device/PowerStatus.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::mutex g_folderMutex;
std::string g_folder; // set by SetPowerSupplyFolder

std::string Folder() {
    std::lock_guard lock(g_folderMutex);
    if (!g_folder.empty())
        return g_folder;
    if (const char* env = std::getenv("VALDREX_POWER_SUPPLY_DIR"); env && *env)
        return env;
    return "/sys/class/power_supply";
}

// One supply folder: its values are read when asked for.
class Supply {
public:
    explicit Supply(std::string dir) : m_dir(std::move(dir)) {}

    std::optional<std::string> Text(const char* name) const {
        std::ifstream in(m_dir + "/" + name);
        std::string line;
        if (!in || !std::getline(in, line))
            return std::nullopt;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        return line;
    }
    std::optional<long long> Number(const char* name) const {
        const std::optional<std::string> t = Text(name);
        if (!t || t->empty())
            return std::nullopt;
        char* end = nullptr;
        const long long v = std::strtoll(t->c_str(), &end, 10);
        if (!end || *end)
            return std::nullopt;
        return v;
    }
    std::string Type() const { return Text("type").value_or(""); }
    bool IsExternal() const {
        const std::string t = Type();
        return t == "Mains" || t.rfind("USB", 0) == 0;
    }
    // The machine's own battery (not a mouse's or a headset's, which report scope "Device"), when it is there.
    bool IsMainBattery() const {
        return Type() == "Battery" && Text("scope").value_or("") != "Device" && Number("present").value_or(1) != 0;
    }

private:
    std::string m_dir;
};

std::vector<Supply> Supplies() {
    std::vector<std::string> dirs;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(Folder(), ec))
        if (e.is_directory(ec))
            dirs.push_back(e.path().string());
    std::sort(dirs.begin(), dirs.end());
    return std::vector<Supply>(dirs.begin(), dirs.end());
}

// now / full of the first pair the battery reports (energy in µWh or charge in µAh), as a percentage.
std::optional<long long> PercentFromContents(const Supply& b) {
    for (auto [now, full] : {std::pair{"energy_now", "energy_full"}, std::pair{"charge_now", "charge_full"}}) {
        const std::optional<long long> n = b.Number(now), f = b.Number(full);
        if (n && f && *f > 0)
            return *n * 100 / *f;
    }
    return std::nullopt;
}

// Seconds that an amount lasts at a rate (µWh at µW, or µAh at µA).
std::optional<long long> Lasts(std::optional<long long> amount, std::optional<long long> rate) {
    if (!amount || !rate || *rate == 0)
        return std::nullopt;
    return *amount * 3600 / std::llabs(*rate);
}

BYTE Chemistry(const std::string& technology) {
    static const std::pair<const char*, BYTE> kTable[] = {
        {"Li-ion", BATTERY_CHEMISTRY_LION},
        {"Li-poly", BATTERY_CHEMISTRY_LIPOLY},
        {"NiMH", BATTERY_CHEMISTRY_NIMH},
        {"NiCd", BATTERY_CHEMISTRY_NICD},
    };
    for (const auto& [name, value] : kTable)
        if (technology == name)
            return value;
    return BATTERY_CHEMISTRY_UNKNOWN;
}

BYTE Flags(long long percent, bool charging) {
    const BYTE level = percent < 5 ? BATTERY_FLAG_CRITICAL : percent < 33 ? BATTERY_FLAG_LOW : BATTERY_FLAG_HIGH;
    return BYTE(level | (charging ? BATTERY_FLAG_CHARGING : 0));
}

void ReadBattery(const Supply& b, SYSTEM_POWER_STATUS_EX2& s) {
    const std::string status = b.Text("status").value_or("");
    const bool charging = status == "Charging";
    const bool discharging = status == "Discharging";
    std::optional<long long> percent = b.Number("capacity");
    if (!percent)
        percent = PercentFromContents(b);
    if (percent) {
        s.BatteryLifePercent = BYTE(std::clamp<long long>(*percent, 0, 100));
        s.BatteryFlag = Flags(s.BatteryLifePercent, charging);
    } else {
        s.BatteryFlag = charging ? BATTERY_FLAG_CHARGING : BATTERY_FLAG_UNKNOWN;
    }
    if (discharging) {
        std::optional<long long> left = b.Number("time_to_empty_now");
        if (!left)
            left = Lasts(b.Number("energy_now"), b.Number("power_now"));
        if (!left)
            left = Lasts(b.Number("charge_now"), b.Number("current_now"));
        std::optional<long long> full = Lasts(b.Number("energy_full"), b.Number("power_now"));
        if (!full)
            full = Lasts(b.Number("charge_full"), b.Number("current_now"));
        if (left)
            s.BatteryLifeTime = DWORD(std::clamp<long long>(*left, 0, 0xFFFFFFFE));
        if (full)
            s.BatteryFullLifeTime = DWORD(std::clamp<long long>(*full, 0, 0xFFFFFFFE));
    }
    s.BatteryVoltage = DWORD(std::max<long long>(0, b.Number("voltage_now").value_or(0) / 1000));
    // Drivers differ in the sign of the current; the device reports a discharge as negative.
    auto milliamperes = [&](const char* name) {
        const long long ma = std::llabs(b.Number(name).value_or(0)) / 1000;
        return DWORD(int32_t(discharging ? -ma : ma));
    };
    s.BatteryCurrent = milliamperes("current_now");
    s.BatteryAverageCurrent = milliamperes("current_avg");
    s.BatteryTemperature = DWORD(int32_t(b.Number("temp").value_or(0)));
    s.BatteryChemistry = Chemistry(b.Text("technology").value_or(""));
}

SYSTEM_POWER_STATUS_EX2 ReadStatus() {
    SYSTEM_POWER_STATUS_EX2 s;
    bool anyExternal = false;
    bool externalOnline = false;
    const Supply* battery = nullptr;
    const std::vector<Supply> supplies = Supplies();
    for (const Supply& supply : supplies) {
        if (supply.IsExternal()) {
            anyExternal = true;
            externalOnline = externalOnline || supply.Number("online").value_or(0) != 0;
        } else if (!battery && supply.IsMainBattery()) {
            battery = &supply;
        }
    }
    if (battery) {
        ReadBattery(*battery, s);
    } else {
        s.BatteryFlag = BATTERY_FLAG_NO_BATTERY;
        s.BatteryChemistry = BATTERY_CHEMISTRY_UNKNOWN;
    }
    if (anyExternal) {
        s.ACLineStatus = externalOnline ? AC_LINE_ONLINE : AC_LINE_OFFLINE;
    } else if (battery) {
        // No supply tells: a battery that charges or is full hangs on external power.
        const std::string status = battery->Text("status").value_or("");
        s.ACLineStatus = status == "Discharging"                                                ? AC_LINE_OFFLINE
                         : status == "Charging" || status == "Full" || status == "Not charging" ? AC_LINE_ONLINE
                                                                                                : AC_LINE_UNKNOWN;
    } else {
        s.ACLineStatus = AC_LINE_ONLINE; // a machine without a battery runs on mains
    }
    return s;
}

} // namespace

BOOL GetSystemPowerStatusEx(PSYSTEM_POWER_STATUS_EX p, BOOL) {
    if (!p) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const SYSTEM_POWER_STATUS_EX2 s = ReadStatus();
    p->ACLineStatus = s.ACLineStatus;
    p->BatteryFlag = s.BatteryFlag;
    p->BatteryLifePercent = s.BatteryLifePercent;
    p->Reserved1 = 0;
    p->BatteryLifeTime = s.BatteryLifeTime;
    p->BatteryFullLifeTime = s.BatteryFullLifeTime;
    p->Reserved2 = 0;
    p->BackupBatteryFlag = s.BackupBatteryFlag;
    p->BackupBatteryLifePercent = s.BackupBatteryLifePercent;
    p->Reserved3 = 0;
    p->BackupBatteryLifeTime = s.BackupBatteryLifeTime;
    p->BackupBatteryFullLifeTime = s.BackupBatteryFullLifeTime;
    return TRUE;
}

DWORD GetSystemPowerStatusEx2(PSYSTEM_POWER_STATUS_EX2 p, DWORD dwLen, BOOL) {
    if (!p || dwLen == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const SYSTEM_POWER_STATUS_EX2 s = ReadStatus();
    const DWORD n = std::min<DWORD>(dwLen, DWORD(sizeof s));
    std::memcpy(p, &s, n);
    return n;
}

void SystemIdleTimerReset() {}

void SetPowerSupplyFolder(const std::string& hostDir) {
    std::lock_guard lock(g_folderMutex);
    g_folder = hostDir;
}
