// The WinINet FTP functions of the device over libcurl: a session (InternetOpen), an FTP connection that logs in
// when it is made (InternetConnect), file upload and download (FtpPutFile, FtpGetFile) and InternetCloseHandle.
// - Passive mode always (the device sits behind the mobile network's address translation); binary or ASCII type as
//   the transfer flags say; no proxy, whatever the host's environment names.
// - The server name may carry its port as "host:port" ("[v6 address]:port"); that port wins over nServerPort, and
//   nServerPort 0 means 21.
// - INTERNET_FLAG_SECURE on InternetConnect asks for explicit TLS (AUTH TLS, then protected control and data
//   channels). The server's certificate is checked against the host's trust store, or against the certificates of
//   the file set with INTERNET_OPTION_SERVER_CA_FILE (a device path, an addition of this stand-in) on the session.
//   A server that does not offer TLS is refused (ERROR_INTERNET_SECURITY_CHANNEL_ERROR).
// - Remote names are relative to the login folder unless they begin with "/"; they travel URL-escaped, and a name
//   holding a line break is refused (it could not stand in one FTP command).
// - FtpGetFile fetches into a hidden temporary file beside the destination and moves it into place only when the
//   whole file arrived, so a broken download never replaces what was there.
// - Failures set WinINet's error numbers: 12007 name not resolved, 12029 cannot connect, 12014 login failure,
//   12002 timeout, 12003 the server refused the command (InternetGetLastResponseInfo gives its reply), 12157 no
//   TLS, 12045 certificate not trusted, 12038 certificate of another name, 12037 certificate out of date; local
//   file problems keep the file function's error.
// - The password is handed to libcurl for the login and not kept anywhere else; nothing is logged.
// Left out on purpose: HTTP and gopher, FtpOpenFile and the directory functions, asynchronous operation and status
// callbacks, caching (INTERNET_FLAG_RELOAD is what always happens), active mode, proxies.
#pragma once

#include "platform/core/CeTypes.h"

typedef LPVOID HINTERNET;
typedef WORD INTERNET_PORT;

#define INTERNET_OPEN_TYPE_PRECONFIG 0u
#define INTERNET_OPEN_TYPE_DIRECT 1u
#define INTERNET_OPEN_TYPE_PROXY 3u

#define INTERNET_DEFAULT_FTP_PORT 21
#define INTERNET_INVALID_PORT_NUMBER 0
#define INTERNET_SERVICE_FTP 1u

#define INTERNET_FLAG_PASSIVE 0x08000000u
#define INTERNET_FLAG_RELOAD 0x80000000u
#define INTERNET_FLAG_RESYNCHRONIZE 0x00000800u
#define INTERNET_FLAG_SECURE 0x00800000u
#define FTP_TRANSFER_TYPE_UNKNOWN 0x00000000u
#define FTP_TRANSFER_TYPE_ASCII 0x00000001u
#define FTP_TRANSFER_TYPE_BINARY 0x00000002u

#define INTERNET_OPTION_CONNECT_TIMEOUT 2u
#define INTERNET_OPTION_RECEIVE_TIMEOUT 6u
// This stand-in's own option: the device path of a PEM file whose certificates are the ones trusted for TLS.
#define INTERNET_OPTION_SERVER_CA_FILE 0x00010001u

#define INTERNET_ERROR_BASE 12000L
#define ERROR_INTERNET_OUT_OF_HANDLES 12001L
#define ERROR_INTERNET_TIMEOUT 12002L
#define ERROR_INTERNET_EXTENDED_ERROR 12003L
#define ERROR_INTERNET_INTERNAL_ERROR 12004L
#define ERROR_INTERNET_INVALID_URL 12005L
#define ERROR_INTERNET_NAME_NOT_RESOLVED 12007L
#define ERROR_INTERNET_INVALID_OPTION 12009L
#define ERROR_INTERNET_INCORRECT_HANDLE_TYPE 12018L
#define ERROR_INTERNET_LOGIN_FAILURE 12014L
#define ERROR_INTERNET_CONNECTION_ABORTED 12030L
#define ERROR_INTERNET_CANNOT_CONNECT 12029L
#define ERROR_INTERNET_SEC_CERT_DATE_INVALID 12037L
#define ERROR_INTERNET_SEC_CERT_CN_INVALID 12038L
#define ERROR_INTERNET_INVALID_CA 12045L
#define ERROR_INTERNET_SECURITY_CHANNEL_ERROR 12157L
#define ERROR_FTP_TRANSFER_IN_PROGRESS 12110L
#define ERROR_FTP_DROPPED 12111L

HINTERNET InternetOpen(LPCWSTR lpszAgent, DWORD dwAccessType, LPCWSTR lpszProxy, LPCWSTR lpszProxyBypass,
                       DWORD dwFlags);
HINTERNET InternetConnect(HINTERNET hInternet, LPCWSTR lpszServerName, INTERNET_PORT nServerPort, LPCWSTR lpszUserName,
                          LPCWSTR lpszPassword, DWORD dwService, DWORD dwFlags, DWORD_PTR dwContext);
BOOL FtpPutFile(HINTERNET hConnect, LPCWSTR lpszLocalFile, LPCWSTR lpszNewRemoteFile, DWORD dwFlags,
                DWORD_PTR dwContext);
BOOL FtpGetFile(HINTERNET hConnect, LPCWSTR lpszRemoteFile, LPCWSTR lpszNewFile, BOOL fFailIfExists,
                DWORD dwFlagsAndAttributes, DWORD dwFlags, DWORD_PTR dwContext);
// Closing a session closes its connections too.
BOOL InternetCloseHandle(HINTERNET hInternet);
// Timeouts (milliseconds, a DWORD) on a session or connection; INTERNET_OPTION_SERVER_CA_FILE (a string of
// dwBufferLength bytes, or a null-terminated one with length 0) on a session, for the connections made after it.
BOOL InternetSetOption(HINTERNET hInternet, DWORD dwOption, LPVOID lpBuffer, DWORD dwBufferLength);
// The server's last reply on this thread's last failed command (its text, lines ending with CR LF).
BOOL InternetGetLastResponseInfo(LPDWORD lpdwError, LPWSTR lpszBuffer, LPDWORD lpdwBufferLength);
