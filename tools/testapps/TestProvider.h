#pragma once
// What the test app does with each request, by its "action" extra-data value:
//   answer        SUCCEEDED with the request's extra data plus "client" (the caller's app id
//                 as the platform reports it), "pid" and "operation"; a second answer to the
//                 same request is tried and its code logged ("second=...").
//   fail          FAILED with the same map.
//   exit          App::Terminate() without an answer.
//   answer_exit   answer, then App::Terminate().
//   answer_later  answer after 500 ms (the caller may be gone by then); logs the code.
//   answer_end    answer when the device's test clock has moved extra "after_ms" (at once
//                 without it; "answer_end due_in=..." is logged once that time-out is set), then App::Terminate() once every answer_end request this
//                 process took is answered (the way VarnekService ends).
//   timer_slack   answer with "timer_slack_ns": this process's timer slack.
//   environment   answer with "environment": the names of this process's environment
//                 variables, one a line.
//   forward       starts extra "target" (main operation, {"action": extra "forward_action"})
//                 with this app as listener, then App::Terminate() at once.
//   broadcast     sends {"State": extra "state"} to the "VarnekPort" of every running app,
//                 then App::Terminate() when extra "then" is "exit".
//   (other)       no answer; the app keeps running.
// Every step is appended to <app id>.events in the working directory (the package's data
// folder) as "<pid> <text>", and logged (AppLog); a request's line ends with "caller=" and the
// caller as the platform tells callers apart (Sim::AppControlCaller). OnAppInitializing fails
// when <app id>.initfail exists there. The app ends by itself after 30 s without a request.
#include <Tizen/App.h>

#include <string>

class TestProvider : public Tizen::App::IAppControlProviderEventListener,
                     public Tizen::App::IAppControlResponseListener {
public:
    static TestProvider& Instance();

    void Log(const std::string& text);
    bool ShouldFailInit();
    void Start();  // registers as the provider listener

    void OnAppControlRequestReceived(Tizen::App::RequestId reqId, const Tizen::Base::String& operationId,
                                     const Tizen::Base::String* pUriData, const Tizen::Base::String* pMimeType,
                                     const Tizen::Base::Collection::IMap* pExtraData) override;
    void OnAppControlCompleteResponseReceived(const Tizen::App::AppId& appId, const Tizen::Base::String& operationId,
                                              Tizen::App::AppCtrlResult appControlResult,
                                              const Tizen::Base::Collection::IMap* pExtraData) override;

private:
    void ArmIdleTimer();
    int __idleTimer = 0;
    int __unansweredEnds = 0;  // answer_end requests not answered yet
};
