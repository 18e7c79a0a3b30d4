#pragma once
// A task a Thread runs.
#include <Tizen/Base/Object.h>

namespace Tizen { namespace Base { namespace Runtime {

class IRunnable {
public:
    virtual ~IRunnable() {}
    // The thread's work; what it returns is not used by the stand-in.
    virtual Tizen::Base::Object* Run() = 0;
};

}}}  // namespace Tizen::Base::Runtime
