#pragma once
#include <Tizen/Base/Runtime/IEventListener.h>
#include <Tizen/Base/String.h>

namespace Tizen { namespace System {

// Told on the main loop when a device setting changes; key is the full setting key,
// e.g. "http://tizen.org/setting/locale.language".
class ISettingEventListener : public virtual Tizen::Base::Runtime::IEventListener {
public:
    ~ISettingEventListener() override {}
    virtual void OnSettingChanged(Tizen::Base::String& key) = 0;
};

}}  // namespace Tizen::System
