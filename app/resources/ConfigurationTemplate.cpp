// ConfigurationTemplate: the configuration screen as template data.
#include "app/resources/ConfigurationTemplate.h"

#include "platform/controls/CommCtrl.h"
#include "platform/controls/Controls.h"
#include "platform/win/DialogTemplate.h"

#include <vector>

namespace {

constexpr DWORD kTitle = WS_VISIBLE | SS_CENTER | SS_NOPREFIX | SS_CENTERIMAGE;
constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT | SS_NOPREFIX | SS_CENTERIMAGE;
constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr RECT kTitleLine = XYWH(0, 0, 240, 19);
constexpr RECT kNowhere = XYWH(0, 0, 1, 1);

DialogItemTemplate Static(UINT id, LPCWSTR text, const RECT& rc, DWORD style = kLabel) {
    return {WC_STATIC, id, text, rc, style, 0};
}
DialogItemTemplate Edit(UINT id, const RECT& rc, DWORD extra = 0) {
    return {WC_EDIT, id, L"", rc, kEdit | extra, 0};
}

// Page 1: the label over five full-width lines.
constexpr int kHeaderTop = 21;
constexpr int kHeaderStep = 22;
void AddHeaderPage(std::vector<DialogItemTemplate>& items) {
    items.push_back(Static(IDC_CONF_HEADER_LABEL, L"Firmenkopf:", XYWH(4, 2, 232, 18)));
    for (int line = 0; line < 5; ++line)
        items.push_back(Edit(IDC_CONF_HEADER1 + UINT(line), XYWH(4, kHeaderTop + line * kHeaderStep, 232, 21)));
}

// Page 4: the heading, the column heads, four rows of name and number with their numbers in front, then the
// initialisation string.
constexpr int kModemHeadTop = 19;
constexpr int kModemRowTop = 36;
constexpr int kModemStep = 19;
constexpr int kNameLeft = 20, kNameWidth = 106;
constexpr int kNumberLeft = 130, kNumberWidth = 106;
void AddModemPage(std::vector<DialogItemTemplate>& items) {
    constexpr UINT kRowLabels[4] = {IDC_CONF_ROW1_LABEL, IDC_CONF_ROW2_LABEL, IDC_CONF_ROW3_LABEL, IDC_CONF_ROW4_LABEL};
    constexpr LPCWSTR kRowTexts[4] = {L"1.", L"2.", L"3.", L"4."};
    items.push_back(Static(IDC_CONF_MODEM_TITLE, L"Modemeinstellungen", kTitleLine, kTitle));
    items.push_back(Static(IDC_CONF_NAME_LABEL, L"Name:", XYWH(kNameLeft, kModemHeadTop, kNameWidth, 16)));
    items.push_back(Static(IDC_CONF_NUMBER_LABEL, L"Nummer:", XYWH(kNumberLeft, kModemHeadTop, kNumberWidth, 16)));
    // Window order is the order the focus walks: row by row, the name before its number.
    for (int row = 0; row < 4; ++row) {
        const int top = kModemRowTop + row * kModemStep;
        items.push_back(Static(kRowLabels[row], kRowTexts[row], XYWH(2, top, 17, 18)));
        items.push_back(Edit(IDC_CONF_NAME1 + UINT(row), XYWH(kNameLeft, top, kNameWidth, 18)));
        items.push_back(Edit(IDC_CONF_NUMBER1 + UINT(row), XYWH(kNumberLeft, top, kNumberWidth, 18)));
    }
    const int initTop = kModemRowTop + 4 * kModemStep + 2;
    items.push_back(Static(IDC_CONF_INIT_LABEL, L"Init-String:", XYWH(2, initTop, 76, 18)));
    items.push_back(Edit(IDC_CONF_INIT, XYWH(80, initTop, 156, 18)));
}

// Page 32: the heading, then a label at the left of each edit; the server's edit leaves room for "TLS".
constexpr int kFtpTop = 21;
constexpr int kFtpStep = 22;
constexpr int kFtpLabelWidth = 88;
constexpr int kFtpEditLeft = 90;
RECT FtpLabel(int row) {
    return XYWH(2, kFtpTop + row * kFtpStep, kFtpLabelWidth, 21);
}
RECT FtpEdit(int row, int width = 146) {
    return XYWH(kFtpEditLeft, kFtpTop + row * kFtpStep, width, 21);
}
void AddFtpPage(std::vector<DialogItemTemplate>& items) {
    items.push_back(Static(IDC_CONF_FTP_TITLE, L"Einstellungen - FTP", kTitleLine, kTitle));
    items.push_back(Static(IDC_CONF_FTP_SERVER_LABEL, L"Server:", FtpLabel(0)));
    items.push_back(Edit(IDC_CONF_FTP_SERVER, FtpEdit(0, 96)));
    items.push_back({WC_BUTTON, IDC_CONF_FTP_TLS, L"TLS", XYWH(190, kFtpTop, 48, 21), kCheck, 0});
    items.push_back(Static(IDC_CONF_FTP_NAME_LABEL, L"Benutzername:", FtpLabel(1)));
    items.push_back(Edit(IDC_CONF_FTP_NAME, FtpEdit(1)));
    items.push_back(Static(IDC_CONF_FTP_PASSWORD_LABEL, L"Passwort:", FtpLabel(2)));
    items.push_back(Edit(IDC_CONF_FTP_PASSWORD, FtpEdit(2), ES_PASSWORD));
    items.push_back(Static(IDC_CONF_FTP_DIRECTORY_LABEL, L"Pfad DÜ:", FtpLabel(3)));
    items.push_back(Edit(IDC_CONF_FTP_DIRECTORY, FtpEdit(3)));
    items.push_back(Static(IDC_CONF_FTP_DIRECTORY2_LABEL, L"Pfad Konfig:", FtpLabel(4)));
    items.push_back(Edit(IDC_CONF_FTP_DIRECTORY2, FtpEdit(4)));
}

std::vector<DialogItemTemplate> Items() {
    std::vector<DialogItemTemplate> items;
    AddHeaderPage(items);
    AddModemPage(items);
    AddFtpPage(items);
    items.push_back({WC_BUTTON, IDC_CONF_ZIFF, L"Ziff", kNowhere, BS_PUSHBUTTON, 0});
    return items;
}

const DialogTemplate& ConfigurationTemplate() {
    static const DialogTemplate s_template{IDD_CONFIGURATION,    L"Konfiguration", WS_POPUP, 0,
                                           XYWH(0, 0, 240, 320), L"Tahoma",        9,        Items()};
    return s_template;
}

} // namespace

void RegisterConfigurationTemplate() {
    RegisterDialogTemplate(&ConfigurationTemplate());
}
