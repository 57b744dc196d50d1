// Fuzzes what another program may send to an endpoint: request and reply frames, and the endpoint file names
// found in run/. Malformed input must be refused without a crash; what is accepted must encode back to itself.
#include "platform/ipc/IpcProtocol.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Ipc::Request request;
    if (Ipc::DecodeRequest(data, size, request)) {
        const std::vector<uint8_t> again = Ipc::EncodeRequest(request);
        if (again.size() != size || !std::equal(again.begin(), again.end(), data))
            std::abort();
    }
    Ipc::Reply reply;
    Ipc::DecodeReply(data, size, reply);
    if (size >= Ipc::kHeaderSize) {
        uint32_t length = 0;
        Ipc::FramePayloadLength(data, length);
    }
    std::wstring className;
    const std::string name(reinterpret_cast<const char*>(data), size);
    if (Ipc::ClassNameFromEndpointFile(name, className) && Ipc::EndpointFileName(className) != name)
        std::abort();
    return 0;
}
