// ScreenQuery: what a scripted run or a test checks on the screen: the topmost dialog (a modal box while one is
// up, else the screen in front), the text and position of its controls, the focus and the template id.
#pragma once

#include "platform/core/CString.h"
#include "platform/win/WinUser.h"

namespace ScreenQuery {
// The topmost visible top-level window other than the task bar; null when there is none.
HWND TopmostDialog();
// The control with the id in the topmost dialog (id 0: the dialog itself); null when there is none.
HWND Control(int id);
// The window text of the control (id 0: the dialog's own text; a password edit: its mask, one character for each
// character it holds). FALSE when there is no such control.
BOOL ControlText(int id, CString& text);
// The control's rectangle in screen coordinates. FALSE when there is no such control.
BOOL ControlScreenRect(int id, RECT& rect);
// The id of the focus window (0 when there is none, or when it is a top-level window).
int FocusId();
// The template id of the topmost dialog when it is a dialog of the MFC layer made from a template, else 0.
UINT ScreenId();
} // namespace ScreenQuery
