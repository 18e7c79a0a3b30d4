/*
 * Runs a waiting popup made of an animation of up to 30 frames and an optional text label, and
 * resizes it as the device turns. Frame bitmaps can be read ahead with PrepareFrames into one
 * shared slot. The next popup to build its animation takes that list and later frees it, or reads
 * its own if none is waiting. MakePopupDetail plays the animation, adds the label when text was
 * given and records the current orientation. OnOrientationChanged compares each turn against that
 * recorded orientation to widen or narrow the popup. While a sign-in is under way at the servers,
 * the back key is held.
 */
#include "CVKWaitingPopup.h"

#include "CJXSizeRepository.h"
#include "CVKBaseForm.h"
#include "CVKFlowLink.h"
#include "CVKResourceManager.h"
#include "PrefixSqelog.h"

#include <Tizen/Base/Collection/ArrayList.h>
#include <Tizen/Base/Log.h>
#include <Tizen/Graphics/Bitmap.h>
#include <Tizen/Ui/Controls/Animation.h>
#include <Tizen/Ui/Controls/AnimationFrame.h>
#include <Tizen/Ui/Controls/Form.h>
#include <Tizen/Ui/Controls/Label.h>

#include <memory>
#include <new>

using namespace Tizen::Ui;
using namespace Tizen::Ui::Controls;
using Tizen::Base::String;
using Tizen::Base::Collection::ArrayList;
using Tizen::Graphics::Rectangle;

namespace {

// 30 frames of 50 ms make one 1.5 s loop, and 200 repeats run about 300 s before the animation
// stops.
const int kFrameCount = 30;
const long kFrameDurationMs = 50;
const int kRepeatCount = 200;

bool IsLandscapeStatus(OrientationStatus status) {
    return status == ORIENTATION_STATUS_LANDSCAPE || status == ORIENTATION_STATUS_LANDSCAPE_REVERSE;
}

// The width change of a turn: + the landscape margin into landscape, - out of it.
int WidthChange(OrientationStatus recorded, OrientationStatus status) {
    // e.g. portrait to landscape gives +margin, landscape to portrait gives -margin, and portrait
    // to reverse portrait gives 0.
    const int margin = CJXSizeRepository::INFORMATIONPOPUP_DEFAULT_LANDSCAPE_MARGIN;
    if (IsLandscapeStatus(status) && !IsLandscapeStatus(recorded)) {
        return margin;
    }
    if (!IsLandscapeStatus(status) && recorded != ORIENTATION_STATUS_PORTRAIT &&
        recorded != ORIENTATION_STATUS_PORTRAIT_REVERSE) {
        return -margin;
    }
    return 0;
}

// Deletes a frame list and its frames.
void DeleteFrames(ArrayList* pFrames) {
    if (pFrames == nullptr) {
        return;
    }
    // Frame lists are built with NoOpDeleter; switching to SingleObjectDeleter first makes
    // RemoveAll free each frame as well.
    pFrames->SetDeleter(Tizen::Base::Collection::SingleObjectDeleter);
    pFrames->RemoveAll();
    delete pFrames;
}

// The frames PrepareFrames read, until a popup takes them (or the program ends).
struct PreparedFrames {
    // The list stays owned here until CreateWaitingAnimation takes it and nulls the slot; at
    // program end the destructor frees any list that no popup took.
    ArrayList* pFrames = nullptr;
    ~PreparedFrames() { DeleteFrames(pFrames); }
};
PreparedFrames& Prepared() {
    static PreparedFrames prepared;
    return prepared;
}

}  // namespace

CVKWaitingPopup::CVKWaitingPopup(const String& text)
    : __animationTop(CJXSizeRepository::WAITINGPOPUP_WAIT_ANIMATION_FRAME_START_Y - 10 -
                     CJXSizeRepository::WAITING_STRING_LABEL_H),
      __orientation(ORIENTATION_STATUS_NONE),
      __text(text),
      __pAnimation(nullptr),
      __pFrames(nullptr) {
    VK_LOG_ENTRY();
}

CVKWaitingPopup::~CVKWaitingPopup() {
    VK_LOG_ENTRY();
    // A popup deleted before it was ever added anywhere still releases its frames.
    DestoryProgressAnimationFrame();
}

result CVKWaitingPopup::MakePopupDetail() {
    VK_LOG_ENTRY();
    SetPropagatedKeyEventListener(this);
    result r = PlayAnimation();
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return r;
    }
    if (!__text.IsEmpty()) {
        r = CreateWaitingLabel();
        if (IsFailed(r)) {
            AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
            return r;
        }
    }
    // The orientation when the popup is built is the baseline for the first turn; with no current
    // form it stays ORIENTATION_STATUS_NONE.
    if (Form* pForm = CVKBaseForm::GetAppCurrentForm()) {
        __orientation = pForm->GetOrientationStatus();
    }
    return E_SUCCESS;
}

result CVKWaitingPopup::PlayAnimation() {
    VK_LOG_ENTRY();
    // The animation is built once; later calls only play it again.
    if (__pAnimation == nullptr) {
        const result r = CreateWaitingAnimation();
        if (IsFailed(r)) {
            return r;
        }
    }
    return __pAnimation->Play();
}

result CVKWaitingPopup::CreateWaitingAnimation() {
    VK_LOG_ENTRY();
    // Taking the prepared list empties the shared slot, so two popups never hold the same list.
    __pFrames = Prepared().pFrames;
    Prepared().pFrames = nullptr;
    if (__pFrames == nullptr) {
        __pFrames = ReadFramesN();
    }
    if (__pFrames == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }

    const int width = GetWidth();
    // Centred horizontally in the popup's current width, at __animationTop.
    const Rectangle bounds(width / 2 - CJXSizeRepository::WAIT_ANIMATION_FRAME_W / 2, __animationTop,
                           CJXSizeRepository::WAIT_ANIMATION_FRAME_W, CJXSizeRepository::WAIT_ANIMATION_FRAME_H);
    __pAnimation = new (std::nothrow) Animation();
    if (__pAnimation == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    // On any failure from here on, __pFrames is kept, and DestoryProgressAnimationFrame frees it
    // later.
    result r = __pAnimation->Construct(bounds, *__pFrames);
    if (!IsFailed(r)) {
        __pAnimation->SetName(L"WaitAnimation");
        __pAnimation->SetRepeatCount(kRepeatCount);
        __pAnimation->AddAnimationEventListener(*this);
        r = AddControl(__pAnimation);
    }
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        delete __pAnimation;
        __pAnimation = nullptr;
        return r;
    }
    return E_SUCCESS;
}

result CVKWaitingPopup::CreateWaitingLabel() {
    VK_LOG_ENTRY();
    Label* pLabel = new (std::nothrow) Label();
    if (pLabel == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    const int x = CJXSizeRepository::WAITING_STRING_LABEL_START_X;
    result r = pLabel->Construct(Rectangle(x, CJXSizeRepository::WAITING_STRING_LABEL_START_Y, GetWidth() - 2 * x,
                                           CJXSizeRepository::WAITING_STRING_LABEL_H),
                                 __text);
    if (!IsFailed(r)) {
        pLabel->SetName(L"WaitLabel");
        pLabel->SetTextHorizontalAlignment(ALIGNMENT_CENTER);
        pLabel->SetTextVerticalAlignment(ALIGNMENT_MIDDLE);
        r = AddControl(pLabel);
    }
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        // The label is freed here only when it never joined the popup.
        delete pLabel;
    }
    return r;
}

void CVKWaitingPopup::SetText(const String& text) {
    __text = text;
    // The label exists only if the text was non-empty when MakePopupDetail ran; otherwise the new
    // text is only stored.
    if (Label* pLabel = dynamic_cast<Label*>(GetControl(L"WaitLabel"))) {
        pLabel->SetText(text);
        pLabel->Invalidate(false);
    }
}

void CVKWaitingPopup::OnAnimationStopped(const Control& /*source*/) {
    VK_LOG_ENTRY();
    Invalidate(true);
}

void CVKWaitingPopup::OnOrientationChanged(const Control& /*source*/, OrientationStatus orientationStatus) {
    VK_LOG_ENTRY();
    const int change = WidthChange(__orientation, orientationStatus);
    // Half the width change moves the animation so it stays centred, e.g. a margin of 40 widens
    // the popup and the label by 40 and shifts the animation 20 to the right.
    const int half = change < 0 ? -(-change / 2) : change / 2;
    if (change != 0) {
        SetSize(GetWidth() + change, GetHeight());
        if (__pAnimation != nullptr) {
            __pAnimation->SetPosition(__pAnimation->GetX() + half, __pAnimation->GetY());
        }
        if (Control* pLabel = GetControl(L"WaitLabel")) {
            pLabel->SetSize(pLabel->GetWidth() + change, pLabel->GetHeight());
        }
    }
    // Recorded even when the width did not change, so the next turn is measured from this status.
    __orientation = orientationStatus;
}

result CVKWaitingPopup::OnTerminating() {
    VK_LOG_ENTRY();
    DestoryProgressAnimationFrame();
    return E_SUCCESS;
}

void CVKWaitingPopup::DestoryProgressAnimationFrame() {
    // Both OnTerminating and the destructor call this; the null left behind makes the second call
    // do nothing.
    DeleteFrames(__pFrames);
    __pFrames = nullptr;
}

ArrayList* CVKWaitingPopup::ReadFramesN() {
    ArrayList* pFrames = new (std::nothrow) ArrayList(Tizen::Base::Collection::NoOpDeleter);
    if (pFrames == nullptr) {
        return nullptr;
    }
    // 10 is only the initial capacity; the list grows to hold every frame read.
    pFrames->Construct(10);
    for (int index = 0; index < kFrameCount; ++index) {
        std::unique_ptr<Tizen::Graphics::Bitmap> pBitmap(CVKResourceManager::GetBitmapN(index, false));
        // A missing bitmap is skipped, so the list can hold fewer than 30 frames, or none, and is
        // still returned.
        if (!pBitmap) {
            AppLogException("[VKApp][VKWPU] GetBitmapN fail");
            continue;
        }
        AnimationFrame* pFrame = new (std::nothrow) AnimationFrame(*pBitmap, kFrameDurationMs);
        if (pFrame != nullptr) {
            pFrames->Add(pFrame);
        }
    }
    return pFrames;
}

void CVKWaitingPopup::PrepareFrames() {
    VK_LOG_ENTRY();
    // Reads only when the slot is empty, so repeated calls before a popup takes the frames read
    // them once.
    if (Prepared().pFrames == nullptr) {
        Prepared().pFrames = ReadFramesN();
    }
}

namespace {

// Back waits for a sign-in at the servers, so that no session is left there for a device that
// gave it up.
bool HoldsBack(const KeyEventInfo& keyEventInfo) {
    return keyEventInfo.GetKeyCode() == KEY_BACK && CVKFlowLink::GetFormFlow()->IsSignInAtTheServers();
}

}  // namespace

bool CVKWaitingPopup::OnKeyPressed(Control& /*source*/, const KeyEventInfo& keyEventInfo) {
    // Press and release of back are both consumed while the sign-in is pending, so neither reaches
    // other listeners.
    return HoldsBack(keyEventInfo);
}

bool CVKWaitingPopup::OnKeyReleased(Control& /*source*/, const KeyEventInfo& keyEventInfo) {
    if (!HoldsBack(keyEventInfo)) return false;
    AppLog("[VKApp][VKWPU] back waits for the sign-in at the servers");
    return true;
}

bool CVKWaitingPopup::OnPreviewKeyPressed(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) { return false; }

bool CVKWaitingPopup::OnPreviewKeyReleased(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) { return false; }
