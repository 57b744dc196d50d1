// TallyTemplates: the dialog templates of the tree tally: the tally screen (164) and the species selection screen
// (171), with the identifiers of their controls. Both screens fill the 240 x 320 display; their upper part (to
// y = 133) holds the fields, the keyboards take the rest.
// The tally screen's command buttons other than "Eval" are hidden: they are the targets that the keys of the tally
// keyboards click. The species screen's twelve place buttons are hidden targets of its place keys in the same way.
#pragma once

#include "platform/core/CeTypes.h"

constexpr UINT IDD_TALLY = 164;
constexpr UINT IDD_SPECIES = 171;

// ---- Tally screen: the eight bound fields (edit, label) ----
constexpr int IDC_TALLY_TARIF = 1154;
constexpr int IDC_TALLY_TARIF_LABEL = 1155;
constexpr int IDC_TALLY_BAUMART = 1159;
constexpr int IDC_TALLY_BAUMART_LABEL = 1158;
constexpr int IDC_TALLY_NA = 1167;
constexpr int IDC_TALLY_NA_LABEL = 1166;
constexpr int IDC_TALLY_KA = 1169;
constexpr int IDC_TALLY_KA_LABEL = 1168;
constexpr int IDC_TALLY_STK = 1157;
constexpr int IDC_TALLY_STK_LABEL = 1156;
constexpr int IDC_TALLY_BHD = 1161;
constexpr int IDC_TALLY_BHD_LABEL = 1160;
constexpr int IDC_TALLY_DMSTUFE = 1163;
constexpr int IDC_TALLY_DMSTUFE_LABEL = 1162;
constexpr int IDC_TALLY_KUBATUR = 1165;
constexpr int IDC_TALLY_KUBATUR_LABEL = 1164;
// The two preview lines: the last saved or passed row, and the row before it.
constexpr int IDC_TALLY_PREV1 = 1170;
constexpr int IDC_TALLY_PREV2 = 1171;
// Commands.
constexpr int IDC_TALLY_EVAL = 1149;    // "Eval": totals of the list (the one visible button)
constexpr int IDC_TALLY_TOTALS = 1150;  // "BHD/Stufe": totals without re-reading (the icon key)
constexpr int IDC_TALLY_TITLE = 1151;   // target of the list title key (no effect)
constexpr int IDC_TALLY_DELETE = 1153;  // "Delete"
constexpr int IDC_TALLY_ETC = 1173;     // "Etc"
constexpr int IDC_TALLY_END = 1174;     // "Ende"
constexpr int IDC_TALLY_SPECIES = 1176; // "Einstellung": the species selection screen
constexpr int IDC_TALLY_START = 1177;   // "Anfang"
constexpr int IDC_TALLY_ZIFF = 1009;    // "Ziff"
constexpr int IDC_TALLY_ALPHA = 1010;   // "Alpha"
// The edits send the cursor keys to the screen as commands with the key's code.
constexpr int IDC_TALLY_UP = 38;
constexpr int IDC_TALLY_DOWN = 40;

// ---- Species selection screen ----
constexpr int IDC_SPECIES_TITLE = 1190;
constexpr int IDC_SPECIES_LABEL = 1191;
constexpr int IDC_SPECIES_EDIT = 1159;   // the tally row's species, filled only by the species keyboard
constexpr int IDC_SPECIES_PLACE1 = 1178; // "HA1" ... "HA12": 1178 ... 1189
constexpr int SPECIES_PLACES = 12;

// Registers both templates (again each time: cheap, and safe after a test removed them). The screens call it
// before their windows are made.
void RegisterTallyTemplates();
