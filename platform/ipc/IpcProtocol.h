// IpcProtocol: what the programs of the device say to each other over the endpoints in run/ of the device root,
// and how an endpoint's file is named.
//
// One connection carries one request and its reply. A frame is 'V' 'X', the version (1), the kind, the length of
// the payload (32 bits) and the payload; numbers are little-endian, texts UTF-8 after a 16-bit byte count. The
// requests:
//   Find  (title or none)                 -> the receiving program's top-level window of the endpoint's class
//                                            (with that title, when given), 0 when it has none
//   Alive (window)                        -> 1 while the window exists
//   Send  (window, message, wParam, lParam) -> the window procedure's result; the call waits until it is handled
//   Post  (window, message, wParam, lParam) -> 1 when queued
//   Key   (virtual key, scan code, flags) -> 1 when the key event is in the receiving program's input queue
// A reply carries whether the request was carried out and a 64-bit value.
//
// Registered message numbers come from the message's name (RegisterWindowMessage), so both programs already agree
// on the number; it crosses as it is.
// Left out on purpose: messages whose parameters are pointers (they mean nothing in another process): only
// registered messages, WM_NULL and WM_CLOSE cross; several requests on one connection; replies sent early.
#pragma once

#include "platform/core/CeTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Ipc {

enum class RequestKind : uint8_t { Find = 1, Alive = 2, Send = 3, Post = 4, Key = 5 };

struct Request {
    RequestKind kind = RequestKind::Find;
    bool hasTitle = false; // Find: match the title too
    std::wstring title;    // Find
    uint64_t window = 0;   // Alive, Send, Post: the window as the receiving program knows it
    uint32_t message = 0;  // Send, Post
    uint64_t wParam = 0;
    int64_t lParam = 0;
    uint8_t vk = 0; // Key
    uint8_t scan = 0;
    uint32_t flags = 0;
};

struct Reply {
    bool ok = false;
    int64_t value = 0;
};

// The largest payload a frame may announce; a longer one is refused unread.
constexpr uint32_t kMaxPayload = 2048;
constexpr size_t kHeaderSize = 8;

std::vector<uint8_t> EncodeRequest(const Request& request);
std::vector<uint8_t> EncodeReply(const Reply& reply);
// A whole frame. False for anything malformed: wrong magic or version, unknown kind, a payload of another length
// than its kind needs, a title that is no UTF-8 or too long.
bool DecodeRequest(const uint8_t* data, size_t size, Request& out);
bool DecodeReply(const uint8_t* data, size_t size, Reply& out);
// The payload length a header announces, or false for a header that cannot start a frame.
bool FramePayloadLength(const uint8_t* header, uint32_t& length);

// True for a message that may go to another program (its parameters are plain values).
bool MayCross(UINT message);

// The endpoint's file name for a window class ("WCE_clsValdrex" -> "WCE_clsValdrex.sock"): letters, digits, "_"
// and "-" stay, every other character becomes "%" and four hexadecimal digits. Empty when the name is empty or
// its file name would be too long.
std::string EndpointFileName(const std::wstring& className);
// The class name back from an endpoint's file name; false for a name that is not an endpoint's.
bool ClassNameFromEndpointFile(const std::string& fileName, std::wstring& className);

} // namespace Ipc
