// Dialog templates as C++ data: the caption, style, rectangle and font of a dialog and the controls it holds, each
// with its class name, identifier, text, rectangle and style. The screens of the system are laid out for the
// 240 x 320 display directly, so every rectangle is in PIXELS (no dialog units): the dialog's rectangle is its
// window rectangle (screen coordinates for a pop-up, parent client coordinates for a DS_CONTROL/WS_CHILD dialog),
// an item's rectangle is in the dialog's client coordinates. RECT is left, top, right, bottom; XYWH() builds one
// from a position and a size, as layouts are usually written.
//
// Templates are registered by identifier so that a dialog can be created from MAKEINTRESOURCE(id)
// (CreateDialogParam, DialogBoxParam) as the MFC layer's CDialog(IDD) does. A registered template must outlive its
// use (templates are static data).
//
// Left out on purpose: dialog units, menus, extra creation data of controls, template classes for the dialog
// itself (every dialog is of the dialog class).
#pragma once

#include "platform/core/CeTypes.h"

#include <vector>

constexpr RECT XYWH(LONG x, LONG y, LONG width, LONG height) {
    return RECT{x, y, x + width, y + height};
}

struct DialogItemTemplate {
    const wchar_t* className = nullptr; // "STATIC", "BUTTON", "EDIT", "SysListView32", ... or a registered class
    UINT id = 0;
    const wchar_t* text = nullptr; // may be null (empty)
    RECT rect;                     // pixels, dialog client coordinates
    DWORD style = 0;               // WS_CHILD is added; WS_VISIBLE, WS_TABSTOP, WS_GROUP as given
    DWORD exStyle = 0;
};

struct DialogTemplate {
    UINT id = 0;
    const wchar_t* caption = nullptr;
    DWORD style = 0; // WS_POPUP, WS_VISIBLE, DS_CENTER, ...
    DWORD exStyle = 0;
    RECT rect;                         // pixels, the dialog's window rectangle
    const wchar_t* fontFace = nullptr; // null: the controls keep their own fonts
    int fontPointSize = 0;             // points at 96 dpi
    std::vector<DialogItemTemplate> items;
};

// Registers a template under its id (a later registration of the same id replaces the earlier one).
BOOL RegisterDialogTemplate(const DialogTemplate* pTemplate);
BOOL UnregisterDialogTemplate(UINT id);
// The template registered under id, or null.
const DialogTemplate* FindDialogTemplate(UINT id);

// Registers a static template during static initialisation:
//   static const DialogTemplate s_warning = {...};
//   static DialogTemplateRegistration s_warningReg(s_warning);
struct DialogTemplateRegistration {
    explicit DialogTemplateRegistration(const DialogTemplate& t) { RegisterDialogTemplate(&t); }
};
