#pragma once
// Serves the UI driver on a Unix stream socket from the main loop: one JSON request
// per line in, one JSON answer per line out (Sim::UiDriver::ExecuteLine). Only
// processes of the same user may connect (socket mode 0600, peer credentials checked).
// Nothing runs on another thread.
#include <map>
#include <memory>
#include <string>

namespace Sim {

class UiDriverServer {
public:
    static UiDriverServer& Instance();

    // Listens on path (a socket left there by an instance that is gone is replaced).
    bool Start(const std::string& path);
    // Stops listening and removes the socket's name, unless it names another socket by then
    // (a new instance of the program has bound it): that one stays.
    void Stop();
    bool IsRunning() const { return __listenFd >= 0; }
    const std::string& Path() const { return __path; }

    // The longest request line accepted; a longer one is answered with an error and
    // the connection is closed.
    static constexpr std::size_t kMaxLine = 1 << 20;

private:
    UiDriverServer() = default;
    struct Client {
        int fd = -1;
        int watch = 0;
        std::string input;
    };
    void Accept();
    void Readable(int fd);
    void Close(int fd);
    void Watch(Client& client);

    int __listenFd = -1;
    int __listenWatch = 0;
    std::string __path;
    // The name's file as this server bound it (device and inode), told apart from a later one.
    unsigned long long __boundDevice = 0, __boundInode = 0;
    std::map<int, std::unique_ptr<Client>> __clients;
};

}  // namespace Sim
