// PrinterSettings: the loaded printer settings handed to the application's printer layer: the own type and port,
// the selected type's page-change flag, and the PrinterCE engine's printer, port, page length and page-change
// flag. The start-up, the settings screen's cancel and its save call it after changing the loaded values.
#pragma once

class CTalvMFCApp;
class Configuration;

void ApplyPrinterSettings(CTalvMFCApp& app, const Configuration& config);
// Reads the device settings again from the store into the loaded configuration and hands them to the
// application's printer layer (when there is an application).
void ReloadPrinterSettings();
