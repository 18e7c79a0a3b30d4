#include "CVKLandingForm.h"

#include "CJXUtil.h"
#include "PrefixSqelog.h"

#include <Tizen/Base/Log.h>
#include <Tizen/Graphics/Bitmap.h>
#include <Tizen/Ui/Controls/Button.h>
#include <Tizen/Ui/Controls/Label.h>
#include <Tizen/Ui/KeyEventInfo.h>

#include <memory>
#include <new>

using namespace Tizen::Base;
using namespace Tizen::Graphics;
using namespace Tizen::Ui;
using namespace Tizen::Ui::Controls;
using namespace Tizen::Ui::Scenes;

namespace {

const unsigned int BUTTON_TEXT_COLOR = 0xFFFAFAFA;

}  // namespace

CVKLandingForm::CVKLandingForm()
    : __pMainImageLabel(nullptr),
      __pSignInButton(nullptr),
      __pNewAccountButton(nullptr),
      __pNewAccountFromJXButton(nullptr) {}

CVKLandingForm::~CVKLandingForm() {}

result CVKLandingForm::OnTerminating() {
    VK_LOG_ENTRY();
    return E_SUCCESS;
}

result CVKLandingForm::MakeMainImageLabel(const Rectangle& bounds) {
    Label* pLabel = new (std::nothrow) Label();
    if (pLabel == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    result r = pLabel->Construct(bounds, L"");
    if (!IsFailed(r)) {
        std::unique_ptr<Bitmap> pPicture(
            CJXUtil::GetInstance()->GetBitmapN(L"A01-14_Account_main_icon.png", BITMAP_PIXEL_FORMAT_ARGB8888));
        if (pPicture) pLabel->SetBackgroundBitmap(*pPicture);
        r = AddControl(pLabel);
    }
    if (IsFailed(r)) {
        delete pLabel;
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return r;
    }
    __pMainImageLabel = pLabel;
    return E_SUCCESS;
}

result CVKLandingForm::MakeButton(const Rectangle& bounds, const wchar_t* pTextId, const wchar_t* pName, int actionId,
                                  Button*& pOut) {
    pOut = nullptr;
    Button* pButton = new (std::nothrow) Button();
    if (pButton == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    result r = pButton->Construct(bounds, CJXUtil::GetLocalLanguage(pTextId));
    if (!IsFailed(r)) {
        pButton->SetTextColor(Color(BUTTON_TEXT_COLOR, true));
        if (pName != nullptr) pButton->SetName(pName);
        pButton->SetActionId(actionId);
        pButton->AddActionEventListener(*this);
        r = AddControl(pButton);
    }
    if (IsFailed(r)) {
        delete pButton;
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return r;
    }
    pOut = pButton;
    return E_SUCCESS;
}

// ---- Drawing and language --------------------------------------------------------------------

result CVKLandingForm::OnDraw() {
    VK_LOG_ENTRY();
    CheckLanguageChanged();
    __sentence.Draw(*this, SentenceBox());
    return E_SUCCESS;
}

void CVKLandingForm::CheckLanguageChanged() {
    if (!HasDisplayLanguageChanged(__language)) return;
    // Everything again in the new language, laid out for the current orientation.
    RemoveAllControls();
    __pMainImageLabel = nullptr;
    __pSignInButton = nullptr;
    __pNewAccountButton = nullptr;
    __pNewAccountFromJXButton = nullptr;
    OnInitializing();
    OnOrientationChanged(*this, GetOrientationStatus());
}

// ---- Listener operations that only log -------------------------------------------------------

void CVKLandingForm::OnSceneDeactivated(const SceneId&, const SceneId&) { VK_LOG_ENTRY(); }
void CVKLandingForm::OnTouchPressed(const Control&, const Point&, const TouchEventInfo&) { VK_LOG_ENTRY(); }
void CVKLandingForm::OnTouchLongPressed(const Control&, const Point&, const TouchEventInfo&) { VK_LOG_ENTRY(); }
void CVKLandingForm::OnTouchMoved(const Control&, const Point&, const TouchEventInfo&) { VK_LOG_ENTRY(); }
void CVKLandingForm::OnTouchDoublePressed(const Control&, const Point&, const TouchEventInfo&) { VK_LOG_ENTRY(); }
void CVKLandingForm::OnTouchFocusIn(const Control&, const Point&, const TouchEventInfo&) { VK_LOG_ENTRY(); }
void CVKLandingForm::OnTouchFocusOut(const Control&, const Point&, const TouchEventInfo&) { VK_LOG_ENTRY(); }
void CVKLandingForm::OnTouchCanceled(const Control&, const Point&, const TouchEventInfo&) { VK_LOG_ENTRY(); }
bool CVKLandingForm::OnKeyPressed(Control&, const KeyEventInfo&) {
    VK_LOG_ENTRY();
    return false;
}
bool CVKLandingForm::OnPreviewKeyPressed(Control&, const KeyEventInfo&) {
    VK_LOG_ENTRY();
    return false;
}
bool CVKLandingForm::OnPreviewKeyReleased(Control&, const KeyEventInfo&) {
    VK_LOG_ENTRY();
    return false;
}
bool CVKLandingForm::TranslateKeyEventInfo(Control&, KeyEventInfo&) {
    VK_LOG_ENTRY();
    return false;
}
