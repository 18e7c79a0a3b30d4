#pragma once
// Touch feedback (sound / vibration). Headless: playing only counts, for tests.
#include <Tizen/Base/Object.h>

namespace Tizen { namespace Ui {

enum TouchEffectType { TOUCH_EFFECT_TYPE_SOUND = 0, TOUCH_EFFECT_TYPE_VIBRATION = 1 };

class TouchEffect : public Tizen::Base::Object {
public:
    TouchEffect();
    ~TouchEffect() override;
    result Construct();
    // E_INVALID_STATE before Construct.
    result Play(int type = 0);

    // Stand-in: how many times any TouchEffect played since the last reset.
    static int GetPlayCount();
    static void ResetPlayCount();

private:
    bool __constructed;
};

}}  // namespace Tizen::Ui
