// The device registry: the Win32 registry functions (wide), kept in one SQLite file in the device root
// (DeviceRoot::RegistryFile(), owner-only). Three hives: HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE.
//
// What the system relies on and gets here:
// - keys and values with names that compare case-insensitively and keep the case they were first given;
// - REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ, REG_DWORD, REG_BINARY (any other type is kept as its bytes);
//   string data cross the API as wchar_t text with its terminator, sizes counted in bytes of wchar_t (4 here);
// - RegDeleteKey deletes the key with its whole subtree, as on the device;
// - every write is durable when it returns; CRegistryBatch (RegistryBatch.h) groups writes that commit together;
// - two processes (the program and Messenger) may use the registry at the same time.
// Left out on purpose: access checks (the device ignores the access mask, so it is accepted and not enforced),
// security descriptors, key classes and last-write times (reported empty), volatile keys (kept like any other),
// change notification, remote and per-user hives other than the three above.
#pragma once

#include "platform/core/CeTypes.h"

typedef DWORD REGSAM;
typedef FILETIME* PFILETIME;

// The hives are predefined handles that need no opening and ignore closing.
#define HKEY_CLASSES_ROOT ((HKEY)(UINT_PTR)(LONG_PTR)(LONG)0x80000000)
#define HKEY_CURRENT_USER ((HKEY)(UINT_PTR)(LONG_PTR)(LONG)0x80000001)
#define HKEY_LOCAL_MACHINE ((HKEY)(UINT_PTR)(LONG_PTR)(LONG)0x80000002)

// Value types.
#define REG_NONE 0u
#define REG_SZ 1u
#define REG_EXPAND_SZ 2u
#define REG_BINARY 3u
#define REG_DWORD 4u
#define REG_DWORD_LITTLE_ENDIAN 4u
#define REG_DWORD_BIG_ENDIAN 5u
#define REG_LINK 6u
#define REG_MULTI_SZ 7u
#define REG_QWORD 11u

// Access masks: accepted, not enforced.
#define KEY_QUERY_VALUE 0x0001u
#define KEY_SET_VALUE 0x0002u
#define KEY_CREATE_SUB_KEY 0x0004u
#define KEY_ENUMERATE_SUB_KEYS 0x0008u
#define KEY_NOTIFY 0x0010u
#define KEY_CREATE_LINK 0x0020u
#define KEY_READ 0x20019u
#define KEY_WRITE 0x20006u
#define KEY_EXECUTE KEY_READ
#define KEY_ALL_ACCESS 0xF003Fu

// Creation options and dispositions.
#define REG_OPTION_RESERVED 0x0000u
#define REG_OPTION_NON_VOLATILE 0x0000u
#define REG_OPTION_VOLATILE 0x0001u
#define REG_CREATED_NEW_KEY 0x0001u
#define REG_OPENED_EXISTING_KEY 0x0002u

// Registry error codes (the common ones are in CeTypes.h).
#ifndef ERROR_BADDB
#define ERROR_BADDB 1009L
#endif
#ifndef ERROR_BADKEY
#define ERROR_BADKEY 1010L
#endif
#ifndef ERROR_CANTOPEN
#define ERROR_CANTOPEN 1011L
#endif
#ifndef ERROR_CANTREAD
#define ERROR_CANTREAD 1012L
#endif
#ifndef ERROR_CANTWRITE
#define ERROR_CANTWRITE 1013L
#endif
#ifndef ERROR_KEY_DELETED
#define ERROR_KEY_DELETED 1018L
#endif

// Opens an existing key. A null or empty lpSubKey opens hKey again.
LONG RegOpenKeyEx(HKEY hKey, LPCWSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult);
// Opens a key, creating it and any missing keys above it; *lpdwDisposition (when given) tells which happened.
LONG RegCreateKeyEx(HKEY hKey, LPCWSTR lpSubKey, DWORD Reserved, LPWSTR lpClass, DWORD dwOptions, REGSAM samDesired,
                    LPSECURITY_ATTRIBUTES lpSecurityAttributes, PHKEY phkResult, LPDWORD lpdwDisposition);
LONG RegCloseKey(HKEY hKey);
// Deletes the subkey with all its subkeys and values. A hive itself cannot be deleted.
LONG RegDeleteKey(HKEY hKey, LPCWSTR lpSubKey);
// *lpcName: in, the buffer size in characters with the terminator; out, the length without it.
LONG RegEnumKeyEx(HKEY hKey, DWORD dwIndex, LPWSTR lpName, LPDWORD lpcName, LPDWORD lpReserved, LPWSTR lpClass,
                  LPDWORD lpcClass, PFILETIME lpftLastWriteTime);
// A null or empty value name is the key's default value. With lpData null, *lpcbData receives the size;
// when the buffer is too small the result is ERROR_MORE_DATA and *lpcbData the size needed.
LONG RegQueryValueEx(HKEY hKey, LPCWSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                     LPDWORD lpcbData);
// String data are stored up to their terminator (or the end of cbData) and read back with a terminator.
LONG RegSetValueEx(HKEY hKey, LPCWSTR lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData, DWORD cbData);
LONG RegDeleteValue(HKEY hKey, LPCWSTR lpValueName);
LONG RegEnumValue(HKEY hKey, DWORD dwIndex, LPWSTR lpValueName, LPDWORD lpcchValueName, LPDWORD lpReserved,
                  LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData);
// Counts of subkeys and values and the longest names (characters, without terminator) and data (bytes).
LONG RegQueryInfoKey(HKEY hKey, LPWSTR lpClass, LPDWORD lpcClass, LPDWORD lpReserved, LPDWORD lpcSubKeys,
                     LPDWORD lpcMaxSubKeyLen, LPDWORD lpcMaxClassLen, LPDWORD lpcValues, LPDWORD lpcMaxValueNameLen,
                     LPDWORD lpcMaxValueLen, LPDWORD lpcbSecurityDescriptor, PFILETIME lpftLastWriteTime);
// Every write is already durable; this only reports whether the handle is valid.
LONG RegFlushKey(HKEY hKey);

// Closes the registry file (committing an open batch). The next registry call opens the file of the device root
// current at that time; the registry also reopens by itself when the device root changes. Handles opened before
// are no longer valid afterwards (ERROR_INVALID_HANDLE); the three hives stay usable.
void Registry_Reset();
