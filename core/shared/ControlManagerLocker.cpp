/*
 * Holds the file-wide creation mutex from construction to destruction of a ControlManagerLocker.
 */
#include "ControlManagerLocker.h"

#include "CVKLogTags.h"

#include <Tizen/Base/Log.h>

#include <pthread.h>

namespace {
pthread_mutex_t gCreationMutex = PTHREAD_MUTEX_INITIALIZER;
}

ControlManagerLocker::ControlManagerLocker() : __locked(false) {
    int err = pthread_mutex_lock(&gCreationMutex);
    if (err != 0) {
        AppLogException("%s pthread_mutex_lock returns error [%d]", GetLogTags().locker, err);
        return;
    }
    __locked = true;
}

ControlManagerLocker::~ControlManagerLocker() {
    // __locked stays false after a failed lock, so the destructor never unlocks a mutex this
    // object does not hold.
    if (!__locked) {
        return;
    }
    int err = pthread_mutex_unlock(&gCreationMutex);
    if (err != 0) {
        AppLogException("%s pthread_mutex_unlock returns error [%d]", GetLogTags().locker, err);
    }
}
