// The Win32 file functions of the device over the host folder fs/ of the device root (see DevicePath.h for how
// names resolve): CreateFile and the file handle functions, the FindFirstFile search, copy, move, delete, folders,
// attributes and file times.
// - File times are in device local time (host time plus the device offset), as the system shows them.
// - Attributes: FILE_ATTRIBUTE_READONLY is the host write permission, and is enforced by these functions for every
//   user (a read-only file cannot be opened for writing, replaced, moved over or deleted); HIDDEN, SYSTEM,
//   ARCHIVE and TEMPORARY are kept in the extended attribute "user.valdrex.attributes"; a name beginning with "."
//   is always hidden. A file without stored attributes reports ARCHIVE, as a newly written file does.
// - CopyFile writes the copy beside its destination and renames it into place once it is complete and synced,
//   so a failed copy never leaves a half-written destination; it keeps the source's last-write time.
// - What these functions make is owner-only: files 0600, folders 0700, a copy the owner's rights of its source.
// - CreateFile also opens the device names registered with RegisterDeviceOpener ("COM1:"); see KernelObject.h.
// Left out on purpose: share modes (accepted, not enforced), overlapped I/O, file locking, 8.3 names, file
// mapping, change notifications, FILE_FLAG_DELETE_ON_CLOSE.
#pragma once

#include "platform/core/CeTypes.h"
#include "platform/core/KernelObject.h"

#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define FILE_SHARE_READ 0x00000001u
#define FILE_SHARE_WRITE 0x00000002u

#define CREATE_NEW 1u
#define CREATE_ALWAYS 2u
#define OPEN_EXISTING 3u
#define OPEN_ALWAYS 4u
#define TRUNCATE_EXISTING 5u

#define FILE_ATTRIBUTE_READONLY 0x00000001u
#define FILE_ATTRIBUTE_HIDDEN 0x00000002u
#define FILE_ATTRIBUTE_SYSTEM 0x00000004u
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010u
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020u
#define FILE_ATTRIBUTE_NORMAL 0x00000080u
#define FILE_ATTRIBUTE_TEMPORARY 0x00000100u
#define FILE_FLAG_WRITE_THROUGH 0x80000000u
#define FILE_FLAG_RANDOM_ACCESS 0x10000000u
#define FILE_FLAG_SEQUENTIAL_SCAN 0x08000000u

#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu
#define INVALID_FILE_SIZE 0xFFFFFFFFu
#define INVALID_SET_FILE_POINTER 0xFFFFFFFFu

#define FILE_BEGIN 0u
#define FILE_CURRENT 1u
#define FILE_END 2u

struct WIN32_FIND_DATA {
    DWORD dwFileAttributes = 0;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh = 0;
    DWORD nFileSizeLow = 0;
    DWORD dwOID = 0;
    WCHAR cFileName[MAX_PATH] = {};
};
typedef WIN32_FIND_DATA* LPWIN32_FIND_DATA;
typedef WIN32_FIND_DATA WIN32_FIND_DATAW;

HANDLE CreateFile(LPCWSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                  LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition, DWORD dwFlagsAndAttributes,
                  HANDLE hTemplateFile);
DWORD SetFilePointer(HANDLE hFile, LONG lDistanceToMove, PLONG lpDistanceToMoveHigh, DWORD dwMoveMethod);
BOOL SetEndOfFile(HANDLE hFile);
DWORD GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh);
BOOL GetFileTime(HANDLE hFile, LPFILETIME lpCreationTime, LPFILETIME lpLastAccessTime, LPFILETIME lpLastWriteTime);
BOOL SetFileTime(HANDLE hFile, const FILETIME* lpCreationTime, const FILETIME* lpLastAccessTime,
                 const FILETIME* lpLastWriteTime);

// The search lists the folder once, at FindFirstFile, sorted by name without regard to case; files deleted or
// added during the search do not disturb it.
HANDLE FindFirstFile(LPCWSTR lpFileName, LPWIN32_FIND_DATA lpFindFileData);
BOOL FindNextFile(HANDLE hFindFile, LPWIN32_FIND_DATA lpFindFileData);
BOOL FindClose(HANDLE hFindFile);

BOOL CopyFile(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, BOOL bFailIfExists);
BOOL MoveFile(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName);
BOOL DeleteFile(LPCWSTR lpFileName);
BOOL CreateDirectory(LPCWSTR lpPathName, LPSECURITY_ATTRIBUTES lpSecurityAttributes);
BOOL RemoveDirectory(LPCWSTR lpPathName);
DWORD GetFileAttributes(LPCWSTR lpFileName);
BOOL SetFileAttributes(LPCWSTR lpFileName, DWORD dwFileAttributes);
