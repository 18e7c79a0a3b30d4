/*
 * Sends AppControl requests and collects each answer through a listener made for that request.
 * Send stores every request in the caller's list before starting the app control, so the listener
 * outlives the platform's callback. Send then returns at once. Wait runs the main event loop until
 * that request's arrived flag is set or the timeout passes, then copies the answer out.
 */
#include "AppCaller.h"

#include <Sim/EventLoop.h>
#include <Tizen/App/AppControl.h>
#include <Tizen/App/AppManager.h>
#include <Tizen/Base/Collection/HashMap.h>
#include <Tizen/Base/Collection/IMapEnumerator.h>

#include <gtest/gtest.h>

using namespace Tizen::App;
using namespace Tizen::Base;
using namespace Tizen::Base::Collection;

namespace VarnekTest {

namespace {

class AnswerListener : public IAppControlResponseListener {
public:
    explicit AnswerListener(CallAnswer& answer) : __answer(answer) {}
    // arrived, responder and result are set before the null check, so an answer with no extra data
    // still counts as arrived. Only entries whose key and value are both String are copied into
    // extra.
    void OnAppControlCompleteResponseReceived(const AppId& appId, const String& /*operationId*/,
                                              AppCtrlResult appControlResult, const IMap* pExtraData) override {
        __answer.arrived = true;
        __answer.responder = appId.ToUtf8();
        __answer.result = appControlResult;
        if (pExtraData == nullptr) return;
        std::unique_ptr<IMapEnumerator> e(pExtraData->GetMapEnumeratorN());
        while (e->MoveNext() == E_SUCCESS) {
            const String* k = dynamic_cast<const String*>(e->GetKey());
            const String* v = dynamic_cast<const String*>(e->GetValue());
            if (k && v) __answer.extra[k->ToUtf8()] = v->ToUtf8();
        }
    }

private:
    CallAnswer& __answer;
};

}  // namespace

AppCaller::SentRequest& AppCaller::Send(const std::string& appId, const std::string& operation,
                                        const std::map<std::string, std::string>& extra) {
    // Each request lives on the heap, so the listener's reference to its answer stays valid when
    // __sent grows.
    __sent.push_back(std::make_unique<SentRequest>());
    SentRequest& request = *__sent.back();
    request.listener = std::make_unique<AnswerListener>(request.answer);
    std::unique_ptr<AppControl> control(AppManager::FindAppControlN(String(appId.c_str()), String(operation.c_str())));
    // The request is still returned, so Wait on it simply runs until the timeout with arrived
    // false.
    if (!control) {
        ADD_FAILURE() << appId << " does not offer " << operation;
        return request;
    }
    // SingleObjectDeleter makes the map delete the Strings added below when it goes out of scope.
    HashMap map(SingleObjectDeleter);
    map.Construct();
    for (const auto& kv : extra) map.Add(new String(kv.first.c_str()), new String(kv.second.c_str()));
    const result r = control->Start(nullptr, nullptr, &map, request.listener.get());
    if (r != E_SUCCESS) ADD_FAILURE() << "AppControl::Start: " << GetErrorMessage(r);
    return request;
}

// On timeout the copy keeps the defaults: arrived false and result -1.
CallAnswer AppCaller::Wait(SentRequest& request, int timeoutMs) {
    Sim::EventLoop::Main().RunUntil([&request] { return request.answer.arrived; }, timeoutMs);
    return request.answer;
}

}  // namespace VarnekTest
