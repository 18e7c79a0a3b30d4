/*
 * A control that plays a list of frames, advancing through them with timers on the main event
 * loop. Construct copies each frame's duration and bitmap source name. Play arms a timer for the
 * current frame, and the timer's callback calls Step. Step advances the frame and re-arms the
 * timer until the last repeat ends, then calls Stopped to notify listeners. A non-zero __timerId
 * means a timer is pending, and every path that cancels the timer resets it to 0. A life token
 * lets callbacks and listener loops detect that the control has been destroyed.
 */
#include <Tizen/Ui/Controls/Animation.h>

#include <Tizen/Ui/Controls/AnimationFrame.h>
#include <Tizen/Ui/IAnimationEventListener.h>

#include <Sim/EventLoop.h>

#include "UiInternal.h"

namespace Tizen { namespace Ui { namespace Controls {

using namespace Tizen::Graphics;
using namespace Sim::UiDetail;

// A repeat count of 1 means a single pass through the frames.
Animation::Animation() : __repeatCount(1), __repeated(0), __frameIndex(0), __status(ANIMATION_STOPPED), __timerId(0) {}

// Cancels any pending timer so that its callback cannot run on a destroyed control.
Animation::~Animation() {
    if (__timerId != 0) Sim::EventLoop::Main().CancelTimer(__timerId);
}

// Every frame is checked before the injected failure and before the control is marked constructed,
// so any failure leaves it unconstructed with no frames. A frame duration below 1 becomes 1; for
// example, a default AnimationFrame with duration 0 plays for 1. A frame with no bitmap gets an
// empty source name.
result Animation::Construct(const Rectangle& rect, const Tizen::Base::Collection::IList& animationFrames) {
    if (IsConstructed()) return E_INVALID_STATE;
    if (rect.width < 0 || rect.height < 0 || animationFrames.GetCount() <= 0) return E_INVALID_ARG;
    std::vector<FrameInfo> frames;
    for (int i = 0; i < animationFrames.GetCount(); ++i) {
        // A list entry that is not an AnimationFrame rejects the whole list.
        const AnimationFrame* f = dynamic_cast<const AnimationFrame*>(animationFrames.GetAt(i));
        if (f == nullptr) return E_INVALID_ARG;
        frames.push_back({std::max(1L, f->GetDuration()),
                          f->GetFrame() != nullptr ? f->GetFrame()->GetSourceName() : Tizen::Base::String()});
    }
    const result r = Injected("Animation::Construct");
    if (r != E_SUCCESS) return r;
    _SetConstructed(rect);
    __frames.swap(frames);
    return E_SUCCESS;
}

result Animation::SetRepeatCount(int count) {
    if (count < 1) return E_INVALID_ARG;
    __repeatCount = count;
    return E_SUCCESS;
}
int Animation::GetRepeatCount() const { return __repeatCount; }
int Animation::GetCurrentRepeatedCount() const { return __repeated; }
AnimationStatus Animation::GetStatus() const { return __status; }
int Animation::GetFrameCount() const { return static_cast<int>(__frames.size()); }
int Animation::GetCurrentFrameIndex() const { return __frameIndex; }
void Animation::AddAnimationEventListener(IAnimationEventListener& l) { AddUnique(__listeners, &l); }
void Animation::RemoveAnimationEventListener(IAnimationEventListener& l) { RemoveFrom(__listeners, &l); }

// Requires __frameIndex to be a valid frame. The callback clears __timerId before calling Step, so
// a Schedule or Stopped that runs inside Step sees no pending timer.
void Animation::Schedule() {
    std::weak_ptr<char> alive = GetLifeToken();
    __timerId = Sim::EventLoop::Main().AddTimer(static_cast<int>(__frames[__frameIndex].duration), [alive, this] {
        if (alive.expired()) return;
        __timerId = 0;
        Step();
    });
}

// Worked example with 3 frames and repeat count 2: frames 0, 1 and 2 play, the index wraps and
// __repeated becomes 1, so play goes on. After the second wrap __repeated becomes 2, and Stopped
// runs with the index at 0.
void Animation::Step() {
    if (__status != ANIMATION_PLAYING) return;
    if (++__frameIndex >= GetFrameCount()) {
        __frameIndex = 0;
        if (++__repeated >= __repeatCount) {
            Stopped();
            return;
        }
    }
    Schedule();
}

// Iterates over a copy of the listener list, so a listener may add or remove listeners during the
// call. The loop stops if a listener destroys the animation.
void Animation::Stopped() {
    __status = ANIMATION_STOPPED;
    if (__timerId != 0) Sim::EventLoop::Main().CancelTimer(__timerId);
    __timerId = 0;
    std::weak_ptr<char> alive = GetLifeToken();
    const std::vector<IAnimationEventListener*> listeners = __listeners;
    for (IAnimationEventListener* l : listeners) {
        if (alive.expired()) return;
        l->OnAnimationStopped(*this);
    }
}

// From stopped, play restarts at frame 0 with the repeat count cleared. From paused, it resumes
// the current frame, which then plays for its full duration again. Calling Play while already
// playing does nothing.
result Animation::Play() {
    if (!IsConstructed()) return E_INVALID_STATE;
    if (__status == ANIMATION_PLAYING) return E_SUCCESS;
    if (__status == ANIMATION_STOPPED) {
        __repeated = 0;
        __frameIndex = 0;
    }
    __status = ANIMATION_PLAYING;
    Schedule();
    return E_SUCCESS;
}

// Unlike the natural end of play or _Finish, Stop notifies no listener. It leaves __repeated as it
// is; Play resets it later.
result Animation::Stop() {
    if (!IsConstructed()) return E_INVALID_STATE;
    if (__timerId != 0) Sim::EventLoop::Main().CancelTimer(__timerId);
    __timerId = 0;
    __status = ANIMATION_STOPPED;
    __frameIndex = 0;
    return E_SUCCESS;
}

// Works only while playing. Any other status returns E_INVALID_OPERATION.
result Animation::Pause() {
    if (__status != ANIMATION_PLAYING) return E_INVALID_OPERATION;
    if (__timerId != 0) Sim::EventLoop::Main().CancelTimer(__timerId);
    __timerId = 0;
    __status = ANIMATION_PAUSED;
    return E_SUCCESS;
}

// Jumps to the end: marks every repeat as done, rewinds to frame 0 and notifies listeners, whether
// the animation was playing or paused. An animation that is already stopped is left alone.
void Animation::_Finish() {
    if (__status == ANIMATION_STOPPED) return;
    __repeated = __repeatCount;
    __frameIndex = 0;
    Stopped();
}

const char* Animation::GetTypeName() const { return "Animation"; }

void Animation::DescribeTo(nlohmann::json& node) const {
    Control::DescribeTo(node);
    // The array is indexed by __status, so its order must match the values of AnimationStatus.
    static const char* kStatus[] = {"playing", "paused", "stopped"};
    node["status"] = kStatus[__status];
    node["frames"] = GetFrameCount();
    node["frame"] = __frameIndex;
    // The bitmap of the frame on the screen (the first one before it plays).
    if (__frameIndex >= 0 && __frameIndex < GetFrameCount() && !__frames[__frameIndex].source.IsEmpty())
        node["frameBitmap"] = __frames[__frameIndex].source.ToUtf8();
    node["repeatCount"] = __repeatCount;
    node["repeated"] = __repeated;
}

}}}  // namespace Tizen::Ui::Controls
