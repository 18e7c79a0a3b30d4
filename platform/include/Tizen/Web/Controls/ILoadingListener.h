#pragma once
// The loading events of a web control, on the main loop. Per load:
//   OnLoadingRequested (true blocks the load: nothing else follows),
//   OnLoadingStarted,
//   OnEstimatedProgress, OnWebDataReceived (once the response header is in),
//   OnPageTitleReceived (a page with a <title>), more OnEstimatedProgress,
//   then exactly one of OnLoadingCompleted, OnLoadingCanceled, OnLoadingErrorOccurred.
// A redirection raises OnLoadingRequested again for the new address (true stops
// the load as canceled) within the same load. A new load that is not blocked
// ends a load still running with OnLoadingCanceled first.
//
// Endings:
//   - completed: a status below 400 with a content type that can be shown;
//   - canceled: StopLoading, a decision other than WEB_DECISION_CONTINUE, a
//     blocked redirection, or a certificate that fails verification (in every
//     certificate mode);
//   - error: an HTTP status of 400 or more (WEB_HTTP_RESPONSE; the page is still
//     recorded), time-out, no connection, bad URL, unreadable file, content type
//     that cannot be shown, page too large, too many redirections.
// A listener may delete the control inside any of these callbacks.
#include <Tizen/Base/Runtime/IEventListener.h>
#include <Tizen/Base/String.h>
#include <Tizen/Net/Http/HttpHeader.h>
#include <Tizen/Web/Controls/AuthenticationChallenge.h>
#include <Tizen/Web/Controls/WebTypes.h>

namespace Tizen { namespace Web { namespace Controls {

class ILoadingListener : public virtual Tizen::Base::Runtime::IEventListener {
public:
    ~ILoadingListener() override {}

    // A server asks for credentials (401 with "WWW-Authenticate: Basic").
    // Return true to answer later through the challenge (copy it to keep it);
    // false lets the control cancel the request for credentials at once
    // (OnHttpAuthenticationCanceled, then the 401 ends the load as an HTTP error).
    virtual bool OnHttpAuthenticationRequestedN(const Tizen::Base::String& host, const Tizen::Base::String& realm,
                                                const AuthenticationChallenge& authentication) = 0;
    virtual void OnHttpAuthenticationCanceled() = 0;
    virtual void OnLoadingStarted() = 0;
    virtual void OnLoadingCanceled() = 0;
    virtual void OnLoadingErrorOccurred(LoadingErrorType error, const Tizen::Base::String& reason) = 0;
    virtual void OnLoadingCompleted() = 0;
    // 0..100
    virtual void OnEstimatedProgress(int progress) = 0;
    virtual void OnPageTitleReceived(const Tizen::Base::String& title) = 0;
    // false: load the page; true: block it.
    virtual bool OnLoadingRequested(const Tizen::Base::String& url, WebNavigationType type) = 0;
    // mime: the content type without parameters ("text/html"); header: the response's fields.
    virtual WebDataHandlingDecision OnWebDataReceived(const Tizen::Base::String& mime,
                                                      const Tizen::Net::Http::HttpHeader& httpHeader) = 0;
};

}}}  // namespace Tizen::Web::Controls
