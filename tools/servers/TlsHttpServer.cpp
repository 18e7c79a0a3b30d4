#include "TlsHttpServer.h"

#include "TlsStream.h"

#include <openssl/err.h>

#include <algorithm>
#include <chrono>

#include <poll.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Servers {
namespace {

thread_local TlsHttpServer::Connection* tCurrent = nullptr;

constexpr int kIoTimeoutMs = 10000;      // one read or write of a request in progress
constexpr int kKeepAliveMs = 5000;       // idle time before a kept-alive connection is closed
constexpr int kKeepAliveRequests = 100;  // requests on one connection
constexpr int kPollSliceMs = 100;        // how often an idle connection looks at the stop flag

std::string OpenSslError() {
    const unsigned long e = ERR_get_error();
    if (e == 0) {
        return "unknown OpenSSL error";
    }
    char buf[256];
    ERR_error_string_n(e, buf, sizeof buf);
    return buf;
}

}  // namespace

TlsHttpServer::TlsHttpServer() {
    ctx_ = SSL_CTX_new(TLS_server_method());
    if (ctx_ != nullptr) {
        SSL_CTX_set_min_proto_version(ctx_, TLS1_2_VERSION);
        SSL_CTX_set_options(ctx_, SSL_OP_NO_COMPRESSION | SSL_OP_NO_RENEGOTIATION);
    }
}

TlsHttpServer::~TlsHttpServer() { SSL_CTX_free(ctx_); }

bool TlsHttpServer::UseCertificate(const std::string& certFile, const std::string& keyFile, std::string& error) {
    if (ctx_ == nullptr) {
        error = "no TLS context";
        return false;
    }
    if (SSL_CTX_use_certificate_chain_file(ctx_, certFile.c_str()) != 1) {
        error = "cannot load " + certFile + ": " + OpenSslError();
        return false;
    }
    if (SSL_CTX_use_PrivateKey_file(ctx_, keyFile.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(ctx_) != 1) {
        error = "cannot load " + keyFile + ": " + OpenSslError();
        return false;
    }
    return true;
}

bool TlsHttpServer::is_valid() const { return ctx_ != nullptr; }

void TlsHttpServer::RequestStop() {
    stopping_ = true;
    stop();
}

TlsHttpServer::Connection* TlsHttpServer::Current() { return tCurrent; }

bool TlsHttpServer::process_and_close_socket(socket_t sock) {
    timeval tv{kIoTimeoutMs / 1000, 0};
    ::setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    ::setsockopt(sock, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    // Answers go out in several small writes; without this the client's
    // delayed acknowledgement holds each reply back by about 40 ms.
    int one = 1;
    ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    SSL* ssl = SSL_new(ctx_);
    bool orderly = true;
    if (ssl != nullptr && SSL_set_fd(ssl, sock) == 1 && SSL_accept(ssl) == 1) {
        if (onConnected) {
            onConnected();
        }
        orderly = Serve(sock, ssl);
    } else {
        ERR_clear_error();
    }
    SSL_free(ssl);
    if (orderly) {
        ::shutdown(sock, SHUT_RDWR);
    }
    ::close(sock);
    return true;
}

bool TlsHttpServer::Serve(int sock, SSL* ssl) {
    TlsStream stream(sock, ssl, kIoTimeoutMs);
    bool dropped = false;
    for (int count = 0; count < kKeepAliveRequests && !stopping_; ++count) {
        IdleDrop idleDrop = IdleDrop::kNone;
        if (!WaitForRequest(stream, count > 0, idleDrop)) {
            if (idleDrop != IdleDrop::kNone) {
                DropIdle(sock, ssl, idleDrop);
                return false;
            }
            break;
        }
        Connection connection;
        connection.stream = &stream;
        stream.ClearCapture();
        tCurrent = &connection;
        bool closed = false;
        const bool ok = process_request(stream, count + 1 == kKeepAliveRequests, closed, [&](httplib::Request& req) {
            const std::string& raw = stream.Capture();
            const std::size_t end = raw.find("\r\n\r\n");
            connection.head = end == std::string::npos ? raw : raw.substr(0, end + 2);
            req.ssl = ssl;
            // A request without a length and without chunks has no body; say so, so that the
            // body reader does not wait for the connection to close.
            if (!req.has_header("Content-Length") && !req.has_header("Transfer-Encoding")) {
                req.set_header("Content-Length", "0");
            }
        });
        tCurrent = nullptr;
        if (connection.drop) {
            dropped = true;
            break;
        }
        if (onAnswered) {
            onAnswered(connection.head);
        }
        if (!ok || closed) {
            break;
        }
    }
    if (!dropped) {
        SSL_shutdown(ssl);
    } else {
        // Reset instead of an orderly close: the client sees the connection end without any reply.
        linger l{1, 0};
        ::setsockopt(sock, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    }
    ERR_clear_error();
    return true;
}

void TlsHttpServer::DropIdleConnections(IdleDrop how, int idleMs, int count) {
    std::lock_guard<std::mutex> lock(idleMutex_);
    idleDrop_ = count > 0 ? how : IdleDrop::kNone;
    idleDropMs_ = idleMs < 0 ? 0 : idleMs;
    idleDropsLeft_ = count > 0 ? count : 0;
}

IdleDrop TlsHttpServer::TakeIdleDrop(int& idleMs) {
    std::lock_guard<std::mutex> lock(idleMutex_);
    idleMs = idleDropMs_;
    return idleDropsLeft_ > 0 ? idleDrop_ : IdleDrop::kNone;
}

bool TlsHttpServer::WaitForRequest(TlsStream& stream, bool answered, IdleDrop& dropped) {
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        const int waited = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
        if (waited >= kKeepAliveMs || stopping_) {
            return false;
        }
        int slice = kPollSliceMs;
        int idleMs = 0;
        const IdleDrop how = answered ? TakeIdleDrop(idleMs) : IdleDrop::kNone;
        if (how != IdleDrop::kNone) {
            if (waited >= idleMs) {
                std::lock_guard<std::mutex> lock(idleMutex_);
                if (idleDropsLeft_ > 0 && idleDrop_ == how) {
                    --idleDropsLeft_;
                    dropped = how;
                    return false;
                }
                continue;  // the rule changed meanwhile
            }
            slice = std::min(slice, idleMs - waited);
        }
        if (stream.WaitReadable(slice)) {
            return true;
        }
    }
}

void TlsHttpServer::DropIdle(int sock, SSL* ssl, IdleDrop how) {
    if (how == IdleDrop::kCloseNotify) {
        SSL_shutdown(ssl);  // TCP stays open
    }
    ERR_clear_error();
    if (onIdleDropped) {
        onIdleDropped();
    }
    // Nothing more is read: whatever comes next (a request, or the client's own close) or the
    // end of the keep-alive time ends the connection with a reset.
    for (int waited = 0; waited < kKeepAliveMs && !stopping_; waited += kPollSliceMs) {
        pollfd p{sock, POLLIN, 0};
        if (::poll(&p, 1, kPollSliceMs) != 0) {
            break;
        }
    }
    linger l{1, 0};
    ::setsockopt(sock, SOL_SOCKET, SO_LINGER, &l, sizeof l);
}

}  // namespace Servers
