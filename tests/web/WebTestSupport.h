#pragma once
// Shared pieces of the web control tests: the account-servers fixture (one server
// with a certificate of the device's test CA, one with an unrelated CA, a fresh
// device per test), and a loading listener that records every event as text.
#include "AccountServersTest.h"

#include <Tizen/Web/Controls.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace WebTest {

class RecordingLoadListener : public Tizen::Web::Controls::ILoadingListener {
public:
    std::vector<std::string> events;
    bool block = false;  // OnLoadingRequested answer
    Tizen::Web::Controls::WebDataHandlingDecision decision = Tizen::Web::Controls::WEB_DECISION_CONTINUE;
    std::function<void(const std::string&)> onEvent;  // runs after each event is recorded
    // OnHttpAuthenticationRequestedN's answer (false when unset).
    std::function<bool(const Tizen::Web::Controls::AuthenticationChallenge&)> onAuth;
    int ends = 0;

    bool OnHttpAuthenticationRequestedN(const Tizen::Base::String& host, const Tizen::Base::String& realm,
                                        const Tizen::Web::Controls::AuthenticationChallenge&) override;
    void OnHttpAuthenticationCanceled() override { Add("auth-canceled"); }
    void OnLoadingStarted() override { Add("started"); }
    void OnLoadingCanceled() override {
        ++ends;
        Add("canceled");
    }
    void OnLoadingErrorOccurred(Tizen::Web::Controls::LoadingErrorType error,
                                const Tizen::Base::String& reason) override;
    void OnLoadingCompleted() override {
        ++ends;
        Add("completed");
    }
    void OnEstimatedProgress(int progress) override;
    void OnPageTitleReceived(const Tizen::Base::String& title) override { Add("title:" + title.ToUtf8()); }
    bool OnLoadingRequested(const Tizen::Base::String& url, Tizen::Web::Controls::WebNavigationType type) override;
    Tizen::Web::Controls::WebDataHandlingDecision OnWebDataReceived(
        const Tizen::Base::String& mime, const Tizen::Net::Http::HttpHeader& header) override;

    // The events without progress reports.
    std::vector<std::string> Main() const;
    // The event log contains progress reports that never go down and stay within 0..100.
    bool ProgressSane() const;
    std::string Last() const { return events.empty() ? "" : events.back(); }

private:
    void Add(const std::string& e);
};

// The shared account-servers fixture, with the event loop drained and reset after each test.
class WebServersTest : public VarnekTest::AccountServersTest {
protected:
    void TearDown() override;

    // Runs the loop until the listener saw count endings.
    static bool RunUntilEnds(const RecordingLoadListener& listener, int count = 1, int timeoutMs = 15000);
    // Runs the loop until no request is in flight, and on past every time-out: an event that
    // has not come by then never comes.
    static bool RunToTheEnd();
};

}  // namespace WebTest
