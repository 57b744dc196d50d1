// ListTemplates: the dialog templates of the inventory-list screens and the identifiers of their controls:
// the list header (159), the list selection (160), the region and tariff assignment (174) and the list
// information (175). All four are full-screen keyboard screens of 240 x 320; their keyboards take the lower part
// of the display (the list selection's from y 230, the typing keyboards from y 133, the list information's bottom
// row from y 299), so the controls sit above that line.
// The buttons of the templates are never shown: keys of the keyboards click them.
#pragma once

#include "platform/core/CeTypes.h"

constexpr UINT IDD_LIST_HEADER = 159;
constexpr UINT IDD_LIST_SELECTION = 160;
constexpr UINT IDD_REGION = 174;
constexpr UINT IDD_LIST_INFO = 175;

// Shared: the buttons "Ziff" (digit keyboard) and "Alpha" (letters) of the typing screens.
constexpr UINT IDC_ZIFF = 1009;
constexpr UINT IDC_ALPHA = 1010;

// ---- List header (159) ----
constexpr UINT IDC_HDR_NAME = 1102;       // LISTE_NR
constexpr UINT IDC_HDR_DATE = 1103;       // DATUM_A
constexpr UINT IDC_HDR_FACTOR = 1104;     // KOR_FAKTOR_N
constexpr UINT IDC_HDR_REGION = 1105;     // REGION_A
constexpr UINT IDC_HDR_FIELD1 = 1106;     // KOPF1_A ... KOPF16_A are 1106 ... 1121
constexpr UINT IDC_HDR_NAME_LABEL = 1122; // "Liste:"
constexpr UINT IDC_HDR_DATE_LABEL = 1123;
constexpr UINT IDC_HDR_FACTOR_LABEL = 1124;
constexpr UINT IDC_HDR_REGION_LABEL = 1125;
constexpr UINT IDC_HDR_TITLE_LIST = 1126;   // "Listendaten" (page 1)
constexpr UINT IDC_HDR_LIST_LINE = 1127;    // "Liste: ..." (pages 2 ... 9)
constexpr UINT IDC_HDR_FIELD1_LABEL = 1128; // captions of KOPF1_A ... KOPF16_A are 1128 ... 1143
constexpr UINT IDC_HDR_TITLE_HEADER = 1144; // "Kopfdaten" (pages 2 ... 9)
constexpr UINT IDC_HDR_EXTRA = 1145;        // ZUSATZ_A
constexpr UINT IDC_HDR_EXTRA_LABEL = 1146;
constexpr int HEADER_FIELDS = 16;

// ---- List selection (160) ----
constexpr UINT IDC_SEL_TABS = 1021;
constexpr UINT IDC_SEL_LIST = 1145;
constexpr UINT IDC_SEL_TITLE = 1148;
// The commands the keys of the three tabs click.
constexpr UINT IDC_SEL_NEW = 1004;
constexpr UINT IDC_SEL_MARK = 1146;
constexpr UINT IDC_SEL_TALLY = 1147;
constexpr UINT IDC_SEL_EVAL = 1149;
constexpr UINT IDC_SEL_SEND = 1150;
constexpr UINT IDC_SEL_INFO = 1151;
constexpr UINT IDC_SEL_RECEIVE = 1152;
constexpr UINT IDC_SEL_DELETE = 1153;
constexpr UINT IDC_SEL_PRINT_ASSORTMENT = 1154;
constexpr UINT IDC_SEL_REGION = 1155;
constexpr UINT IDC_SEL_MODEL = 1156;
constexpr UINT IDC_SEL_PRINT_TALLY = 1157;

// ---- Region and tariff assignment (174) ----
constexpr UINT IDC_REG_REGION = 1105; // REGION_A (the region choice keyboard enters here)
constexpr UINT IDC_REG_REGION_LABEL = 1125;
constexpr UINT IDC_REG_SPECIES_LABEL = 1158;
constexpr UINT IDC_REG_SPECIES = 1159; // BAUMART (the region species keyboard enters here)
constexpr UINT IDC_REG_TARIFF = 1160;  // TARIF (the region tariff keyboard enters here)
constexpr UINT IDC_REG_TARIFF_LABEL = 1161;
constexpr UINT IDC_REG_TITLE = 1162;
constexpr UINT IDC_REG_PREV1 = 1170; // the row before the current one; 1171 ... 1173 the ones before that
constexpr int REGION_PREVIEWS = 4;

// ---- List information (175) ----
constexpr UINT IDC_INFO_FIELD1 = 1106;       // values of KOPF1_A ... KOPF16_A are 1106 ... 1121
constexpr UINT IDC_INFO_FIELD1_LABEL = 1128; // their captions are 1128 ... 1143
constexpr UINT IDC_INFO_TITLE_LINE = 1144;   // "Listeninfo"
constexpr UINT IDC_INFO_PAGE = 1147;         // "1/2"

// Registers the four templates (again each time: cheap, and safe after a test removed them). The screens call it
// when they are constructed.
void RegisterListTemplates();
