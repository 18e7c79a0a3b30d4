#pragma once
#include <Tizen/App/AppTypes.h>
#include <Tizen/Base/Collection/IMap.h>
#include <Tizen/Base/Runtime/IEventListener.h>

namespace Tizen { namespace App {

// Hears the answer to an AppControl::Start, on the caller's main loop.
class IAppControlResponseListener : public virtual Tizen::Base::Runtime::IEventListener {
public:
    ~IAppControlResponseListener() override = default;
    // appId is the app that really answered. pExtraData (null for TERMINATED) is valid
    // during the call only.
    virtual void OnAppControlCompleteResponseReceived(const AppId& appId, const Tizen::Base::String& operationId,
                                                      AppCtrlResult appControlResult,
                                                      const Tizen::Base::Collection::IMap* pExtraData) = 0;
};

}}  // namespace Tizen::App
