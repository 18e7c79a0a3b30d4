#pragma once
// A worker thread over std::thread, and Sleep for the calling thread.
//
// Construct(target) runs target.Run() on the new thread; Construct() runs this
// object's own Run() (override it in a subclass). Start begins the thread once;
// Join waits for it. A started thread that was not joined is joined by the
// destructor. Callbacks into program code never come from such a thread by
// themselves: a worker that wants the main loop posts to Sim::EventLoop::Main().
#include <Tizen/Base/Object.h>
#include <Tizen/Base/Runtime/IRunnable.h>

namespace Tizen { namespace Base { namespace Runtime {

class Thread : public Tizen::Base::Object, public IRunnable {
public:
    Thread();
    ~Thread() override;
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Blocks the calling thread for milliSeconds (the main loop too, when called on it).
    // E_INVALID_ARG for a negative time.
    static result Sleep(long milliSeconds);

    result Construct();                   // runs this->Run()
    result Construct(IRunnable& target);  // runs target.Run()
    // E_INVALID_STATE when not constructed or already started; E_SYSTEM when no thread can be made.
    result Start();
    // E_INVALID_STATE when not started, already joined, or called on the thread itself.
    result Join();

    // The default work: nothing.
    Tizen::Base::Object* Run() override;

private:
    struct Impl;
    Impl* __pImpl;
};

}}}  // namespace Tizen::Base::Runtime
