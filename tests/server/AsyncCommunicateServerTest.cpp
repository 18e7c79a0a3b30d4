// The background fetch client beside the request client: both complete, in
// either order, each with its own reply file and report.
#include "ServerClientTest.h"
#include "HeldReply.h"

#include <CVKAppRepository.h>
#include <CVKAsyncCommunicateServer.h>
#include <CVKCommunicateServer.h>
#include <CVKHttpBodyFactory.h>

#include <FailureRule.h>
#include <PrefixSqelog.h>

#include <Sim/EventLoop.h>

using namespace Tizen::Base;
using ServerTest::ServerClientTest;

namespace {

// Every test in this fixture starts signed in. SetUp runs a real sign-in, stores the returned
// access token and the user id in the repository, and then empties the listener and the recorded
// requests. Tests then see only their own traffic.
class AsyncCommunicateServerTest : public ServerClientTest {
protected:
    void SetUp() override {
        ServerClientTest::SetUp();
        // The profile editor's road: the user information needs a signed-in user.
        CVKCommunicateServer signIn;
        signIn.SetListener(&listener);
        signIn.Construct(ReplyPath("Authentication.json").c_str());
        ASSERT_EQ(E_SUCCESS, signIn.StartSignIn(factory.MakeRequestOsp2SignInFieldBody()));
        // Run drives the event loop until the sign-in has reported. The ASSERT stops SetUp if that
        // never happens within Run's limit.
        ASSERT_TRUE(Run([&] { return !listener.statuses.empty(); }));
        ASSERT_EQ(EJXNET_STATUS_SUCCESS, listener.statuses[0]);
        const std::string reply = ReadFile(ReplyPath("Authentication.json"));
        // The access token is read back from the reply file the sign-in wrote, not from the
        // listener.
        CVKAppRepository::GetInstance()->SetAccessToken(JsonValue(reply, "access_token").c_str());
        CVKAppRepository::GetInstance()->SetUserId(userId.c_str());
        // A fresh listener drops the sign-in's status and log call, so the counts in the tests
        // start at zero.
        listener = ServerTest::RecordingListener();
        servers->ClearRequests();
    }

    // Adds a rule that holds every reply of the named request kind. The reply is held for ms, or
    // until ReleaseDelayed, whichever comes first.
    void Delay(const char* kind, int ms) {
        Servers::FailureRule rule;
        rule.kind = kind;
        rule.delayMs = ms;
        servers->AddFailure(rule);
    }

    CVKHttpBodyFactory factory;
};

// The kind that is delayed finishes second. Delaying the sign-up fields gives foreground then
// background, and delaying the user information gives the reverse.
TEST_F(AsyncCommunicateServerTest, FieldListAndUserInfoCompleteInEitherOrder) {
    struct Case {
        const char* slow;
        std::vector<std::string> order;
    } cases[] = {
        {"sign-up-fields", {"fg", "bg"}},
        {"user-info", {"bg", "fg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slow);
        servers->Reset(false);
        listener = ServerTest::RecordingListener();
        // The delay is long enough that only ReleaseDelayed below lets the held reply through.
        Delay(c.slow, VarnekTest::kHeldReplyMs);  // held until the other one has completed

        CVKCommunicateServer foreground;
        foreground.SetListener(&listener);
        ASSERT_EQ(E_SUCCESS, foreground.Construct(ReplyPath("UserInfo.xml").c_str()));
        CVKAsyncCommunicateServer background;
        background.SetListener(&listener);
        ASSERT_EQ(E_SUCCESS, background.Construct(ReplyPath("SignUpField.xml").c_str()));

        ASSERT_EQ(E_SUCCESS, foreground.startGetUserInfo());
        ByteBuffer* pBody = factory.MakeRequestSignUpFieldBody();
        const std::string body = BodyText(*pBody);
        ASSERT_EQ(E_SUCCESS, background.startSignUpFeild(pBody));
        // Wait until exactly one client has finished, then release the held reply. This fixes the
        // completion order regardless of how quickly the local servers answer.
        ASSERT_TRUE(Run([&] { return listener.order.size() == 1; }));
        servers->ReleaseDelayed();
        ASSERT_TRUE(Run([&] { return listener.order.size() == 2; }));

        EXPECT_EQ(c.order, listener.order);
        // The foreground client reports through statuses and the background client through
        // asyncReports. Each list therefore holds exactly one entry here. The background's entry
        // pairs status 0 with its request kind.
        EXPECT_EQ(std::vector<int>({EJXNET_STATUS_SUCCESS}), listener.statuses);
        ASSERT_EQ(1u, listener.asyncReports.size());
        EXPECT_EQ(std::make_pair(0, static_cast<int>(EJXNET_CALLED_BY_ASYNC_USERINFO_FIELD)), listener.asyncReports[0]);
        // Each client wrote its own reply file. The markers show that the replies did not get
        // swapped.
        EXPECT_NE(std::string::npos, ReadFile(ReplyPath("UserInfo.xml")).find("<UserVO>"));
        EXPECT_NE(std::string::npos, ReadFile(ReplyPath("SignUpField.xml")).find("<UserCreateFieldVO>"));

        const auto fields = servers->Requests("sign-up-fields");
        ASSERT_EQ(1u, fields.size());
        EXPECT_EQ("POST", fields[0].method);
        EXPECT_EQ("/membership/api/getUserCreateField.do", fields[0].path);
        // No "SQELOG" field appears, because this test sets no test id. TestIdFieldComesFirst
        // below shows where that field goes.
        EXPECT_EQ(std::vector<std::string>({"Host", "Content-Type", "Content-Length"}), fields[0].HeaderNames());
        EXPECT_EQ(body, fields[0].body);
        // The Content-Length header value must equal the size of the body text captured before the
        // buffer was handed to the client.
        EXPECT_EQ(std::to_string(body.size()), fields[0].Header("Content-Length"));

        // There is one log call per client. The async flag tells them apart, and each client has
        // its own log code.
        ASSERT_EQ(2u, listener.logCalls.size());
        for (const auto& call : listener.logCalls) {
            EXPECT_TRUE(call.success);
            EXPECT_EQ(call.async ? "euprususus" : "euprususu_i", call.logCode);
        }
    }
}

// A 500 reply with an error body is a failure that carries its request kind and writes a log line.
// A dropped connection is an abort reported with EJXNET_CALLED_BY_ASYNC_NONE and no log line.
TEST_F(AsyncCommunicateServerTest, FailuresReportedWithTheirStatus) {
    struct Case {
        const char* name;
        Servers::FailureRule rule;
        std::pair<int, int> report;
        bool logLine;
    };
    Servers::FailureRule error;
    error.kind = "sign-up-fields";
    error.status = 500;
    error.code = "ERR_0000";
    error.message = "broken";
    Servers::FailureRule drop;
    drop.kind = "sign-up-fields";
    drop.drop = true;
    const Case cases[] = {
        {"status 500", error, {EJXNET_STATUS_FAILED, EJXNET_CALLED_BY_ASYNC_USERINFO_FIELD}, true},
        {"dropped connection", drop, {EJXNET_STATUS_ABORTED, EJXNET_CALLED_BY_ASYNC_NONE}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        servers->Reset(false);
        servers->AddFailure(c.rule);
        listener = ServerTest::RecordingListener();
        CVKAsyncCommunicateServer background;
        background.SetListener(&listener);
        ASSERT_EQ(E_SUCCESS, background.Construct(ReplyPath("SignUpField.xml").c_str()));
        ASSERT_EQ(E_SUCCESS, background.startSignUpFeild(factory.MakeRequestSignUpFieldBody()));
        ASSERT_TRUE(Run([&] { return !listener.asyncReports.empty(); }));
        // This runs to the end after the report, so a late second report or log call would still
        // be counted by the size checks.
        ASSERT_TRUE(RunToTheEnd());
        ASSERT_EQ(1u, listener.asyncReports.size());
        EXPECT_EQ(c.report, listener.asyncReports[0]);
        ASSERT_EQ(c.logLine ? 1u : 0u, listener.logCalls.size());
        if (c.logLine) {
            EXPECT_FALSE(listener.logCalls[0].success);
            EXPECT_TRUE(listener.logCalls[0].async);
            EXPECT_EQ(500, listener.logCalls[0].status);
            // On the 500 case the error body still reaches the reply file, where the message
            // "broken" can be found.
            EXPECT_NE(std::string::npos, ReadFile(ReplyPath("SignUpField.xml")).find("broken"));
        }
    }
}

TEST_F(AsyncCommunicateServerTest, TestIdFieldComesFirst) {
    // With a test id set, an "SQELOG" field carrying that id follows "Host" and comes before the
    // content fields.
    PREFIX_SQELOG_TESTID = L"T7";
    CVKAsyncCommunicateServer background;
    background.SetListener(&listener);
    ASSERT_EQ(E_SUCCESS, background.Construct(ReplyPath("SignUpField.xml").c_str()));
    ASSERT_EQ(E_SUCCESS, background.startSignUpFeild(factory.MakeRequestSignUpFieldBody()));
    ASSERT_TRUE(Run([&] { return !listener.asyncReports.empty(); }));
    const auto fields = servers->Requests("sign-up-fields");
    ASSERT_EQ(1u, fields.size());
    EXPECT_EQ(std::vector<std::string>({"Host", "SQELOG", "Content-Type", "Content-Length"}), fields[0].HeaderNames());
    EXPECT_EQ("T7", fields[0].Header("SQELOG"));
}

TEST_F(AsyncCommunicateServerTest, NullBodySendsNothing) {
    CVKAsyncCommunicateServer background;
    background.SetListener(&listener);
    // A null body is refused at once. The loop then runs dry to show that no request went out and
    // no report followed.
    EXPECT_EQ(E_FAILURE, background.startSignUpFeild(nullptr));
    ASSERT_TRUE(RunToTheEnd());
    EXPECT_TRUE(servers->Requests().empty());
    EXPECT_TRUE(listener.asyncReports.empty());
}

}  // namespace
