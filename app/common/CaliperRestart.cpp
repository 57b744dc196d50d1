// CaliperRestart: the hook itself, empty until the caliper input registers its restart.
#include "app/common/CaliperRestart.h"

void (*g_pfnRestartCaliperReader)() = nullptr;
