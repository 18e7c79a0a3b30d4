/*
 * Shows the screen that follows account creation. It has three centred labels (a greeting, a
 * message and the login id) and a footer Next button. OnInitializing picks the login id from the
 * repository by the caller's state, then builds the header, the labels and the footer, stopping at
 * the first failure. A display language change rebuilds the footer and the labels but keeps the
 * message id chosen the first time. It then lays the lines out again for the current orientation.
 * Next, or the select key, answers a pending app-control request or else ends the program.
 */
#include "CVKWellcomeForm.h"

#include "CJXSizeRepository.h"
#include "CJXUtil.h"
#include "CVKFlowLink.h"
#include "CVKAppRepository.h"
#include "CommonFormConstants.h"
#include "PrefixSqelog.h"
#include "TextIds.h"

#include <Tizen/Base/Log.h>
#include <Tizen/Ui/Controls/Footer.h>
#include <Tizen/Ui/Controls/FooterItem.h>
#include <Tizen/Ui/Controls/Header.h>
#include <Tizen/Ui/Controls/Label.h>

#include <algorithm>
#include <memory>
#include <new>

using namespace Tizen::Ui;
using namespace Tizen::Ui::Controls;
using Tizen::Base::String;
using Tizen::Graphics::Color;
using Tizen::Graphics::Rectangle;

namespace {

const wchar_t* const kTitleId = TextId::IDS_QELMAC_BODY_VARNEK;
const wchar_t* const kMessageEnjoy =
    TextId::IDS_QELMAC_BODY_YOUR_VARNEK_HAS_BEEN_CREATED_YOU_CAN_NOW_ENJOY_A_VARIETY_OF_SERVICES;
const wchar_t* const kMessageVerifyIdentity =
    TextId::IDS_QELMAC_BODY_YOUR_VARNEK_HAS_BEEN_CREATED_VERIFY_YOUR_IDENTITY_TO_ACTIVATE_YOUR_VARNEK_MSG;
const wchar_t* const kMessageVerificationLink =
    TextId::IDS_QELMAC_BODY_YOUR_VARNEK_HAS_BEEN_CREATED_WE_HAVE_EMAILED_YOU_A_VERIFICATION_LINK_MSG;
const wchar_t* const kMessageIdentityAndEmail = TextId::
    IDS_QELMAC_BODY_YOUR_VARNEK_HAS_BEEN_CREATED_VERIFY_YOUR_IDENTITY_AND_EMAIL_ADDRESS_TO_ACTIVATE_YOUR_VARNEK_MSG;

const Color kBlue(0xFF5D83FF, true);
const Color kGrey(0xFF6E6F76, true);

// True only when the utility exists and its country code is "kr"; a missing utility counts as not
// Korean.
bool IsKoreanDevice() {
    CJXUtil* pUtil = CJXUtil::GetInstance();
    return pUtil != nullptr && pUtil->GetMccToISO3166_1() == L"kr";
}

}  // namespace

CVKWellcomeForm::CVKWellcomeForm() : __pGreetingLabel(nullptr), __pMessageLabel(nullptr), __pLoginIdLabel(nullptr) {
    VK_LOG_ENTRY();
}

CVKWellcomeForm::~CVKWellcomeForm() { VK_LOG_ENTRY(); }

bool CVKWellcomeForm::Initialize() {
    VK_LOG_ENTRY();
    Construct(FORM_STYLE_INDICATOR | FORM_STYLE_HEADER | FORM_STYLE_FOOTER | FORM_STYLE_LANDSCAPE_INDICATOR_AUTO_HIDE);
    SetOrientation(ORIENTATION_AUTOMATIC);
    AddOrientationEventListener(*this);
    SetPropagatedKeyEventListener(this);
    return true;
}

result CVKWellcomeForm::OnInitializing() {
    VK_LOG_ENTRY();
    IVKCallerAnswer* pAppControl = CVKFlowLink::GetCallerAnswer();
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    if (pRepository != nullptr) {
        // Without a caller answer the state cannot be sign-up, so the sign-in id is shown.
        const bool signingUp = pAppControl != nullptr && pAppControl->GetState() == APP_CONTROL_STATE_SIGN_UP;
        __loginId.Append(signingUp ? pRepository->GetSignUpTryId() : pRepository->GetSignInTryId());
    }
    // The footer is built only when both the header and the labels succeeded.
    result r = MakeHeader();
    if (IsFailed(r)) {
        return r;
    }
    r = CreateMainLabel();
    if (IsFailed(r)) {
        return r;
    }
    return CreateFooter();
}

result CVKWellcomeForm::MakeHeader() {
    VK_LOG_ENTRY();
    return CreateHeader(TITLE_STYLE_ICON, kTitleId, true);
}

result CVKWellcomeForm::CreateFooter() {
    VK_LOG_ENTRY();
    SetFormBackEventListener(this);
    Footer* pFooter = GetFooter();
    // With no footer this still reports success, so initialization goes on.
    if (pFooter == nullptr) {
        return E_SUCCESS;
    }
    pFooter->SetStyle(FOOTER_STYLE_BUTTON_TEXT);
    FooterItem next;
    // This id is the one OnActionPerformed acts on.
    next.Construct(ACTION_ID_NEXT);
    next.SetText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_SK2_NEXT));
    pFooter->AddItem(next);
    pFooter->AddActionEventListener(*this);
    return E_SUCCESS;
}

String CVKWellcomeForm::ChooseMessageId() {
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    // The sign-up flag is cleared as soon as it is read, so a second call would take the last
    // branch. This is why CreateMainLabel keeps the first result.
    if (pRepository != nullptr && pRepository->IsSignupWithJX()) {
        pRepository->SetSignupWithJX(false);
        // Traced cases: flag set and not Korean gives "enjoy", and Korean with real-name
        // verification also gives "enjoy". Korean without verification gives "verify identity".
        // Flag not set gives "identity and email" in Korea and "verification link" elsewhere.
        if (!IsKoreanDevice() || pRepository->GetRealNameVerify()) {
            return kMessageEnjoy;
        }
        return kMessageVerifyIdentity;
    }
    return IsKoreanDevice() ? kMessageIdentityAndEmail : kMessageVerificationLink;
}

result CVKWellcomeForm::CreateMainLabel() {
    VK_LOG_ENTRY();
    // Reset first, so that after a failure LayOutLines finds nulls and returns early.
    __pGreetingLabel = nullptr;
    __pMessageLabel = nullptr;
    __pLoginIdLabel = nullptr;
    const int x = CJXSizeRepository::JX_WELLCOME_1LABEL_X;
    const int width = CJXSizeRepository::JX_WELLCOME_1LABEL_W;

    // Each label is owned here until AddControl accepts it.
    std::unique_ptr<Label> pGreeting(new (std::nothrow) Label());
    std::unique_ptr<Label> pMessage(new (std::nothrow) Label());
    std::unique_ptr<Label> pLoginId(new (std::nothrow) Label());
    if (!pGreeting || !pMessage || !pLoginId) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    result r = pGreeting->Construct(
        Rectangle(x, CJXSizeRepository::JX_WELLCOME_1LABEL_Y, width, CJXSizeRepository::JX_WELLCOME_1LABEL_H),
        CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_WELCOME_TO_YOUR_VARNEK));
    if (!IsFailed(r)) {
        r = pMessage->Construct(
            Rectangle(x, CJXSizeRepository::JX_WELLCOME_2LABEL_Y, width, CJXSizeRepository::JX_WELLCOME_2LABEL_H), L"");
    }
    if (!IsFailed(r)) {
        r = pLoginId->Construct(
            Rectangle(x, CJXSizeRepository::JX_WELLCOME_3LABEL_Y, width, CJXSizeRepository::JX_WELLCOME_1LABEL_H),
            __loginId);
    }
    // On failure the unique_ptrs delete all three labels.
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return r;
    }
    pGreeting->SetName(L"WelcomeLabel");
    pGreeting->SetTextHorizontalAlignment(ALIGNMENT_CENTER);
    pGreeting->SetTextConfig(CJXSizeRepository::FONT_LIST_SUB_TEXT, LABEL_TEXT_STYLE_BOLD);
    pGreeting->SetTextColor(kBlue);

    pMessage->SetName(L"MessageLabel");
    pMessage->SetTextHorizontalAlignment(ALIGNMENT_CENTER);
    // The message font depends on the design width, and any other width keeps the label's default
    // font.
    if (CJXSizeRepository::DEFAULT_FORM_W == 480) {
        pMessage->SetTextConfig(32, LABEL_TEXT_STYLE_BOLD);
    } else if (CJXSizeRepository::DEFAULT_FORM_W == 720) {
        pMessage->SetTextConfig(CJXSizeRepository::FONT_LIST_SUB_TEXT, LABEL_TEXT_STYLE_NORMAL);
        pMessage->SetTextColor(kGrey);
    }

    pLoginId->SetName(L"LoginIdLabel");
    pLoginId->SetTextHorizontalAlignment(ALIGNMENT_CENTER);
    pLoginId->SetTextConfig(CJXSizeRepository::FONT_LIST_SUB_TEXT, LABEL_TEXT_STYLE_BOLD);
    pLoginId->SetTextColor(kBlue);

    // A label is released only after a successful add. On failure, this label and those not yet
    // added are deleted, while those already added stay with the form.
    for (std::unique_ptr<Label>* pLabel : {&pGreeting, &pMessage, &pLoginId}) {
        r = AddControl(pLabel->get());
        if (IsFailed(r)) {
            AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
            return r;
        }
        pLabel->release();
    }
    // Looked up by the names set above, and valid until RemoveAllControls in
    // ControlsLanguageChange.
    __pGreetingLabel = static_cast<Label*>(GetControl(L"WelcomeLabel"));
    __pMessageLabel = static_cast<Label*>(GetControl(L"MessageLabel"));
    __pLoginIdLabel = static_cast<Label*>(GetControl(L"LoginIdLabel"));

    // Chosen once: a rebuild in another language keeps the message.
    if (__messageId.IsEmpty()) {
        __messageId = ChooseMessageId();
    }
    // Localized on every build, so a rebuild shows the kept message in the current language.
    __pMessageLabel->SetText(CJXUtil::GetLocalLanguage(__messageId));

    // The first layout uses the design width for lines and measuring, and the message is measured
    // narrower than the other two lines.
    LayOutLines(width, width, width - CJXSizeRepository::JX_WELLCOME_1LABEL_Y);
    return r;
}

// Stacks the lines downward: the greeting sits at its fixed Y, and the message and login id each
// start one x gap below the line above. The message box is also x taller than its text. With x of
// 20 and a greeting at Y 100 that is 40 high, the message starts at 160.
void CVKWellcomeForm::LayOutLines(int lineWidth, int measureWidth, int messageMeasureWidth) {
    if (__pGreetingLabel == nullptr || __pMessageLabel == nullptr || __pLoginIdLabel == nullptr) {
        return;
    }
    const int x = CJXSizeRepository::JX_WELLCOME_1LABEL_X;
    // Each line is measured in its own font (size and style), so its height holds every line
    // drawn, and never wider than it is drawn.
    int height = 0;
    MeasureLabelTextHeight(*__pGreetingLabel, std::min(measureWidth, lineWidth), height);
    __pGreetingLabel->SetBounds(x, CJXSizeRepository::JX_WELLCOME_1LABEL_Y, lineWidth, height);
    MeasureLabelTextHeight(*__pMessageLabel, std::min(messageMeasureWidth, lineWidth), height);
    __pMessageLabel->SetBounds(x, __pGreetingLabel->GetY() + __pGreetingLabel->GetHeight() + x, lineWidth, height + x);
    MeasureLabelTextHeight(*__pLoginIdLabel, std::min(measureWidth, lineWidth), height);
    __pLoginIdLabel->SetBounds(x, __pMessageLabel->GetY() + __pMessageLabel->GetHeight() + x, lineWidth, height);
}

result CVKWellcomeForm::OnTerminating() {
    VK_LOG_ENTRY();
    return E_SUCCESS;
}

result CVKWellcomeForm::OnDraw() {
    CheckLanguageChanged();
    return E_SUCCESS;
}

void CVKWellcomeForm::OnActionPerformed(const Control& /*source*/, int actionId) {
    VK_LOG_ENTRY();
    if (actionId != ACTION_ID_NEXT) {
        return;
    }
    AppLog("[VKApp][VKWCF]_D_NEXT_BUTTON");
    IVKCallerAnswer* pAppControl = CVKFlowLink::GetCallerAnswer();
    // Answers only a request that exists and is not yet answered, and then returns without ending.
    if (pAppControl != nullptr && pAppControl->GetRequestId() != IVKCallerAnswer::NO_REQUEST &&
        !pAppControl->IsAnswered()) {
        pAppControl->SendResultToAppControlManager(RESULT_CODE_SUCCESS, L"", true);
        return;
    }
    // Nobody waits for an answer: the program only ends.
    if (pAppControl != nullptr) pAppControl->End();
}

void CVKWellcomeForm::OnOrientationChanged(const Control& source, OrientationStatus orientationStatus) {
    VK_LOG_ENTRY();
    CVKBaseForm::OnOrientationChanged(source, orientationStatus);
    const int clientWidth = GetClientAreaBounds().width;
    const bool landscape =
        orientationStatus == ORIENTATION_STATUS_LANDSCAPE || orientationStatus == ORIENTATION_STATUS_LANDSCAPE_REVERSE;
    // Landscape measures with the full client width and portrait with the design width. The lines
    // themselves span the client width less both margins.
    const int measureWidth = landscape ? clientWidth : CJXSizeRepository::JX_WELLCOME_1LABEL_W;
    LayOutLines(clientWidth - 2 * CJXSizeRepository::JX_WELLCOME_1LABEL_X, measureWidth, measureWidth);
    // Alignment is set again after the bounds change; null labels from a failed build are skipped.
    for (Label* pLabel : {__pGreetingLabel, __pMessageLabel, __pLoginIdLabel}) {
        if (pLabel != nullptr) {
            pLabel->SetTextHorizontalAlignment(ALIGNMENT_CENTER);
        }
    }
    Invalidate(true);
}

void CVKWellcomeForm::CheckLanguageChanged() {
    if (HasDisplayLanguageChanged(__displayLanguage)) {
        ControlsLanguageChange();
    }
}

void CVKWellcomeForm::ControlsLanguageChange() {
    VK_LOG_ENTRY();
    if (Header* pHeader = GetHeader()) {
        pHeader->SetTitleText(CJXUtil::GetLocalLanguage(kTitleId));
    }
    if (Footer* pFooter = GetFooter()) {
        // Items are removed first so that CreateFooter leaves a single Next item.
        pFooter->RemoveAllItems();
    }
    CreateFooter();
    // The labels are removed and rebuilt with the kept message, then placed for the current
    // orientation.
    RemoveAllControls();
    CreateMainLabel();
    OnOrientationChanged(*this, GetOrientationStatus());
}

void CVKWellcomeForm::OnSceneActivatedN(const Tizen::Ui::Scenes::SceneId& /*previousSceneId*/,
                                        const Tizen::Ui::Scenes::SceneId& /*currentSceneId*/,
                                        Tizen::Base::Collection::IList* pArgs) {
    VK_LOG_ENTRY();
    // The list is not read; the form deletes it as its owner.
    delete pArgs;
}

void CVKWellcomeForm::OnSceneDeactivated(const Tizen::Ui::Scenes::SceneId& /*currentSceneId*/,
                                         const Tizen::Ui::Scenes::SceneId& /*nextSceneId*/) {
    VK_LOG_ENTRY();
}

bool CVKWellcomeForm::OnKeyReleased(Control& source, const KeyEventInfo& keyEventInfo) {
    VK_LOG_ENTRY();
    switch (keyEventInfo.GetKeyCode()) {
        // Select acts like Next and back goes one scene back, and both are consumed.
        case KEY_SELECT: OnActionPerformed(source, ACTION_ID_NEXT); return true;
        case KEY_BACK: GoOneSceneBack(); return true;
        default: return false;
    }
}

bool CVKWellcomeForm::OnKeyPressed(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) { return false; }

bool CVKWellcomeForm::OnPreviewKeyPressed(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) { return false; }

bool CVKWellcomeForm::OnPreviewKeyReleased(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) { return false; }

bool CVKWellcomeForm::TranslateKeyEventInfo(Control& /*source*/, KeyEventInfo& /*keyEventInfo*/) { return false; }
