/*
 * Helpers for the HTTP tests. RecordingListener turns each transaction callback into a text event
 * and collects the body it reads. MakeExchange builds a session and one transaction to a URL with
 * that listener attached. RunUntilEnded pumps the main loop until the listener saw completion or
 * an abort. Both of those end events go through End, which can set a caller's flag and delete the
 * transaction, session and listener.
 */
#include "NetTestServers.h"

using namespace Tizen::Base;
using namespace Tizen::Net::Http;

namespace NetTest {

// What the test's last transactions left on the loop runs before the next test.
void NetServersTest::TearDown() { Sim::EventLoop::Main().RunUntilIdle(1000); }

bool RecordingListener::Ended() const {
    // The prefix test matches abort events, which read "aborted:<result message>"; with no events
    // yet the listener has not ended.
    return !events.empty() && (events.back() == "completed" || events.back().rfind("aborted", 0) == 0);
}

void RecordingListener::OnTransactionReadyToRead(HttpSession&, HttpTransaction& tx, int availableBodyLen) {
    events.push_back("read");
    HttpResponse* pResponse = tx.GetResponse();
    ByteBuffer* pChunk = pResponse != nullptr ? pResponse->ReadBodyN() : nullptr;
    // A missing chunk, or one whose size differs from what the callback announced, adds
    // "bad-read", but any bytes it has are still appended.
    if (pChunk == nullptr || pChunk->GetRemaining() != availableBodyLen) events.push_back("bad-read");
    if (pChunk != nullptr) {
        body.append(reinterpret_cast<const char*>(pChunk->GetPointer()), pChunk->GetRemaining());
        delete pChunk;
    }
}

void RecordingListener::OnTransactionAborted(HttpSession& s, HttpTransaction& tx, result r) {
    abortResult = r;
    events.push_back(std::string("aborted:") + GetErrorMessage(r));
    End(s, tx);
}

void RecordingListener::OnTransactionHeaderCompleted(HttpSession&, HttpTransaction& tx, int headerLen, bool) {
    events.push_back("header");
    if (headerLen <= 0 || tx.GetResponse() == nullptr)
        events.push_back("bad-header");
    else
        status = tx.GetResponse()->GetHttpStatusCode();
}

void RecordingListener::OnTransactionCompleted(HttpSession& s, HttpTransaction& tx) {
    events.push_back("completed");
    End(s, tx);
}

void RecordingListener::End(HttpSession& s, HttpTransaction& tx) {
    if (pEndedFlag != nullptr) *pEndedFlag = true;
    if (deleteOnEnd) {
        // The transaction goes before its session, and the listener deletes itself last, after
        // every member has been used.
        if (deleteTransactionFirst) delete &tx;
        delete &s;
    }
    if (deleteSelfOnEnd) delete this;
}

Exchange MakeExchange(const std::string& url, NetHttpMethod method, RecordingListener& listener,
                      NetHttpCookieFlag flag) {
    Exchange x;
    x.session.reset(new HttpSession());
    std::string host = url.substr(0, url.find('/', 8));
    EXPECT_EQ(x.session->Construct(NET_HTTP_SESSION_MODE_NORMAL, nullptr, String(host.c_str()), nullptr, flag),
              E_SUCCESS);
    x.tx = x.session->OpenTransactionN();
    EXPECT_NE(x.tx, nullptr);
    EXPECT_EQ(x.tx->SetTimeout(30), E_SUCCESS);
    EXPECT_EQ(x.tx->AddHttpTransactionListener(listener), E_SUCCESS);
    x.req = x.tx->GetRequest();
    EXPECT_EQ(x.req->SetUri(String(url.c_str())), E_SUCCESS);
    EXPECT_EQ(x.req->SetMethod(method), E_SUCCESS);
    return x;
}

bool RunUntilEnded(const RecordingListener& listener, int timeoutMs) {
    return Sim::EventLoop::Main().RunUntil([&listener] { return listener.Ended(); }, timeoutMs);
}

}  // namespace NetTest
