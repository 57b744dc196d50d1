// ConfigurationTemplate: the configuration screen (158) as template data: three pages of bound edits with their
// labels (page 1 the five company-header lines, page 4 the four modem dial entries and the initialisation string,
// page 32 the FTP access with the TLS check box beside the server), the FTP heading, and the hidden "Ziff" button
// the keyboards click. The typing keyboards take the screen from y 133, so every page sits above that line.
#pragma once

#include "platform/core/CeTypes.h"

constexpr UINT IDD_CONFIGURATION = 158;

// The pages (a bit each).
constexpr WORD CONFIG_PAGE_HEADER = 1;
constexpr WORD CONFIG_PAGE_MODEM = 4;
constexpr WORD CONFIG_PAGE_FTP = 32;

// Page 1: FIRMENKOPF1_A ... FIRMENKOPF5_A.
constexpr UINT IDC_CONF_HEADER1 = 1076; // ... 1080
constexpr UINT IDC_CONF_HEADER_LABEL = 1075;
// Page 4: the names and numbers of the four dial entries, the initialisation string.
constexpr UINT IDC_CONF_NAME1 = 1081;   // ... NAME4_A 1084
constexpr UINT IDC_CONF_NUMBER1 = 1085; // ... NUMBER4_A 1088
constexpr UINT IDC_CONF_NAME_LABEL = 1089;
constexpr UINT IDC_CONF_ROW1_LABEL = 1090; // "1."
constexpr UINT IDC_CONF_ROW3_LABEL = 1091; // "3."
constexpr UINT IDC_CONF_MODEM_TITLE = 1092;
constexpr UINT IDC_CONF_NUMBER_LABEL = 1093;
constexpr UINT IDC_CONF_ROW2_LABEL = 1094; // "2."
constexpr UINT IDC_CONF_ROW4_LABEL = 1095; // "4."
constexpr UINT IDC_CONF_INIT = 1096;
constexpr UINT IDC_CONF_INIT_LABEL = 1097;
// Page 32: the FTP access.
constexpr UINT IDC_CONF_FTP_TITLE = 1148;
constexpr UINT IDC_CONF_FTP_SERVER = 1197;
constexpr UINT IDC_CONF_FTP_SERVER_LABEL = 1198;
constexpr UINT IDC_CONF_FTP_NAME = 1199;
constexpr UINT IDC_CONF_FTP_NAME_LABEL = 1200;
constexpr UINT IDC_CONF_FTP_PASSWORD = 1201; // password style: the typed characters show as "*"
constexpr UINT IDC_CONF_FTP_PASSWORD_LABEL = 1202;
constexpr UINT IDC_CONF_FTP_DIRECTORY = 1203;
constexpr UINT IDC_CONF_FTP_DIRECTORY_LABEL = 1204;
constexpr UINT IDC_CONF_FTP_DIRECTORY2 = 1205;
constexpr UINT IDC_CONF_FTP_DIRECTORY2_LABEL = 1206;
constexpr UINT IDC_CONF_FTP_TLS = 1208; // check box "TLS": "FTP" "TLS"
// The bottom row's second key clicks it: letters or digits.
constexpr UINT IDC_CONF_ZIFF = 1009;

void RegisterConfigurationTemplate();
