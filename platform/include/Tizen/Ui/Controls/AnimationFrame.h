#pragma once
// One frame of an Animation: a bitmap (copied) shown for a duration in ms.
#include <Tizen/Base/Object.h>
#include <Tizen/Graphics/Bitmap.h>

#include <memory>

namespace Tizen { namespace Ui { namespace Controls {

class AnimationFrame : public Tizen::Base::Object {
public:
    AnimationFrame();
    AnimationFrame(const Tizen::Graphics::Bitmap& frame, long duration);
    ~AnimationFrame() override;
    AnimationFrame(const AnimationFrame&) = delete;
    AnimationFrame& operator=(const AnimationFrame&) = delete;

    result Construct(const Tizen::Graphics::Bitmap& frame, long duration);
    const Tizen::Graphics::Bitmap* GetFrame() const;
    long GetDuration() const;
    result SetFrame(const Tizen::Graphics::Bitmap& frame);
    result SetDuration(long duration);  // E_INVALID_ARG for <= 0

private:
    std::unique_ptr<Tizen::Graphics::Bitmap> __pFrame;
    long __duration;
};

}}}  // namespace Tizen::Ui::Controls
