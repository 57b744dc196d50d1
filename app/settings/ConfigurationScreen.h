#pragma once
#include "platform/core/CeTypes.h"
// Shows the configuration screen (template 158) in mode nMode: 1 company header (back to the functions screen),
// 3 modem, 6 FTP (both back to the printer, caliper and transfer settings screen).
void ShowConfigurationScreen(LONG nMode);
