// TallyReport: the tally record of a list.
#include "app/reports/TallyReport.h"

#include "app/data/ConfigStore.h"
#include "app/data/Datasets.h"
#include "app/data/TariffTables.h"
#include "app/lists/ListStore.h"
#include "app/reports/ReportFrame.h"
#include "app/reports/SpeciesTotals.h"
#include "dataaccess/CVOConnection.h"
#include "dataaccess/CVORecordset.h"
#include "framework/CTalvMFCApp.h"
#include "platform/core/Clock.h"
#include "platform/mfc/CWaitCursor.h"

#include <algorithm>

namespace TallyReport {

namespace {

constexpr DWORD kPrinterSettleMs = 500;
constexpr wchar_t kDiameterSign = 237;

// The headings, sums and means of one block of species columns [first, last).
void PrintBlock(CTalvMFCApp& app, const Matrix& m, size_t first, size_t last) {
    CString part;
    app.Print_Bold(L"Stufe");
    for (size_t s = first; s < last; ++s) {
        // Each species column is 13 characters wide: 7 blanks, a code of three characters and 3
        // blanks here, and the same width in the cells, sums and means below. A change to one
        // format needs the others changed too.
        part.Format(L"       %s   ", m.species[s].GetString());
        app.Print_Bold(part);
    }
    app.Print_LF();
    app.Print_Bold(L"  /BHD");
    for (size_t s = first; s < last; ++s)
        app.Print_Bold(L"  Stk    m3  ");
    app.Print_LF();
    ReportFrame::PrintRule(app, L'-');
    app.Print_LF();

    for (size_t c = 0; c < m.classes.size(); ++c) {
        CString line;
        // The row label takes 6 characters (two of the class, the slash, three of the diameter),
        // as do the labels of the sums and means rows, so that the figures start in the same
        // place.
        line.Format(L"%-2.2s/%3s", m.classes[c].label.GetString(), m.classes[c].diameter.GetString());
        for (size_t s = first; s < last; ++s) {
            const Cell& cell = m.cells[s][c];
            // A class without stems prints as 13 blanks, which keeps the columns to its right in
            // place.
            if (cell.stems == 0)
                part = L"             ";
            else
                part.Format(L" %4lld %7.2f", static_cast<long long>(cell.stems), double(cell.volume) / 100.0);
            line += part;
        }
        app.Print_String(line);
        app.Print_LF();
    }
    ReportFrame::PrintRule(app, L'-');
    app.Print_LF();

    app.Print_Bold(L"Summen");
    for (size_t s = first; s < last; ++s) {
        const Cell& t = m.speciesTotals[s];
        part.Format(L" %4lld %7.2f", static_cast<long long>(t.stems), double(t.volume) / 100.0);
        app.Print_Bold(part);
    }
    app.Print_LF();
    app.Print_Bold(CString(std::wstring{L' ', L' ', kDiameterSign, L' ', L' ', L' '}.c_str()));
    for (size_t s = first; s < last; ++s) {
        const Cell& t = m.speciesTotals[s];
        // No stems means no mean, and the test also keeps the division from running on 0. 3 stems
        // with a volume of 250 hundredths print 0.83.
        if (t.stems == 0)
            part = L"             ";
        else
            part.Format(L"      %7.2f", double(float(t.volume) / float(t.stems) / 100.0f));
        app.Print_Bold(part);
    }
    app.Print_LF();
    app.Print_LF();
}

} // namespace

Matrix::Matrix(const TariffTables& tables, int nClasses) {
    // The configured class count is forced into the range the label table is read for; 0 or less
    // leaves the matrix without classes.
    nClasses = std::clamp(nClasses, 0, kClasses);
    for (int i = 0; i < nClasses; ++i)
        classes.push_back({tables.Label(i).cls.Left(2), tables.Label(i).diameter});
}

// Finds or creates the column of the species, then looks for the class. Both texts are cut to the
// lengths the columns and labels use, so codes that agree in their first three characters share a
// column. A row whose class matches no label adds to no sum, though its species keeps its column.
void Matrix::Add(const CString& baumart, const CString& dmstufe, LONGLONG nStk, LONGLONG nVolume) {
    const CString code = baumart.Left(3);
    auto s = std::find(species.begin(), species.end(), code);
    if (s == species.end()) {
        // Only a new species is turned away once the columns are used up; rows of species already
        // present still add. The flag makes PrintMatrix print its note.
        if (int(species.size()) == kSpecies) {
            bSpeciesLeftOut = true;
            return;
        }
        // The three vectors grow together, because one index addresses the species in all of them.
        species.push_back(code);
        cells.emplace_back();
        speciesTotals.emplace_back();
        // The append may have moved the vector's storage, so the iterator is taken anew.
        s = species.end() - 1;
    }
    // An unused label slot holds no class: an empty class matches none.
    const CString label = dmstufe.Left(2);
    const auto c = std::find_if(classes.begin(), classes.end(),
                                [&](const Class& k) { return !k.label.IsEmpty() && k.label == label; });
    if (c == classes.end())
        return;
    const size_t si = size_t(s - species.begin());
    // Each accepted row goes into its cell, its species' sum and the grand total at once, so the
    // sums always agree with the cells.
    for (Cell* p : {&cells[si][size_t(c - classes.begin())], &speciesTotals[si], &total}) {
        p->stems += nStk;
        p->volume += nVolume;
    }
}

Matrix Collect(LONG nList, LONG nFactor, int nClasses) {
    Matrix m(g_tariffTables, nClasses);
    // The four columns the matrix needs, read forward once through a recordset of its own (the rows of a large
    // list are many; Vald_Holzdaten stays where it was), each text formatted as its field formats it.
    CTalvDBDataset& rows = g_dsHolzdaten;
    // The fields serve only to format the texts read by the query.
    const CTalvDBField* pBaumart = rows.Field(L"BAUMART");
    const CTalvDBField* pDmstufe = rows.Field(L"DMSTUFE");
    CString sql;
    sql.Format(L"SELECT BAUMART, DMSTUFE, STK, KUBATUR FROM %s WHERE ID_FILE = %d", rows.GetTableName().GetString(),
               int(nList));
    CVORecordset rs(CVOConnection::Shared());
    if (!rs.Open(sql, adOpenForwardOnly, adLockReadOnly))
        return m;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        const std::vector<COleVariant>* pRow = rs.GetRow();
        if (!pRow || pRow->size() < 4)
            break;
        // The indexes follow the column order of the SELECT; a change there must be made here too.
        const std::vector<COleVariant>& row = *pRow;
        m.Add(pBaumart->Format(row[0], TRUE), pDmstufe->Format(row[1], TRUE), row[2].ToLong(),
              SpeciesTotals::CorrectedVolume(row[3].ToLong(), nFactor));
    }
    return m;
}

int PageCount(const Matrix& matrix) {
    // The first page counts for 6 species and each further page for 12: 6 species give 1, 7 give
    // 2, 18 still 2 and 19 give 3.
    return (int(matrix.species.size()) + 5) / 12 + 1;
}

void PrintMatrix(CTalvMFCApp& app, const Matrix& m) {
    for (size_t first = 0; first < m.species.size(); first += kBlock) {
        // A block takes 7 lines besides its classes, so 20 classes need 27. With 28 lines or fewer
        // left the block starts on a new page, which keeps it from being split by a page end.
        if (int(app.Get_LFToEnd()) <= int(m.classes.size()) + 8)
            app.Print_FF();
        PrintBlock(app, m, first, std::min(first + kBlock, m.species.size()));
    }
    if (m.bSpeciesLeftOut) {
        app.Print_String(L"Weitere Baumarten (mehr als 60) sind nicht aufgeführt.");
        app.Print_LF();
    }
    app.Set_UnderLine(1);
    app.Print_Bold(L"Gesamtsumme:");
    app.Set_UnderLine(0);
    CString grand;
    grand.Format(L"%8llu Stk   %9.2f m3", static_cast<unsigned long long>(m.total.stems),
                 double(m.total.volume) / 100.0);
    app.Print_Bold(grand);
    ReportFrame::SetHeadingRepeat(ReportFrame::REPEAT_NOTHING);
    app.m_bLastPage = TRUE;
    app.Print_FF();
}

// Needs the printer already open and Vald_Kopfdaten on the current list; closes the printer
// itself.
BOOL PrintOpened(CTalvMFCApp& app) {
    // The matrix is collected before anything is printed, so that every page's footer, the header's first page
    // too, carries the page count.
    const int nClasses = ConfigStore::GetInt(ConfigStore::ALLG, L"Stufenanzahl", 0);
    const Matrix matrix = Collect(g_lCurrentList, g_dsKopfdaten.Field(L"KOR_FAKTOR_N")->GetLValue(), nClasses);
    const CString listNumber = g_dsKopfdaten.LoadFormated(L"LISTE_NR");
    ReportFrame::SetFooter(listNumber, PageCount(matrix));
    ReportFrame::PrintListHeader(app);
    // Replaces whatever mode was set before, so that a line end that starts a new page prints no
    // assortment heading there.
    ReportFrame::SetHeadingRepeat(ReportFrame::REPEAT_NOTHING_TALLY);
    PrintMatrix(app, matrix);
    const BOOL bSent = app.Close_Printer();
    // The page count is taken back only after the last footer is out; left standing, it would show
    // up in the footers of a later report.
    ReportFrame::SetFooter(listNumber, 0);
    return bSent;
}

void Print() {
    CTalvMFCApp* pApp = TalvGetApp();
    if (!pApp)
        return;
    CTalvMFCApp& app = *pApp;
    if (!ReportFrame::OpenPrinter(app, ReportFrame::ReportFileName()))
        return;
    // Declared outside the block so that the wait cursor is gone before the closing message
    // appears.
    BOOL bSent = FALSE;
    {
        CWaitCursor wait;
        ::Sleep(kPrinterSettleMs);
        bSent = PrintOpened(app);
    }
    // A report the printer layer could not hand over (it has said why) is not reported as sent.
    if (bSent)
        ReportFrame::Tell(L"Ausdruck wurde gesendet.");
}

} // namespace TallyReport
