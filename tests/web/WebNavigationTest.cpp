// Redirections, cookies, authentication and content types, against a bare TLS
// server with the test certificates (the account servers send none of these).
#include "WebTestSupport.h"
#include "QuietLoop.h"

#include <Sim/EventLoop.h>

#include <httplib.h>

#include <thread>

using namespace Tizen::Base;
using namespace Tizen::Web::Controls;
using WebTest::RecordingLoadListener;

namespace {

// Each test gets its own TLS server on a free loopback port, with one route per behaviour, and a
// Web control whose loading listener records every event as text.
class WebNavigationTest : public WebTest::WebServersTest {
protected:
    void SetUp() override {
        WebServersTest::SetUp();
        server.reset(new httplib::SSLServer((certDir + "/server.pem").c_str(), (certDir + "/server.key").c_str()));
        // Each connection serves a single request, so every request, redirected ones included,
        // comes on a connection of its own.
        server->set_keep_alive_max_count(1);
        // Path=/ makes the cookie apply to /echo on the same host too.
        server->Get("/set", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Set-Cookie", "sid=abc123; Path=/");
            res.set_content("<title>set</title>", "text/html");
        });
        server->Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // The title carries the Cookie header the control sent; with none, the title is just
            // "cookie=".
            res.set_content("<title>cookie=" + req.get_header_value("Cookie") + "</title>", "text/html");
        });
        server->Get("/moved", [](const httplib::Request&, httplib::Response& res) {
            res.status = 302;
            // The relative "echo" resolves against /moved to /echo on the same host, which the
            // test expects as the second request.
            res.set_header("Location", "echo");
        });
        server->Get("/away", [](const httplib::Request&, httplib::Response& res) {
            res.status = 301;
            res.set_header("Location", WrongUrl("/elsewhere"));
        });
        server->Get("/loop", [](const httplib::Request&, httplib::Response& res) {
            res.status = 307;
            // The route redirects to itself forever, so only the control's own limit ends the
            // load.
            res.set_header("Location", "/loop");
        });
        server->Get("/secret", [](const httplib::Request& req, httplib::Response& res) {
            // Only this exact header passes; a missing or different one gets the 401 and the
            // challenge for realm "Varnek", which the listener records as "auth:localhost:Varnek".
            if (req.get_header_value("Authorization") == "Basic dXNlcjpwYXNz") {  // user:pass
                res.set_content("<title>secret</title>", "text/html");
                return;
            }
            res.status = 401;
            res.set_header("WWW-Authenticate", "Basic realm=\"Varnek\"");
            res.set_content("<title>denied</title>", "text/html");
        });
        server->Get("/binary", [](const httplib::Request&, httplib::Response& res) {
            // The body is two bytes of a type the control cannot show.
            res.set_content(std::string("\x00\x01", 2), "application/octet-stream");
        });
        // Binding before the thread starts means the port is known before any load; the assertion
        // catches a failed bind.
        port = server->bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        // listen_after_bind blocks until stop(), so it runs on its own thread.
        thread = std::thread([this] { server->listen_after_bind(); });

        ASSERT_EQ(web.Construct(Tizen::Graphics::Rectangle(0, 0, 480, 600)), E_SUCCESS);
        web.SetLoadingListener(&listener);
    }
    void TearDown() override {
        // stop() must come before join(), or join waits forever on the blocked listen.
        server->stop();
        thread.join();
        WebServersTest::TearDown();
    }
    std::string LocalUrl(const std::string& path) const { return "https://localhost:" + std::to_string(port) + path; }
    void Load(const std::string& url) {
        // events is cleared so Main() and Last() cover only this load, but ends keeps counting, so
        // the wait is for one more ending than before: with ends at 3, until it reaches 4.
        listener.events.clear();
        const int before = listener.ends;
        web.LoadUrl(String(url.c_str()));
        ASSERT_TRUE(RunUntilEnds(listener, before + 1)) << url;
    }

    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int port = 0;
    // listener is declared before web, so web is destroyed first and never outlives the listener
    // it points to.
    RecordingLoadListener listener;
    Web web;
};

TEST_F(WebNavigationTest, RedirectionsAreRequestedAgainAndShowTheirTarget) {
    const std::string moved = LocalUrl("/moved");
    const std::string echo = LocalUrl("/echo");
    Load(moved);
    EXPECT_EQ(listener.Main(), (std::vector<std::string>{"requested:5:" + moved, "started", "requested:5:" + echo,
                                                         "data:text/html", "title:cookie=", "completed"}));
    // The control reports the redirect target as its address, lists both requests as loaded, and
    // keeps only the target in history.
    EXPECT_EQ(web.GetUrl().ToUtf8(), echo);
    EXPECT_EQ(web.GetLoadedUrls(), (std::vector<std::string>{moved, echo}));
    EXPECT_EQ(web.GetHistory(), (std::vector<std::string>{echo}));

    // A blocked redirection ends the load as canceled.
    listener.onEvent = [this](const std::string& e) { listener.block = e.find("/echo") != std::string::npos; };
    // Add runs onEvent before OnLoadingRequested returns block, so the hook sets the answer for
    // the very request it has just seen.
    Load(moved);
    EXPECT_EQ(listener.Main(),
              (std::vector<std::string>{"requested:5:" + moved, "started", "requested:5:" + echo, "canceled"}));
    // Without clearing the hook, later events would keep rewriting block.
    listener.onEvent = nullptr;
    listener.block = false;

    // A redirection to a host whose certificate fails: the address is the refused one, and canceled.
    Load(LocalUrl("/away"));
    EXPECT_EQ(web.GetUrl().ToUtf8(), WrongUrl("/elsewhere"));
    EXPECT_EQ(listener.Last(), "canceled");

    Load(LocalUrl("/loop"));
    // The loop's first request plus ten redirections are loaded before the control gives up.
    EXPECT_EQ(listener.Last(), "error:8:too many redirections");
    // moved+echo, moved (echo blocked), away+elsewhere, the loop and ten redirections.
    EXPECT_EQ(web.GetLoadedUrls().size(), 2u + 1u + 2u + 1u + 10u);
}

TEST_F(WebNavigationTest, CookiesAreKeptPerHostUntilCleared) {
    Load(LocalUrl("/set"));
    // The cookie from /set is sent back to /echo on the same host.
    Load(LocalUrl("/echo"));
    EXPECT_EQ(web.GetTitle().ToUtf8(), "cookie=sid=abc123");
    web.ClearCookie();
    Load(LocalUrl("/echo"));
    EXPECT_EQ(web.GetTitle().ToUtf8(), "cookie=");
    EXPECT_TRUE(web.IsCookieCleared());
}

TEST_F(WebNavigationTest, AuthenticationRefusedOrAnsweredLater) {
    const std::string url = LocalUrl("/secret");
    // onAuth is unset, so the listener refuses, and the control shows the 401 response as an
    // error.
    Load(url);
    EXPECT_EQ(listener.Main(),
              (std::vector<std::string>{"requested:5:" + url, "started", "auth:localhost:Varnek", "auth-canceled",
                                        "data:text/html", "error:5:401 Unauthorized"}));
    EXPECT_EQ(web.GetPage().status, 401);

    // The listener keeps the challenge and answers after the 401 has arrived.
    std::unique_ptr<AuthenticationChallenge> kept;
    listener.onAuth = [&kept](const AuthenticationChallenge& c) {
        // The challenge comes by reference, so a copy is kept to answer it after the callback has
        // returned.
        kept.reset(new AuthenticationChallenge(c));
        return true;
    };
    listener.events.clear();
    // LoadUrl is called directly, because Load would wait for an ending that comes only after the
    // answer.
    web.LoadUrl(String(url.c_str()));
    ASSERT_TRUE(Sim::EventLoop::Main().RunUntil([&kept] { return kept != nullptr; }));
    ASSERT_TRUE(VarnekTest::RunUntilNetworkIdle());  // the whole 401 is in
    // The 401 has fully arrived, yet the load stays open while the answer is pending.
    EXPECT_TRUE(web.IsLoading());
    kept->Process(L"user", L"pass");
    // ends reaches 2: one ending from the refused load, one from this one.
    ASSERT_TRUE(RunUntilEnds(listener, 2));
    EXPECT_EQ(listener.Main(), (std::vector<std::string>{"requested:5:" + url, "started", "auth:localhost:Varnek",
                                                         "data:text/html", "title:secret", "completed"}));
    kept->Cancel();  // answered already: nothing happens
    ASSERT_TRUE(RunToTheEnd());
    EXPECT_EQ(listener.Last(), "completed");

    // Cancelled later: the 401 ends the load.
    listener.events.clear();
    // Resetting kept makes the wait below see this load's new challenge, not the old one.
    kept.reset();
    web.LoadUrl(String(url.c_str()));
    ASSERT_TRUE(Sim::EventLoop::Main().RunUntil([&kept] { return kept != nullptr; }));
    ASSERT_TRUE(VarnekTest::RunUntilNetworkIdle());  // the whole 401 is in
    kept->Cancel();
    // A late Cancel gives the same events as refusing at once.
    ASSERT_TRUE(RunUntilEnds(listener, 3));
    EXPECT_EQ(listener.Main(),
              (std::vector<std::string>{"requested:5:" + url, "started", "auth:localhost:Varnek", "auth-canceled",
                                        "data:text/html", "error:5:401 Unauthorized"}));
}

TEST_F(WebNavigationTest, ContentThatCannotBeShownIsAMimeError) {
    Load(LocalUrl("/binary"));
    EXPECT_EQ(listener.Main(), (std::vector<std::string>{"requested:5:" + LocalUrl("/binary"), "started",
                                                         "data:application/octet-stream",
                                                         "error:3:cannot show application/octet-stream"}));
}

}  // namespace
