#pragma once
// The app wire written and read by hand, as a process that does not use the platform does: a
// frame is a 4-byte big-endian length, then JSON text.
#include <nlohmann/json.hpp>

#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace VarnekTest { namespace WireByHand {

// The head of a frame whose text is length bytes long.
inline std::string FrameHead(std::uint32_t length) {
    return {static_cast<char>(length >> 24), static_cast<char>(length >> 16), static_cast<char>(length >> 8),
            static_cast<char>(length)};
}

// A whole frame: head and text.
inline std::string FrameBytes(const std::string& text) {
    return FrameHead(static_cast<std::uint32_t>(text.size())) + text;
}
inline std::string FrameBytes(const nlohmann::json& frame) { return FrameBytes(frame.dump()); }

// The text length that the head of a frame (the first 4 bytes of data, which must be there)
// announces.
inline std::size_t FrameLength(const std::string& data) {
    const auto* p = reinterpret_cast<const unsigned char*>(data.data());
    return (std::size_t(p[0]) << 24) | (std::size_t(p[1]) << 16) | (std::size_t(p[2]) << 8) | std::size_t(p[3]);
}

inline bool Send(int fd, const std::string& data) {
    return ::send(fd, data.data(), data.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(data.size());
}
inline bool WriteFrame(int fd, const nlohmann::json& frame) { return Send(fd, FrameBytes(frame)); }

// The next frame on fd, read to its end and no further; null when the peer closes first (or
// nothing comes within 20 s). A provider writes its provider frame ({"kind": "provider"}) on a
// connection as it accepts it, before anything else, and a caller writes nothing before it has
// read it: ReadAnyFrame reads it as any other, ReadFrame passes over it (the frame after it,
// when the next one is the provider frame).
inline nlohmann::json ReadAnyFrame(int fd) {
    timeval timeout{20, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    unsigned char head[4];
    if (::recv(fd, head, 4, MSG_WAITALL) != 4) return nullptr;
    std::string text((std::size_t(head[0]) << 24) | (head[1] << 16) | (head[2] << 8) | head[3], '\0');
    if (!text.empty() && ::recv(fd, &text[0], text.size(), MSG_WAITALL) != static_cast<ssize_t>(text.size()))
        return nullptr;
    return nlohmann::json::parse(text, nullptr, false);
}
inline bool IsProviderFrame(const nlohmann::json& frame) {
    return frame.is_object() && frame.value("kind", "") == "provider";
}
inline nlohmann::json ReadFrame(int fd) {
    const nlohmann::json frame = ReadAnyFrame(fd);
    return IsProviderFrame(frame) ? ReadAnyFrame(fd) : frame;
}

// Reads the frame that comes first on fd (the provider frame) with system calls alone, as a
// forked child may: whether it came whole. A caller reads it before it writes a byte: bytes
// written before the provider frame went out refuse the connection.
inline bool SkipProviderFrame(int fd) {
    unsigned char head[4];
    char text[4096];
    if (::recv(fd, head, 4, MSG_WAITALL) != 4) return false;
    const std::size_t length = (std::size_t(head[0]) << 24) | (head[1] << 16) | (head[2] << 8) | head[3];
    return length <= sizeof text && ::recv(fd, text, length, MSG_WAITALL) == static_cast<ssize_t>(length);
}

// The address of the socket at path (a program's run/APPID.sock); an empty one when the path is
// too long for an address.
inline sockaddr_un Address(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() < sizeof address.sun_path) std::strcpy(address.sun_path, path.c_str());
    return address;
}

// The process listening at the socket path (its credentials on a connection); -1 when none does.
inline pid_t ListenerPid(const std::string& path) {
    const sockaddr_un address = Address(path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ucred cred{};
    socklen_t length = sizeof cred;
    if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0 || cred.pid <= 0)
        cred.pid = -1;
    if (fd >= 0) ::close(fd);
    return cred.pid;
}

}}  // namespace VarnekTest::WireByHand
