#pragma once

#include <httplib.h>

#include <string>

namespace Servers {

// One TLS connection as an httplib stream. Keeps a copy of every byte read since the last
// ClearCapture (so the request line and the header fields can be recorded exactly as they came),
// and can be told to swallow everything written (a connection that is dropped without a reply).
class TlsStream : public httplib::Stream {
public:
    TlsStream(int socket, SSL* ssl, int timeoutMs);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override;

    // True when bytes can be read within timeoutMs (decrypted bytes already waiting count).
    bool WaitReadable(int timeoutMs) const;
    void ClearCapture();
    const std::string& Capture() const;
    void DiscardWrites();

private:
    int socket_;
    SSL* ssl_;
    int timeoutMs_;
    std::string capture_;
    bool discard_ = false;
};

}  // namespace Servers
