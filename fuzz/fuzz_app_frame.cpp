// Frames on the app wire as a peer may send them: the first frame of a connection
// (request or message) as the provider reads it, and the result frame as the caller
// reads it. Properties: a frame read is written back and read again unchanged; the
// extra data of a request without NUL reaches the program's map and back unchanged; the
// reader takes memory as the bytes arrive, not as a frame's length announces (no single
// allocation of 8 MiB while at most 256 KiB are read).
#include "FuzzDevice.h"

#include "AppEndpoint.h"
#include "Wire.h"

#include <Tizen/Base/Collection/IMap.h>

#include <sanitizer/allocator_interface.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>

namespace {

// The largest allocation made while watching is on.
std::atomic<bool> watching{false};
std::atomic<std::size_t> largest{0};

void OnMalloc(const volatile void*, std::size_t size) {
    if (!watching.load(std::memory_order_relaxed)) return;
    std::size_t seen = largest.load(std::memory_order_relaxed);
    while (size > seen && !largest.compare_exchange_weak(seen, size)) {}
}

void OnFree(const volatile void*) {}

// Reads one frame from bytes sent over a socket pair; false when it is not a frame.
bool ReadFrom(const std::uint8_t* data, std::size_t size, nlohmann::json& frame) {
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) Fuzz::FuzzDevice::Fail("socketpair");
    int buffer = 1 << 20;
    ::setsockopt(pair[0], SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
    const bool sent = ::send(pair[0], data, size, MSG_NOSIGNAL) == static_cast<ssize_t>(size);
    ::shutdown(pair[0], SHUT_WR);
    static const int hooked = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
    (void)hooked;
    largest = 0;
    watching = true;
    const bool read = sent && Sim::Wire::ReadFrame(pair[1], frame, 1000);
    watching = false;
    if (largest >= (8u << 20)) Fuzz::FuzzDevice::Fail("the reader took memory for bytes that did not arrive");
    ::close(pair[0]);
    ::close(pair[1]);
    return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 256 * 1024) return 0;  // beyond what a socket pair holds unread
    nlohmann::json frame;
    if (!ReadFrom(data, size, frame)) return 0;

    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) Fuzz::FuzzDevice::Fail("socketpair");
    int buffer = 1 << 20;
    ::setsockopt(pair[0], SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
    nlohmann::json again;
    if (!Sim::Wire::WriteFrame(pair[0], frame) || !Sim::Wire::ReadFrame(pair[1], again, 1000) || again != frame)
        Fuzz::FuzzDevice::Fail("a frame does not survive the wire");
    ::close(pair[0]);
    ::close(pair[1]);

    const bool holdsNul = Sim::Wire::HoldsNul(frame);
    if (frame.is_object()) {
        const std::string kind = Sim::Wire::Text(frame, "kind");
        if (kind == "request") {
            Sim::IncomingRequest request;
            Sim::AppEndpoint::RequestFromFrame(frame, request);
            std::unique_ptr<Tizen::Base::Collection::IMap> map(Sim::Wire::JsonToMapN(request.extra));
            if (!holdsNul && map) {
                nlohmann::json strings = nlohmann::json::object();
                for (auto it = request.extra.begin(); it != request.extra.end(); ++it)
                    if (it.value().is_string()) strings[it.key()] = it.value();
                if (Sim::Wire::MapToJson(map.get()) != strings) Fuzz::FuzzDevice::Fail("extra data changed on its way");
            }
        } else if (kind == "message") {
            Sim::IncomingMessage message;
            Sim::AppEndpoint::MessageFromFrame(frame, message);
            std::unique_ptr<Tizen::Base::Collection::IMap> map(Sim::Wire::JsonToMapN(message.message));
        }
    }
    int code = 0;
    nlohmann::json extra;
    if (Sim::Wire::ResultOfFrame(frame, code, extra)) {
        std::unique_ptr<Tizen::Base::Collection::IMap> map(Sim::Wire::JsonToMapN(extra));
    }
    return 0;
}
