// Connections the HTTP client opens ahead of the first request (Sim/HttpConnections.h), against
// the local account servers: the request takes the prepared connection; a prepared connection
// that died, or one that could not be made, leaves the request to connect as ever.
#include "NetTestServers.h"

#include <FailureRule.h>
#include <IdleDrop.h>
#include <Sim/EventLoop.h>
#include <Sim/HttpConnections.h>
#include <Sim/TestClock.h>
#include <Tizen/Base/Utility/StringUtil.h>

#include <memory>
#include <string>

using namespace Tizen::Net::Http;
using NetTest::Exchange;
using NetTest::MakeExchange;
using NetTest::RecordingListener;
using NetTest::RunUntilEnded;

namespace {

class PreparedConnectionTest : public NetTest::NetServersTest {
protected:
    void SetUp() override {
        NetTest::NetServersTest::SetUp();
        if (HasFatalFailure()) return;
        // No connection of an earlier test stays open to the servers: each test counts its own.
        RestartServers();
        servers->Store().SetLegalText("/a.txt", "A legal text.\n");
    }

    // The servers stop (closing every connection they hold) and listen again on their port.
    void RestartServers() {
        const int port = servers->Port();
        servers->Stop();
        ASSERT_EQ(port, servers->Start(certDir, port));
    }

    static bool RunUntilPrepared() {
        return Sim::EventLoop::Main().RunUntil([] { return Sim::HttpConnectionsBeingPrepared() == 0; }, 15000);
    }

    // One POST of a form; its last event ("completed", "aborted:<result>").
    static std::string Post(const std::string& url) {
        RecordingListener listener;
        Exchange x = MakeExchange(url, NET_HTTP_METHOD_POST, listener);
        std::unique_ptr<Tizen::Base::ByteBuffer> pBody(
            Tizen::Base::Utility::StringUtil::StringToUtf8N(Tizen::Base::String(L"userauth_token=t")));
        if (x.req->WriteBody(*pBody) != E_SUCCESS || x.tx->Submit() != E_SUCCESS || !RunUntilEnded(listener)) return "";
        return listener.events.back();
    }

    // One GET of a legal text; its status (0 when aborted) and abort result.
    static int Get(const std::string& url, result* pAbort = nullptr) {
        RecordingListener listener;
        Exchange x = MakeExchange(url, NET_HTTP_METHOD_GET, listener);
        if (x.tx->Submit() != E_SUCCESS || !RunUntilEnded(listener)) return -1;
        if (pAbort != nullptr) *pAbort = listener.abortResult;
        return listener.status;
    }
};

TEST_F(PreparedConnectionTest, TheFirstRequestTakesThePreparedConnection) {
    const int connections = servers->Connections();
    const int options = servers->ServerOptionsAnswered();
    ASSERT_TRUE(Sim::PrepareHttpConnection(Url("/profile/user/user/requestTncMandatory")));
    EXPECT_EQ(1, Sim::HttpConnectionsBeingPrepared());
    EXPECT_FALSE(Sim::PrepareHttpConnection(Url("/auth/oauth2/authorize")))
        << "one connection to a server is prepared at a time";
    ASSERT_TRUE(RunUntilPrepared());
    EXPECT_EQ(connections + 1, servers->Connections());
    // The servers count an answer once it is written: the client may have read it first.
    EXPECT_TRUE(servers->WaitForServerOptions(options + 1, 5000));
    EXPECT_EQ(options + 1, servers->ServerOptionsAnswered());
    EXPECT_TRUE(servers->Requests().empty()) << "the servers were asked for nothing";

    EXPECT_EQ(200, Get(Url("/contents/legal/a.txt")));
    EXPECT_EQ(200, Get(Url("/contents/legal/a.txt")));
    EXPECT_EQ(connections + 1, servers->Connections()) << "both requests went over the prepared connection";
    ASSERT_EQ(2u, servers->Requests().size());
    EXPECT_EQ("legal-text", servers->Requests()[0].kind);
}

TEST_F(PreparedConnectionTest, ARequestAfterThePreparedConnectionDiedConnectsAnew) {
    const int connections = servers->Connections();
    ASSERT_TRUE(Sim::PrepareHttpConnection(Url("/")));
    ASSERT_TRUE(RunUntilPrepared());
    ASSERT_EQ(connections + 1, servers->Connections());
    RestartServers();  // the prepared connection is closed by the server
    EXPECT_EQ(200, Get(Url("/contents/legal/a.txt")));
    EXPECT_EQ(connections + 2, servers->Connections());
    EXPECT_EQ(1u, servers->Requests().size()) << "sent once";
}

// The server takes the request that came over the prepared (kept) connection and closes it
// without an answer. libcurl would send the request again on a fresh connection: a GET goes
// again and is answered; a POST, which the server may have acted on, goes once and ends as a
// dropped connection.
TEST_F(PreparedConnectionTest, OnlyARequestSafeToResendGoesAgainWhenTheKeptConnectionCloses) {
    const struct {
        NetHttpMethod method;
        const char* path;
        const char* kind;
        std::size_t sent;
        const char* end;
    } cases[] = {
        {NET_HTTP_METHOD_POST, "/auth/oauth2/deauthenticate", "deauthenticate", 1, "aborted:E_NETWORK_FAILED"},
        {NET_HTTP_METHOD_GET, "/contents/legal/a.txt", "legal-text", 2, "completed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        RestartServers();
        servers->ClearRequests();
        const int connections = servers->Connections();
        ASSERT_TRUE(Sim::PrepareHttpConnection(Url("/")));
        ASSERT_TRUE(RunUntilPrepared());
        ASSERT_EQ(connections + 1, servers->Connections());
        Servers::FailureRule rule;
        rule.kind = c.kind;
        rule.drop = true;
        rule.times = 1;
        servers->AddFailure(rule);

        RecordingListener listener;
        Exchange x = MakeExchange(Url(c.path), c.method, listener);
        if (c.method == NET_HTTP_METHOD_POST) {
            std::unique_ptr<Tizen::Base::ByteBuffer> pBody(
                Tizen::Base::Utility::StringUtil::StringToUtf8N(Tizen::Base::String(L"userauth_token=t")));
            ASSERT_EQ(x.req->WriteBody(*pBody), E_SUCCESS);
        }
        ASSERT_EQ(x.tx->Submit(), E_SUCCESS);
        ASSERT_TRUE(RunUntilEnded(listener));
        EXPECT_EQ(c.end, listener.events.back());
        EXPECT_EQ(c.sent, servers->Requests(c.kind).size());
    }
}

// The kept connection was dropped on the way while it sat idle, and the servers never see the
// request that would come over it: closed by a TLS close_notify with TCP left open (a proxy),
// or forgotten and reset when used (a network address translator). A request not safe to
// resend goes over a fresh connection instead and is answered; sent once.
TEST_F(PreparedConnectionTest, ARequestNotSafeToResendTakesNoConnectionDroppedWhileIdle) {
    const struct {
        const char* name;
        Servers::IdleDrop drop;
        std::int64_t pauseMs;  // on the test clock, before the request
    } cases[] = {
        {"closed by close_notify", Servers::IdleDrop::kCloseNotify, 0},
        {"forgotten on the way", Servers::IdleDrop::kForget, 60000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RestartServers();
        servers->ClearRequests();
        const int connections = servers->Connections();
        const int dropped = servers->IdleConnectionsDropped();
        servers->DropIdleConnections(c.drop, 20, 1);
        ASSERT_TRUE(Sim::PrepareHttpConnection(Url("/")));
        ASSERT_TRUE(RunUntilPrepared());
        ASSERT_TRUE(servers->WaitForIdleConnectionsDropped(dropped + 1, 15000));
        if (c.pauseMs > 0) {
            ASSERT_TRUE(Sim::TestClock::Advance(c.pauseMs));
        }

        EXPECT_EQ("completed", Post(Url("/auth/oauth2/deauthenticate")));
        EXPECT_EQ(1u, servers->Requests("deauthenticate").size());
        EXPECT_EQ(connections + 2, servers->Connections());
        // The dropped connection is gone from the pool: the next one takes the fresh connection.
        EXPECT_EQ("completed", Post(Url("/auth/oauth2/deauthenticate")));
        EXPECT_EQ(2u, servers->Requests("deauthenticate").size());
        EXPECT_EQ(connections + 2, servers->Connections());
    }
}

// What cannot be prepared: nothing starts, or the preparation ends without a connection, and
// the request afterwards ends as it would have without it.
TEST_F(PreparedConnectionTest, WhatCannotBePreparedLeavesTheRequestAsItWas) {
    for (const char* url : {"", "ftp://localhost/", "localhost:443", "https://"}) {
        EXPECT_FALSE(Sim::PrepareHttpConnection(url)) << url;
    }
    EXPECT_EQ(0, Sim::HttpConnectionsBeingPrepared());

    // A server whose certificate the device does not trust: the preparation fails its check.
    const int wrongConnections = wrongServers->Connections();
    ASSERT_TRUE(Sim::PrepareHttpConnection(WrongUrl("/")));
    ASSERT_TRUE(RunUntilPrepared());
    EXPECT_EQ(0, wrongServers->ServerOptionsAnswered());
    result aborted = E_SUCCESS;
    EXPECT_EQ(0, Get(WrongUrl("/contents/legal/a.txt"), &aborted));
    EXPECT_EQ(E_CERTIFICATE_VERIFICATION_FAILED, aborted);
    EXPECT_TRUE(wrongServers->Requests().empty());
    EXPECT_EQ(wrongConnections, wrongServers->Connections()) << "no TLS connection was ever made";
}

}  // namespace
