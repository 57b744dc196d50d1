// TallyReport: the printed tally record of the current list: stems and corrected volume by diameter class and
// species, the species in blocks of six columns in the order they first appear, each block with its sums and the
// mean volume of a stem, then the grand total. The classes are the configured number ("ALLG" "Stufenanzahl", at
// most 50) of the tariff tables' class labels; a row whose class is not among them is counted nowhere.
// The matrix holds 60 species: the rows of further species are left out of it and of the grand total, and a line
// under the blocks says so. A species whose stems sum to 0 prints a blank mean.
// The rows are read afresh (whatever Vald_Holzdaten held before is left behind). Nothing is written.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/CeTypes.h"

#include <array>
#include <vector>

class CTalvMFCApp;
class TariffTables;

namespace TallyReport {

constexpr int kSpecies = 60;
constexpr int kClasses = 50;
constexpr int kBlock = 6;

struct Cell {
    LONGLONG stems = 0;
    LONGLONG volume = 0; // corrected, hundredths of a cubic metre
};

struct Matrix {
    struct Class {
        CString label;    // 2 characters
        CString diameter; // the formatted nominal diameter
    };
    std::vector<Class> classes;
    std::vector<CString> species;                  // 3-character codes, in order of first appearance
    std::vector<std::array<Cell, kClasses>> cells; // per species column
    std::vector<Cell> speciesTotals;               // per species column
    Cell total;
    bool bSpeciesLeftOut = false; // rows of a 61st or later species were met

    // The first nClasses (at most 50) class labels of the tables.
    Matrix(const TariffTables& tables, int nClasses);
    // Adds one row (formatted BAUMART and DMSTUFE, STK, KUBATUR already corrected).
    void Add(const CString& baumart, const CString& dmstufe, LONGLONG nStk, LONGLONG nVolume);
};

// The matrix of the list's rows with the correction factor.
Matrix Collect(LONG nList, LONG nFactor, int nClasses);

// Prints the blocks and the grand total through the page frame and ends the last page.
void PrintMatrix(CTalvMFCApp& app, const Matrix& matrix);

// The page count of the footer: (species + 5) / 12 + 1.
int PageCount(const Matrix& matrix);

// The report of the current list on the opened printer: the list header block, the matrix, the printer closed.
// FALSE when the printer layer could not hand the output over.
BOOL PrintOpened(CTalvMFCApp& app);

// The whole report of the current list (Vald_Kopfdaten positioned on it, g_lCurrentList set): the printer opened
// with the list number as file name, the list header block, the matrix, "Ausdruck wurde gesendet.".
void Print();

} // namespace TallyReport
