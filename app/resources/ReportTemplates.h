// ReportTemplates: the dialog template of the totals screen (173) and the identifiers of its controls. The screen
// fills the 240 x 320 display: the title bar, the totals table, and below it (from y 230) the key bar. The two
// print buttons are never shown: keys of the key bar click them.
#pragma once

#include "platform/core/CeTypes.h"

constexpr UINT IDD_TOTALS = 173;

constexpr UINT IDC_TOTALS_TITLE = 1148;            // "Gesamtsumme"
constexpr UINT IDC_TOTALS_LIST = 1190;             // the table: species, volume, stems, mean volume
constexpr UINT IDC_TOTALS_PRINT_ASSORTMENT = 1154; // "Ausdruck": the assortment distribution
constexpr UINT IDC_TOTALS_PRINT_TALLY = 1157;      // "Sortiment": the tally record

// Registers the template (again each time: cheap, and safe after a test removed it). The screen calls it when it
// is constructed.
void RegisterReportTemplates();
