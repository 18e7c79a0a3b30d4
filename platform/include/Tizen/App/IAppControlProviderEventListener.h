#pragma once
#include <Tizen/App/AppTypes.h>
#include <Tizen/Base/Collection/IMap.h>
#include <Tizen/Base/Runtime/IEventListener.h>

namespace Tizen { namespace App {

// Receives the AppControl requests addressed to this app, on the main loop.
class IAppControlProviderEventListener : public virtual Tizen::Base::Runtime::IEventListener {
public:
    ~IAppControlProviderEventListener() override = default;
    // pUriData, pMimeType and pExtraData may be null and are valid during the call only.
    // Answer with AppControlProviderManager::SendAppControlResult(reqId, ...), now or later.
    virtual void OnAppControlRequestReceived(RequestId reqId, const Tizen::Base::String& operationId,
                                             const Tizen::Base::String* pUriData, const Tizen::Base::String* pMimeType,
                                             const Tizen::Base::Collection::IMap* pExtraData) = 0;
};

}}  // namespace Tizen::App
