// The remote-access functions of the device (RasDial, RasGetEntryDialParams, RasHangUp) over phone-book entries
// kept in the platform registry, HKLM "Platform\RasBook\<entry name>":
//   "PhoneNumber", "UserName", "Domain"  (strings) the entry's stored dial parameters;
//   "UpCommand", "DownCommand"           (strings) host commands that bring the connection up and take it down,
//                                        for example a mobile-network profile of the host's network manager;
//   "CommandTimeout"                     (DWORD, seconds, default 120) how long a command may take.
// A command is a host program's absolute path and its arguments, split by the Windows rules (SplitCommandLine)
// and started without a shell, with standard input from /dev/null; it inherits the environment with
// VALDREX_DEVICE_ROOT and VALDREX_RAS_ENTRY (the entry's name) set, and nothing of the dial parameters: no
// password ever reaches a command's arguments or environment. An exit code other than 0 is a failed dial.
// An entry without an up command takes the host's network as present: the dial succeeds at once. RasDial always
// hands out a connection handle (even when the dial failed), and RasHangUp runs the entry's down command, so every
// path that hangs up takes the connection down.
// Left out on purpose: asynchronous dialling and its notifications, RAS dial extensions, callback numbers, stored
// passwords (an entry keeps none; pfPassword is always FALSE), connection status and statistics, phone-book files.
#pragma once

#include "platform/core/CeTypes.h"

DECLARE_CE_HANDLE(HRASCONN);

#define RAS_MaxEntryName 20
#define RAS_MaxPhoneNumber 128
#define RAS_MaxCallbackNumber 48
#define UNLEN 256
#define PWLEN 256
#define DNLEN 15

#define ERROR_BUFFER_INVALID 610L
#define ERROR_CANNOT_FIND_PHONEBOOK_ENTRY 623L
#define ERROR_INVALID_SIZE 632L
#define ERROR_PORT_NOT_AVAILABLE 633L
#define ERROR_FROM_DEVICE 651L

struct RASDIALPARAMS {
    DWORD dwSize = sizeof(RASDIALPARAMS);
    WCHAR szEntryName[RAS_MaxEntryName + 1] = {};
    WCHAR szPhoneNumber[RAS_MaxPhoneNumber + 1] = {};
    WCHAR szCallbackNumber[RAS_MaxCallbackNumber + 1] = {};
    WCHAR szUserName[UNLEN + 1] = {};
    WCHAR szPassword[PWLEN + 1] = {};
    WCHAR szDomain[DNLEN + 1] = {};
};
typedef RASDIALPARAMS* LPRASDIALPARAMS;

// Dials the entry lpRasDialParams->szEntryName synchronously (lpvNotifier must be null): runs its up command and
// waits for it. Returns 0 or the error; *lphRasConn is set in both cases and must be hung up.
DWORD RasDial(LPVOID lpRasDialExtensions, LPWSTR lpszPhonebook, LPRASDIALPARAMS lpRasDialParams, DWORD dwNotifierType,
              LPVOID lpvNotifier, HRASCONN* lphRasConn);
// Fills the phone number, user name and domain of the entry szEntryName from its stored parameters (values the
// entry does not have are left as the caller set them); the password is cleared and *lpfPassword set FALSE.
DWORD RasGetEntryDialParams(LPWSTR lpszPhonebook, LPRASDIALPARAMS lpRasDialParams, LPBOOL lpfPassword);
// Runs the entry's down command (when it has one) and ends the handle.
DWORD RasHangUp(HRASCONN hRasConn);
