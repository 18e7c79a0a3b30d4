#pragma once
// Connections of the process's HTTP client opened ahead of need: a program that knows which
// server its next request goes to (a sign-in screen while the user types) lets the client
// connect now, so that the request does not wait for the TCP and TLS handshakes.
//
// The connection goes into the client's pool like one a finished request leaves there; the
// next request to that server (same scheme, host and port) takes it. Nothing depends on it:
// when it is not ready yet, was refused, or has died in the meantime (the server closed it,
// the network changed), the request connects itself as it would have anyway. A request to
// another server (an address changed since) leaves it alone, and the pool closes it in time.
#include <string>

namespace Sim {

// Starts opening a connection to the server of url (an absolute http or https URL; its path
// is ignored), with the certificate and host-name checks of every request. Over it the client
// sends "OPTIONS *", which asks about the server itself and changes nothing there, and drops
// the answer. Returns at once; false when nothing was started: not an http(s) URL, no HTTP
// client, or a connection to that server is being prepared already. Main-loop thread only.
bool PrepareHttpConnection(const std::string& url);

// Connections being prepared that are neither ready nor given up yet. Main-loop thread only.
int HttpConnectionsBeingPrepared();

}  // namespace Sim
