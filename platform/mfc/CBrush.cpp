// CBrush: its run-time class record.
#include "platform/mfc/CBrush.h"

IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
