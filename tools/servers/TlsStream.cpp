/*
 * Wraps one accepted socket and its OpenSSL session as an httplib stream. Reads wait on the socket
 * or on bytes OpenSSL has already decrypted, then append what they got to a capture buffer that
 * the caller empties between requests. Writes loop until every byte is sent, or report success
 * without sending once DiscardWrites has been called. Each wait uses the timeout given at
 * construction.
 */
#include "TlsStream.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

namespace Servers {
namespace {

// Asks for numeric host and service, so there is no DNS lookup. A service string such as "8443"
// becomes the port 8443. If getnameinfo fails, ip and port keep the caller's values.
void AddressOf(const sockaddr_storage& addr, socklen_t len, std::string& ip, int& port) {
    char host[NI_MAXHOST];
    char serv[NI_MAXSERV];
    if (::getnameinfo(reinterpret_cast<const sockaddr*>(&addr), len, host, sizeof host, serv, sizeof serv,
                      NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
        ip = host;
        port = std::atoi(serv);
    }
}

}  // namespace

TlsStream::TlsStream(int socket, SSL* ssl, int timeoutMs) : socket_(socket), ssl_(ssl), timeoutMs_(timeoutMs) {}

bool TlsStream::WaitReadable(int timeoutMs) const {
    // Decrypted bytes already buffered inside the SSL object never show up on the socket, so poll
    // alone could time out while a request is waiting.
    if (SSL_pending(ssl_) > 0) {
        return true;
    }
    pollfd p{socket_, POLLIN, 0};
    // False on timeout and on poll errors alike.
    return ::poll(&p, 1, timeoutMs) > 0;
}

bool TlsStream::is_readable() const { return WaitReadable(timeoutMs_); }

bool TlsStream::is_writable() const {
    pollfd p{socket_, POLLOUT, 0};
    return ::poll(&p, 1, timeoutMs_) > 0;
}

ssize_t TlsStream::read(char* ptr, size_t size) {
    // A zero-length read returns at once, before SSL_read is called.
    if (size == 0) {
        return 0;
    }
    if (!WaitReadable(timeoutMs_)) {
        return -1;
    }
    const int n = SSL_read(ssl_, ptr, static_cast<int>(size));
    if (n > 0) {
        // Only bytes that were actually read are captured, so Capture() holds the raw request text
        // since the last ClearCapture.
        capture_.append(ptr, static_cast<size_t>(n));
        return n;
    }
    // 0 means the peer sent close_notify, which is an orderly end. Any other failure, like a
    // timeout, is -1.
    return SSL_get_error(ssl_, n) == SSL_ERROR_ZERO_RETURN ? 0 : -1;
}

ssize_t TlsStream::write(const char* ptr, size_t size) {
    if (discard_) {
        // Reports the full size as written, so httplib finishes its reply normally while nothing
        // reaches the peer.
        return static_cast<ssize_t>(size);
    }
    size_t done = 0;
    // SSL_write may accept part of the buffer. The loop resends the rest, waiting for writability
    // before each try.
    while (done < size) {
        if (!is_writable()) {
            return -1;
        }
        const int n = SSL_write(ssl_, ptr + done, static_cast<int>(size - done));
        if (n <= 0) {
            return -1;
        }
        done += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

void TlsStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (::getpeername(socket_, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
        AddressOf(addr, len, ip, port);
    }
}

void TlsStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (::getsockname(socket_, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
        AddressOf(addr, len, ip, port);
    }
}

socket_t TlsStream::socket() const { return socket_; }

void TlsStream::ClearCapture() { capture_.clear(); }

const std::string& TlsStream::Capture() const { return capture_; }

void TlsStream::DiscardWrites() { discard_ = true; }

}  // namespace Servers
