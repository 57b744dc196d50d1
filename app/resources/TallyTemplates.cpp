// TallyTemplates: the tally screen and the species selection screen as template data.
//
// Tally screen, upper part (the keyboards start at y = 133):
//   y   2  Tarif   HA     Gü     Kal          labels
//   y  17  [     ] [    ] [    ] [    ]        edits
//   y  42  Stk     BHD    Stufe  m3
//   y  57  [  ]    [   ]  [  ]   [      ]
//   y  84  Prev1 ......................  [Eval]
//   y 103  Prev2 ......................
#include "app/resources/TallyTemplates.h"

#include "platform/controls/Controls.h"
#include "platform/win/DialogTemplate.h"

namespace {

constexpr DWORD kScreenStyle = WS_POPUP | DS_SETFONT;
constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT | SS_NOPREFIX;
constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kPreview = WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX;
constexpr DWORD kHiddenButton = BS_PUSHBUTTON; // not visible: clicked by the keys only

constexpr LONG kLabelRow1 = 2;
constexpr LONG kEditRow1 = 17;
constexpr LONG kLabelRow2 = 42;
constexpr LONG kEditRow2 = 57;
constexpr LONG kLabelHeight = 15;
constexpr LONG kEditHeight = 21;

struct Column {
    LONG x;
    LONG width;
};

DialogItemTemplate Label(UINT id, const wchar_t* text, Column c, LONG y) {
    return {WC_STATIC, id, text, XYWH(c.x, y, c.width, kLabelHeight), kLabel, 0};
}

DialogItemTemplate Edit(UINT id, Column c, LONG y, DWORD extra = 0) {
    return {WC_EDIT, id, L"", XYWH(c.x, y, c.width, kEditHeight), kEdit | extra, 0};
}

DialogItemTemplate Hidden(int id, const wchar_t* text) {
    return {WC_BUTTON, UINT(id), text, XYWH(0, 0, 40, 20), kHiddenButton, 0};
}

const DialogTemplate& TallyTemplate() {
    constexpr Column tarif{2, 64}, species{70, 52}, na{126, 52}, ka{182, 56};
    constexpr Column stk{2, 40}, bhd{46, 52}, cls{102, 50}, volume{156, 82};
    static const DialogTemplate s_template{
        IDD_TALLY,
        L"Holzaufnahme",
        kScreenStyle,
        0,
        XYWH(0, 0, 240, 320),
        L"Tahoma",
        11,
        {
            // The edits in the order the focus walks them.
            Label(IDC_TALLY_TARIF_LABEL, L"Tarif", tarif, kLabelRow1),
            Edit(IDC_TALLY_TARIF, tarif, kEditRow1),
            Label(IDC_TALLY_BAUMART_LABEL, L"HA", species, kLabelRow1),
            Edit(IDC_TALLY_BAUMART, species, kEditRow1),
            Label(IDC_TALLY_NA_LABEL, L"Gü", na, kLabelRow1),
            Edit(IDC_TALLY_NA, na, kEditRow1),
            Label(IDC_TALLY_KA_LABEL, L"Kal", ka, kLabelRow1),
            Edit(IDC_TALLY_KA, ka, kEditRow1),
            Label(IDC_TALLY_STK_LABEL, L"Stk", stk, kLabelRow2),
            Edit(IDC_TALLY_STK, stk, kEditRow2),
            Label(IDC_TALLY_BHD_LABEL, L"BHD", bhd, kLabelRow2),
            Edit(IDC_TALLY_BHD, bhd, kEditRow2),
            Label(IDC_TALLY_DMSTUFE_LABEL, L"Stufe", cls, kLabelRow2),
            Edit(IDC_TALLY_DMSTUFE, cls, kEditRow2),
            Label(IDC_TALLY_KUBATUR_LABEL, L"m3", volume, kLabelRow2),
            Edit(IDC_TALLY_KUBATUR, volume, kEditRow2, WS_DISABLED), // display only
            {WC_STATIC, UINT(IDC_TALLY_PREV1), L"", XYWH(2, 84, 184, 18), kPreview, 0},
            {WC_STATIC, UINT(IDC_TALLY_PREV2), L"", XYWH(2, 103, 184, 18), kPreview, 0},
            {WC_BUTTON, UINT(IDC_TALLY_EVAL), L"Eval", XYWH(190, 84, 48, 37), WS_VISIBLE | BS_PUSHBUTTON, 0},
            Hidden(IDC_TALLY_TOTALS, L"BHD/Stufe"),
            Hidden(IDC_TALLY_TITLE, L""),
            Hidden(IDC_TALLY_DELETE, L"Delete"),
            Hidden(IDC_TALLY_ETC, L"Etc"),
            Hidden(IDC_TALLY_END, L"Ende"),
            Hidden(IDC_TALLY_SPECIES, L"Einstellung"),
            Hidden(IDC_TALLY_START, L"Anfang"),
            Hidden(IDC_TALLY_ZIFF, L"Ziff"),
            Hidden(IDC_TALLY_ALPHA, L"Alpha"),
        }};
    return s_template;
}

const DialogTemplate& SpeciesTemplate() {
    static const DialogTemplate s_template = [] {
        DialogTemplate t{IDD_SPECIES,
                         L"* Einstellung der Holzart *",
                         kScreenStyle,
                         0,
                         XYWH(0, 0, 240, 320),
                         L"Tahoma",
                         11,
                         {
                             {WC_STATIC, UINT(IDC_SPECIES_TITLE), L"* Einstellung der Holzart *", XYWH(0, 0, 240, 24),
                              WS_VISIBLE | SS_CENTER | SS_CENTERIMAGE | SS_NOPREFIX, 0},
                             {WC_STATIC, UINT(IDC_SPECIES_LABEL), L"Holzart", XYWH(40, 62, 80, 24),
                              WS_VISIBLE | SS_RIGHT | SS_CENTERIMAGE | SS_NOPREFIX, 0},
                             {WC_EDIT, UINT(IDC_SPECIES_EDIT), L"", XYWH(128, 60, 60, 28),
                              WS_VISIBLE | WS_BORDER | ES_CENTER | ES_READONLY, 0},
                         }};
        static const wchar_t* const names[SPECIES_PLACES] = {L"HA1", L"HA2", L"HA3", L"HA4",  L"HA5",  L"HA6",
                                                             L"HA7", L"HA8", L"HA9", L"HA10", L"HA11", L"HA12"};
        for (int k = 0; k < SPECIES_PLACES; ++k)
            t.items.push_back(Hidden(IDC_SPECIES_PLACE1 + k, names[k]));
        return t;
    }();
    return s_template;
}

} // namespace

void RegisterTallyTemplates() {
    RegisterDialogTemplate(&TallyTemplate());
    RegisterDialogTemplate(&SpeciesTemplate());
}
