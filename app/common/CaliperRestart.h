// CaliperRestart: the caliper reader's restart after a wake-up. The caliper input fills it in: when its reader
// thread runs, it stops the thread, reopens the caliper port and starts a new reader. The program's main window
// calls it when the program is brought to the front. Null while no caliper input exists.
#pragma once

extern void (*g_pfnRestartCaliperReader)();
