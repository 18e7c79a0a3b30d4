#pragma once
// A named port of this app that other apps send messages to (MessagePortManager owns it).
#include <Tizen/Base/Object.h>
#include <Tizen/Base/String.h>
#include <Tizen/Io/IMessagePortListener.h>

#include <vector>

namespace Tizen { namespace Io {

class LocalMessagePort : public Tizen::Base::Object {
public:
    LocalMessagePort(const LocalMessagePort&) = delete;
    LocalMessagePort& operator=(const LocalMessagePort&) = delete;

    result AddMessagePortListener(IMessagePortListener& listener);
    result RemoveMessagePortListener(IMessagePortListener& listener);
    Tizen::Base::String GetName() const { return __name; }

private:
    friend class MessagePortManager;
    explicit LocalMessagePort(const Tizen::Base::String& name);
    ~LocalMessagePort() override;

    Tizen::Base::String __name;
    std::vector<IMessagePortListener*> __listeners;
};

}}  // namespace Tizen::Io
