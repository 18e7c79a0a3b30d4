/*
 * Pairs a private copy of a bitmap with a duration for one frame. Construct and the setters refuse
 * a non-positive duration or a zero-width bitmap. The two-argument constructor stores its
 * arguments unchecked. The default constructor leaves no bitmap and a duration of 0.
 */
#include <Tizen/Ui/Controls/AnimationFrame.h>

#include "UiInternal.h"

namespace Tizen { namespace Ui { namespace Controls {

using Tizen::Graphics::Bitmap;

AnimationFrame::AnimationFrame() : __duration(0) {}
AnimationFrame::AnimationFrame(const Bitmap& frame, long duration)
    : __pFrame(Sim::UiDetail::CopyBitmap(&frame)), __duration(duration) {}
AnimationFrame::~AnimationFrame() = default;

result AnimationFrame::Construct(const Bitmap& frame, long duration) {
    if (duration <= 0 || frame.GetWidth() <= 0) return E_INVALID_ARG;
    __pFrame = Sim::UiDetail::CopyBitmap(&frame);
    __duration = duration;
    return E_SUCCESS;
}

// Returns null until a bitmap is set. The pointer goes stale once SetFrame or Construct replaces
// the stored copy.
const Bitmap* AnimationFrame::GetFrame() const { return __pFrame.get(); }
long AnimationFrame::GetDuration() const { return __duration; }

result AnimationFrame::SetFrame(const Bitmap& frame) {
    if (frame.GetWidth() <= 0) return E_INVALID_ARG;
    __pFrame = Sim::UiDetail::CopyBitmap(&frame);
    return E_SUCCESS;
}

result AnimationFrame::SetDuration(long duration) {
    if (duration <= 0) return E_INVALID_ARG;
    __duration = duration;
    return E_SUCCESS;
}

}}}  // namespace Tizen::Ui::Controls
