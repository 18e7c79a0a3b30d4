#pragma once
// The app wire written and read by hand, as a process that does not use the platform does: a
// frame is a 4-byte big-endian length, then JSON text.
#include <nlohmann/json.hpp>

#include <poll.h>
#include <sys/socket.h>

#include <cstdint>
#include <string>

namespace VarnekTest { namespace WireByHand {

inline bool WriteFrame(int fd, const nlohmann::json& frame) {
    const std::string body = frame.dump();
    const std::uint32_t n = static_cast<std::uint32_t>(body.size());
    const std::string data = std::string{static_cast<char>(n >> 24), static_cast<char>(n >> 16),
                                         static_cast<char>(n >> 8), static_cast<char>(n)} +
                             body;
    return ::send(fd, data.data(), data.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(data.size());
}

// The next frame on fd; null when the peer closes first (or nothing comes within 20 s).
inline nlohmann::json ReadFrame(int fd) {
    std::string data;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 20000) <= 0) return nullptr;
        char chunk[4096];
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) return nullptr;
        data.append(chunk, static_cast<std::size_t>(n));
        if (data.size() < 4) continue;
        const auto* head = reinterpret_cast<const unsigned char*>(data.data());
        const std::size_t length = (std::size_t(head[0]) << 24) | (head[1] << 16) | (head[2] << 8) | head[3];
        if (data.size() >= 4 + length) return nlohmann::json::parse(data.substr(4, length), nullptr, false);
    }
}

}}  // namespace VarnekTest::WireByHand
