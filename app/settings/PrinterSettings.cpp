// PrinterSettings: from the loaded configuration into the printer layer's members.
#include "app/settings/PrinterSettings.h"

#include "app/data/Configuration.h"
#include "framework/CTalvMFCApp.h"

#include <algorithm>

namespace {

// Copies the configuration's int values into the application's printer members, limiting those
// kept as bytes to 0 ... 255, so that 300 becomes 255 instead of wrapping to 44. A reload first
// refreshes the global configuration and then passes it through the same copy.
BYTE AsByte(int value) {
    return BYTE(std::clamp(value, 0, 255));
}

} // namespace

void ApplyPrinterSettings(CTalvMFCApp& app, const Configuration& config) {
    app.m_nPrinterType = AsByte(config.m_nPrinterType);
    app.m_nPrinterPort = AsByte(config.m_nPrinterPort);
    // The unclamped type is tested, so -1 gives FALSE rather than the flag of type 0.
    app.m_bPrinterFrage = config.m_nPrinterType >= 0 && config.m_nPrinterType < Configuration::PRINTER_TYPES
                              ? config.m_nPageQuestion[config.m_nPrinterType]
                              : FALSE;
    app.m_bFieldSoftware = config.m_nFieldSoftware == 1;
    app.m_nFieldSoftwarePrinterType = AsByte(config.m_nFieldSoftwarePrinterType);
    app.m_nFieldSoftwareComPort = AsByte(config.m_nFieldSoftwareComPort);
    app.m_nFieldSoftwarePageLength = AsByte(config.m_nFieldSoftwarePageLength);
    app.m_bFieldSoftwareFrage = AsByte(config.m_nFieldSoftwarePrinterQuestion);
}

void ReloadPrinterSettings() {
    g_configuration.LoadDeviceSettings();
    if (CTalvMFCApp* pApp = TalvGetApp())
        ApplyPrinterSettings(*pApp, g_configuration);
}
