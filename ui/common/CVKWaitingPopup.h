#pragma once
// The modal busy popup: an animated progress indicator (30 frames of 50 ms,
// repeated 200 times) above one line of text. It has no buttons; only the flow
// closes it. It takes no key but back while a sign-in is at the servers
// (IVKFormFlow::IsSignInAtTheServers): back then waits with it. CVKBaseForm
// owns it: StartWaitingPopup makes, constructs (no title,
// DEFAULT_WAITINGPOPUP_W (+ the landscape margin) x DEFAULT_WAITINGPOPUP_H),
// shows and lays it out; StopWaitingPopup hides and deletes it. The text line
// is named "WaitLabel".
#include <Tizen/Base/String.h>
#include <Tizen/Ui/Controls/Popup.h>
#include <Tizen/Ui/IAnimationEventListener.h>
#include <Tizen/Ui/IPropagatedKeyEventListener.h>
#include <Tizen/Ui/UiTypes.h>

namespace Tizen {
namespace Base { namespace Collection {
class ArrayList;
}}  // namespace Base::Collection
namespace Ui { namespace Controls {
class Animation;
}}  // namespace Ui::Controls
}  // namespace Tizen

class CVKWaitingPopup : public Tizen::Ui::Controls::Popup,
                        public Tizen::Ui::IAnimationEventListener,
                        public Tizen::Ui::IPropagatedKeyEventListener {
public:
    explicit CVKWaitingPopup(const Tizen::Base::String& text);
    ~CVKWaitingPopup() override;

    // Builds and plays the animation, adds the text line when there is text and
    // records the current form's orientation. Returns the first failure.
    virtual result MakePopupDetail();
    // Redraws the popup; it stays open until the flow stops it.
    void OnAnimationStopped(const Tizen::Ui::Control& source) override;
    // Wider by the landscape margin in landscape (the animation moves right by half
    // of it, the text line grows by it); back again in portrait.
    virtual void OnOrientationChanged(const Tizen::Ui::Control& source, Tizen::Ui::OrientationStatus orientationStatus);
    // Releases the animation frames.
    result OnTerminating() override;
    // Back, while a sign-in is at the servers, is taken here: the form behind does not go back
    // (the caller hears how the sign-in ended). Every other key passes on.
    bool OnKeyPressed(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool OnKeyReleased(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool OnPreviewKeyPressed(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool OnPreviewKeyReleased(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;

    const Tizen::Base::String& GetText() const { return __text; }
    // The line reads text from now on (a language change).
    void SetText(const Tizen::Base::String& text);

    // Reads the animation's frames ahead of time (the sign-in screen does so while the user
    // types), so that the next busy popup takes them instead of reading the 30 pictures while
    // its request is on the way. Once taken they are gone; a popup without prepared frames
    // reads its own. Nothing happens while a prepared set waits.
    static void PrepareFrames();

private:
    result PlayAnimation();
    result CreateWaitingAnimation();
    result CreateWaitingLabel();
    void DestoryProgressAnimationFrame();
    // The 30 frames as read now (a frame missing from the resources is left out).
    static Tizen::Base::Collection::ArrayList* ReadFramesN();

    int __animationTop;
    Tizen::Ui::OrientationStatus __orientation;
    Tizen::Base::String __text;
    Tizen::Ui::Controls::Animation* __pAnimation;
    Tizen::Base::Collection::ArrayList* __pFrames;
};
