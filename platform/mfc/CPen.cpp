// CPen: its run-time class record.
#include "platform/mfc/CPen.h"

IMPLEMENT_DYNAMIC(CPen, CGdiObject)
