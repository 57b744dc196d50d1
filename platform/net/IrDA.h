// IrDA sockets: the Winsock calls a program uses to reach an IrDA printer (device discovery, the IAS query, IrLPT
// mode, connect, send, shutdown), over a stand-in of the infrared link. Linux has no IrDA sockets any more, so a
// device "in range" is a program listening on a Unix socket under the device root's run/irda/ folder, named
// <device name>.sock; whoever plays the printer (a test, a bridge to a real printer) answers there.
//
// The link, as the peer sees it (one connection per IAS query, one for the data):
//   discovery    a connection that is closed at once without a word (a socket nobody listens on is out of range);
//   IAS query    the line "IAS <class> <attribute>\n"; the peer answers one line: "INT <n>", "STR <text>",
//                "NONE" (no such attribute) or "ERR <code>" (the query fails with that error), then closes;
//   connect      the line "CONNECT <service> <IRLPT|STREAM>\n"; the peer answers "OK <largest send>" or
//                "ERR <code>"; after OK the data follows raw, and shutdown ends it (the peer reads end of file).
// The calls clash with the host's BSD socket calls by name, so they live in the namespace Winsock; the WSA calls and
// the structures keep their global names.
//
// For tests, IrdaFailNextCall makes the next call of one kind fail with a given error: the calls that only the
// handheld's own infrared stack could fail (start-up, socket, discovery, IrLPT mode, the send size, shutdown,
// close).
// Left out on purpose: datagram sockets, listening for an incoming IrDA link, IrCOMM (9-wire) mode, the octet
// sequence attribute type, hint bits and character sets of the device names (always 0 / ASCII).
#pragma once

#include "platform/core/CeTypes.h"

#include <string>
#include <string_view>

#include <sys/socket.h> // AF_IRDA, SOCK_STREAM and struct sockaddr: the host's numbers serve as they are

typedef UINT_PTR SOCKET;
#define INVALID_SOCKET (~SOCKET(0))
#define SOCKET_ERROR (-1)

#define SOL_IRLMP 0x00FF
#define IRLMP_ENUMDEVICES 0x00000010
#define IRLMP_IAS_QUERY 0x00000012
#define IRLMP_SEND_PDU_LEN 0x00000013
#define IRLMP_IRLPT_MODE 0x00000014
#define SD_SEND 1

#define IAS_ATTRIB_NO_CLASS 0x00000010
#define IAS_ATTRIB_NO_ATTRIB 0x00000000
#define IAS_ATTRIB_INT 0x00000001
#define IAS_ATTRIB_OCTETSEQ 0x00000002
#define IAS_ATTRIB_STR 0x00000003

#define WSAEFAULT 10014
#define WSAEINVAL 10022
#define WSAEMSGSIZE 10040
#define WSAENOTSOCK 10038
#define WSAEAFNOSUPPORT 10047
#define WSAENETDOWN 10050
#define WSAECONNRESET 10054
#define WSAENOTCONN 10057
#define WSAETIMEDOUT 10060
#define WSAECONNREFUSED 10061
#define WSAVERNOTSUPPORTED 10092
#define WSANOTINITIALISED 10093

struct WSADATA {
    WORD wVersion = 0;
    WORD wHighVersion = 0;
    char szDescription[257] = {};
    char szSystemStatus[129] = {};
};
typedef WSADATA* LPWSADATA;

struct IRDA_DEVICE_INFO {
    BYTE irdaDeviceID[4] = {};
    char irdaDeviceName[22] = {};
    BYTE irdaDeviceHints1 = 0;
    BYTE irdaDeviceHints2 = 0;
    BYTE irdaCharSet = 0;
};

// numDevice entries follow; a buffer for more devices is a DEVICELIST followed by further IRDA_DEVICE_INFO.
struct DEVICELIST {
    ULONG numDevice = 0;
    IRDA_DEVICE_INFO Device[1];
};

struct IAS_QUERY {
    BYTE irdaDeviceID[4] = {};
    char irdaClassName[61] = {};
    char irdaAttribName[61] = {};
    ULONG irdaAttribType = 0;
    union {
        LONG irdaAttribInt;
        struct {
            ULONG Len;
            BYTE OctetSeq[1024];
        } irdaAttribOctetSeq;
        struct {
            ULONG Len;
            ULONG CharSet;
            BYTE UsrStr[256];
        } irdaAttribUsrStr;
    } irdaAttribute = {};
};

struct SOCKADDR_IRDA {
    USHORT irdaAddressFamily = AF_IRDA;
    BYTE irdaDeviceID[4] = {};
    char irdaServiceName[25] = {};
};

int WSAStartup(WORD wVersionRequested, LPWSADATA lpWSAData);
int WSACleanup();
int WSAGetLastError();

namespace Winsock {
// AF_IRDA stream sockets only; anything else fails with WSAEAFNOSUPPORT.
SOCKET socket(int af, int type, int protocol);
// IRLMP_ENUMDEVICES (a DEVICELIST buffer), IRLMP_IAS_QUERY (an IAS_QUERY naming the device, class and attribute),
// IRLMP_SEND_PDU_LEN (an int: the largest block one send takes, on a connected socket).
int getsockopt(SOCKET s, int level, int optname, char* optval, int* optlen);
// IRLMP_IRLPT_MODE (an int, nonzero on), before connect.
int setsockopt(SOCKET s, int level, int optname, const char* optval, int optlen);
int connect(SOCKET s, const sockaddr* name, int namelen);
// Sends at most the largest block size and returns the bytes taken; in IrLPT mode a larger block fails with
// WSAEMSGSIZE.
int send(SOCKET s, const char* buf, int len, int flags);
int shutdown(SOCKET s, int how);
} // namespace Winsock
int closesocket(SOCKET s);

// ---- For tests ----
enum class IrdaCall { Startup, Socket, Enumerate, IrlptMode, SendPduLength, Send, Shutdown, Close };
// The next call of that kind fails with the error (SOCKET_ERROR and WSAGetLastError, or WSAStartup's result).
void IrdaFailNextCall(IrdaCall call, int error);
// Forgets every failure still waiting.
void IrdaClearFailures();

// ---- The link's own parts (for the stand-in and its fuzz target) ----
namespace IrdaLink {
// The folder where devices in range listen: <device root>/run/irda.
std::string DeviceFolder();
// One answer line of the peer, read from a connection (without the line end).
struct Answer {
    enum Kind { Bad, Int, Str, None, Error, Ok } kind = Bad;
    long long number = 0; // Int's value, Error's code, Ok's largest send
    std::string text;     // Str's text
};
Answer ParseAnswer(std::string_view line);
} // namespace IrdaLink
