// MessageTemplates: the dialog templates of the three message boxes that float over the screens: the warning
// (149, "Achtung!"), the progress box (150, "Info") and the question (151, "Frage"), with the identifiers of
// their controls. All three share one layout: a box of 230 x 100 pixels at (5, 90), three lines of text at the
// top and the buttons (or the progress bar) below them.
#pragma once

#include "platform/core/CeTypes.h"

constexpr UINT IDD_WARNING = 149;
constexpr UINT IDD_INFO = 150;
constexpr UINT IDD_QUESTION = 151;

constexpr UINT IDC_MSG_LINE1 = 1049;
constexpr UINT IDC_MSG_LINE2 = 1050;
constexpr UINT IDC_MSG_LINE3 = 1051;
constexpr UINT IDC_MSG_PROGRESS = 1052;
constexpr UINT IDC_MSG_YES = 1053;
constexpr UINT IDC_MSG_NO = 1054;
constexpr UINT IDC_MSG_OK = 1055;

// The layout shared by the boxes (box in screen pixels, controls in box pixels).
struct MessageBoxLayout {
    static constexpr RECT box{5, 90, 5 + 230, 90 + 100};
    static constexpr RECT line1{5, 5, 5 + 220, 5 + 18};
    static constexpr RECT line2{5, 23, 5 + 220, 23 + 18};
    static constexpr RECT line3{5, 41, 5 + 220, 41 + 18};
    static constexpr RECT okButton{70, 60, 70 + 90, 60 + 30};
    static constexpr RECT yesButton{20, 60, 20 + 85, 60 + 30};
    static constexpr RECT noButton{125, 60, 125 + 85, 60 + 30};
    static constexpr RECT progress{5, 60, 5 + 215, 60 + 30};
};

// Registers the three templates (again each time: cheap, and safe after a test removed them). The message boxes
// call it before they are made.
void RegisterMessageTemplates();
