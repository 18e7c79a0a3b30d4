#pragma once
// Receiver of the service's server client (the request engine in the program): the
// completion report of each submitted request, and the error of a failed request's
// reply for the client's completion log. Set on each client with
// CVKSvcCommunicateServer::SetListener. Every call comes on the main loop; the report
// is the client's last act in its transaction callback, so the receiver may replace
// the client while handling it.
#include "EJXSvcNetStatus.h"

#include <Tizen/Base/Result.h>
#include <Tizen/Base/String.h>

class ISvcCommunicateServerListener {
public:
    virtual ~ISvcCommunicateServerListener() = default;

    // Once per submitted request: 0 HTTP 200, 2 another status or no response, 3 aborted.
    virtual void OnCommunicateCompleted(EJXSvcNetStatus status) = 0;
    // The error code and message of the reply file of the request that failed.
    virtual result GetErrorFromResponse(Tizen::Base::String& errorCode, Tizen::Base::String& errorMessage) = 0;
};
