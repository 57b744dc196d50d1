// AssortmentReport: the assortment distribution of a list.
#include "app/reports/AssortmentReport.h"

#include "app/data/Configuration.h"
#include "app/data/Datasets.h"
#include "app/lists/ListStore.h"
#include "app/reports/ReportFrame.h"
#include "framework/CTalvMFCApp.h"
#include "platform/core/Clock.h"
#include "platform/mfc/CWaitCursor.h"

#include <string>
#include <vector>

namespace AssortmentReport {

namespace {

constexpr int kAssortments = 6;
constexpr const wchar_t* kShareColumns[kAssortments] = {L"HS1", L"HS2", L"HS3", L"HS4", L"HS5", L"HS6"};
constexpr DWORD kPrinterSettleMs = 500;

// An assortment row of the master data.
struct ShareRow {
    CString baumart;
    CString dmstufe;
    std::array<LONG, kAssortments> hs = {};
};

// The kind-4 rows in ID order; Vald_Einstellungen is left on all its rows in ID order afterwards.
std::vector<ShareRow> ReadShareRows() {
    CTalvDBDataset& ds = g_dsEinstellungen;
    const CString table = ds.GetTableName();
    CString sql;
    sql.Format(L"SELECT * FROM %s WHERE ID_TYPE = 4 ORDER BY ID", table.GetString());
    std::vector<ShareRow> rows;
    ds.ExecSQL(sql);
    for (; !ds.Eof(); ds.MoveNextDS()) {
        ShareRow row{ds.Load(L"BAUMART").ToString(), ds.Load(L"DMSTUFE").ToString(), {}};
        for (int i = 0; i < kAssortments; ++i)
            row.hs[size_t(i)] = ds.Load(kShareColumns[i]).ToLong();
        rows.push_back(std::move(row));
    }
    sql.Format(L"SELECT * FROM %s ORDER BY ID", table.GetString());
    ds.ExecSQL(sql);
    return rows;
}

// Sums of a species or of the whole list: stems, volume and the six products volume x share.
struct Sums {
    LONGLONG stems = 0;
    LONGLONG volume = 0;
    std::array<LONGLONG, kAssortments> products = {};

    void Add(const SpeciesTotal& e) {
        stems += e.STK;
        volume += e.KUBATUR;
        for (size_t i = 0; i < products.size(); ++i)
            products[i] += e.KUBATUR * e.HS[i];
    }
};

// One line: species, class limit (blank on sums), stems, volume and the assortments in cubic metres, a product of
// 0 left blank; ended by the page frame's line end, in bold when asked (bold ends after the line end).
void PrintLine(CTalvMFCApp& app, const CString& species, const CString& limit, const Sums& sums, bool bBold) {
    CString text, part;
    text = species;
    part.Format(L"   %3s        %4lld%11.2f   ", limit.GetString(), static_cast<long long>(sums.stems),
                double(sums.volume) / 100.0);
    text += part;
    for (LONGLONG product : sums.products) {
        if (product == 0)
            part = L"       ";
        else
            part.Format(L"%7.2f", double(product) / 1000000.0);
        text += part;
    }
    if (bBold)
        app.Set_Bold(1);
    app.Print_String(text);
    app.Print_LF();
    if (bBold)
        app.Set_Bold(0);
}

} // namespace

std::optional<SpeciesTotals> BuildChain(LONG nList, LONG nFactor, CString* pMissingSpecies) {
    const std::vector<ShareRow> shareRows = ReadShareRows();
    CTalvDBDataset& rows = g_dsHolzdaten;
    CString sql;
    sql.Format(L"SELECT * FROM %s WHERE ID_FILE = %d ORDER BY BAUMART, DMSTUFE", rows.GetTableName().GetString(),
               int(nList));
    rows.ExecSQL(sql);
    SpeciesTotals chain(nFactor);
    for (; !rows.Eof(); rows.MoveNextDS()) {
        const CString baumart = rows.Load(L"BAUMART").ToString();
        const CString dmstufe = rows.Load(L"DMSTUFE").ToString();
        const LONG nStk = rows.Load(L"STK").ToLong();
        const LONG nKubatur = rows.Load(L"KUBATUR").ToLong();
        if (SpeciesTotal* pElement = chain.FindUnderLimit(baumart, dmstufe)) {
            chain.AddToElement(*pElement, nStk, nKubatur);
            continue;
        }
        const ShareRow* pShares = nullptr;
        for (const ShareRow& s : shareRows)
            if (s.baumart == baumart && s.dmstufe.Compare(dmstufe) >= 0) {
                pShares = &s;
                break;
            }
        if (!pShares) {
            if (pMissingSpecies)
                *pMissingSpecies = baumart;
            return std::nullopt;
        }
        chain.AppendElement(
            {baumart, nStk, SpeciesTotals::CorrectedVolume(nKubatur, nFactor), pShares->dmstufe, pShares->hs});
    }
    return chain;
}

void PrintChain(CTalvMFCApp& app, const SpeciesTotals& chain) {
    using namespace ReportFrame;
    SetHeadingRepeat(REPEAT_ASSORTMENT_HEADING);
    app.Print_Bold(g_configuration.m_strAssortmentHeader1);
    app.Print_LF();
    PrintRule(app, L'-');
    app.Print_LF();

    Sums species, grand;
    const CString blank;
    const SpeciesTotal* pPrevious = nullptr;
    for (const SpeciesTotal& e : chain.Elements()) {
        if (pPrevious && e.BAUMART != pPrevious->BAUMART) {
            PrintRule(app, L'-');
            app.Print_LF();
            PrintLine(app, pPrevious->BAUMART, blank, species, true);
            app.Print_LF();
            species = Sums{};
        }
        Sums line;
        line.Add(e);
        PrintLine(app, e.BAUMART, e.DMSTUFE, line, false);
        species.Add(e);
        grand.Add(e);
        pPrevious = &e;
    }
    PrintRule(app, L'-');
    app.Print_LF();
    PrintLine(app, pPrevious ? pPrevious->BAUMART : blank, blank, species, true);
    SetHeadingRepeat(REPEAT_NOTHING);
    app.Print_LF();

    if (app.Get_LFToEnd() <= 5)
        app.Print_FF();
    app.Set_UnderLine(1);
    app.Print_Bold(L"Gesamtsummen:");
    app.Set_UnderLine(0);
    app.Print_LF();
    SetHeadingRepeat(REPEAT_NOTHING_TOTALS);
    app.Print_Bold(g_configuration.m_strAssortmentHeader2);
    app.Print_LF();
    PrintRule(app, L'-');
    app.Print_LF();
    PrintLine(app, L"   ", blank, grand, true);
    PrintRule(app, L'=');
    SetHeadingRepeat(REPEAT_NOTHING);
    app.m_bLastPage = TRUE;
    app.Print_FF();
}

void Print() {
    CTalvMFCApp* pApp = TalvGetApp();
    if (!pApp)
        return;
    CTalvMFCApp& app = *pApp;
    std::optional<SpeciesTotals> chain;
    CString missing;
    {
        CWaitCursor wait;
        chain = BuildChain(g_lCurrentList, g_dsKopfdaten.Field(L"KOR_FAKTOR_N")->GetLValue(), &missing);
    }
    if (!chain) {
        CString line1;
        line1.Format(L"Holzsorten-Verteilung für '%s'", missing.GetString());
        ReportFrame::Tell(line1, L"fehlt in Stammdaten. Stamm-", L"daten ergänzen und neu laden !");
        return;
    }
    const CString fileName = ReportFrame::ReportFileName();
    if (!ReportFrame::OpenPrinter(app, fileName))
        return;
    BOOL bSent = FALSE;
    {
        CWaitCursor wait;
        ::Sleep(kPrinterSettleMs);
        ReportFrame::SetFooter(g_dsKopfdaten.LoadFormated(L"LISTE_NR"), 0);
        ReportFrame::PrintListHeader(app);
        PrintChain(app, *chain);
        bSent = app.Close_Printer();
    }
    // A report the printer layer could not hand over (it has said why) is not reported as sent.
    if (bSent)
        ReportFrame::Tell(L"Ausdruck wurde gesendet.");
}

} // namespace AssortmentReport
