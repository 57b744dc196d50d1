// ReportFrame: the page frame the program's printed reports share, and the pieces both reports print. The
// application's Print_LF and Print_FF overrides come here: a line end near the bottom of the page ends the page
// instead, and in the body of the assortment distribution the new page starts with that report's column heading;
// a page end fills the page with empty lines and prints the footer with the list number and the page (with the
// page count while the tally record runs).
// Also here: the opening of the printer for a report (the RTF folder check, the target path, the port message),
// the list header block, and the report's file name.
// Left out on purpose: the silent key event the device sends at each page end (the device has no such key, and
// nothing here listens for it).
#pragma once

#include "platform/core/CString.h"

class CTalvMFCApp;

namespace ReportFrame {

// What a line end repeats at the top of a new page.
enum HeadingRepeat {
    REPEAT_NOTHING = 0,
    REPEAT_ASSORTMENT_HEADING = 1, // heading A of the assortment distribution and a dash line
    REPEAT_NOTHING_TOTALS = 2,     // the grand total of the assortment distribution
    REPEAT_NOTHING_TALLY = 3,      // the tally record
};
void SetHeadingRepeat(int nMode);
int GetHeadingRepeat();

// The footer of the pages that follow: the list number (formatted LISTE_NR) and, when nPageCount is not 0, the
// page count after the page number ("Seite: n/m").
void SetFooter(const CString& strListNumber, int nPageCount);

// The application's overrides.
void LineEnd(CTalvMFCApp& app);
void PageEnd(CTalvMFCApp& app);

// A line of nCount characters ch, without its line end.
void PrintRule(CTalvMFCApp& app, wchar_t ch, int nCount = 89);

// The report's file name: the formatted LISTE_NR of Vald_Kopfdaten's current row, at most 8 characters, trailing
// blanks removed.
CString ReportFileName();

// Opens the printer for a report: the configured type with its configured page length, the file name inside the
// configured RTF folder, the configured baud rate. FALSE after the message ("RTF-Datei konnte nicht erstellt" /
// "werden!" for a missing RTF folder, "Schnittstelle kann nicht" / "geöffnet werden!" for a port that does not
// open); nothing has been printed then.
BOOL OpenPrinter(CTalvMFCApp& app, const CString& strFileName);

// The list header block of Vald_Kopfdaten's current row: the company lines, the list number, the list data and the
// free header fields with their labels.
void PrintListHeader(CTalvMFCApp& app);

// The company line n (1 to 5) as printed: the stored "FIRMENKOPF" value, or, when none is stored, the
// installation's text, else the built-in one (the program's name and what it is for on lines 1 to 3; empty on
// lines 4 and 5).
CString CompanyLine(int n);

// The messages of the reports (the program's warning box; nothing without an application object).
void Tell(LPCTSTR pszLine1, LPCTSTR pszLine2 = nullptr, LPCTSTR pszLine3 = nullptr);

} // namespace ReportFrame
