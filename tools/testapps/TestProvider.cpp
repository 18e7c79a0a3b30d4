/*
 * Turns each AppControl request into the behaviour its "action" extra names, through one
 * TestProvider per process. Start registers that object as the provider listener and arms a
 * 30-second idle timer, and each request re-arms it, so the process ends only after a quiet spell.
 * Extra data is copied from the platform map into a std::map for lookup and editing, then rebuilt
 * into a fresh HashMap for every result sent. Every step goes through Log, which appends to the
 * events file named after the app id, so a test can read what happened and in which process.
 */
#include "TestProvider.h"

#include <Sim/AppHooks.h>
#include <Sim/EventLoop.h>
#include <Sim/TestClock.h>
#include <Tizen/Base/Collection/HashMap.h>
#include <Tizen/Base/Collection/IMapEnumerator.h>
#include <Tizen/Base/Log.h>
#include <Tizen/Io/MessagePortManager.h>

#include <sys/prctl.h>
#include <unistd.h>

#include <cstdlib>

#include <fstream>
#include <map>
#include <memory>

// Declared here because the environment action walks the process's environment block directly.
extern char** environ;

using namespace Tizen::App;
using namespace Tizen::Base;
using namespace Tizen::Base::Collection;

namespace {

// Keeps only entries whose key and value are both Strings and drops the rest. A null map gives an
// empty map, so a request without extra data still gets an answer.
std::map<std::string, std::string> ToStd(const IMap* pMap) {
    std::map<std::string, std::string> out;
    if (pMap == nullptr) return out;
    std::unique_ptr<IMapEnumerator> e(pMap->GetMapEnumeratorN());
    while (e->MoveNext() == E_SUCCESS) {
        const String* k = dynamic_cast<const String*>(e->GetKey());
        const String* v = dynamic_cast<const String*>(e->GetValue());
        if (k && v) out[k->ToUtf8()] = v->ToUtf8();
    }
    return out;
}

// The map is created with SingleObjectDeleter, so it deletes the Strings added to it. Callers pass
// .get() of a temporary, so each send gets its own map, which is freed at the end of that
// statement.
std::unique_ptr<HashMap> ToMap(const std::map<std::string, std::string>& values) {
    std::unique_ptr<HashMap> map(new HashMap(SingleObjectDeleter));
    map->Construct();
    for (const auto& kv : values) map->Add(new String(kv.first.c_str()), new String(kv.second.c_str()));
    return map;
}

// An absent key gives an empty string. A missing action therefore falls through every branch and
// gets no answer, and a missing after_ms parses to 0.
std::string Get(const std::map<std::string, std::string>& m, const std::string& key) {
    auto it = m.find(key);
    return it == m.end() ? std::string() : it->second;
}

// In the working directory: the data folder of the app's package.
std::string EventsPath(const std::string& suffix) { return App::GetInstance()->GetAppId().ToUtf8() + suffix; }

}  // namespace

// A function-local static: it is built on first use and shared by the life-cycle hooks of both app
// classes.
TestProvider& TestProvider::Instance() {
    static TestProvider provider;
    return provider;
}

// The file is reopened in append mode for each line, so lines from earlier processes of the same
// app stay. The pid prefix tells those processes apart.
void TestProvider::Log(const std::string& text) {
    std::ofstream out(EventsPath(".events"), std::ios::app);
    out << ::getpid() << " " << text << "\n";
    AppLog("%s", text.c_str());
}

// Only the file's existence counts; its content is never read.
bool TestProvider::ShouldFailInit() { return ::access(EventsPath(".initfail").c_str(), F_OK) == 0; }

// The timer is armed here as well, so a process that never receives a request still ends.
void TestProvider::Start() {
    AppControlProviderManager::GetInstance()->SetAppControlProviderEventListener(this);
    ArmIdleTimer();
}

// Cancelling before adding keeps a single live timer, so each call moves the deadline to 30000 ms
// after itself. 0 means no timer is armed yet.
void TestProvider::ArmIdleTimer() {
    if (__idleTimer) Sim::EventLoop::Main().CancelTimer(__idleTimer);
    __idleTimer = Sim::EventLoop::Main().AddTimer(30000, [] { App::GetInstance()->Terminate(); });
}

void TestProvider::OnAppControlRequestReceived(RequestId reqId, const String& operationId, const String* /*pUriData*/,
                                               const String* /*pMimeType*/, const IMap* pExtraData) {
    ArmIdleTimer();
    const std::map<std::string, std::string> extra = ToStd(pExtraData);
    const std::string action = Get(extra, "action");
    const std::string client = AppControlProviderManager::GetInstance()->GetClientAppId(reqId).ToUtf8();
    Log("OnAppControlRequestReceived id=" + std::to_string(reqId) + " op=" + operationId.ToUtf8() + " client=" +
        client + " action=" + action + (pExtraData ? "" : " extra=null") + " caller=" + Sim::AppControlCaller(reqId));

    // The answer starts as a copy of the caller's extra data, so the caller sees its own keys
    // echoed. The three added keys replace any of the same name that the caller sent.
    std::map<std::string, std::string> answer = extra;
    answer["client"] = client;
    answer["pid"] = std::to_string(::getpid());
    answer["operation"] = operationId.ToUtf8();
    AppControlProviderManager* manager = AppControlProviderManager::GetInstance();
    if (action == "answer" || action == "fail" || action == "answer_exit") {
        const AppCtrlResult code = action == "fail" ? APP_CTRL_RESULT_FAILED : APP_CTRL_RESULT_SUCCEEDED;
        // Each send gets a fresh map, so the two calls differ only in being the first and the
        // repeated answer to one request id.
        const result first = manager->SendAppControlResult(reqId, code, ToMap(answer).get());
        const result second = manager->SendAppControlResult(reqId, code, ToMap(answer).get());
        Log(std::string("answered=") + GetErrorMessage(first) + " second=" + GetErrorMessage(second));
        if (action == "answer_exit") App::GetInstance()->Terminate();
    } else if (action == "answer_end") {
        // The counter is raised before the answer is scheduled, so pending answer_end requests
        // keep the process alive together. With two pending, the first answer brings the count to
        // 1, and only the second reaches 0 and terminates.
        ++__unansweredEnds;
        // Captures answer by value because the lambda may run after this call has returned.
        auto answerThenEnd = [this, reqId, answer] {
            const result r = AppControlProviderManager::GetInstance()->SendAppControlResult(
                reqId, APP_CTRL_RESULT_SUCCEEDED, ToMap(answer).get());
            Log(std::string("answered_end=") + GetErrorMessage(r));
            if (--__unansweredEnds == 0) App::GetInstance()->Terminate();
        };
        // atoi gives 0 for an absent or non-numeric value, and 0 or a negative value answers at
        // once.
        const int afterMs = std::atoi(Get(extra, "after_ms").c_str());
        if (afterMs > 0) {
            Sim::TestClock::AddTimeout(afterMs, answerThenEnd);
            Log("answer_end due_in=" + std::to_string(afterMs));
        } else {
            answerThenEnd();
        }
    } else if (action == "timer_slack") {
        // prctl returns the slack in nanoseconds as an int. The unsigned cast keeps a large slack
        // from printing as a negative number.
        answer["timer_slack_ns"] = std::to_string(static_cast<unsigned>(::prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0)));
        Log(std::string("answered=") +
            GetErrorMessage(manager->SendAppControlResult(reqId, APP_CTRL_RESULT_SUCCEEDED, ToMap(answer).get())));
    } else if (action == "environment") {
        std::string names;
        // Keeps the text before the first '='. An entry without '=' is kept whole, because find
        // returns npos and substr then takes everything.
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string entry(*e);
            names += entry.substr(0, entry.find('=')) + "\n";
        }
        answer["environment"] = names;
        Log(std::string("answered=") +
            GetErrorMessage(manager->SendAppControlResult(reqId, APP_CTRL_RESULT_SUCCEEDED, ToMap(answer).get())));
    } else if (action == "exit") {
        App::GetInstance()->Terminate();
    } else if (action == "answer_later") {
        // An event-loop timer, not the test clock. Nothing terminates afterwards, so the process
        // lives on until the idle timer fires.
        Sim::EventLoop::Main().AddTimer(500, [this, reqId, answer] {
            const result r = AppControlProviderManager::GetInstance()->SendAppControlResult(
                reqId, APP_CTRL_RESULT_SUCCEEDED, ToMap(answer).get());
            Log(std::string("answered_later=") + GetErrorMessage(r));
        });
    } else if (action == "forward") {
        // control is null when the target has no app control for the main operation, and
        // GetLastResult then gives the reason. This request itself is never answered.
        std::unique_ptr<AppControl> control(
            AppManager::FindAppControlN(String(Get(extra, "target").c_str()), OPERATION_MAIN));
        const result r =
            control ? control->Start(nullptr, nullptr, ToMap({{"action", Get(extra, "forward_action")}}).get(), this)
                    : GetLastResult();
        Log(std::string("forwarded=") + GetErrorMessage(r));
        App::GetInstance()->Terminate();
    } else if (action == "broadcast") {
        // One local port is requested once and passed as the reply port for every message.
        Tizen::Io::LocalMessagePort* local = Tizen::Io::MessagePortManager::RequestLocalMessagePort(L"Varnek");
        std::unique_ptr<IList> running(AppManager::GetInstance()->GetRunningAppListN());
        int sent = 0;
        // A null running list sends nothing. sent counts only successful sends, so a test can
        // compare it with the number of apps listening.
        for (int i = 0; running && i < running->GetCount(); ++i) {
            const String* id = dynamic_cast<const String*>(running->GetAt(i));
            Tizen::Io::RemoteMessagePort* remote =
                Tizen::Io::MessagePortManager::RequestRemoteMessagePort(*id, L"VarnekPort");
            if (remote && remote->SendMessage(local, ToMap({{"State", Get(extra, "state")}}).get()) == E_SUCCESS)
                ++sent;
        }
        Log("broadcast sent=" + std::to_string(sent));
        if (Get(extra, "then") == "exit") App::GetInstance()->Terminate();
    }
}

void TestProvider::OnAppControlCompleteResponseReceived(const AppId& appId, const String& /*operationId*/,
                                                        AppCtrlResult appControlResult, const IMap* /*pExtraData*/) {
    // The result enum is logged as its number.
    Log("response from=" + appId.ToUtf8() + " result=" + std::to_string(appControlResult));
}
