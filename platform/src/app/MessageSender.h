#pragma once
// Message-port messages on their way out of this process. A message is handed over at once
// (RemoteMessagePort::SendMessage returns without waiting for the receiver), and one helper
// thread, started with the first message, writes each to its receiver and waits for the
// receiver's acknowledgement, all beside each other: a receiver that is slow or says nothing
// holds neither the main loop nor the other receivers. A message is written only once the
// receiver has proven itself (its provider frame, written by the installed program of the app it
// is sent to). A receiver checks the sending process
// when it takes a message, so the sender must still run then: the app's end waits for the
// messages it sent (Finish), each until it is acknowledged or refused, its connection ends,
// or kAckTimeoutMs of the time-out clock (the device's test clock when it has one) pass.
#include <Sim/WaitDeadline.h>

#include <nlohmann/json.hpp>

#include <sys/types.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace Sim {

class MessageSender {
public:
    // How long a message waits for its receiver's acknowledgement.
    static constexpr int kAckTimeoutMs = 5000;

    static MessageSender& Instance();

    // Connects to appId's socket on the device at root without waiting and hands frame over
    // to be written there. False when the app does not listen (or takes no connection now),
    // and when the listener runs another program than the one installed for appId. A receiver
    // whose provider frame is not written by that program (untraced, no loader variable) is
    // written nothing either.
    bool Send(const std::string& root, const std::string& appId, const nlohmann::json& frame);
    // Waits until every message handed over has been taken, refused or given up.
    void Finish();

private:
    MessageSender() = default;
    struct Outgoing {
        int fd = -1;
        std::string appId;     // the receiver
        std::string program;   // its installed program
        bool proven = false;   // its provider frame has come, written by that program
        pid_t provider = 0;    // the writer of the provider frame's bytes read so far
        std::string data;      // the frame, head and body
        std::size_t sent = 0;  // bytes of data written
        std::string answer;    // bytes of the receiver's provider frame, then of its answer frame, read so far
        WaitDeadline deadline{0};
    };
    // The helper thread: writes messages and reads their answers until none is left, then
    // waits for the next.
    void Run();
    // Advances one message on the readiness revents; true when it is done with.
    static bool Advance(Outgoing& message, short revents);

    std::mutex __mutex;
    std::condition_variable __changed;
    std::deque<Outgoing> __handedOver;  // not yet taken by the helper thread
    int __inFlight = 0;                 // handed over and not yet done with
    int __wakeFd = -1;                  // eventfd: wakes the helper thread for a new message
    bool __started = false;
    std::thread __helper;
};

}  // namespace Sim
