// Cookie flags and automatic redirection. The account servers set no cookies
// and send no redirects, so these run against a few routes of a bare TLS
// server with the same test certificates.
#include "NetTestServers.h"

#include <httplib.h>

#include <thread>

using namespace Tizen::Base;
using namespace Tizen::Net::Http;
using NetTest::Exchange;
using NetTest::MakeExchange;
using NetTest::RecordingListener;
using NetTest::RunUntilEnded;

namespace {

// Runs its own TLS server beside the base fixture's servers, on a loopback port chosen at bind
// time. It has three routes: /set sets a cookie, /echo returns the Cookie header it received, and
// /moved answers 302 pointing to /echo.
class CookieAndRedirectTest : public NetTest::NetServersTest {
protected:
    void SetUp() override {
        NetServersTest::SetUp();
        server.reset(new httplib::SSLServer((certDir + "/server.pem").c_str(), (certDir + "/server.key").c_str()));
        server->set_keep_alive_max_count(1);  // no kept connection to wait for at stop
        server->Get("/set", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Set-Cookie", "sid=abc123; Path=/");
            res.set_content("set", "text/plain");
        });
        server->Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("cookie=" + req.get_header_value("Cookie"), "text/plain");
        });
        server->Get("/moved", [](const httplib::Request&, httplib::Response& res) {
            res.status = 302;
            res.set_header("Location", "/echo");
            res.set_content("moved", "text/plain");
        });
        // bind_to_any_port returns the chosen port, or a value not above zero when binding fails.
        port = server->bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        // listen_after_bind blocks, so it runs on its own thread while the test thread drives the
        // client.
        thread = std::thread([this] { server->listen_after_bind(); });
    }
    void TearDown() override {
        // stop makes listen_after_bind return, which the join waits for; the base fixture is torn
        // down last.
        server->stop();
        thread.join();
        NetServersTest::TearDown();
    }
    std::string LocalUrl(const std::string& path) const { return "https://localhost:" + std::to_string(port) + path; }

    // Runs a GET on the session and returns the body ("" on failure).
    std::string Get(HttpSession& session, const std::string& path, int* pStatus = nullptr) {
        RecordingListener listener;
        HttpTransaction* tx = session.OpenTransactionN();
        tx->AddHttpTransactionListener(listener);
        tx->GetRequest()->SetUri(String(LocalUrl(path).c_str()));
        EXPECT_EQ(tx->Submit(), E_SUCCESS);
        EXPECT_TRUE(RunUntilEnded(listener));
        // An abort fails this expectation; the body recorded so far is still returned.
        EXPECT_EQ(listener.events.back(), "completed") << path;
        if (pStatus != nullptr) *pStatus = listener.status;
        // The transaction came from the session, so the session closes it once the listener holds
        // its results.
        session.CloseTransaction(*tx);
        return listener.body;
    }

    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int port = 0;
};

TEST_F(CookieAndRedirectTest, AutomaticCookiesStayInTheirSessionAndManualOnesAreNeverSent) {
    struct Case {
        NetHttpCookieFlag flag;
        const char* expected;
    } cases[] = {{NET_HTTP_COOKIE_FLAG_ALWAYS_AUTOMATIC, "cookie=sid=abc123"},
                 {NET_HTTP_COOKIE_FLAG_ALWAYS_MANUAL, "cookie="}};
    for (const Case& c : cases) {
        HttpSession session;
        ASSERT_EQ(
            session.Construct(NET_HTTP_SESSION_MODE_NORMAL, nullptr, String(LocalUrl("").c_str()), nullptr, c.flag),
            E_SUCCESS);
        // With ALWAYS_AUTOMATIC the cookie set by /set comes back on /echo. With ALWAYS_MANUAL
        // nothing is sent, and /echo, finding no Cookie header, answers "cookie=".
        EXPECT_EQ(Get(session, "/set"), "set");
        EXPECT_EQ(Get(session, "/echo"), c.expected) << c.flag;

        // A new session starts without cookies.
        HttpSession fresh;
        ASSERT_EQ(fresh.Construct(NET_HTTP_SESSION_MODE_NORMAL, nullptr, String(LocalUrl("").c_str()), nullptr, c.flag),
                  E_SUCCESS);
        EXPECT_EQ(Get(fresh, "/echo"), "cookie=");
    }
}

TEST_F(CookieAndRedirectTest, RedirectIsReportedUnlessFollowingIsOn) {
    HttpSession session;
    ASSERT_EQ(session.Construct(NET_HTTP_SESSION_MODE_NORMAL, nullptr, String(LocalUrl("").c_str()), nullptr,
                                NET_HTTP_COOKIE_FLAG_ALWAYS_MANUAL),
              E_SUCCESS);
    // Following redirects is off by default, so the 302 arrives as a completed response with its
    // own body and status.
    EXPECT_FALSE(session.IsAutoRedirectionEnabled());
    int status = 0;
    EXPECT_EQ(Get(session, "/moved", &status), "moved");
    EXPECT_EQ(status, 302);

    ASSERT_EQ(session.SetAutoRedirectionEnabled(true), E_SUCCESS);
    // With following on, the client goes on to /echo. Its body shows that no Cookie was sent under
    // the manual flag, and the status reported is that of the final answer.
    EXPECT_EQ(Get(session, "/moved", &status), "cookie=");
    EXPECT_EQ(status, 200);
}

}  // namespace
