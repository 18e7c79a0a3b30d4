// Loading pages from the local account servers: event order, endings, history,
// certificate checks and a listener that deletes the control mid-load.
#include "WebTestSupport.h"
#include "HeldReply.h"

#include <FailureRule.h>
#include <Sim/EventLoop.h>
#include <Sim/WebDriver.h>

#include <nlohmann/json.hpp>

using namespace Tizen::Base;
using namespace Tizen::Web::Controls;
using WebTest::RecordingLoadListener;

namespace {

// Records each page-shown notification as the URL plus whether back and forward were possible at
// that moment, for example "URL back -". The other callbacks do nothing, and window creation
// returns nullptr.
class PageShownListener : public IWebUiEventListener {
public:
    std::vector<std::string> shown;  // "url back forward" at each page shown
    void OnWebPageShowRequested(Web& source) override {
        shown.push_back(source.GetUrl().ToUtf8() + (source.CanGoBack() ? " back" : " -") +
                        (source.CanGoForward() ? " forward" : " -"));
    }
    Web* OnWebWindowCreateRequested() override { return nullptr; }
    void OnWebWindowCloseRequested(Web&) override {}
    void OnWebPageBlockSelected(Web&, Tizen::Graphics::Point&, Tizen::Graphics::Point&) override {}
};

class WebLoadTest : public WebTest::WebServersTest {
protected:
    void SetUp() override {
        WebServersTest::SetUp();
        web.reset(new Web());
        ASSERT_EQ(web->Construct(Tizen::Graphics::Rectangle(0, 0, 480, 600)), E_SUCCESS);
        web->SetLoadingListener(&listener);
        web->SetWebUiEventListener(&ui);
    }
    // The Web control is destroyed before the servers stop.
    void TearDown() override {
        web.reset();
        WebServersTest::TearDown();
    }
    // Loads url and runs the loop until that load ended.
    void Load(const std::string& url) {
        const int before = listener.ends;
        web->LoadUrl(String(url.c_str()));
        ASSERT_TRUE(RunUntilEnds(listener, before + 1)) << url;
    }

    RecordingLoadListener listener;
    PageShownListener ui;
    std::unique_ptr<Web> web;
};

const char* kJxPage =
    "/mobile/account/check.do?serviceID=k2wq8v5n1d&actionID=withJXOAuth2&languageCode=en&countryCode=GB&osVer=tizen";

// LoadUrl only queues the load, and every event comes from the event loop. The main events run
// requested, started, data, title, completed. Progress events come in between, and the last one,
// 100, arrives just before completed.
TEST_F(WebLoadTest, AccountPageLoadsInThePlatformOrder) {
    const std::string url = Url(kJxPage);
    web->LoadUrl(String(url.c_str()));
    EXPECT_TRUE(listener.events.empty()) << "nothing is raised inside LoadUrl";
    ASSERT_TRUE(RunUntilEnds(listener));

    EXPECT_EQ(listener.Main(), (std::vector<std::string>{"requested:5:" + url, "started", "data:text/html",
                                                         "title:Sign in with your existing account", "completed"}));
    EXPECT_TRUE(listener.ProgressSane());
    EXPECT_EQ(listener.events[listener.events.size() - 2], "progress:100");
    EXPECT_EQ(ui.shown, (std::vector<std::string>{url + " - -"}));

    EXPECT_EQ(web->GetUrl().ToUtf8(), url);
    EXPECT_EQ(web->GetTitle().ToUtf8(), "Sign in with your existing account");
    EXPECT_FALSE(web->IsLoading());
    EXPECT_EQ(web->GetPage().status, 200);
    EXPECT_EQ(web->GetPage().mime, "text/html");
    EXPECT_NE(web->GetPage().text.find("id=\"bridge-answer\""), std::string::npos);
    EXPECT_EQ(web->GetLoadedUrls(), (std::vector<std::string>{url}));
    ASSERT_EQ(servers->Requests("account-page").size(), 1u);
    EXPECT_EQ(servers->Requests("account-page")[0].method, "GET");

    // Running the loop dry afterwards proves that no second ending arrives later.
    ASSERT_TRUE(RunToTheEnd());
    EXPECT_EQ(listener.ends, 1) << "exactly one ending per load";
}

TEST_F(WebLoadTest, LegalTextsCompleteAndAMissingOneIsAnHttpError) {
    const std::string text = servers->Store().LegalText("/global/default/pp.txt").value_or("");
    ASSERT_FALSE(text.empty());
    Load(Url("/contents/legal/global/default/pp.txt"));
    EXPECT_EQ(listener.Last(), "completed");
    EXPECT_EQ(web->GetPage().mime, "text/plain");
    EXPECT_EQ(web->GetPage().text, text);

    // A status of 400 and above ends the load as WEB_HTTP_RESPONSE; the server's page is still recorded.
    listener.events.clear();
    const std::string missing = Url("/contents/legal/xxx/yyy/none.txt");
    Load(missing);
    ASSERT_FALSE(listener.events.empty());
    EXPECT_EQ(listener.Main()[0], "requested:5:" + missing);
    // Main()[2] is the data event. Only its prefix is checked, not the mime type.
    EXPECT_EQ(listener.Main()[2].rfind("data:", 0), 0u);
    EXPECT_EQ(listener.Last().rfind("error:5:404", 0), 0u) << listener.Last();
    EXPECT_EQ(web->GetPage().status, 404);
    EXPECT_EQ(web->GetPage().url, missing);
    EXPECT_EQ(web->GetUrl().ToUtf8(), missing);
    // The single entry comes from the legal text loaded first.
    EXPECT_EQ(ui.shown.size(), 1u) << "no page-shown after an error";
}

// Whatever the mode, a server whose certificate comes from another CA ends as requested, started,
// canceled. The wrong servers record no request, and no page, URL or page-shown is left behind.
TEST_F(WebLoadTest, CertificateOfAnotherCaCancelsInEveryCertificateMode) {
    for (CertificateErrorHandlingMode mode :
         {WEB_CERTIFICATE_ERROR_HANDLING_MODE_USER_CONFIRM, WEB_CERTIFICATE_ERROR_HANDLING_MODE_CANCEL,
          WEB_CERTIFICATE_ERROR_HANDLING_MODE_CONTINUE}) {
        SCOPED_TRACE(static_cast<int>(mode));
        WebSetting setting;
        setting.SetCertificateErrorHandlingMode(mode);
        ASSERT_EQ(web->SetSetting(setting), E_SUCCESS);
        listener.events.clear();
        const std::string url = WrongUrl(kJxPage);
        Load(url);
        EXPECT_EQ(listener.Main(), (std::vector<std::string>{"requested:5:" + url, "started", "canceled"}));
    }
    EXPECT_TRUE(wrongServers->Requests().empty()) << "no request goes out over an unverified connection";
    EXPECT_TRUE(web->GetPage().url.empty());
    EXPECT_TRUE(ui.shown.empty());
}

// A listener that blocks the request stops the load right after requested. There is no server
// request, current URL, history entry or loaded URL.
TEST_F(WebLoadTest, BlockedRequestLoadsNothing) {
    listener.block = true;
    const std::string url = Url("/contents/legal/global/default/pp.txt");
    web->LoadUrl(String(url.c_str()));
    ASSERT_TRUE(RunToTheEnd());
    EXPECT_EQ(listener.events, (std::vector<std::string>{"requested:5:" + url}));
    EXPECT_TRUE(servers->Requests().empty());
    EXPECT_TRUE(web->GetUrl().IsEmpty());
    EXPECT_TRUE(web->GetHistory().empty());
    EXPECT_TRUE(web->GetLoadedUrls().empty());
    EXPECT_FALSE(web->IsLoading());
}

// History moves raise requested with type 2, where LoadUrl uses type 5. Loading a new page while
// back in the history drops the entries ahead.
TEST_F(WebLoadTest, BackAndForwardMoveOverTheHistory) {
    const std::string a = Url("/contents/legal/global/default/allinone.txt");
    const std::string b = Url("/contents/legal/global/default/pp.txt");
    const std::string c = Url("/contents/legal/global/default/general.txt");
    EXPECT_FALSE(web->CanGoBack());
    EXPECT_FALSE(web->CanGoForward());
    Load(a);
    Load(b);
    Load(c);
    EXPECT_TRUE(web->CanGoBack());
    EXPECT_FALSE(web->CanGoForward());

    listener.events.clear();
    web->GoBack();
    // ends keeps counting across events.clear(). The three loads gave 3, so this back move is the
    // fourth ending.
    ASSERT_TRUE(RunUntilEnds(listener, 4));
    EXPECT_EQ(listener.Main(),
              (std::vector<std::string>{"requested:2:" + b, "started", "data:text/plain", "completed"}));
    EXPECT_EQ(web->GetUrl().ToUtf8(), b);
    EXPECT_TRUE(web->CanGoBack());
    EXPECT_TRUE(web->CanGoForward());

    web->GoBack();
    ASSERT_TRUE(RunUntilEnds(listener, 5));
    EXPECT_EQ(web->GetUrl().ToUtf8(), a);
    EXPECT_FALSE(web->CanGoBack());

    // Nothing further back: no event.
    listener.events.clear();
    web->GoBack();
    ASSERT_TRUE(RunToTheEnd());
    EXPECT_TRUE(listener.events.empty());

    // A blocked move keeps the position.
    listener.block = true;
    web->GoForward();
    ASSERT_TRUE(RunToTheEnd());
    EXPECT_EQ(listener.events, (std::vector<std::string>{"requested:2:" + b}));
    // Index 0 is the first entry, a, so the blocked forward move changed nothing.
    EXPECT_EQ(web->GetHistoryIndex(), 0);
    EXPECT_EQ(web->GetUrl().ToUtf8(), a);
    listener.block = false;

    web->GoForward();
    ASSERT_TRUE(RunUntilEnds(listener, 6));
    EXPECT_EQ(web->GetUrl().ToUtf8(), b);

    // A new page drops the entries ahead.
    Load(Url(kJxPage));
    EXPECT_EQ(web->GetHistory(), (std::vector<std::string>{a, b, Url(kJxPage)}));
    EXPECT_FALSE(web->CanGoForward());
    EXPECT_EQ(ui.shown.back(), Url(kJxPage) + " back -");
}

// A failure rule holds every legal-text reply, so those loads keep running until stopped. The
// guard releases the held replies when the test returns, including after a failed ASSERT.
TEST_F(WebLoadTest, StopLoadingAndANewLoadEndTheRunningOne) {
    // The legal texts are held until the end of the test: the loads of them run until stopped.
    Servers::FailureRule slow;
    slow.kind = "legal-text";
    slow.delayMs = VarnekTest::kHeldReplyMs;
    servers->AddFailure(slow);
    struct ReleaseAtTheEnd {
        ~ReleaseAtTheEnd() { servers->ReleaseDelayed(); }
    } release;
    const std::string url = Url("/contents/legal/global/default/pp.txt");

    web->LoadUrl(String(url.c_str()));
    // Waits for progress:10 so the load is well under way before it is stopped.
    ASSERT_TRUE(Sim::EventLoop::Main().RunUntil([this] { return listener.Last() == "progress:10"; }));
    EXPECT_TRUE(web->IsLoading());
    web->StopLoading();
    // StopLoading clears IsLoading at once, but the canceled event still comes from the loop.
    EXPECT_FALSE(web->IsLoading());
    ASSERT_TRUE(RunUntilEnds(listener));
    EXPECT_EQ(listener.Main(), (std::vector<std::string>{"requested:5:" + url, "started", "canceled"}));

    // A second load while the first runs: the first ends canceled once the second is requested.
    listener.events.clear();
    web->LoadUrl(String(url.c_str()));
    ASSERT_TRUE(Sim::EventLoop::Main().RunUntil([this] { return listener.Last() == "progress:10"; }));
    servers->ClearFailures();
    const std::string next = Url(kJxPage);
    web->LoadUrl(String(next.c_str()));
    // Three endings: the stopped load, the first load canceled by the second, and the completed
    // second load.
    ASSERT_TRUE(RunUntilEnds(listener, 3));
    const std::vector<std::string> main = listener.Main();
    ASSERT_GE(main.size(), 5u);
    // The first load is canceled only after the second is requested, and the second starts only
    // after that cancel.
    EXPECT_EQ(
        std::vector<std::string>(main.begin(), main.begin() + 5),
        (std::vector<std::string>{"requested:5:" + url, "started", "requested:5:" + next, "canceled", "started"}));
    EXPECT_EQ(listener.Last(), "completed");
    ASSERT_TRUE(RunToTheEnd());
    EXPECT_EQ(listener.ends, 3);
    EXPECT_EQ(web->GetUrl().ToUtf8(), next);

    // Stopping a load that was not requested yet drops it without events.
    listener.events.clear();
    // StopLoading straight after LoadUrl, before the loop runs, drops the load before requested is
    // raised, so no events appear at all.
    web->LoadUrl(String(url.c_str()));
    web->StopLoading();
    ASSERT_TRUE(RunToTheEnd());
    EXPECT_TRUE(listener.events.empty());
}

// Each failure ends after requested and started with an error of the listed type: an ftp scheme,
// text with no scheme and an empty host give WEB_BAD_URL, and a closed port gives
// WEB_NO_CONNECTION.
TEST_F(WebLoadTest, FailuresEndWithTheirErrorType) {
    struct Case {
        std::string url;
        int type;
    } cases[] = {
        {"ftp://localhost/file.txt", WEB_BAD_URL},
        {"nonsense", WEB_BAD_URL},
        {"https:///nohost", WEB_BAD_URL},
        {"https://127.0.0.1:1/closed", WEB_NO_CONNECTION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        listener.events.clear();
        Load(c.url);
        const std::vector<std::string> main = listener.Main();
        ASSERT_EQ(main.size(), 3u);
        EXPECT_EQ(main[0], "requested:5:" + c.url);
        EXPECT_EQ(main[1], "started");
        EXPECT_EQ(main[2].rfind("error:" + std::to_string(c.type) + ":", 0), 0u) << main[2];
    }

    // A dropped connection.
    Servers::FailureRule drop;
    // Kind "*" applies the drop to every request. The load then ends with error type 2.
    drop.kind = "*";
    drop.drop = true;
    servers->AddFailure(drop);
    listener.events.clear();
    Load(Url(kJxPage));
    EXPECT_EQ(listener.Last().rfind("error:2:", 0), 0u) << listener.Last();
}

// Any decision other than continue, given once data arrives, cancels the load. No page is recorded
// and no page-shown is raised.
TEST_F(WebLoadTest, DecisionOtherThanContinueCancels) {
    listener.decision = WEB_DECISION_IGNORE;
    const std::string url = Url(kJxPage);
    Load(url);
    EXPECT_EQ(listener.Main(),
              (std::vector<std::string>{"requested:5:" + url, "started", "data:text/html", "canceled"}));
    EXPECT_TRUE(web->GetPage().url.empty());
    EXPECT_TRUE(ui.shown.empty());
}

// For each event in turn, the listener deletes the control from inside its own callback. The
// control must raise nothing more afterwards, and the last recorded event must be the one that
// deleted it.
TEST_F(WebLoadTest, ListenerMayDeleteTheControlInAnyEvent) {
    for (const char* when : {"requested", "started", "progress:10", "data:", "title:", "completed"}) {
        SCOPED_TRACE(when);
        auto* pWeb = new Web();
        ASSERT_EQ(pWeb->Construct(Tizen::Graphics::Rectangle(0, 0, 10, 10)), E_SUCCESS);
        RecordingLoadListener l;
        pWeb->SetLoadingListener(&l);
        // pWeb is captured by reference and set to nullptr. The loop below then sees the deletion,
        // and a later event cannot delete the control twice.
        l.onEvent = [&pWeb, when](const std::string& e) {
            if (pWeb != nullptr && e.rfind(when, 0) == 0) {
                delete pWeb;
                pWeb = nullptr;
            }
        };
        pWeb->LoadUrl(String(Url(kJxPage).c_str()));
        ASSERT_TRUE(Sim::EventLoop::Main().RunUntil([&pWeb] { return pWeb == nullptr; }));
        const std::size_t count = l.events.size();
        ASSERT_TRUE(RunToTheEnd());
        EXPECT_EQ(l.events.size(), count) << "no event after the control is gone";
        EXPECT_EQ(l.events.back().rfind(when, 0), 0u);
    }
}

// Describe reports the settings as JSON, with enums given as numbers: input style 1 and
// certificate mode 2 for the values set here. autoImageLoad, which is never set, shows true.
TEST_F(WebLoadTest, DescribeShowsSettingsCookiesAndPage) {
    WebSetting setting;
    setting.SetAutoFittingEnabled(false);
    setting.SetDefaultTextEncoding(L"UTF-16BE");
    setting.SetFontSize(13);
    setting.SetInputStyle(Tizen::Ui::INPUT_STYLE_OVERLAY);
    setting.SetCertificateErrorHandlingMode(WEB_CERTIFICATE_ERROR_HANDLING_MODE_CONTINUE);
    setting.SetJavascriptEnabled(false);
    ASSERT_EQ(web->SetSetting(setting), E_SUCCESS);
    EXPECT_TRUE(web->GetSetting().Equals(setting));
    Load(Url(kJxPage));
    // Loading a page leaves the cleared flag false, and ClearCookie sets it.
    EXPECT_FALSE(web->IsCookieCleared());
    web->ClearCookie();

    const nlohmann::json j = Sim::WebDriver::Describe(*web);
    EXPECT_EQ(j["settings"], (nlohmann::json{{"autoFitting", false},
                                             {"defaultTextEncoding", "UTF-16BE"},
                                             {"fontSize", 13},
                                             {"inputStyle", 1},
                                             {"certificateErrorHandlingMode", 2},
                                             {"javascript", false},
                                             {"autoImageLoad", true}}));
    EXPECT_EQ(j["cookieCleared"], true);
    EXPECT_EQ(j["url"], Url(kJxPage));
    EXPECT_EQ(j["page"]["status"], 200);
    EXPECT_EQ(j["loadedUrls"].size(), 1u);
    // The page declares UTF-8 in its Content-Type, which wins over the default encoding.
    EXPECT_EQ(j["title"], "Sign in with your existing account");
}

}  // namespace
