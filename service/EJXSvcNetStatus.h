#pragma once
// The outcome that the service's server client reports to its listener.
enum EJXSvcNetStatus {
    EJXSVC_NET_STATUS_SUCCESS = 0,  // HTTP 200
    EJXSVC_NET_STATUS_FAILURE = 2,  // another status, no response, or a request too large to build
    EJXSVC_NET_STATUS_ABORTED = 3,  // aborted (time-out, no network, TLS failure)
};
