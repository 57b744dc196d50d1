// GetLastError / SetLastError: the per-thread error code of the last failed call, as the system's code reads it.
#include "platform/core/CeTypes.h"

namespace {
thread_local DWORD s_lastError = ERROR_SUCCESS;
}

DWORD GetLastError() {
    return s_lastError;
}

void SetLastError(DWORD dwErrCode) {
    s_lastError = dwErrCode;
}
