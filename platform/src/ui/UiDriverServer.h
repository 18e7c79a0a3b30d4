#pragma once
// Serves the UI driver on a Unix stream socket from the main loop: one JSON request
// per line in, one JSON answer per line out (Sim::UiDriver::ExecuteLine). The server proves
// itself first: it writes a greeting line ({"driver": app id}) on every connection it
// accepts, and its clients read who wrote it before they write (UnixSocket::Exchange). It
// takes commands only from the device tool: every byte of a request must be written by the
// process that connected (the credentials the kernel attaches to it), and at each request that
// process, the same image as when it connected, must be one of the device's UI driver clients
// (Sim::Device::UiDriverClients), untraced, without a loader variable (PeerProcess::IsDeviceTool);
// anything else is answered with an error and the connection closed. Bytes a client wrote before
// the greeting was written refuse its connection. A process that takes the socket's name (binds
// its own socket there) loses it again, unless this program is no longer the instance of its
// app that callers reach and the taker is a newer instance of the program: the server watches
// the name (SocketNameWatch) and binds its socket there anew, kMaxTakeBacks times at most: an
// instance whose name is taken once more stands down (it logs so once, stops listening and
// leaves the name to the taker), so that no two processes take the name from each other without
// end, whatever each thinks of the other. (The app's own socket is taken once, at the start, and
// never back: AppEndpoint.) It holds kMaxClients connections at most. Nothing runs on another
// thread.
#include <Sim/PeerProcess.h>
#include <Sim/SocketNameWatch.h>

#include <unistd.h>

#include <map>
#include <memory>
#include <string>

namespace Sim {

class UiDriverServer {
public:
    static UiDriverServer& Instance();

    // Listens on path (a socket left there by an instance that is gone is replaced), as the
    // driver of appId.
    bool Start(const std::string& path, const std::string& appId);
    // Stops listening and removes the socket's name, unless it names another socket by then
    // (a new instance of the program has bound it): that one stays.
    void Stop();
    bool IsRunning() const { return __listenFd >= 0; }
    const std::string& Path() const { return __path; }

    // The longest request line accepted; a longer one is answered with an error and
    // the connection is closed.
    static constexpr std::size_t kMaxLine = 1 << 20;
    // The most connections held at once; a further one takes the place of the one that has
    // waited longest for a request.
    static constexpr std::size_t kMaxClients = 16;
    // How often the server takes its name back from other processes before it stands down.
    static constexpr int kMaxTakeBacks = 3;

private:
    UiDriverServer() = default;
    struct Client {
        Client() = default;
        Client(const Client&) = delete;
        Client& operator=(const Client&) = delete;
        ~Client() {
            if (procDir >= 0) ::close(procDir);
        }
        int fd = -1;
        int watch = 0;
        PeerProcess connected;            // the process that connected, as it was then
        int procDir = -1;                 // its /proc directory, opened then
        unsigned long long admitted = 0;  // the order connections were taken in
        std::string input;
    };
    // Binds and listens on __path (replacing what is there) and watches the listening socket.
    bool Listen();
    // Without a watch of the name: looks at it again in SocketNameWatch::kLookEveryMs.
    void LookLater();
    void Accept();
    void Readable(int fd);
    void Close(int fd);
    void Watch(Client& client);
    // Closes the connection that has waited longest for a request, one whose request is not
    // being answered; false when there is none.
    bool MakeRoom();
    // Answers error on fd and closes it.
    void Refuse(int fd, const char* error);
    // Whether the process that connected to client is, now, a program that drives the UI.
    static bool FromDeviceTool(const Client& client);
    // Something changed at the socket's name: when another socket (or file) is there, the name
    // is taken back, or left to a newer instance (above).
    void NameChanged();
    // The name was taken once more than kMaxTakeBacks: stops listening and watching it, and leaves
    // it to the taker; connected clients keep their connections.
    void StandDown();

    int __listenFd = -1;
    int __listenWatch = 0;
    std::string __appId;
    SocketNameWatch __name;  // the name as this server bound it
    int __nameWatch = 0;     // the loop's watch of it
    int __lookTimer = 0;     // without a watch: the next look
    std::string __path;
    std::string __greeting;  // the line written on every connection accepted
    std::map<int, std::unique_ptr<Client>> __clients;
    unsigned long long __admitted = 0;
    int __takenBack = 0;  // how often the name was taken back since Start
};

}  // namespace Sim
