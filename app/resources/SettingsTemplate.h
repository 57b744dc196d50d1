// SettingsTemplate: the dialog template of the printer, caliper and transfer settings screen (156) with the
// identifiers of its controls. The tabs stand at the top; the printer controls fill the space above the keys,
// part of them in the printer tab keyboard's free area from y 133 on (which a typing keyboard covers). The keys
// click the hidden buttons.
#pragma once

#include "platform/core/CeTypes.h"

constexpr UINT IDD_SETTINGS = 156;

constexpr UINT IDC_SET_ZIFF = 1009;
constexpr UINT IDC_SET_TYPE = 1060;
constexpr UINT IDC_SET_PORT = 1061;
constexpr UINT IDC_SET_PAGE_CHANGE = 1062;
constexpr UINT IDC_SET_PAGE_LENGTH = 1063;
constexpr UINT IDC_SET_TABS = 1064;
constexpr UINT IDC_SET_TYPE_LABEL = 1067;
constexpr UINT IDC_SET_PORT_LABEL = 1068;
constexpr UINT IDC_SET_CALIPER_PORT = 1069;
constexpr UINT IDC_SET_TEST_PRINT = 1070;
constexpr UINT IDC_SET_PAGE_LENGTH_LABEL = 1072;
constexpr UINT IDC_SET_MODEM_SETTINGS = 1073;
constexpr UINT IDC_SET_FIELDSOFTWARE = 1074;
constexpr UINT IDC_SET_CALIPER_ACTIVE = 1075;
constexpr UINT IDC_SET_CALIPER_PORT_LABEL = 1076;
constexpr UINT IDC_SET_CABLE = 1077;
constexpr UINT IDC_SET_CABLE_SETTINGS = 1078;
constexpr UINT IDC_SET_FTP = 1079;
constexpr UINT IDC_SET_FTP_SETTINGS = 1080;
constexpr UINT IDC_SET_BAUD = 1192;
constexpr UINT IDC_SET_FOLDER = 1205;

// Registers the template (again each time: cheap, and safe after a test removed it). The screen calls it when it
// is constructed.
void RegisterSettingsTemplate();
