// Configuration: the loaded configuration, process-wide: the device settings the screens read (transfer, printer,
// PrinterCE, caliper), the NA and KAL code lists, the two header lines of the assortment report; and the load that
// fills it from the configuration store and builds the tariff tables. The load shows the progress box
// "Konfiguration wird initialisiert..." through 0, 10, ... 100 % and keeps the automatic power-off suspended while
// it runs.
// Left out on purpose: writing back (the settings screens write the store and these values themselves).
#pragma once

#include "platform/core/CString.h"

class TariffTables;

class Configuration {
public:
    static constexpr int PRINTER_TYPES = 6;
    static constexpr int CODES = 12;

    // Loads everything; the tariff tables are built into g_tariffTables (or the given tables).
    void Load(TariffTables* pTables = nullptr);
    // Only the transfer, printer, PrinterCE and caliper values, each again from the store or its default (what
    // the printer settings screen shows, handed to the application's printer layer as by Load); nothing else
    // changes and no progress box is shown.
    void LoadDeviceSettings();

    // Transfer.
    int m_nDueMode = 1;
    int m_nDuePort = 10;
    // Printer: type, port index, speed, path of print-to-file output; page length and page-change message per type
    // and the page-change message of the selected type.
    int m_nPrinterType = 5;
    int m_nPrinterPort = 7;
    int m_nPrinterBaudrate = 19200;
    CString m_strPrinterPath = L"\\My Documents";
    int m_nPageLength[PRINTER_TYPES] = {68, 72, 68, 67, 68, 65};
    int m_nPageQuestion[PRINTER_TYPES] = {};
    int m_nCurrentPageQuestion = 0;
    // PrinterCE engine.
    int m_nFieldSoftware = 0;
    int m_nFieldSoftwarePrinterType = 22;
    int m_nFieldSoftwareComPort = 3;
    int m_nFieldSoftwarePageLength = 72;
    int m_nFieldSoftwarePrinterQuestion = 0;
    // Caliper.
    int m_nCaliperActive = 0;
    int m_nCaliperPort = 1;
    // NA and KAL codes: short code and long name, 12 each.
    CString m_strNaShort[CODES], m_strNaLong[CODES];
    CString m_strKalShort[CODES], m_strKalLong[CODES];
    // Header lines of the assortment report with the six assortment names.
    CString m_strAssortmentHeader1, m_strAssortmentHeader2;

private:
    void LoadTransfer();
    void LoadPrinter();
    void LoadPrinterCE();
    void LoadCaliper();
    static void LoadCodes(LPCWSTR section, LPCWSTR prefix, CString* shortCodes, CString* longNames);
    void LoadAssortmentHeaders();
};

extern Configuration g_configuration;
