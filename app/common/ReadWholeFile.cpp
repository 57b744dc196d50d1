// ReadWholeFile: the file's size reserved, then reads of 64 KiB until the end.
#include "app/common/ReadWholeFile.h"

#include "platform/core/FileApi.h"

BOOL ReadWholeFile(LPCWSTR lpszPath, std::string& bytes) {
    HANDLE h =
        CreateFile(lpszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return FALSE;
    bytes.clear();
    DWORD high = 0;
    const DWORD size = GetFileSize(h, &high);
    if (size != INVALID_FILE_SIZE && high == 0)
        bytes.reserve(size);
    char buf[64 * 1024];
    BOOL ok = TRUE;
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(h, buf, sizeof buf, &got, nullptr)) {
            ok = FALSE;
            break;
        }
        if (got == 0)
            break;
        bytes.append(buf, got);
    }
    CloseHandle(h);
    return ok;
}
