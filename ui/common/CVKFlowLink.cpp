/*
 * Keeps the process-wide pointers to the form flow and the caller's answer, set and cleared by the
 * application. The getters hand back a fallback object when a pointer is null, so callers call
 * through them without checking. The fallbacks log the dropped call and return E_INVALID_STATE,
 * false, NO_REQUEST or APP_CONTROL_STATE_NONE instead of acting.
 */
#include "CVKFlowLink.h"

#include <Tizen/Base/Log.h>

using Tizen::Base::String;
using Tizen::Base::Collection::IList;

namespace {

// The flow while none is set: every call is logged and dropped.
class NoFormFlow : public IVKFormFlow {
public:
    // The requestId is logged so a lost event can be traced.
    void SendUserEvent(Tizen::Ui::RequestId requestId, const IList*) const override {
        AppLogException("[VKApp][VKUI] no form flow: event %d dropped", requestId);
    }
    result GoForwardScene(const String&, const IList*) override { return Dropped("GoForwardScene"); }
    result GoForwardWebScene(const String&, const String&) override { return Dropped("GoForwardWebScene"); }
    void StartErrorInfoPopUP(const String&, const String&, EJXERRORStatus, const String&, bool) override {
        Dropped("StartErrorInfoPopUP");
    }
    void StartAgreeCancelPopUP(const String&, const String&, EJXERRORStatus) override {
        Dropped("StartAgreeCancelPopUP");
    }
    void StartSignupWithJXInvalidationPopup() override { Dropped("StartSignupWithJXInvalidationPopup"); }
    void RemoveAllPopup() override { Dropped("RemoveAllPopup"); }
    result SignOutToServiceApp() override { return Dropped("SignOutToServiceApp"); }
    void PrepareSignIn() override { Dropped("PrepareSignIn"); }
    // Reports not signed in, so callers that branch on it take the signed-out path.
    bool IsSignInAtTheServers() const override { return false; }

private:
    // Shared by every dropped call: logs the call's name and gives the failure result the void
    // overrides discard.
    static result Dropped(const char* pWhat) {
        AppLogException("[VKApp][VKUI] no form flow: %s dropped", pWhat);
        return E_INVALID_STATE;
    }
};

// The caller's side while none is set: no request, no marker, nothing sent, no end.
class NoCallerAnswer : public IVKCallerAnswer {
public:
    Tizen::App::RequestId GetRequestId() const override { return NO_REQUEST; }
    bool IsAnswered() const override { return false; }
    AppControlState GetState() const override { return APP_CONTROL_STATE_NONE; }
    void SetState(AppControlState state) override {
        AppLogException("[VKApp][VKUI] no caller answer: state %d dropped", static_cast<int>(state));
    }
    void SendResultToAppControlManager(ResultCode code, const String&, bool) override {
        AppLogException("[VKApp][VKUI] no caller answer: result %d dropped", static_cast<int>(code));
    }
    result End() override {
        AppLogException("[VKApp][VKUI] no caller answer: end dropped");
        return E_INVALID_STATE;
    }
};

}  // namespace

// Null until the application sets them; a null pointer makes the getters return the fallbacks.
IVKFormFlow* CVKFlowLink::__pFormFlow = nullptr;
IVKCallerAnswer* CVKFlowLink::__pCallerAnswer = nullptr;

// Passing null clears the link, so later calls go to the fallback again.
void CVKFlowLink::SetFormFlow(IVKFormFlow* pFlow) { __pFormFlow = pFlow; }

void CVKFlowLink::SetCallerAnswer(IVKCallerAnswer* pAnswer) { __pCallerAnswer = pAnswer; }

IVKFormFlow* CVKFlowLink::GetFormFlow() {
    // Created on first use and shared by all callers for the rest of the process.
    static NoFormFlow noFlow;
    return __pFormFlow != nullptr ? __pFormFlow : &noFlow;
}

IVKCallerAnswer* CVKFlowLink::GetCallerAnswer() {
    // Same scheme as GetFormFlow: a single fallback object answers every call while no answer
    // object is set.
    static NoCallerAnswer noAnswer;
    return __pCallerAnswer != nullptr ? __pCallerAnswer : &noAnswer;
}

bool CVKFlowLink::HasFormFlow() { return __pFormFlow != nullptr; }

bool CVKFlowLink::HasCallerAnswer() { return __pCallerAnswer != nullptr; }
