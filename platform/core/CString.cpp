// Placeholder until the string implementation lands.
#include "platform/core/CString.h"
