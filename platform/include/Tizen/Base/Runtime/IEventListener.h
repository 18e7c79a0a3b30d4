#pragma once
// The empty base of every listener interface.

namespace Tizen { namespace Base { namespace Runtime {

class IEventListener {
public:
    virtual ~IEventListener() {}
};

}}}  // namespace Tizen::Base::Runtime
