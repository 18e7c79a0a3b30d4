#pragma once

#include <httplib.h>

#include <atomic>
#include <functional>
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

    // Called on the connection's thread: after a TLS handshake succeeded, and after the answer
    // to a request was written (with the request's header block). Set before listening.
    std::function<void()> onConnected;
    std::function<void(const std::string& head)> onAnswered;

private:
    bool process_and_close_socket(socket_t sock) override;
    void Serve(int sock, SSL* ssl);

    SSL_CTX* ctx_ = nullptr;
    std::atomic<bool> stopping_{false};
};

}  // namespace Servers
