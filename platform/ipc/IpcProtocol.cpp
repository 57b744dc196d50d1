// IpcProtocol: frames of requests and replies, and endpoint file names (see IpcProtocol.h).
#include "platform/ipc/IpcProtocol.h"

#include "platform/core/CString.h"
#include "platform/win/WinUser.h"

namespace Ipc {
namespace {

constexpr uint8_t kMagic0 = 'V';
constexpr uint8_t kMagic1 = 'X';
constexpr uint8_t kVersion = 1;
constexpr uint8_t kReplyKind = 0x80;
constexpr size_t kMaxTitleBytes = 1024;
constexpr size_t kMaxFileName = 200; // well below the 255 of a host file name, with room for ".sock"
const char kSuffix[] = ".sock";

class Writer {
public:
    explicit Writer(uint8_t kind) : m_bytes{kMagic0, kMagic1, kVersion, kind, 0, 0, 0, 0} {}
    void U8(uint8_t v) { m_bytes.push_back(v); }
    void U16(uint16_t v) { Unsigned(v, 2); }
    void U32(uint32_t v) { Unsigned(v, 4); }
    void U64(uint64_t v) { Unsigned(v, 8); }
    void Bytes(const std::string& s) { m_bytes.insert(m_bytes.end(), s.begin(), s.end()); }
    std::vector<uint8_t> Finish() {
        const uint32_t n = uint32_t(m_bytes.size() - kHeaderSize);
        for (int i = 0; i < 4; ++i)
            m_bytes[4 + size_t(i)] = uint8_t(n >> (8 * i));
        return std::move(m_bytes);
    }

private:
    void Unsigned(uint64_t v, int n) {
        for (int i = 0; i < n; ++i)
            m_bytes.push_back(uint8_t(v >> (8 * i)));
    }
    std::vector<uint8_t> m_bytes;
};

// Reads a payload field by field; any read past the end makes it fail for good.
class Reader {
public:
    Reader(const uint8_t* p, size_t n) : m_p(p), m_n(n) {}
    uint8_t U8() { return uint8_t(Unsigned(1)); }
    uint16_t U16() { return uint16_t(Unsigned(2)); }
    uint32_t U32() { return uint32_t(Unsigned(4)); }
    uint64_t U64() { return Unsigned(8); }
    std::string Bytes(size_t n) {
        if (!Take(n))
            return {};
        return std::string(reinterpret_cast<const char*>(m_p + m_at - n), n);
    }
    // Everything read, nothing left over.
    bool Done() const { return m_ok && m_at == m_n; }

private:
    bool Take(size_t n) {
        if (!m_ok || m_n - m_at < n) {
            m_ok = false;
            return false;
        }
        m_at += n;
        return true;
    }
    uint64_t Unsigned(int n) {
        if (!Take(size_t(n)))
            return 0;
        uint64_t v = 0;
        for (int i = 0; i < n; ++i)
            v |= uint64_t(m_p[m_at - size_t(n) + size_t(i)]) << (8 * i);
        return v;
    }
    const uint8_t* m_p;
    size_t m_n;
    size_t m_at = 0;
    bool m_ok = true;
};

// The payload of a frame of the given kind, or false.
bool OpenFrame(const uint8_t* data, size_t size, uint8_t& kind, Reader& payload) {
    uint32_t length = 0;
    if (!data || size < kHeaderSize || !FramePayloadLength(data, length) || size - kHeaderSize != length)
        return false;
    kind = data[3];
    payload = Reader(data + kHeaderSize, length);
    return true;
}

bool IsNameChar(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'_' || c == L'-';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::vector<uint8_t> EncodeRequest(const Request& r) {
    Writer w(uint8_t(r.kind));
    switch (r.kind) {
    case RequestKind::Find: {
        std::string title = r.hasTitle ? CString(r.title).ToUtf8() : std::string();
        if (title.size() > kMaxTitleBytes)
            title.resize(kMaxTitleBytes); // a longer title matches no window anyway
        w.U8(r.hasTitle ? 1 : 0);
        w.U16(uint16_t(title.size()));
        w.Bytes(title);
        break;
    }
    case RequestKind::Alive:
        w.U64(r.window);
        break;
    case RequestKind::Send:
    case RequestKind::Post:
        w.U64(r.window);
        w.U32(r.message);
        w.U64(r.wParam);
        w.U64(uint64_t(r.lParam));
        break;
    case RequestKind::Key:
        w.U8(r.vk);
        w.U8(r.scan);
        w.U32(r.flags);
        break;
    }
    return w.Finish();
}

std::vector<uint8_t> EncodeReply(const Reply& r) {
    Writer w(kReplyKind);
    w.U8(r.ok ? 1 : 0);
    w.U64(uint64_t(r.value));
    return w.Finish();
}

bool FramePayloadLength(const uint8_t* h, uint32_t& length) {
    if (h[0] != kMagic0 || h[1] != kMagic1 || h[2] != kVersion)
        return false;
    length = uint32_t(h[4]) | uint32_t(h[5]) << 8 | uint32_t(h[6]) << 16 | uint32_t(h[7]) << 24;
    return length <= kMaxPayload;
}

bool DecodeRequest(const uint8_t* data, size_t size, Request& out) {
    out = Request();
    uint8_t kind = 0;
    Reader in(nullptr, 0);
    if (!OpenFrame(data, size, kind, in))
        return false;
    switch (RequestKind(kind)) {
    case RequestKind::Find: {
        const uint8_t hasTitle = in.U8();
        const std::string title = in.Bytes(in.U16());
        if (hasTitle > 1 || (!hasTitle && !title.empty()) || title.size() > kMaxTitleBytes)
            return false;
        const CString wide = CString::FromUtf8(title);
        if (wide.ToUtf8() != title)
            return false; // not UTF-8 (or not text at all)
        out.hasTitle = hasTitle != 0;
        out.title = wide.str();
        break;
    }
    case RequestKind::Alive:
        out.window = in.U64();
        break;
    case RequestKind::Send:
    case RequestKind::Post:
        out.window = in.U64();
        out.message = in.U32();
        out.wParam = in.U64();
        out.lParam = int64_t(in.U64());
        break;
    case RequestKind::Key:
        out.vk = in.U8();
        out.scan = in.U8();
        out.flags = in.U32();
        break;
    default:
        return false;
    }
    out.kind = RequestKind(kind);
    return in.Done();
}

bool DecodeReply(const uint8_t* data, size_t size, Reply& out) {
    out = Reply();
    uint8_t kind = 0;
    Reader in(nullptr, 0);
    if (!OpenFrame(data, size, kind, in) || kind != kReplyKind)
        return false;
    const uint8_t ok = in.U8();
    out.value = int64_t(in.U64());
    out.ok = ok == 1;
    return ok <= 1 && in.Done();
}

bool MayCross(UINT message) {
    return message == WM_NULL || message == WM_CLOSE || (message >= 0xC000 && message <= 0xFFFF);
}

std::string EndpointFileName(const std::wstring& className) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string name;
    for (wchar_t c : className) {
        if (IsNameChar(c)) {
            name += char(c);
            continue;
        }
        const uint32_t v = uint32_t(c);
        if (v > 0xFFFF)
            return {}; // outside the range four digits can say; no program names its class so
        name += '%';
        for (int shift = 12; shift >= 0; shift -= 4)
            name += kHex[(v >> shift) & 0xF];
    }
    if (name.empty() || name.size() > kMaxFileName)
        return {};
    return name + kSuffix;
}

bool ClassNameFromEndpointFile(const std::string& fileName, std::wstring& className) {
    className.clear();
    const size_t suffix = sizeof kSuffix - 1;
    if (fileName.size() <= suffix || fileName.compare(fileName.size() - suffix, suffix, kSuffix) != 0)
        return false;
    const std::string stem = fileName.substr(0, fileName.size() - suffix);
    std::wstring name;
    for (size_t i = 0; i < stem.size(); ++i) {
        const char c = stem[i];
        if (c != '%') {
            if (!IsNameChar(wchar_t(static_cast<unsigned char>(c))))
                return false;
            name += wchar_t(c);
            continue;
        }
        if (stem.size() - i < 5)
            return false;
        uint32_t v = 0;
        for (size_t k = 1; k <= 4; ++k) {
            const int h = HexValue(stem[i + k]);
            if (h < 0)
                return false;
            v = v << 4 | uint32_t(h);
        }
        name += wchar_t(v);
        i += 4;
    }
    // Only the spelling EndpointFileName makes counts, so that one class has one file name.
    if (EndpointFileName(name) != fileName)
        return false;
    className = std::move(name);
    return true;
}

} // namespace Ipc
