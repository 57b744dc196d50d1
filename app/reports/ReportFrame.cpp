// ReportFrame: page frame, printer opening and list header block of the printed reports.
#include "app/reports/ReportFrame.h"

#include "app/common/ProgramServices.h"
#include "app/data/ConfigStore.h"
#include "app/data/Configuration.h"
#include "app/data/Datasets.h"
#include "framework/CTalvMFCApp.h"
#include "platform/core/FileApi.h"

#include <array>
#include <string>

namespace ReportFrame {

namespace {

int g_nHeadingRepeat = REPEAT_NOTHING;
CString g_strFooterList;
int g_nFooterPages = 0;

// Lines 1 to 3 of a device whose configuration and installation name no company.
constexpr std::array<const wchar_t*, 5> kBuiltInCompanyLines = {L"Valdrex", L"Holzaufnahme",
                                                                L"Bestandsaufnahme stehendes Holz", L"", L""};

// The company lines: double width or bold, and the width of blanks that marks a line left out.
struct CompanyLineStyle {
    bool bDouble;
    int nBlankWidth;
};
constexpr std::array<CompanyLineStyle, 5> kCompanyLines = {
    {{true, 40}, {true, 40}, {false, 40}, {false, 80}, {false, 80}}};

// The list data printed under the list number, with the label entry of each.
struct LabelledField {
    const wchar_t* field;
    int nLabel; // "HDL_KOPF" "KOPF%02d"
};
constexpr std::array<LabelledField, 4> kListData = {
    {{L"ZUSATZ_A", 0}, {L"DATUM_A", 1}, {L"KOR_FAKTOR_N", 2}, {L"REGION_A", 3}}};
constexpr int kFreeHeaderFields = 16;
constexpr int kFirstFreeHeaderLabel = 4;

// The plain line end and page end of the printer layer, past the application's overrides.
void PlainLineEnd(CTalvMFCApp& app) {
    app.CTalvMFCApp::Print_LF();
}

void PrintLabelled(CTalvMFCApp& app, const wchar_t* field, int nLabel) {
    CTalvDBDataset& ds = g_dsKopfdaten;
    const CString value = ds.LoadFormated(field);
    if (value.IsEmpty() || ds.LoadIsEmpty(field))
        return;
    app.Print_Bold(ConfigStore::GetString(ConfigStore::HDL_KOPF, ConfigStore::Entry(L"KOPF%02d", nLabel)));
    app.Print_String(L"    " + value.str());
    app.Print_LF();
}

} // namespace

void SetHeadingRepeat(int nMode) {
    g_nHeadingRepeat = nMode;
}

int GetHeadingRepeat() {
    return g_nHeadingRepeat;
}

void SetFooter(const CString& strListNumber, int nPageCount) {
    g_strFooterList = strListNumber;
    g_nFooterPages = nPageCount;
}

void LineEnd(CTalvMFCApp& app) {
    if (app.Get_LFToEnd() >= 2) {
        PlainLineEnd(app);
        return;
    }
    app.Print_FF();
    // On a page too short for the heading itself (a page length of 2 lines or less) its own line ends end pages
    // too: those pages get no heading of their own, so that the repetition ends.
    static bool s_bRepeating = false;
    if (g_nHeadingRepeat == REPEAT_ASSORTMENT_HEADING && !s_bRepeating) {
        s_bRepeating = true;
        app.Print_Bold(g_configuration.m_strAssortmentHeader1);
        app.Print_LF();
        PrintRule(app, L'-');
        app.Print_LF();
        s_bRepeating = false;
    }
}

void PageEnd(CTalvMFCApp& app) {
    // The page fills with empty lines up to its last line (bounded, should the line count ever stand past the
    // page length).
    for (int n = 0; n < 256 && app.Get_LFToEnd() != 0; ++n)
        PlainLineEnd(app);
    CString footer;
    const std::wstring gap(64, L' ');
    if (g_nFooterPages != 0)
        footer.Format(L"Liste: %s%sSeite: %d/%d", g_strFooterList.GetString(), gap.c_str(), int(app.Get_Page()),
                      g_nFooterPages);
    else
        footer.Format(L"Liste: %s%sSeite: %d", g_strFooterList.GetString(), gap.c_str(), int(app.Get_Page()));
    app.Print_Bold(footer);
    app.CTalvMFCApp::Print_FF();
}

void PrintRule(CTalvMFCApp& app, wchar_t ch, int nCount) {
    app.Print_String(CString(std::wstring(size_t(nCount), ch).c_str()));
}

CString ReportFileName() {
    CString name = g_dsKopfdaten.LoadFormated(L"LISTE_NR").Left(8);
    name.TrimRight(L" ");
    return name;
}

BOOL OpenPrinter(CTalvMFCApp& app, const CString& strFileName) {
    const Configuration& config = g_configuration;
    const int nType = app.m_nPrinterType;
    std::wstring folder = config.m_strPrinterPath.str();
    if (!folder.empty() && folder.front() == L'\\')
        folder.erase(0, 1);
    if (!app.m_bFieldSoftware && nType == PrinterCodes::kTypeRtf) {
        const DWORD attributes = ::GetFileAttributes(CString((L"\\" + folder).c_str()));
        if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            Tell(L"RTF-Datei konnte nicht erstellt", L"werden!");
            return FALSE;
        }
    }
    std::wstring path = folder + L"\\" + strFileName.str();
    if (path.front() == L'\\')
        path.erase(0, 1);
    const int nPageLength = nType >= 0 && nType < Configuration::PRINTER_TYPES ? config.m_nPageLength[nType] : 0;
    if (app.Init_Printer(BYTE(nType), BYTE(nPageLength), CString(path.c_str()), config.m_nPrinterBaudrate))
        return TRUE;
    if (!app.m_bFieldSoftware)
        Tell(L"Schnittstelle kann nicht", L"geöffnet werden!");
    return FALSE;
}

CString CompanyLine(int n) {
    CString value;
    if (ConfigStore::GetStoredString(ConfigStore::FIRMENKOPF, ConfigStore::Entry(L"%d", n), value))
        return value;
    value = ConfigStore::DefaultCompanyHeader(n);
    if (value.IsEmpty() && n >= 1 && n <= int(kBuiltInCompanyLines.size()))
        value = kBuiltInCompanyLines[size_t(n - 1)];
    return value;
}

void PrintListHeader(CTalvMFCApp& app) {
    for (size_t i = 0; i < kCompanyLines.size(); ++i) {
        const CompanyLineStyle& style = kCompanyLines[i];
        const CString line = CompanyLine(int(i) + 1);
        if (line.str() == std::wstring(size_t(style.nBlankWidth), L' '))
            continue;
        if (style.bDouble) {
            app.Set_Double(1);
            app.Print_String(line);
            app.Set_Double(0);
        } else {
            app.Print_Bold(line);
        }
        app.Print_LF();
    }
    app.Print_LF();
    app.Print_Bold(L"Liste:                  ");
    app.Print_String(g_dsKopfdaten.LoadFormated(L"LISTE_NR"));
    app.Print_LF();
    for (const LabelledField& f : kListData)
        PrintLabelled(app, f.field, f.nLabel);
    app.Print_LF();
    for (int i = 1; i <= kFreeHeaderFields; ++i) {
        CString field;
        field.Format(L"KOPF%d_A", i);
        PrintLabelled(app, field, i + kFirstFreeHeaderLabel - 1);
    }
    app.Print_LF();
}

void Tell(LPCTSTR pszLine1, LPCTSTR pszLine2, LPCTSTR pszLine3) {
    if (ProgramServices* pProgram = GetProgramServices())
        pProgram->ShowWarning(pszLine1, pszLine2, pszLine3);
}

} // namespace ReportFrame
