/*
 * Test hooks that end or pause the program at named points; only builds with VARNEK_TEST_HOOKS
 * act, and elsewhere every call does nothing. A point acts only when VARNEK_STOP_AT names it
 * exactly and the device reads as in developer mode.
 */
#include "CVKStopPoint.h"

#include <Tizen/Base/Log.h>
#include <Tizen/System/SettingInfo.h>

#include <signal.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

#ifdef VARNEK_TEST_HOOKS
// Whether the program was started to stop at the point pName, on a developer-mode device.
bool Wanted(const char* pName) {
    const char* pWanted = std::getenv("VARNEK_STOP_AT");
    if (pWanted == nullptr || std::strcmp(pWanted, pName) != 0) return false;
    bool developerMode = false;
    // A failed read of the setting counts as not developer mode.
    return !IsFailed(Tizen::System::SettingInfo::GetValue(L"http://tizen.org/setting/developer_mode", developerMode)) &&
           developerMode;
}
#endif

}  // namespace

void CVKStopPoint::Reach(const char* pName) {
#ifndef VARNEK_TEST_HOOKS
    (void)pName;  // only builds that build the tests have stop points
#else
    if (!Wanted(pName)) return;
    AppLog("[VKApp][VKSP] stop point %s: the program ends here", pName);
    ::raise(SIGKILL);
#endif
}

void CVKStopPoint::Reach(const char* pName, const char* pDetail) {
#ifndef VARNEK_TEST_HOOKS
    (void)pName;
    (void)pDetail;
#else
    const char* pWanted = std::getenv("VARNEK_STOP_AT");
    // A prefix check first; Reach then needs "name:detail" to equal VARNEK_STOP_AT exactly, so the
    // bare name alone stops nothing here.
    if (pWanted == nullptr || std::strncmp(pWanted, pName, std::strlen(pName)) != 0) return;
    Reach((std::string(pName) + ":" + pDetail).c_str());
#endif
}

void CVKStopPoint::Pause(const char* pName) {
#ifndef VARNEK_TEST_HOOKS
    (void)pName;
#else
    if (!Wanted(pName)) return;
    AppLog("[VKApp][VKSP] pause point %s: the program stops here", pName);
    ::raise(SIGSTOP);
    AppLog("[VKApp][VKSP] pause point %s: the program goes on", pName);
#endif
}
