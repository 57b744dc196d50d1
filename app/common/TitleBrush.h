// TitleBrush: the look of the screens' title lines: white text on the program's title brush, one solid black
// brush made when the program loads and deleted at its end. A screen's OnCtlColor hands its title control to
// TitleColors after the base class has answered.
#pragma once

#include "platform/mfc/CDC.h"

// The program's black title brush.
HBRUSH TitleBrush();
// White text on a transparent background in pDC; returns the title brush to fill the control with.
HBRUSH TitleColors(CDC* pDC);
