// Scripted answers in place of the network: each event order a program must handle,
// including completion without any response, reaches the listener as from the wire.
#include "NetTestServers.h"

#include <Sim/EventLoop.h>
#include <Sim/HttpScript.h>

using namespace Tizen::Net::Http;
using NetTest::Exchange;
using NetTest::MakeExchange;
using NetTest::RecordingListener;
using NetTest::RunUntilEnded;
using Sim::HttpScriptedAnswer;

namespace {

// TearDown drops any answers a test scripted but did not use, and resets the main loop, so nothing
// carries into the next test.
class HttpScriptTest : public ::testing::Test {
protected:
    void TearDown() override {
        Sim::ClearHttpScript();
        Sim::EventLoop::Main().Reset();
    }
};

// Builds one answer. The status text covers only the 200 and 404 used here, and every answer
// carries the single Content-Type field that is checked later.
HttpScriptedAnswer Answer(HttpScriptedAnswer::Kind kind, int status, const std::string& body, result abortCode) {
    HttpScriptedAnswer a;
    a.kind = kind;
    a.status = status;
    a.statusText = status == 200 ? "OK" : "Not Found";
    a.headerFields = {{"Content-Type", "application/json"}};
    a.body = body;
    a.abortCode = abortCode;
    return a;
}

TEST_F(HttpScriptTest, ScriptedAnswersGiveEveryEventOrder) {
    using Kind = HttpScriptedAnswer::Kind;
    struct Case {
        const char* name;
        HttpScriptedAnswer answer;
        std::vector<std::string> events;
        bool hasResponse;
        int status;
        std::string body;
        result abortResult;
    } cases[] = {
        {"body",
         Answer(Kind::Response, 200, "{\"a\":1}", E_SUCCESS),
         {"header", "read", "completed"},
         true,
         200,
         "{\"a\":1}",
         E_SUCCESS},
        {"error status, no body",
         Answer(Kind::Response, 404, "", E_SUCCESS),
         {"header", "completed"},
         true,
         404,
         "",
         E_SUCCESS},
        {"no response", Answer(Kind::NoResponse, 0, "", E_SUCCESS), {"completed"}, false, 0, "", E_SUCCESS},
        {"timeout", Answer(Kind::Abort, 0, "", E_TIMEOUT), {"aborted:E_TIMEOUT"}, false, 0, "", E_TIMEOUT},
    };
    // Each case scripts one answer for the URL part "/scripted/", which the URL below contains. A
    // 404 with an empty body gives no "read" event, NoResponse completes without a response
    // object, and Abort reports only its code.
    for (const Case& c : cases) {
        Sim::ScriptHttpAnswer("/scripted/", c.answer);
        RecordingListener listener;
        // A host under .invalid cannot resolve, so everything the listener sees comes from the
        // scripted answer.
        Exchange x = MakeExchange("https://scripted.invalid/scripted/path?q=1", NET_HTTP_METHOD_GET, listener);
        ASSERT_EQ(E_SUCCESS, x.tx->Submit()) << c.name;
        EXPECT_TRUE(listener.events.empty()) << c.name << ": events come from the loop, not from Submit";
        ASSERT_TRUE(RunUntilEnded(listener, 5000)) << c.name;
        EXPECT_EQ(c.events, listener.events) << c.name;
        EXPECT_EQ(c.hasResponse, x.tx->GetResponse() != nullptr) << c.name;
        EXPECT_EQ(c.status, listener.status) << c.name;
        EXPECT_EQ(c.body, listener.body) << c.name;
        EXPECT_EQ(c.abortResult, listener.abortResult) << c.name;
        if (c.hasResponse) {
            // A scripted response reports version 1.1 and the header fields exactly as scripted,
            // in order.
            EXPECT_EQ(Tizen::Base::String(L"1.1"), x.tx->GetResponse()->GetVersion()) << c.name;
            const std::vector<std::pair<std::string, std::string>> fields = {{"Content-Type", "application/json"}};
            EXPECT_EQ(fields, x.tx->GetResponse()->GetHeader()->Fields()) << c.name;
        }
    }
}

TEST_F(HttpScriptTest, AnswersAreTakenInOrderByTheirUrlPart) {
    Sim::ScriptHttpAnswer("/first", Answer(HttpScriptedAnswer::Kind::Response, 200, "one", E_SUCCESS));
    Sim::ScriptHttpAnswer("/second", Answer(HttpScriptedAnswer::Kind::Response, 404, "two", E_SUCCESS));
    Sim::ScriptHttpAnswer("", Answer(HttpScriptedAnswer::Kind::Response, 200, "any", E_SUCCESS));
    // Answers are matched by URL part in the order they were scripted, and each is used once.
    // /second skips the /first answer and takes "two"; the first /first takes "one". The second
    // /first finds its own answer gone and falls to the empty part, which matches any URL.
    const std::pair<const char*, const char*> order[] = {
        {"https://scripted.invalid/second", "two"},
        {"https://scripted.invalid/first", "one"},
        {"https://scripted.invalid/first", "any"},
    };
    for (const auto& step : order) {
        RecordingListener listener;
        Exchange x = MakeExchange(step.first, NET_HTTP_METHOD_GET, listener);
        ASSERT_EQ(E_SUCCESS, x.tx->Submit()) << step.first;
        ASSERT_TRUE(RunUntilEnded(listener, 5000)) << step.first;
        EXPECT_EQ(step.second, listener.body) << step.first;
    }
    HttpScriptedAnswer unused;
    // All three answers are used up, so even the catch-all one is gone.
    EXPECT_FALSE(Sim::TakeHttpScriptedAnswer("https://scripted.invalid/first", unused));
}

}  // namespace
