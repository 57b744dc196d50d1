// CableTemplates: the cable settings screen (177, "Einstellungen - Kabel") as template data: the title line, four
// drop-down lists with their labels, and the screen's bottom row of keys below them. The controls' places are set by
// the screen when it is first created (CableLayout).
#pragma once

#include "platform/core/CeTypes.h"

constexpr UINT IDD_CABLE = 177;

constexpr UINT IDC_CABLE_PORT = 1066;       // "COM1" ... "COM9", "ActiveSync"
constexpr UINT IDC_CABLE_BAUD = 1067;       // "1200" ... "115200"
constexpr UINT IDC_CABLE_WORDLENGTH = 1068; // "7", "8"
constexpr UINT IDC_CABLE_STOPBITS = 1069;   // "1", "2"
constexpr UINT IDC_CABLE_PORT_LABEL = 1081;
constexpr UINT IDC_CABLE_BAUD_LABEL = 1082;
constexpr UINT IDC_CABLE_WORDLENGTH_LABEL = 1083;
constexpr UINT IDC_CABLE_STOPBITS_LABEL = 1084;
constexpr UINT IDC_CABLE_TITLE = 1085;

struct CableLayout {
    static constexpr RECT title{0, 0, 240, 20};
    static constexpr int rowTop = 30;
    static constexpr int rowStep = 30;
    static constexpr int rowHeight = 22;
    static constexpr int labelLeft = 5;
    static constexpr int labelWidth = 105;
    static constexpr int comboLeft = 112;
    static constexpr int comboWidth = 120;
    static constexpr int listHeight = 150; // the drop-down list below the field
};

void RegisterCableTemplates();
