#pragma once
// A mutual-exclusion lock. The owner may acquire it again (recursive); each
// Acquire needs its Release. Release by a thread that does not hold it fails
// with E_INVALID_STATE instead of corrupting the lock.
#include <Tizen/Base/Object.h>

namespace Tizen { namespace Base { namespace Runtime {

class Mutex : public Tizen::Base::Object {
public:
    Mutex();
    ~Mutex() override;
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    result Create();   // E_INVALID_STATE when already created
    result Acquire();  // blocks; E_INVALID_STATE before Create
    result Release();  // E_INVALID_STATE before Create or when not held by this thread

private:
    struct Impl;
    Impl* __pImpl;
};

}}}  // namespace Tizen::Base::Runtime
