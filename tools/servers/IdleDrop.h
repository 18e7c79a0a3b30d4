#pragma once

namespace Servers {

// How the server drops a connection that has answered a request and then sat idle, as a proxy or
// a network on the way does. kCloseNotify sends a TLS close_notify and leaves TCP open (a request
// that comes over it afterwards is not read: the connection is then reset); kForget keeps it
// seemingly open and resets it when the next request comes (that request is not read either).
enum class IdleDrop { kNone, kCloseNotify, kForget };

}  // namespace Servers
