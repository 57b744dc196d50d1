// FunctionsTemplate: the dialog template of the functions and settings screen (147) with the identifiers of its
// controls. The keyboard of the tab in front lies over the lower part (from y 70 on the "Funktionen" and
// "Konfiguration" tabs); the settings of the "Einstellungen" tab stand in a column of labels and controls above
// the plain bottom row. The keys click the hidden buttons.
#pragma once

#include "platform/core/CeTypes.h"

constexpr UINT IDD_FUNCTIONS = 147;

constexpr UINT IDC_FUNC_INIT_DB = 1019;
constexpr UINT IDC_FUNC_COMMUNICATION = 1020;
constexpr UINT IDC_FUNC_TABS = 1021;
constexpr UINT IDC_FUNC_DATE = 1022;
constexpr UINT IDC_FUNC_TIME = 1023;
constexpr UINT IDC_FUNC_VOLUME = 1024;
constexpr UINT IDC_FUNC_BACKLIGHT = 1026;
constexpr UINT IDC_FUNC_LOAD_CONFIG = 1030;
constexpr UINT IDC_FUNC_COMPANY_HEADER = 1036;
constexpr UINT IDC_FUNC_TARIFFS = 1037;
constexpr UINT IDC_FUNC_BATTERY_LIGHT = 1043;
constexpr UINT IDC_FUNC_BATTERY_LABEL = 1044;
constexpr UINT IDC_FUNC_RESET = 1045;
constexpr UINT IDC_FUNC_BACKUP = 1046;
constexpr UINT IDC_FUNC_RESTORE = 1047;
constexpr UINT IDC_FUNC_AUTO_BACKUP = 1194;
constexpr UINT IDC_FUNC_USE_CARD = 1195;
constexpr UINT IDC_FUNC_POWER_OFF = 1207;
// The labels of the settings and the title.
constexpr UINT IDC_FUNC_TITLE = 1200;
constexpr UINT IDC_FUNC_DATE_LABEL = 1201;
constexpr UINT IDC_FUNC_TIME_LABEL = 1202;
constexpr UINT IDC_FUNC_VOLUME_LABEL = 1203;
constexpr UINT IDC_FUNC_POWER_OFF_LABEL = 1204;
constexpr UINT IDC_FUNC_BACKLIGHT_LABEL = 1205;

// Registers the template (again each time: cheap, and safe after a test removed it). The screen calls it when it
// is constructed.
void RegisterFunctionsTemplate();
