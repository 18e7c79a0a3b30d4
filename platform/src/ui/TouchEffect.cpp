/*
 * Counts plays of touch effects in one counter shared by every instance in the process. Play fails
 * before Construct and ignores its argument; GetPlayCount and ResetPlayCount read and zero the
 * counter.
 */
#include <Tizen/Ui/TouchEffect.h>

namespace Tizen { namespace Ui {

namespace {
int gPlays = 0;
}

TouchEffect::TouchEffect() : __constructed(false) {}
TouchEffect::~TouchEffect() = default;

result TouchEffect::Construct() {
    __constructed = true;
    return E_SUCCESS;
}

result TouchEffect::Play(int) {
    if (!__constructed) return E_INVALID_STATE;
    ++gPlays;
    return E_SUCCESS;
}

int TouchEffect::GetPlayCount() { return gPlays; }
void TouchEffect::ResetPlayCount() { gPlays = 0; }

}}  // namespace Tizen::Ui
