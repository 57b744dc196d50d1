// KeyboardMessages.h: the window messages of the on-screen keyboard engine, and the style bits and special
// actions of its keys. The numbers are fixed: screens, edits and layouts send and handle them by these values.
#pragma once

#include "platform/core/CeTypes.h"

// Sent to a control before a key replaces its text (a data-bound edit runs its after-input step).
constexpr UINT WM_TALV_BEFOREINPUT = 0x1401;
// Sent to a control after a key replaced its text (a data-bound edit stores its value).
constexpr UINT WM_TALV_AFTERINPUT = 0x1402;
// To a keyboard screen, lParam = CTalvKeyboard*: shows that keyboard (SetKeyboard).
constexpr UINT WM_TALV_SETKEYBOARD = 0x1403;
// To a keyboard screen: sets the library-wide shift lock (shift then stays on after a capital).
constexpr UINT WM_TALV_SHIFTLOCK = 0x1409;
// Gives these messages their names in the platform's message trace (each keyboard screen calls it; again is harmless).
void NameKeyboardMessages();

// Key style bits (CTalvKey::m_nStyle).
constexpr int TKS_SMALLBOLD = 0x01;     // 10 pt bold
constexpr int TKS_INVERTED = 0x02;      // white on black at rest, black on white while held
constexpr int TKS_LEFT = 0x04;          // text left-aligned (default centred)
constexpr int TKS_LARGEBOLD = 0x08;     // 20 pt bold
constexpr int TKS_NOFRAME = 0x10;       // no frame; a bitmap sits at the top edge
constexpr int TKS_WRAP = 0x20;          // text wraps over several lines
constexpr int TKS_BITMAPVCENTER = 0x40; // bitmap centred vertically
constexpr int TKS_SMALL = 0x80;         // 9 pt regular
// Without any font bit a key uses 12 pt bold.

// Key actions (CTalvKey::m_nAction); any other value is the identifier of a control of the screen.
constexpr int TKA_TYPE = 0;      // type the label, or move the focus to m_nFocusID
constexpr int TKA_CANCEL = 2;    // cancel the screen (100 ms after the release)
constexpr int TKA_TAB = 6001;    // key-down Tab
constexpr int TKA_BACK = 6002;   // key-down Backspace
constexpr int TKA_DELETE = 6003; // key-down Delete
constexpr int TKA_OK = 6004;     // WM_COMMAND IDOK to the screen
constexpr int TKA_UP = 6005;     // key-down Up
constexpr int TKA_DOWN = 6006;   // key-down Down
constexpr int TKA_LEFT = 6007;   // key-down Left
constexpr int TKA_RIGHT = 6008;  // key-down Right
