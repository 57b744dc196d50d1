// MessageBoxLook: what the warning, the question and the progress box share: their place over the screen and
// the places of their controls, their three text lines and bold font, the thick black frame, keys that must not
// close a box, and the way back to the full-screen screen underneath.
#pragma once

#include "framework/CTalvBaseDlg.h"
#include "platform/mfc/CDataExchange.h"
#include "platform/mfc/CWnd.h"

#include <initializer_list>
#include <utility>

namespace MessageBoxLook {
// Moves the box to its place and each control (id, rectangle in box pixels) to its own.
void Place(CWnd& box, std::initializer_list<std::pair<UINT, RECT>> controls);
// Moves the three text lines between their controls and the box's strings.
void ExchangeLines(CDataExchange* pDX, CString& strLine1, CString& strLine2, CString& strLine3);
// The boxes' font: the framework's default font, bold, 10 pt.
LOGFONT BoldFont();
// The box's WM_PAINT: a rectangle over the whole box with a black pen 3 pixels wide.
void PaintFrame(CWnd& box);
// A Return or Esc key-down: the boxes give these to their OK and Cancel operations, which keep them open, rather
// than let the dialog manager press the button that has the focus.
bool IsReturnOrEscape(const MSG* pMsg);
// Gives a Return key-down to the box's OnOK and an Esc key-down to its OnCancel; true when pMsg was one of them.
bool PressReturnOrEscape(CTalvBaseDlg& box, const MSG* pMsg);
// Makes the active screen full screen again (a box may have disturbed the task bar).
void RestoreActiveScreen();
} // namespace MessageBoxLook
