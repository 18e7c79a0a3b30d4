#pragma once
// Tizen::Base::Runtime: threads, locks, timers and the listener base.
#include <Tizen/Base/Runtime/IEventListener.h>
#include <Tizen/Base/Runtime/IRunnable.h>
#include <Tizen/Base/Runtime/Mutex.h>
#include <Tizen/Base/Runtime/Thread.h>
#include <Tizen/Base/Runtime/Timer.h>
