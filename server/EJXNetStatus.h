#pragma once
// Completion status that the server clients report to their listener.

enum EJXNetStatus {
    EJXNET_STATUS_SUCCESS = 0,  // HTTP status 200 for a known request kind
    EJXNET_STATUS_FAILED = 2,   // any other status, no response, or a refused reply
    EJXNET_STATUS_ABORTED = 3,  // time-out, refused connection, failed certificate, cancel
};

// The background client reports the same values.
typedef EJXNetStatus EJXAsyncNetStatus;
