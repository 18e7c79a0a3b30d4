#pragma once
// A fresh device whose test property file points every staging host at the
// local account servers (AccountServersTest: started once per test program,
// plus a second server whose certificate comes from an unrelated CA), the state store and the
// utility singleton, a seeded client and user, and a listener that records the
// clients' reports.
#include "AccountServersTest.h"

#include <ICommunicateServerListener.h>

#include <Tizen/Base/ByteBuffer.h>
#include <Tizen/Base/String.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ServerTest {

// What the clients reported, in order.
class RecordingListener : public ICommunicateServerListener {
public:
    struct LogCall {
        bool success;
        bool async;
        std::string logCode;
        int status;  // HTTP status of the response, 0 when none
    };
    std::vector<int> statuses;                      // foreground reports
    std::vector<std::pair<int, int>> asyncReports;  // (status, kind)
    std::vector<LogCall> logCalls;
    std::vector<std::string> order;  // "fg" / "bg" in report order

    void OnCommunicateCompleted(EJXNetStatus status) override;
    void OnAsyncCommunicateCompleted(EJXAsyncNetStatus status, EJXNetAsyncCalledByType kind) override;
    void ShowCommunicateServerLogFormat(bool success, bool async, const Tizen::Base::String& logCode,
                                        long long startTicks, long long endTicks,
                                        Tizen::Net::Http::HttpResponse* pResponse) override;
};

// The UTF-8 text of s, through the platform's StringUtil as the programs convert it.
std::string Utf8(const Tizen::Base::String& s);

class ServerClientTest : public VarnekTest::AccountServersTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Full path of a reply file in the data folder.
    std::string ReplyPath(const std::string& name) const;
    static std::string ReadFile(const std::string& path);
    // Runs the main loop until cond holds (at most 20 s).
    static bool Run(const std::function<bool()>& cond);
    // Runs the main loop until the clients have no request in flight, and on past every
    // time-out: a report that has not come by then never comes.
    static bool RunToTheEnd();
    // The body bytes without the terminating zero byte.
    static std::string BodyText(const Tizen::Base::ByteBuffer& body);
    // The value of "key":"value" in a JSON text, "" when none.
    static std::string JsonValue(const std::string& json, const std::string& key);
    // Points the staging hosts at port (and writes the test id when not empty).
    void WritePropertyFile(int port);

    static const char* const CLIENT_ID;
    static const char* const CLIENT_SECRET;
    static const char* const LOGIN;
    static const char* const PASSWORD;

    RecordingListener listener;
    std::string userId;  // of the seeded user
};

}  // namespace ServerTest
