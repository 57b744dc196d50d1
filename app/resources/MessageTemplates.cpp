// MessageTemplates: the warning, progress and question boxes as template data.
#include "app/resources/MessageTemplates.h"

#include "platform/controls/CommCtrl.h"
#include "platform/controls/Controls.h"
#include "platform/win/DialogTemplate.h"

namespace {

constexpr DWORD kBoxStyle = WS_POPUP | DS_SETFONT;
constexpr DWORD kLineStyle = WS_VISIBLE | SS_CENTER | SS_NOPREFIX;
constexpr DWORD kButtonStyle = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

DialogItemTemplate Line(UINT id, const RECT& rc) {
    return {WC_STATIC, id, L"", rc, kLineStyle, 0};
}

const DialogTemplate& WarningTemplate() {
    static const DialogTemplate s_template{
        IDD_WARNING,
        L"Achtung!",
        kBoxStyle,
        0,
        MessageBoxLayout::box,
        L"Tahoma",
        10,
        {
            Line(IDC_MSG_LINE1, MessageBoxLayout::line1),
            Line(IDC_MSG_LINE2, MessageBoxLayout::line2),
            Line(IDC_MSG_LINE3, MessageBoxLayout::line3),
            {WC_BUTTON, IDC_MSG_OK, L"OK", MessageBoxLayout::okButton, kButtonStyle | WS_GROUP, 0},
        }};
    return s_template;
}

const DialogTemplate& InfoTemplate() {
    static const DialogTemplate s_template{
        IDD_INFO,
        L"Info",
        kBoxStyle,
        0,
        MessageBoxLayout::box,
        L"Tahoma",
        10,
        {
            Line(IDC_MSG_LINE1, MessageBoxLayout::line1),
            Line(IDC_MSG_LINE2, MessageBoxLayout::line2),
            Line(IDC_MSG_LINE3, MessageBoxLayout::line3),
            {PROGRESS_CLASS, IDC_MSG_PROGRESS, L"", MessageBoxLayout::progress, WS_VISIBLE, 0},
        }};
    return s_template;
}

const DialogTemplate& QuestionTemplate() {
    static const DialogTemplate s_template{
        IDD_QUESTION,
        L"Frage",
        kBoxStyle,
        0,
        MessageBoxLayout::box,
        L"Tahoma",
        10,
        {
            Line(IDC_MSG_LINE1, MessageBoxLayout::line1),
            Line(IDC_MSG_LINE2, MessageBoxLayout::line2),
            Line(IDC_MSG_LINE3, MessageBoxLayout::line3),
            {WC_BUTTON, IDC_MSG_YES, L"JA", MessageBoxLayout::yesButton, kButtonStyle | WS_GROUP, 0},
            {WC_BUTTON, IDC_MSG_NO, L"NEIN", MessageBoxLayout::noButton, kButtonStyle, 0},
        }};
    return s_template;
}

} // namespace

void RegisterMessageTemplates() {
    // Registering again replaces a template with itself, so every box can simply call this before it is made.
    RegisterDialogTemplate(&WarningTemplate());
    RegisterDialogTemplate(&InfoTemplate());
    RegisterDialogTemplate(&QuestionTemplate());
}
