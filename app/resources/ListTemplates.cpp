// ListTemplates: the list header, list selection, region and list information screens as template data.
#include "app/resources/ListTemplates.h"

#include "platform/controls/CommCtrl.h"
#include "platform/controls/Controls.h"
#include "platform/win/DialogTemplate.h"

namespace {

constexpr DWORD kScreenStyle = WS_POPUP;
constexpr RECT kScreen{0, 0, 240, 320};
constexpr DWORD kTitle = WS_VISIBLE | SS_CENTER | SS_NOPREFIX | SS_CENTERIMAGE;
constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT | SS_NOPREFIX | SS_CENTERIMAGE;
constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kValue = WS_VISIBLE | WS_BORDER | SS_LEFT | SS_NOPREFIX | SS_CENTERIMAGE;
// Command targets of the keys: never shown.
constexpr DWORD kHiddenButton = BS_PUSHBUTTON;
constexpr RECT kNowhere = XYWH(0, 0, 1, 1);

DialogItemTemplate Static(UINT id, LPCWSTR text, const RECT& rc, DWORD style = kLabel) {
    return {WC_STATIC, id, text, rc, style, 0};
}
DialogItemTemplate Edit(UINT id, const RECT& rc) {
    return {WC_EDIT, id, L"", rc, kEdit, 0};
}
DialogItemTemplate Hidden(UINT id, LPCWSTR text) {
    return {WC_BUTTON, id, text, kNowhere, kHiddenButton, 0};
}

// ---- List header: page 1 is a form of five rows (label left, edit right); pages 2 ... 9 show two header
// fields, each with its caption above a full-width edit.
constexpr int kRowTop = 21;
constexpr int kRowStep = 22;
constexpr int kRowHeight = 21;
constexpr int kLabelWidth = 78;
constexpr int kEditLeft = 82;
RECT RowLabel(int row) {
    return XYWH(4, kRowTop + row * kRowStep, kLabelWidth, kRowHeight);
}
RECT RowEdit(int row, int width) {
    return XYWH(kEditLeft, kRowTop + row * kRowStep, width, kRowHeight);
}

constexpr RECT kSlotLabel[2] = {XYWH(4, 40, 232, 16), XYWH(4, 84, 232, 16)};
constexpr RECT kSlotEdit[2] = {XYWH(4, 56, 232, 22), XYWH(4, 100, 232, 22)};

std::vector<DialogItemTemplate> HeaderItems() {
    std::vector<DialogItemTemplate> items = {
        Static(IDC_HDR_TITLE_LIST, L"Listendaten", XYWH(0, 0, 240, 19), kTitle),
        Static(IDC_HDR_TITLE_HEADER, L"Kopfdaten", XYWH(0, 0, 240, 19), kTitle),
        Static(IDC_HDR_LIST_LINE, L"", XYWH(4, 20, 232, 18)),
        // Window order is the order the focus walks: name, additional text, date, factor, region.
        Static(IDC_HDR_NAME_LABEL, L"Liste:", RowLabel(0)),
        Edit(IDC_HDR_NAME, RowEdit(0, 90)),
        Static(IDC_HDR_EXTRA_LABEL, L"", RowLabel(1)),
        Edit(IDC_HDR_EXTRA, RowEdit(1, 154)),
        Static(IDC_HDR_DATE_LABEL, L"", RowLabel(2)),
        Edit(IDC_HDR_DATE, RowEdit(2, 90)),
        Static(IDC_HDR_FACTOR_LABEL, L"", RowLabel(3)),
        Edit(IDC_HDR_FACTOR, RowEdit(3, 50)),
        Static(IDC_HDR_REGION_LABEL, L"", RowLabel(4)),
        Edit(IDC_HDR_REGION, RowEdit(4, 90)),
    };
    // Header field n sits in the first slot of its page when n is odd, in the second when it is even.
    for (int n = 1; n <= HEADER_FIELDS; ++n) {
        const int slot = (n - 1) % 2;
        items.push_back(Static(IDC_HDR_FIELD1_LABEL + UINT(n - 1), L"", kSlotLabel[slot]));
        items.push_back(Edit(IDC_HDR_FIELD1 + UINT(n - 1), kSlotEdit[slot]));
    }
    items.push_back(Hidden(IDC_ZIFF, L"Ziff"));
    items.push_back(Hidden(IDC_ALPHA, L"Alpha"));
    return items;
}

const DialogTemplate& HeaderTemplate() {
    static const DialogTemplate s_template{IDD_LIST_HEADER, L"Listenkopf", kScreenStyle, 0, kScreen, L"Tahoma", 9,
                                           HeaderItems()};
    return s_template;
}

// ---- List selection: title, the lists, the tabs over the keyboard (from y 230).
const DialogTemplate& SelectionTemplate() {
    constexpr DWORD kList =
        WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER;
    static const DialogTemplate s_template{IDD_LIST_SELECTION,
                                           L"Listenauswahl",
                                           kScreenStyle,
                                           0,
                                           kScreen,
                                           L"Tahoma",
                                           9,
                                           {
                                               Static(IDC_SEL_TITLE, L"Listenauswahl", XYWH(0, 0, 240, 20), kTitle),
                                               {WC_LISTVIEW, IDC_SEL_LIST, L"", XYWH(0, 20, 240, 186), kList, 0},
                                               {WC_TABCONTROL, IDC_SEL_TABS, L"", XYWH(0, 206, 240, 24), WS_VISIBLE, 0},
                                               Hidden(IDC_SEL_NEW, L"Neu"),
                                               Hidden(IDC_SEL_MARK, L"DÜ"),
                                               Hidden(IDC_SEL_TALLY, L"Holz"),
                                               Hidden(IDC_SEL_EVAL, L"Eval"),
                                               Hidden(IDC_SEL_SEND, L"Send"),
                                               Hidden(IDC_SEL_INFO, L"Info"),
                                               Hidden(IDC_SEL_RECEIVE, L"Receive"),
                                               Hidden(IDC_SEL_DELETE, L"Del"),
                                               Hidden(IDC_SEL_PRINT_ASSORTMENT, L"Ausdruck"),
                                               Hidden(IDC_SEL_REGION, L"Region"),
                                               Hidden(IDC_SEL_MODEL, L"Modell"),
                                               Hidden(IDC_SEL_PRINT_TALLY, L"Sortiment"),
                                           }};
    return s_template;
}

// ---- Region and tariff assignment: a small table. The column headings, the four rows before the current one
// (the nearest at the bottom, just over the row being edited), then the row itself in three edits. The previews
// are in a font of fixed width, so their columns stand over the edits.
constexpr int kHeadingTop = 21;
constexpr int kPreviewTop = 37;
constexpr int kPreviewHeight = 16;
constexpr int kEditTop = 104;
constexpr int kColumnX[3] = {4, 88, 130};
constexpr int kColumnWidth[3] = {80, 38, 70};

std::vector<DialogItemTemplate> RegionItems() {
    std::vector<DialogItemTemplate> items = {
        Static(IDC_REG_TITLE, L"Tarif-Zuordnung", XYWH(0, 0, 240, 19), kTitle),
    };
    const struct {
        UINT label;
        LPCWSTR text;
        UINT edit;
    } columns[3] = {
        {IDC_REG_REGION_LABEL, L"Wuchsregion", IDC_REG_REGION},
        {IDC_REG_SPECIES_LABEL, L"HA", IDC_REG_SPECIES},
        {IDC_REG_TARIFF_LABEL, L"Tarif", IDC_REG_TARIFF},
    };
    for (int c = 0; c < 3; ++c)
        items.push_back(Static(columns[c].label, columns[c].text, XYWH(kColumnX[c], kHeadingTop, kColumnWidth[c], 15)));
    for (int i = REGION_PREVIEWS - 1; i >= 0; --i)
        items.push_back(Static(IDC_REG_PREV1 + UINT(i), L"",
                               XYWH(4, kPreviewTop + (REGION_PREVIEWS - 1 - i) * kPreviewHeight, 232, kPreviewHeight)));
    // Window order is the order the focus walks: region, species, tariff.
    for (int c = 0; c < 3; ++c)
        items.push_back(Edit(columns[c].edit, XYWH(kColumnX[c], kEditTop, kColumnWidth[c], 24)));
    items.push_back(Hidden(IDC_ZIFF, L"Ziff"));
    items.push_back(Hidden(IDC_ALPHA, L"Alpha"));
    return items;
}

const DialogTemplate& RegionTemplate() {
    static const DialogTemplate s_template{IDD_REGION, L"Tarif-Zuordnung", kScreenStyle, 0, kScreen, L"Tahoma",
                                           9,          RegionItems()};
    return s_template;
}

// ---- List information: eight header fields a page, each caption above its value, over the bottom row (y 299).
std::vector<DialogItemTemplate> InfoItems() {
    std::vector<DialogItemTemplate> items = {
        // The title bar: the title, and at its right end the page shown ("1/2").
        Static(IDC_INFO_TITLE_LINE, L"Listeninfo", XYWH(0, 0, 200, 20), kTitle),
        Static(IDC_INFO_PAGE, L"", XYWH(200, 0, 40, 20), kTitle),
    };
    for (int n = 1; n <= HEADER_FIELDS; ++n) {
        const int row = (n - 1) % 8;
        items.push_back(Static(IDC_INFO_FIELD1_LABEL + UINT(n - 1), L"", XYWH(4, 23 + row * 34, 232, 14)));
        items.push_back(Static(IDC_INFO_FIELD1 + UINT(n - 1), L"", XYWH(4, 37 + row * 34, 232, 19), kValue));
    }
    return items;
}

const DialogTemplate& InfoTemplate() {
    static const DialogTemplate s_template{IDD_LIST_INFO, L"Listeninfo", kScreenStyle, 0, kScreen, L"Tahoma", 9,
                                           InfoItems()};
    return s_template;
}

} // namespace

void RegisterListTemplates() {
    RegisterDialogTemplate(&HeaderTemplate());
    RegisterDialogTemplate(&SelectionTemplate());
    RegisterDialogTemplate(&RegionTemplate());
    RegisterDialogTemplate(&InfoTemplate());
}
