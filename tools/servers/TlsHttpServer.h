#pragma once

#include "IdleDrop.h"

#include <httplib.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>

namespace Servers {

class TlsStream;

// An httplib server that does its own TLS on each accepted connection, so that a handler can see
// the request's header block exactly as it was received and can drop the connection unanswered.
class TlsHttpServer : public httplib::Server {
public:
    // The connection whose request the calling handler thread is serving.
    struct Connection {
        TlsStream* stream = nullptr;
        std::string head;   // request line and header fields as received, up to the blank line
        bool drop = false;  // set by a handler: close without writing the reply
    };

    TlsHttpServer();
    ~TlsHttpServer() override;
    TlsHttpServer(const TlsHttpServer&) = delete;
    TlsHttpServer& operator=(const TlsHttpServer&) = delete;

    // PEM certificate (chain) file and private key file.
    bool UseCertificate(const std::string& certFile, const std::string& keyFile, std::string& error);
    bool is_valid() const override;

    // Stops listening and lets open connections end at their next idle moment.
    void RequestStop();

    // The current handler thread's connection; null outside a handler.
    static Connection* Current();

    // Drops the next `count` connections that sit idle idleMs after an answer. May be called
    // while serving; count 0 turns it off.
    void DropIdleConnections(IdleDrop how, int idleMs, int count);

    // Called on the connection's thread: after a TLS handshake succeeded, after the answer
    // to a request was written (with the request's header block), and when a connection was
    // dropped as idle (kCloseNotify: its close_notify sent; kForget: forgotten, its reset to
    // come). Set before listening.
    std::function<void()> onConnected;
    std::function<void(const std::string& head)> onAnswered;
    std::function<void()> onIdleDropped;

private:
    bool process_and_close_socket(socket_t sock) override;
    // Serves the connection's requests; false when it is to end with a reset, not an orderly close.
    bool Serve(int sock, SSL* ssl);
    // Waits for the next request of an idle connection: true when one came. dropped: the
    // connection is to be dropped as idle (an idle-drop rule took it).
    bool WaitForRequest(TlsStream& stream, bool answered, IdleDrop& dropped);
    // Takes one connection for the idle-drop rule when it is on (and how); kNone when off.
    IdleDrop TakeIdleDrop(int& idleMs);
    void DropIdle(int sock, SSL* ssl, IdleDrop how);

    SSL_CTX* ctx_ = nullptr;
    std::atomic<bool> stopping_{false};
    std::mutex idleMutex_;
    IdleDrop idleDrop_ = IdleDrop::kNone;
    int idleDropMs_ = 0;
    int idleDropsLeft_ = 0;
};

}  // namespace Servers
