#pragma once
// The receiver of the server clients' completion reports and log lines (the
// form manager in the program). Every call comes on the main loop, as the last
// thing the client does in its transaction callback: the receiver may delete
// the client while handling it.
#include "EJXNetCalledByType.h"
#include "EJXNetStatus.h"

#include <Tizen/Base/String.h>

namespace Tizen { namespace Net { namespace Http {
class HttpResponse;
}}}  // namespace Tizen::Net::Http

class ICommunicateServerListener {
public:
    virtual ~ICommunicateServerListener() {}

    // The request client's report.
    virtual void OnCommunicateCompleted(EJXNetStatus status) = 0;
    // The background client's report; kind is EJXNET_CALLED_BY_ASYNC_NONE for an
    // aborted transaction or one that completed without a response.
    virtual void OnAsyncCommunicateCompleted(EJXAsyncNetStatus status, EJXNetAsyncCalledByType kind) = 0;
    // The log line of a finished exchange; pResponse stays the transaction's and is
    // valid only during the call.
    virtual void ShowCommunicateServerLogFormat(bool success, bool async, const Tizen::Base::String& logCode,
                                                long long startTicks, long long endTicks,
                                                Tizen::Net::Http::HttpResponse* pResponse) = 0;
};
