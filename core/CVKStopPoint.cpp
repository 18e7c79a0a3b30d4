/*
 * Kills the process at the stop point that VARNEK_STOP_AT names, in test-hook builds only and only
 * with developer mode on.
 */
#include "CVKStopPoint.h"

#include <Tizen/Base/Log.h>
#include <Tizen/System/SettingInfo.h>

#include <signal.h>

#include <cstdlib>
#include <cstring>

void CVKStopPoint::Reach(const char* pName) {
#ifndef VARNEK_TEST_HOOKS
    (void)pName;  // only builds that build the tests have stop points
#else
    const char* pWanted = std::getenv("VARNEK_STOP_AT");
    if (pWanted == nullptr || std::strcmp(pWanted, pName) != 0) return;
    bool developerMode = false;
    if (IsFailed(Tizen::System::SettingInfo::GetValue(L"http://tizen.org/setting/developer_mode", developerMode)) ||
        !developerMode) {
        return;
    }
    // The log comes first because SIGKILL cannot be caught and nothing runs after it.
    AppLog("[VKApp][VKSP] stop point %s: the program ends here", pName);
    ::raise(SIGKILL);
#endif
}
