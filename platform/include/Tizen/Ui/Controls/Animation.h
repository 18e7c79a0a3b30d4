#pragma once
// Frames shown one after the other, driven by main-loop timers. After the
// repeat count is played the animation stops and OnAnimationStopped is raised.
// The animation keeps what it needs of the frames at Construct (their
// durations and bitmap names), so the caller may release the frames any time.
#include <Tizen/Base/Collection/IList.h>
#include <Tizen/Ui/Control.h>
#include <Tizen/Ui/Controls/ControlsTypes.h>

#include <vector>

namespace Tizen { namespace Ui {
class IAnimationEventListener;
}}  // namespace Tizen::Ui

namespace Tizen { namespace Ui { namespace Controls {

class Animation : public Control {
public:
    Animation();
    ~Animation() override;
    // E_INVALID_ARG for an empty list or an item that is not an AnimationFrame.
    result Construct(const Tizen::Graphics::Rectangle& rect, const Tizen::Base::Collection::IList& animationFrames);
    result SetRepeatCount(int count);  // E_INVALID_ARG below 1
    int GetRepeatCount() const;
    int GetCurrentRepeatedCount() const;
    result Play();
    result Stop();
    result Pause();
    AnimationStatus GetStatus() const;
    int GetFrameCount() const;
    void AddAnimationEventListener(IAnimationEventListener& listener);
    void RemoveAnimationEventListener(IAnimationEventListener& listener);

    // ---- Stand-in ----
    const char* GetTypeName() const override;
    void DescribeTo(nlohmann::json& node) const override;
    int GetCurrentFrameIndex() const;
    // Ends a playing animation now, as if its last repetition had finished.
    void _Finish();

private:
    struct FrameInfo {
        long duration;
        Tizen::Base::String source;
    };
    void Schedule();
    void Step();
    void Stopped();
    std::vector<FrameInfo> __frames;
    std::vector<IAnimationEventListener*> __listeners;
    int __repeatCount;
    int __repeated;
    int __frameIndex;
    AnimationStatus __status;
    int __timerId;
};

}}}  // namespace Tizen::Ui::Controls
