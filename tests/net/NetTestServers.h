#pragma once
// The network tests on the local account servers (AccountServersTest: one
// trusted server and one whose certificate comes from an unrelated CA).
#include "AccountServersTest.h"

#include <Sim/EventLoop.h>
#include <Tizen/Net/Http.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace NetTest {

class NetServersTest : public VarnekTest::AccountServersTest {
protected:
    void TearDown() override;
};

// Records every event of the transactions it listens to, as text, and the body
// it read. Optionally deletes the transaction and its session at the end.
class RecordingListener : public Tizen::Net::Http::IHttpTransactionEventListener {
public:
    std::vector<std::string> events;
    std::string body;
    result abortResult = E_SUCCESS;
    int status = 0;
    bool deleteOnEnd = false;             // delete session (and so the transaction) at the end
    bool deleteTransactionFirst = false;  // with deleteOnEnd: delete the transaction, then the session
    bool deleteSelfOnEnd = false;         // also delete this listener
    Tizen::Net::Http::HttpSession* pSession = nullptr;
    bool* pEndedFlag = nullptr;

    bool Ended() const;

    void OnTransactionReadyToRead(Tizen::Net::Http::HttpSession& s, Tizen::Net::Http::HttpTransaction& tx,
                                  int availableBodyLen) override;
    void OnTransactionAborted(Tizen::Net::Http::HttpSession& s, Tizen::Net::Http::HttpTransaction& tx,
                              result r) override;
    void OnTransactionReadyToWrite(Tizen::Net::Http::HttpSession&, Tizen::Net::Http::HttpTransaction&, int) override {
        events.push_back("write");
    }
    void OnTransactionHeaderCompleted(Tizen::Net::Http::HttpSession& s, Tizen::Net::Http::HttpTransaction& tx,
                                      int headerLen, bool authRequired) override;
    void OnTransactionCompleted(Tizen::Net::Http::HttpSession& s, Tizen::Net::Http::HttpTransaction& tx) override;
    void OnTransactionCertVerificationRequiredN(Tizen::Net::Http::HttpSession&, Tizen::Net::Http::HttpTransaction& tx,
                                                Tizen::Base::String* pCert) override {
        events.push_back("cert");
        delete pCert;
        tx.Resume();
    }

private:
    void End(Tizen::Net::Http::HttpSession& s, Tizen::Net::Http::HttpTransaction& tx);
};

// A session on hostAddr (flag as given) with one transaction to url, method
// and listener set; the caller submits it.
struct Exchange {
    std::unique_ptr<Tizen::Net::Http::HttpSession> session;
    Tizen::Net::Http::HttpTransaction* tx = nullptr;  // owned by the session
    Tizen::Net::Http::HttpRequest* req = nullptr;
};
Exchange MakeExchange(const std::string& url, Tizen::Net::Http::NetHttpMethod method, RecordingListener& listener,
                      Tizen::Net::Http::NetHttpCookieFlag flag = Tizen::Net::Http::NET_HTTP_COOKIE_FLAG_ALWAYS_MANUAL);

// Runs the main loop until the listener saw completion or abort.
bool RunUntilEnded(const RecordingListener& listener, int timeoutMs = 15000);

}  // namespace NetTest
