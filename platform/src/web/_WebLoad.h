#pragma once
// One load of a web control, from OnLoadingStarted to its ending event: fetches
// the address (HTTP client or device file), follows redirections, answers
// authentication through the listener, records the page and raises the events.
//
// Life: shared by the control (while running) and by itself during each
// callback, so a listener may delete the control or start another load at any
// point; after that the load touches nothing of the control.
#include <Sim/ReplyLimit.h>
#include <Tizen/Net/Http/HttpHeader.h>
#include <Tizen/Net/Http/HttpSession.h>
#include <Tizen/Net/Http/IHttpTransactionEventListener.h>
#include <Tizen/Web/Controls/WebTypes.h>

#include <memory>
#include <string>

namespace Tizen { namespace Web { namespace Controls {

class Web;

class _WebLoad : public Tizen::Net::Http::IHttpTransactionEventListener, public std::enable_shared_from_this<_WebLoad> {
public:
    _WebLoad(Web& web, const std::string& url);
    ~_WebLoad() override;

    const std::string& Url() const { return __url; }
    bool Ended() const { return __ended; }
    // Fetches the address (the control has raised OnLoadingStarted).
    void Start();
    // Ends without the control: no event (the control is going away or raises its own).
    void Drop();
    // StopLoading: ends now; OnLoadingCanceled follows on the main loop.
    void Stop();

    // AuthenticationChallenge answers.
    void Authenticate(const std::string& userId, const std::string& password);
    void CancelAuthentication();

    // IHttpTransactionEventListener
    void OnTransactionReadyToRead(Tizen::Net::Http::HttpSession& s, Tizen::Net::Http::HttpTransaction& tx,
                                  int availableBodyLen) override;
    void OnTransactionAborted(Tizen::Net::Http::HttpSession& s, Tizen::Net::Http::HttpTransaction& tx,
                              result r) override;
    void OnTransactionReadyToWrite(Tizen::Net::Http::HttpSession&, Tizen::Net::Http::HttpTransaction&, int) override {}
    void OnTransactionHeaderCompleted(Tizen::Net::Http::HttpSession& s, Tizen::Net::Http::HttpTransaction& tx,
                                      int headerLen, bool authRequired) override;
    void OnTransactionCompleted(Tizen::Net::Http::HttpSession& s, Tizen::Net::Http::HttpTransaction& tx) override;
    void OnTransactionCertVerificationRequiredN(Tizen::Net::Http::HttpSession&, Tizen::Net::Http::HttpTransaction&,
                                                Tizen::Base::String* pCert) override;

    static constexpr int kTimeoutSec = 30;
    static constexpr int kMaxRedirects = 10;
    static constexpr std::size_t kMaxPageBytes = static_cast<std::size_t>(Sim::kMaxReplyBytes);

private:
    enum class End { Completed, Canceled, Error };

    // True while this load is the control's running load and the control lives.
    bool Live() const;
    void Fetch();
    void FetchHttp();
    void ReadFile();
    void CloseTransaction();
    // Marks the load ended, closes its transaction and tells the web control; the control, or
    // null when it is gone. The caller holds a reference to this load meanwhile.
    Web* EndLoad();
    // The response is complete: record the page and end the load.
    void Deliver();
    // Raises OnWebDataReceived; false when the load ended meanwhile or the answer stops it.
    bool RaiseDataReceived(const std::string& mime, const Tizen::Net::Http::HttpHeader& header);
    void RaiseProgress(int progress);
    void Finish(End end, LoadingErrorType error = WEB_ERROR_UNKNOWN, const std::string& reason = "");
    void ResetResponse();

    Web* __pWeb;
    std::weak_ptr<char> __webAlive;
    std::string __url;
    bool __ended = false;

    std::shared_ptr<Tizen::Net::Http::HttpSession> __session;
    Tizen::Net::Http::HttpTransaction* __pTransaction = nullptr;

    int __status = 0;
    std::string __statusText;
    std::string __contentType;
    long long __contentLength = -1;
    Tizen::Net::Http::HttpHeader __header;
    std::string __body;
    bool __dataRaised = false;
    int __progress = 0;
    std::string __redirect;
    int __redirects = 0;
    std::string __authorization;      // "Basic ..." once credentials were given
    bool __authPending = false;       // waiting for the listener's answer
    bool __authResponseDone = false;  // the 401 response has been read
};

}}}  // namespace Tizen::Web::Controls
