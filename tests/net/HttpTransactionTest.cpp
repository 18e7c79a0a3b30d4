// The HTTP client against the local account servers over TLS with verification.
#include "NetTestServers.h"
#include "HeldReply.h"
#include "QuietLoop.h"

#include <Sim/EventLoop.h>
#include <Sim/Faults.h>
#include <Sim/HttpActivity.h>
#include <Sim/TestClock.h>
#include <Tizen/Base/Utility/StringUtil.h>

#include <FailureRule.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

using namespace Tizen::Base;
using namespace Tizen::Net::Http;
using NetTest::Exchange;
using NetTest::MakeExchange;
using NetTest::RecordingListener;
using NetTest::RunUntilEnded;

namespace {

// Adds nothing to NetTest::NetServersTest; servers, Url, WrongUrl and device used below all come
// from it.
class HttpTransactionTest : public NetTest::NetServersTest {};

std::string BigText(std::size_t n) {
    std::string text;
    text.reserve(n);
    // Numbered lines make every stretch of the text distinct, so a chunk delivered twice or out of
    // place breaks the comparison. resize then cuts the text to exactly n bytes, leaving the last
    // line partial.
    for (std::size_t i = 0; text.size() < n; ++i) text += "line " + std::to_string(i) + " of the legal text\n";
    text.resize(n);
    return text;
}

void AddRule(Servers::AccountServers& s, const std::string& kind, int status, int delayMs, bool drop) {
    Servers::FailureRule rule;
    rule.kind = kind;
    rule.status = status;
    // An error code is attached only when the rule answers with a status. Rules with status 0 act
    // through delayMs and drop instead.
    rule.code = status > 0 ? "ERR_0000" : "";
    rule.message = "failing on purpose";
    rule.delayMs = delayMs;
    rule.drop = drop;
    s.AddFailure(rule);
}

// A closed port of this machine: one bound, its number learnt, closed; 0 when none can be bound.
int ClosedPort() {
    // Port 0 in the bind lets the kernel pick a free loopback port, and getsockname reads it back.
    // Closing the socket then leaves that port with nothing listening.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // Short-circuiting skips bind and getsockname when socket failed, and the function then
    // returns 0.
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
                       ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0;
    if (fd >= 0) ::close(fd);
    return bound ? ntohs(addr.sin_port) : 0;
}

TEST_F(HttpTransactionTest, BodyArrivesInChunksBetweenHeaderAndCompletion) {
    // Four MiB is large enough to reach the listener as several read events rather than one.
    const std::string text = BigText(4 * 1024 * 1024);
    servers->Store().SetLegalText("/big.txt", text);
    RecordingListener listener;
    Exchange x = MakeExchange(Url("/contents/legal/big.txt"), NET_HTTP_METHOD_GET, listener);
    EXPECT_EQ(x.tx->GetResponse(), nullptr);
    ASSERT_EQ(x.tx->Submit(), E_SUCCESS);
    EXPECT_TRUE(listener.events.empty()) << "no callback runs inside Submit";
    EXPECT_EQ(Sim::HttpTransactionsInFlight(), 1);
    ASSERT_TRUE(RunUntilEnded(listener));
    EXPECT_EQ(Sim::HttpTransactionsInFlight(), 0) << "ended, though not deleted yet";

    ASSERT_GE(listener.events.size(), 4u);
    EXPECT_EQ(listener.events.front(), "header");
    EXPECT_EQ(listener.events.back(), "completed");
    // Every event between the first and the last must be a read.
    for (std::size_t i = 1; i + 1 < listener.events.size(); ++i) EXPECT_EQ(listener.events[i], "read") << i;
    EXPECT_EQ(listener.body.size(), text.size());
    // The strings are compared with == inside EXPECT_TRUE, so a mismatch does not print two 4 MiB
    // strings.
    EXPECT_TRUE(listener.body == text);

    HttpResponse* pResponse = x.tx->GetResponse();
    ASSERT_NE(pResponse, nullptr);
    EXPECT_EQ(pResponse->GetHttpStatusCode(), 200);
    EXPECT_EQ(pResponse->GetStatusCode(), NET_HTTP_STATUS_OK);
    EXPECT_EQ(pResponse->GetVersion(), String("1.1"));
    EXPECT_EQ(pResponse->GetStatusText(), String("OK"));
    // The body went to the listener as it arrived, so the response holds none: ReadBodyN gives
    // null and sets E_OBJ_NOT_FOUND.
    EXPECT_EQ(pResponse->ReadBodyN(), nullptr);
    EXPECT_EQ(GetLastResult(), E_OBJ_NOT_FOUND);
}

TEST_F(HttpTransactionTest, ErrorStatusesStillComplete) {
    struct Case {
        const char* path;
        int ruleStatus;  // 0: no failure rule
        int expected;
    } cases[] = {
        {"/contents/legal/missing.txt", 0, 404},
        {"/no/such/request", 0, 404},
        {"/contents/legal/any.txt", 500, 500},
        {"/contents/legal/any.txt", 503, 503},
    };
    servers->Store().SetLegalText("/any.txt", "text");
    for (const Case& c : cases) {
        // Rules are cleared each round so a status rule from one case does not reach the next. The
        // "*" kind makes every request fail with the case's status.
        servers->ClearFailures();
        if (c.ruleStatus > 0) AddRule(*servers, "*", c.ruleStatus, 0, false);
        RecordingListener listener;
        Exchange x = MakeExchange(Url(c.path), NET_HTTP_METHOD_GET, listener);
        ASSERT_EQ(x.tx->Submit(), E_SUCCESS);
        ASSERT_TRUE(RunUntilEnded(listener)) << c.path;
        EXPECT_EQ(listener.events.front(), "header") << c.path;
        EXPECT_EQ(listener.events.back(), "completed") << c.path;
        EXPECT_EQ(listener.status, c.expected) << c.path;
        EXPECT_FALSE(listener.body.empty()) << "the error document reaches the program";
    }
}

TEST_F(HttpTransactionTest, TransportFailuresAbortWithTheirCode) {
    const int closedPort = ClosedPort();
    ASSERT_GT(closedPort, 0);
    servers->Store().SetLegalText("/a.txt", "text");
    struct Case {
        const char* name;
        std::string url;
        int delayMs;
        bool drop;
        int timeoutSec;
        result expected;
    } cases[] = {
        {"untrusted CA", WrongUrl("/contents/legal/a.txt"), 0, false, 30, E_CERTIFICATE_VERIFICATION_FAILED},
        {"closed port", "https://127.0.0.1:" + std::to_string(closedPort) + "/x", 0, false, 30, E_CONNECTION_FAILED},
        {"dropped connection", Url("/contents/legal/a.txt"), 0, true, 30, E_NETWORK_FAILED},
    };
    for (const Case& c : cases) {
        servers->ClearFailures();
        // Only the dropped-connection case installs a rule; the other two fail before any server
        // answers.
        if (c.delayMs > 0 || c.drop) AddRule(*servers, "legal-text", 0, c.delayMs, c.drop);
        RecordingListener listener;
        Exchange x = MakeExchange(c.url, NET_HTTP_METHOD_GET, listener);
        ASSERT_EQ(x.tx->SetTimeout(c.timeoutSec), E_SUCCESS);
        ASSERT_EQ(x.tx->Submit(), E_SUCCESS) << c.name;
        ASSERT_TRUE(RunUntilEnded(listener)) << c.name;
        // An aborted transaction reports exactly one event, the abort, with no header before it.
        ASSERT_EQ(listener.events.size(), 1u) << c.name << ": " << listener.events.front();
        EXPECT_EQ(listener.abortResult, c.expected) << c.name << ": " << listener.events.front();
        EXPECT_EQ(x.tx->GetResponse(), nullptr) << c.name;
    }
}

// The environment of the process steers no request: the proxies it names (at a closed port) are
// not used, and no TLS secret is written to the key log it names (a program started by hand may
// have both; libcurl would follow them).
TEST_F(HttpTransactionTest, TheEnvironmentNamesNeitherAProxyNorAKeyLog) {
    const int closedPort = ClosedPort();
    ASSERT_GT(closedPort, 0);
    const std::string proxy = "http://127.0.0.1:" + std::to_string(closedPort);
    // The process id in the file name keeps runs in parallel from sharing the file.
    const std::string keyLog =
        std::filesystem::temp_directory_path().string() + "/varnek-keys-" + std::to_string(::getpid()) + ".log";
    const char* const names[] = {"https_proxy", "HTTPS_PROXY", "http_proxy", "all_proxy", "ALL_PROXY", "SSLKEYLOGFILE"};
    // Unset's destructor removes all six variables whenever the test leaves, including through a
    // failed ASSERT. It unsets them rather than restoring earlier values.
    struct Unset {
        const char* const* names;
        std::size_t count;
        ~Unset() {
            for (std::size_t i = 0; i < count; ++i) ::unsetenv(names[i]);
        }
    } unset{names, sizeof names / sizeof names[0]};
    for (const char* name : names)
        ::setenv(name, std::strcmp(name, "SSLKEYLOGFILE") == 0 ? keyLog.c_str() : proxy.c_str(), 1);

    servers->Store().SetLegalText("/a.txt", "text");
    RecordingListener listener;
    Exchange x = MakeExchange(Url("/contents/legal/a.txt"), NET_HTTP_METHOD_GET, listener);
    ASSERT_EQ(x.tx->Submit(), E_SUCCESS);
    ASSERT_TRUE(RunUntilEnded(listener));
    // Completion with status 200 means the request went straight to the server, past a proxy that
    // could not have been reached.
    EXPECT_EQ(listener.events.back(), "completed") << listener.events.front();
    EXPECT_EQ(listener.status, 200);
    std::error_code ec;
    EXPECT_FALSE(std::filesystem::exists(keyLog, ec)) << "TLS secrets written to " << keyLog;
    // The file is removed in any case, so a failing run leaves nothing behind.
    std::filesystem::remove(keyLog, ec);
}

// The time-out runs on the device's test clock: a server that holds its answer makes the
// transaction wait until the clock has passed the time-out, and not a moment before.
TEST_F(HttpTransactionTest, TimeOutFallsDueWhenTheTestClockPassesIt) {
    servers->Store().SetLegalText("/a.txt", "text");
    // The rule holds the server's answer for kHeldReplyMs, so only the time-out can end the
    // transaction.
    AddRule(*servers, "legal-text", 0, VarnekTest::kHeldReplyMs, false);
    RecordingListener listener;
    Exchange x = MakeExchange(Url("/contents/legal/a.txt"), NET_HTTP_METHOD_GET, listener);
    ASSERT_EQ(x.tx->SetTimeout(30), E_SUCCESS);
    ASSERT_EQ(x.tx->Submit(), E_SUCCESS);
    // The loop drives the client until the server has the request (it answers nothing).
    ASSERT_TRUE(Sim::EventLoop::Main().RunUntil([] { return !servers->Requests().empty(); }, 10000));
    ASSERT_EQ(servers->Requests().size(), 1u);

    // 29,999 ms is one short of the 30 s time-out. RunUntilIdle lets anything due run, and nothing
    // may reach the listener yet.
    ASSERT_TRUE(Sim::TestClock::Advance(29999));
    Sim::EventLoop::Main().RunUntilIdle();
    EXPECT_TRUE(listener.events.empty()) << listener.events.front();
    // The last millisecond brings the clock to exactly 30,000 ms, and the abort follows.
    ASSERT_TRUE(Sim::TestClock::Advance(1));
    ASSERT_TRUE(RunUntilEnded(listener));
    ASSERT_EQ(listener.events, (std::vector<std::string>{"aborted:E_TIMEOUT"}));
    EXPECT_EQ(listener.abortResult, E_TIMEOUT);
    // Nothing before 30,000 ms of the test clock, the abort right at it: the wall clock plays no
    // part (RunUntilEnded gives up after 15 s, half the time-out, and a busy machine may take
    // several seconds to run the road).
    servers->ReleaseDelayed();
}

TEST_F(HttpTransactionTest, InjectedNetworkFailureAbortsAfterSubmit) {
    RecordingListener listener;
    Exchange x = MakeExchange(Url("/contents/legal/a.txt"), NET_HTTP_METHOD_GET, listener);
    // The failure is armed after the transaction is made and before Submit. Submit still succeeds,
    // the failure comes back as an abort from the loop, and no request reaches the server.
    Sim::InjectFailure("HttpTransaction::Connect", E_NETWORK_UNAVAILABLE);
    ASSERT_EQ(x.tx->Submit(), E_SUCCESS);
    EXPECT_TRUE(listener.events.empty());
    ASSERT_TRUE(RunUntilEnded(listener));
    EXPECT_EQ(listener.events, std::vector<std::string>{"aborted:E_NETWORK_UNAVAILABLE"});
    EXPECT_TRUE(servers->Requests().empty());
}

TEST_F(HttpTransactionTest, SubmitFailuresAreReturnedAndNothingFollows) {
    RecordingListener listener;
    HttpSession session;
    ASSERT_EQ(session.Construct(NET_HTTP_SESSION_MODE_NORMAL, nullptr, String(servers->BaseUrl().c_str()), nullptr,
                                NET_HTTP_COOKIE_FLAG_ALWAYS_MANUAL),
              E_SUCCESS);

    // The same listener goes on all four transactions. Since only the last one is sent, every
    // event it records comes from that one.
    HttpTransaction* noUri = session.OpenTransactionN();
    noUri->AddHttpTransactionListener(listener);
    // No URI is set, so Submit refuses the transaction.
    EXPECT_EQ(noUri->Submit(), E_INVALID_ARG);

    // A "Content-Length" larger than the body would leave the server waiting.
    HttpTransaction* tooLong = session.OpenTransactionN();
    tooLong->AddHttpTransactionListener(listener);
    tooLong->GetRequest()->SetUri(String(Url("/profile/user/user/confirm").c_str()));
    tooLong->GetRequest()->SetMethod(NET_HTTP_METHOD_POST);
    // The field claims 10 bytes while the body is written from a 5-byte buffer, and Submit refuses
    // instead of sending.
    tooLong->GetRequest()->GetHeader()->AddField(L"Content-Length", L"10");
    ByteBuffer body;
    body.Construct(5);
    tooLong->GetRequest()->WriteBody(body);
    EXPECT_EQ(tooLong->Submit(), E_INVALID_ARG);

    HttpTransaction* injected = session.OpenTransactionN();
    injected->AddHttpTransactionListener(listener);
    injected->GetRequest()->SetUri(String(Url("/x").c_str()));
    // Injected at Submit, the failure is returned by the call itself rather than arriving later
    // through the listener.
    Sim::InjectFailure("HttpTransaction::Submit", E_FAILURE);
    EXPECT_EQ(injected->Submit(), E_FAILURE);

    HttpTransaction* twice = session.OpenTransactionN();
    twice->AddHttpTransactionListener(listener);
    twice->GetRequest()->SetUri(String(Url("/contents/legal/none").c_str()));
    ASSERT_EQ(twice->Submit(), E_SUCCESS);
    // Once submitted, a second Submit and any change to the request are refused with
    // E_INVALID_STATE.
    EXPECT_EQ(twice->Submit(), E_INVALID_STATE);
    EXPECT_EQ(twice->GetRequest()->SetUri(L"https://localhost/"), E_INVALID_STATE);
    ASSERT_TRUE(RunUntilEnded(listener));
    EXPECT_EQ(listener.events.front(), "header");
    EXPECT_EQ(listener.events.back(), "completed");
    // Only the one submitted transaction reached the server; the three refused ones sent nothing.
    EXPECT_EQ(servers->Requests().size(), 1u);

    // Field names and values that would break the request line structure are refused.
    HttpHeader header;
    // CR LF in a name or in a value, and an empty name, are each refused, leaving the header
    // empty.
    EXPECT_EQ(header.AddField(L"X-Bad\r\nInjected", L"1"), E_INVALID_ARG);
    EXPECT_EQ(header.AddField(L"X-Ok", L"a\r\nInjected: 1"), E_INVALID_ARG);
    EXPECT_EQ(header.AddField(L"", L"1"), E_INVALID_ARG);
    EXPECT_EQ(header.GetFieldCount(), 0);
}

TEST_F(HttpTransactionTest, RequestsReachTheServerByteForByte) {
    struct Case {
        const char* name;
        NetHttpMethod method;
        const char* path;
        std::vector<std::pair<const wchar_t*, const wchar_t*>> fields;  // Content-Length filled in when L"#"
        const char* body;                                               // nullptr: no WriteBody
        const char* wireMethod;
        bool lengthAdded;  // the stand-in adds Content-Length
    } cases[] = {
        {"POST with Content-Length",
         NET_HTTP_METHOD_POST,
         "/profile/user/user/confirm",
         {{L"SQELOG", L"T-1"},
          {L"Content-type", L"text/xml"},
          {L"x-osp-appId", L"q7rm21vx9k"},
          {L"Content-Length", L"#"}},
         "<?xml version=\"1.0\"?><a>\xC3\xA9t\xC3\xA9</a>",
         "POST",
         false},
        {"POST without Content-Length",
         NET_HTTP_METHOD_POST,
         "/membership/api/getSpecialTermsList2.do",
         {{L"Content-type", L"text/xml"}, {L"Authorization", L"Basic eA=="}},
         "<r>body</r>",
         "POST",
         true},
        {"POST without a body",
         NET_HTTP_METHOD_POST,
         "/account/activation/accountActivationMailSend.do",
         {{L"Content-type", L"text/xml"}, {L"acesKey", L"q7rm21vx9k"}},
         nullptr,
         "POST",
         false},
        {"PUT with Content-Length",
         NET_HTTP_METHOD_PUT,
         "/profile/user/user/password",
         {{L"Content-Type", L"text/xml"}, {L"Content-Length", L"#"}},
         "<p>x</p>",
         "PUT",
         false},
        {"GET without fields", NET_HTTP_METHOD_GET, "/contents/legal/t.txt?a=1&b=%20", {}, nullptr, "GET", false},
        {"DELETE with fields",
         NET_HTTP_METHOD_DELETE,
         "/profile/user/u1/devices/d1?serviceRequired=Y",
         {{L"Authorization", L"Basic eA=="}, {L"x-osp-userId", L"u1"}},
         nullptr,
         "DELETE",
         false},
    };
    for (const Case& c : cases) {
        servers->ClearRequests();
        RecordingListener listener;
        Exchange x = MakeExchange(Url(c.path), c.method, listener);
        // The body text without a terminator. An absent body counts as empty, which is what the
        // server must then receive.
        std::string text = c.body != nullptr ? c.body : "";
        for (const auto& f : c.fields) {
            String value =
                std::wstring(f.second) == L"#" ? String(std::to_string(text.size()).c_str()) : String(f.second);
            ASSERT_EQ(x.req->GetHeader()->AddField(f.first, value), E_SUCCESS);
        }
        if (c.body != nullptr) {
            // As the programs make bodies: UTF-8 text plus a terminating zero byte.
            std::unique_ptr<ByteBuffer> pBody(Utility::StringUtil::StringToUtf8N(String(c.body)));
            // StringToUtf8N yields the UTF-8 bytes plus a zero, so one more byte remains than the
            // text has.
            ASSERT_EQ(pBody->GetRemaining(), static_cast<int>(text.size()) + 1);
            ASSERT_EQ(x.req->WriteBody(*pBody), E_SUCCESS);
        }
        ASSERT_EQ(x.tx->Submit(), E_SUCCESS) << c.name;
        ASSERT_TRUE(RunUntilEnded(listener)) << c.name;
        EXPECT_EQ(listener.events.back(), "completed") << c.name;

        auto requests = servers->Requests();
        ASSERT_EQ(requests.size(), 1u) << c.name;
        const auto& r = requests[0];
        EXPECT_EQ(r.method, c.wireMethod) << c.name;
        EXPECT_EQ(r.target, std::string(c.path)) << c.name;
        // The server receives exactly the text: the terminating zero written with the body is not
        // sent. Likewise, Content-Length below equals the text length, not the length plus one.
        EXPECT_TRUE(r.body == text) << c.name << ": " << r.body.size() << " bytes";

        // Header order on the wire is Host first, then the fields in the order added, then
        // Content-Length last when the client had to add it.
        std::vector<std::string> expectedNames{"Host"};
        for (const auto& f : c.fields) expectedNames.push_back(String(f.first).ToUtf8());
        if (c.lengthAdded) expectedNames.push_back("Content-Length");
        EXPECT_EQ(r.HeaderNames(), expectedNames) << c.name;
        // Host carries the local server's port after the name.
        EXPECT_EQ(r.Header("Host"), "localhost:" + std::to_string(servers->Port())) << c.name;
        if (c.body != nullptr) {
            EXPECT_EQ(r.Header("Content-Length"), std::to_string(text.size())) << c.name;
        }
        for (std::size_t i = 0; i < c.fields.size(); ++i) {
            if (std::wstring(c.fields[i].second) != L"#") {
                // The index is i + 1 because Host takes the first place. "#" fields are skipped,
                // since their values were checked above.
                EXPECT_EQ(r.headers[i + 1].second, String(c.fields[i].second).ToUtf8()) << c.name;
            }
        }
    }
}

TEST_F(HttpTransactionTest, TwoTransactionsAtOnceCompleteInEitherOrder) {
    servers->Store().SetLegalText("/slow.txt", "slow body");
    servers->Store().SetLegalText("/fast.txt", "fast body");
    Servers::FailureRule slow;  // held back until the fast one has ended
    slow.kind = "legal-text";
    slow.delayMs = 60000;
    // times = 1 limits the hold to the first matching request, so the fast one is answered at
    // once.
    slow.times = 1;
    servers->AddFailure(slow);

    RecordingListener first, second;
    bool firstEnded = false, secondEnded = false;
    first.pEndedFlag = &firstEnded;
    second.pEndedFlag = &secondEnded;
    Exchange a = MakeExchange(Url("/contents/legal/slow.txt"), NET_HTTP_METHOD_GET, first);
    ASSERT_EQ(a.tx->Submit(), E_SUCCESS);
    // The slow one reaches the server first (the loop drives the client meanwhile).
    ASSERT_TRUE(Sim::EventLoop::Main().RunUntil([] { return servers->Requests().size() == 1; }, 5000));
    Exchange b = MakeExchange(Url("/contents/legal/fast.txt"), NET_HTTP_METHOD_GET, second);
    ASSERT_EQ(b.tx->Submit(), E_SUCCESS);
    ASSERT_TRUE(Sim::EventLoop::Main().RunUntil([&] { return secondEnded; }, 10000));
    // The fast one has ended while the slow one is still held, so completions follow the answers,
    // not the order of submission.
    EXPECT_FALSE(firstEnded);
    // Letting the held answer go allows the slow one to finish.
    servers->ReleaseDelayed();
    ASSERT_TRUE(Sim::EventLoop::Main().RunUntil([&] { return firstEnded; }, 10000));
    EXPECT_EQ(first.body, "slow body");
    EXPECT_EQ(second.body, "fast body");
    EXPECT_EQ(first.events.back(), "completed");
    EXPECT_EQ(second.events.back(), "completed");
}

TEST_F(HttpTransactionTest, ListenerMayDeleteTransactionSessionAndItselfAtTheEnd) {
    servers->Store().SetLegalText("/a.txt", std::string(100000, 'a'));
    struct Case {
        std::string url;
        bool transactionFirst;
    } cases[] = {
        {Url("/contents/legal/a.txt"), false},
        {Url("/contents/legal/a.txt"), true},
        {WrongUrl("/contents/legal/a.txt"), false},  // aborted
        {WrongUrl("/contents/legal/a.txt"), true},
    };
    // The four cases cover both orders of deleting the transaction and the session, on a completed
    // and on an aborted exchange.
    for (const Case& c : cases) {
        bool ended = false;
        // The listener is heap-allocated because it deletes itself when the transaction ends.
        auto* pListener = new RecordingListener();
        pListener->deleteOnEnd = true;
        pListener->deleteTransactionFirst = c.transactionFirst;
        pListener->deleteSelfOnEnd = true;
        pListener->pEndedFlag = &ended;
        Exchange x = MakeExchange(c.url, NET_HTTP_METHOD_GET, *pListener);
        // A second listener on the same transaction is not called after the first deleted everything.
        RecordingListener bystander;
        // The bystander is added after the deleting listener, so it would be called second, if at
        // all.
        x.tx->AddHttpTransactionListener(bystander);
        ASSERT_EQ(x.tx->Submit(), E_SUCCESS);
        // Released so the Exchange does not delete the session the listener has already deleted.
        x.session.release();  // the listener deletes it
        ASSERT_TRUE(Sim::EventLoop::Main().RunUntil([&] { return ended; }, 10000));
        // Running until the network is idle and past any time-outs gives leftover work of the
        // deleted objects its chance to run. That happens before the bystander is checked and the
        // next case starts.
        ASSERT_TRUE(VarnekTest::RunUntilNetworkIdle());
        ASSERT_TRUE(VarnekTest::RunPastTimeouts());
        EXPECT_FALSE(bystander.Ended());
    }
}

TEST_F(HttpTransactionTest, ClosingTransactionsCancelsWithoutCallbacks) {
    servers->Store().SetLegalText("/a.txt", "text");
    // The answers are held until the test releases them, after the transactions are closed.
    AddRule(*servers, "legal-text", 0, VarnekTest::kHeldReplyMs, false);
    RecordingListener listener;
    Exchange x = MakeExchange(Url("/contents/legal/a.txt"), NET_HTTP_METHOD_GET, listener);
    HttpTransaction* second = x.session->OpenTransactionN();
    // Both transactions report to the same listener, which must stay empty to the end.
    second->AddHttpTransactionListener(listener);
    second->GetRequest()->SetUri(String(Url("/contents/legal/a.txt").c_str()));
    ASSERT_EQ(x.tx->Submit(), E_SUCCESS);
    ASSERT_EQ(second->Submit(), E_SUCCESS);
    EXPECT_EQ(x.session->GetActiveTransactionCount(), 2);
    EXPECT_EQ(Sim::HttpTransactionsInFlight(), 2);
    // Waits until at least one request is at the server, so the closing happens while answers are
    // held, not before sending.
    ASSERT_TRUE(Sim::EventLoop::Main().RunUntil([] { return !servers->Requests().empty(); }, 30000));
    // Closing one transaction takes it out of flight at once; CloseAllTransactions then takes the
    // other.
    EXPECT_EQ(x.session->CloseTransaction(*second), E_SUCCESS);
    EXPECT_EQ(Sim::HttpTransactionsInFlight(), 1);
    EXPECT_EQ(x.session->CloseAllTransactions(), E_SUCCESS);
    EXPECT_EQ(x.session->GetActiveTransactionCount(), 0);
    EXPECT_EQ(Sim::HttpTransactionsInFlight(), 0);

    // Deleting the session with a transaction in flight is as quiet.
    RecordingListener other;
    Exchange y = MakeExchange(Url("/contents/legal/a.txt"), NET_HTTP_METHOD_GET, other);
    ASSERT_EQ(y.tx->Submit(), E_SUCCESS);
    EXPECT_EQ(Sim::HttpTransactionsInFlight(), 1);
    // Resetting the unique_ptr deletes the session while its transaction waits for a held answer.
    y.session.reset();
    EXPECT_EQ(Sim::HttpTransactionsInFlight(), 0);

    // The held answers go out; a new transaction on the first session then runs to its end on
    // the same loop, and the closed ones stay silent meanwhile.
    servers->ClearFailures();
    // With the rules cleared, the new request is answered at once. Releasing sends the held
    // answers toward the closed transactions, which must not report them.
    servers->ReleaseDelayed();
    RecordingListener after;
    HttpTransaction* third = x.session->OpenTransactionN();
    ASSERT_NE(third, nullptr);
    third->AddHttpTransactionListener(after);
    third->GetRequest()->SetUri(String(Url("/contents/legal/a.txt").c_str()));
    ASSERT_EQ(third->Submit(), E_SUCCESS);
    ASSERT_TRUE(RunUntilEnded(after));
    EXPECT_EQ(after.events.back(), "completed");
    EXPECT_EQ(after.body, "text");
    // Neither the closed transactions nor the one of the deleted session reported anything.
    EXPECT_TRUE(listener.events.empty());
    EXPECT_TRUE(other.events.empty());
}

// The device's CA bundle (ca/ca.pem) is trusted only as a regular file within its bound, read as
// every file of the device is: a link there (to the very CA the device trusts) is not followed, a
// FIFO not waited on, a larger file not read; the server is then not trusted. The file itself is.
TEST_F(HttpTransactionTest, TheDevicesCaIsTrustedOnlyAsAPlainFileWithinItsBound) {
    servers->Store().SetLegalText("/a.txt", "text");
    const std::string ca = device.Path("ca/ca.pem");
    const std::string copy = device.Path("outside/ca.pem");
    std::filesystem::create_directories(device.Path("outside"));
    // The CA is copied out first. The copy is both the target of the link and the source of the
    // text the other cases write.
    ASSERT_TRUE(std::filesystem::copy_file(ca, copy));
    std::ifstream in(copy, std::ios::binary);
    const std::string pem((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    struct Case {
        const char* name;
        std::function<void()> plant;
        result expected;
    } cases[] = {
        {"a link to the CA", [&] { ASSERT_EQ(0, ::symlink(copy.c_str(), ca.c_str())); },
         E_CERTIFICATE_VERIFICATION_FAILED},
        {"a FIFO", [&] { ASSERT_EQ(0, ::mkfifo(ca.c_str(), 0600)); }, E_CERTIFICATE_VERIFICATION_FAILED},
        {"the CA and text past 1 MiB", [&] { std::ofstream(ca) << pem << std::string(1 << 20, '#') << "\n"; },
         E_CERTIFICATE_VERIFICATION_FAILED},
        {"the CA", [&] { std::ofstream(ca) << pem; }, E_SUCCESS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no file at ca/ca.pem. The cases run in order, and the last one
        // leaves the plain CA in place.
        std::filesystem::remove(ca);
        // ASSERT_NO_FATAL_FAILURE stops this case if the planting lambda's own ASSERT failed.
        ASSERT_NO_FATAL_FAILURE(c.plant());
        RecordingListener listener;
        Exchange x = MakeExchange(Url("/contents/legal/a.txt"), NET_HTTP_METHOD_GET, listener);
        ASSERT_EQ(x.tx->Submit(), E_SUCCESS);
        ASSERT_TRUE(RunUntilEnded(listener));
        EXPECT_EQ(listener.abortResult, c.expected) << listener.events.front();
        // An untrusted server gives no body; the trusted one gives the stored text.
        EXPECT_EQ(listener.body, c.expected == E_SUCCESS ? "text" : "");
    }
}

TEST_F(HttpTransactionTest, OversizedBodyAborts) {
    // The body is 17 MiB. The client aborts with E_MAX_EXCEEDED after passing the listener at most
    // 16 MiB of it.
    servers->Store().SetLegalText("/huge.txt", std::string(17 * 1024 * 1024, 'h'));
    RecordingListener listener;
    Exchange x = MakeExchange(Url("/contents/legal/huge.txt"), NET_HTTP_METHOD_GET, listener);
    ASSERT_EQ(x.tx->Submit(), E_SUCCESS);
    // Waits up to 30 s, since megabytes are read before the abort comes.
    ASSERT_TRUE(RunUntilEnded(listener, 30000));
    EXPECT_EQ(listener.abortResult, E_MAX_EXCEEDED);
    EXPECT_LE(listener.body.size(), 16u * 1024 * 1024);
}

}  // namespace

namespace {

TEST_F(HttpTransactionTest, PausedTransactionHoldsItsEventsUntilResumed) {
    servers->Store().SetLegalText("/p.txt", "paused body");
    RecordingListener listener;
    Exchange x = MakeExchange(Url("/contents/legal/p.txt"), NET_HTTP_METHOD_GET, listener);
    // Pause needs a submitted transaction and Resume a paused one; otherwise each is refused with
    // E_INVALID_STATE.
    EXPECT_EQ(x.tx->Pause(), E_INVALID_STATE) << "nothing to pause before submission";
    ASSERT_EQ(x.tx->Submit(), E_SUCCESS);
    EXPECT_EQ(x.tx->Resume(), E_INVALID_STATE) << "not paused";
    ASSERT_EQ(x.tx->Pause(), E_SUCCESS);
    // The server has the request and answers it; another transaction to the same server runs
    // to its end after that, and the paused one still reports nothing.
    ASSERT_TRUE(Sim::EventLoop::Main().RunUntil([] { return servers->Requests().size() == 1; }, 10000));
    RecordingListener other;
    Exchange y = MakeExchange(Url("/contents/legal/p.txt"), NET_HTTP_METHOD_GET, other);
    ASSERT_EQ(y.tx->Submit(), E_SUCCESS);
    // A second transaction to the same server completes while the first stays paused, so pausing
    // one holds up no other.
    ASSERT_TRUE(RunUntilEnded(other));
    EXPECT_EQ(other.body, "paused body");
    EXPECT_TRUE(Sim::EventLoop::Main().RunUntilIdle());
    EXPECT_TRUE(listener.events.empty());
    // The paused transaction is still counted in flight, though the loop is idle.
    EXPECT_EQ(Sim::HttpTransactionsInFlight(), 1);
    // Resuming delivers the held events in the usual order: header, reads, completion.
    ASSERT_EQ(x.tx->Resume(), E_SUCCESS);
    ASSERT_TRUE(RunUntilEnded(listener));
    EXPECT_EQ(listener.events.front(), "header");
    EXPECT_EQ(listener.events.back(), "completed");
    EXPECT_EQ(listener.body, "paused body");
}

}  // namespace
