#include "app/data/Configuration.h"

#include "app/common/PowerOff.h"
#include "app/data/ConfigStore.h"
#include "app/data/ConfigUi.h"
#include "app/data/TariffTables.h"
#include "framework/CTalvMFCApp.h"

#include <algorithm>
#include <functional>
#include <iterator>

Configuration g_configuration;

namespace {

using CS = ConfigStore;

int Int(LPCWSTR section, LPCWSTR entry) {
    return CS::GetInt(section, entry);
}

} // namespace

void Configuration::LoadDeviceSettings() {
    // A page-change flag that was never stored is the default, not what the screen last set in memory.
    std::fill(std::begin(m_nPageQuestion), std::end(m_nPageQuestion), 0);
    LoadTransfer();
    LoadPrinter();
    LoadPrinterCE();
    LoadCaliper();
}

void Configuration::LoadTransfer() {
    m_nDuePort = Int(CS::DUE, L"Port");
    m_nDueMode = Int(CS::DUE, L"DueMode");
}

void Configuration::LoadPrinter() {
    m_nPrinterType = Int(CS::PRINTER, L"Type");
    m_nPrinterPort = Int(CS::PRINTER, L"Port");
    for (int i = 0; i < PRINTER_TYPES; ++i) {
        m_nPageLength[i] = Int(CS::PRINTER, CS::Entry(L"Seitenlaenge%1d", i));
        // Without a stored value a type keeps the setting it has in memory.
        m_nPageQuestion[i] = CS::GetInt(CS::PRINTER, CS::Entry(L"Frage%1d", i), m_nPageQuestion[i]);
    }
    m_nPrinterBaudrate = Int(CS::PRINTER, L"Baudrate");
    m_strPrinterPath = CS::GetString(CS::PRINTER, L"Path");
    m_nCurrentPageQuestion =
        m_nPrinterType >= 0 && m_nPrinterType < PRINTER_TYPES ? m_nPageQuestion[m_nPrinterType] : 0;
    // The printer layer of the application object prints with these.
    if (CTalvMFCApp* pApp = TalvGetApp()) {
        pApp->m_nPrinterType = BYTE(m_nPrinterType);
        pApp->m_nPrinterPort = BYTE(m_nPrinterPort);
        pApp->m_bPrinterFrage = m_nCurrentPageQuestion == 1 ? TRUE : FALSE;
    }
}

void Configuration::LoadPrinterCE() {
    m_nFieldSoftware = Int(CS::PRINTER, L"FieldSoftware");
    m_nFieldSoftwarePrinterType = Int(CS::PRINTER, L"FieldSoftwarePrinterType");
    m_nFieldSoftwareComPort = Int(CS::PRINTER, L"FieldSoftwareComPort");
    m_nFieldSoftwarePageLength = Int(CS::PRINTER, L"FieldSoftwareSeitenlaenge");
    m_nFieldSoftwarePrinterQuestion = Int(CS::PRINTER, L"m_bFieldSoftwarePrinterFrage");
    if (CTalvMFCApp* pApp = TalvGetApp()) {
        pApp->m_bFieldSoftware = m_nFieldSoftware == 1 ? TRUE : FALSE;
        pApp->m_nFieldSoftwarePrinterType = BYTE(m_nFieldSoftwarePrinterType);
        pApp->m_nFieldSoftwareComPort = BYTE(m_nFieldSoftwareComPort);
        pApp->m_nFieldSoftwarePageLength = BYTE(m_nFieldSoftwarePageLength);
        pApp->m_bFieldSoftwareFrage = BYTE(m_nFieldSoftwarePrinterQuestion);
    }
}

void Configuration::LoadCaliper() {
    m_nCaliperActive = Int(CS::KLUPPE, L"Aktiv");
    m_nCaliperPort = Int(CS::KLUPPE, L"Port");
}

void Configuration::LoadCodes(LPCWSTR section, LPCWSTR prefix, CString* shortCodes, CString* longNames) {
    for (int i = 0; i < CODES; ++i) {
        longNames[i] = CS::GetString(section, CS::Entry(CString(prefix) + L"_Lang%02d", i + 1));
        shortCodes[i] = CS::GetString(section, CS::Entry(CString(prefix) + L"_Kurz%02d", i + 1));
    }
}

void Configuration::LoadAssortmentHeaders() {
    CString s[6];
    for (int i = 5; i >= 0; --i)
        s[i] = CS::GetString(CS::HDL_KOPF, CS::Entry(L"SORTE%02d", i));
    m_strAssortmentHeader1.Format(L"HA   Bis_DMS   Stück      Gesamt      %2s     %2s     %2s     %2s     %2s     %2s",
                                  s[0].GetString(), s[1].GetString(), s[2].GetString(), s[3].GetString(),
                                  s[4].GetString(), s[5].GetString());
    m_strAssortmentHeader2.Format(L"               Stück      Gesamt      %2s     %2s     %2s     %2s     %2s     %2s",
                                  s[0].GetString(), s[1].GetString(), s[2].GetString(), s[3].GetString(),
                                  s[4].GetString(), s[5].GetString());
}

void Configuration::Load(TariffTables* pTables) {
    g_configUi.ShowProgress(L"Konfiguration wird initialisiert...");
    g_configUi.SetProgress(0);
    SwitchAutoPowerOff(FALSE);

    // Each step moves the progress on by 10 %; the tariff tables, the longest step, count twice
    // (80 % when they start).
    TariffTables& tables = pTables ? *pTables : g_tariffTables;
    const std::pair<std::function<void()>, int> steps[] = {
        {[this] { LoadTransfer(); }, 10},
        {[this] { LoadPrinter(); }, 20},
        {[this] { LoadPrinterCE(); }, 30},
        {[this] { LoadCaliper(); }, 40},
        {[this] { LoadCodes(CS::NA, L"NA", m_strNaShort, m_strNaLong); }, 50},
        {[this] { LoadCodes(CS::KAL, L"KAL", m_strKalShort, m_strKalLong); }, 60},
        {[this] { LoadAssortmentHeaders(); }, 70},
        {[&tables] {
             g_configUi.SetProgress(80);
             tables.BuildTariffTables();
         },
         90},
        {[] { SwitchAutoPowerOff(TRUE); }, 100},
    };
    for (const auto& [step, percent] : steps) {
        step();
        g_configUi.SetProgress(percent);
    }
    g_configUi.CloseProgress();
}
