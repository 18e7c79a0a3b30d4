/*
 * Records each loading-listener callback as one text event in arrival order, counting loads that
 * complete, cancel or fail in ends. Tests steer the control's answers through block, decision and
 * onAuth. The fixture helpers run the simulated event loop until enough endings or until the
 * network is idle and past time-outs.
 */
#include "WebTestSupport.h"

#include "QuietLoop.h"

#include <Sim/EventLoop.h>

#include <cstdlib>

using namespace Tizen::Base;
using namespace Tizen::Web::Controls;

namespace WebTest {

bool RecordingLoadListener::OnHttpAuthenticationRequestedN(const String& host, const String& realm,
                                                           const AuthenticationChallenge& challenge) {
    Add("auth:" + host.ToUtf8() + ":" + realm.ToUtf8());
    return onAuth ? onAuth(challenge) : false;
}

void RecordingLoadListener::OnLoadingErrorOccurred(LoadingErrorType error, const String& reason) {
    // ends is raised before Add, so an onEvent hook already sees the new count.
    ++ends;
    Add("error:" + std::to_string(static_cast<int>(error)) + ":" + reason.ToUtf8());
}

void RecordingLoadListener::OnEstimatedProgress(int progress) { Add("progress:" + std::to_string(progress)); }

bool RecordingLoadListener::OnLoadingRequested(const String& url, WebNavigationType type) {
    Add("requested:" + std::to_string(static_cast<int>(type)) + ":" + url.ToUtf8());
    // Add has already run onEvent, which may have changed block for this request.
    return block;
}

WebDataHandlingDecision RecordingLoadListener::OnWebDataReceived(const String& mime,
                                                                 const Tizen::Net::Http::HttpHeader& header) {
    // A header with no fields adds ":no-header".
    Add("data:" + mime.ToUtf8() + (header.GetFieldCount() > 0 ? "" : ":no-header"));
    return decision;
}

void RecordingLoadListener::Add(const std::string& e) {
    events.push_back(e);
    if (onEvent) onEvent(e);
}

std::vector<std::string> RecordingLoadListener::Main() const {
    std::vector<std::string> out;
    for (const auto& e : events) {
        // rfind with position 0 is a prefix test.
        if (e.rfind("progress:", 0) != 0) out.push_back(e);
    }
    return out;
}

bool RecordingLoadListener::ProgressSane() const {
    int last = -1;
    for (const auto& e : events) {
        // "started" resets the floor, so each load's progress is checked on its own:
        // "progress:60", "started", "progress:10" is sane, but two "progress:60" in one load are
        // not.
        if (e.rfind("started", 0) == 0) last = -1;
        if (e.rfind("progress:", 0) != 0) continue;
        // The offset 9 skips "progress:".
        const int p = std::atoi(e.c_str() + 9);
        if (p <= last || p < 0 || p > 100) return false;
        last = p;
    }
    return true;
}

void WebServersTest::TearDown() {
    Sim::EventLoop::Main().RunUntilIdle(1000);
    Sim::EventLoop::Main().Reset();
}

bool WebServersTest::RunToTheEnd() { return VarnekTest::RunUntilNetworkIdle() && VarnekTest::RunPastTimeouts(); }

bool WebServersTest::RunUntilEnds(const RecordingLoadListener& listener, int count, int timeoutMs) {
    // count is a total since the listener was made, not since the call.
    return Sim::EventLoop::Main().RunUntil([&listener, count] { return listener.ends >= count; }, timeoutMs);
}

}  // namespace WebTest
