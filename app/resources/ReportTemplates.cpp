// ReportTemplates: the totals screen as template data.
#include "app/resources/ReportTemplates.h"

#include "platform/controls/CommCtrl.h"
#include "platform/controls/Controls.h"
#include "platform/win/DialogTemplate.h"

namespace {

constexpr DWORD kTitle = WS_VISIBLE | SS_CENTER | SS_NOPREFIX | SS_CENTERIMAGE;
// The rows stay in the order of the table, so the totals row stays the last one: the headings do not sort.
constexpr DWORD kList =
    WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER;
constexpr DWORD kHiddenButton = BS_PUSHBUTTON;
constexpr RECT kNowhere = XYWH(0, 0, 1, 1);

const DialogTemplate& TotalsTemplate() {
    static const DialogTemplate s_template{
        IDD_TOTALS,
        L"Gesamtsumme",
        WS_POPUP,
        0,
        XYWH(0, 0, 240, 320),
        L"Tahoma",
        9,
        {
            {WC_STATIC, IDC_TOTALS_TITLE, L"Gesamtsumme", XYWH(0, 0, 240, 20), kTitle, 0},
            {WC_LISTVIEW, IDC_TOTALS_LIST, L"", XYWH(0, 22, 240, 208), kList, 0},
            {WC_BUTTON, IDC_TOTALS_PRINT_ASSORTMENT, L"Ausdruck", kNowhere, kHiddenButton, 0},
            {WC_BUTTON, IDC_TOTALS_PRINT_TALLY, L"Sortiment", kNowhere, kHiddenButton, 0},
        }};
    return s_template;
}

} // namespace

void RegisterReportTemplates() {
    RegisterDialogTemplate(&TotalsTemplate());
}
