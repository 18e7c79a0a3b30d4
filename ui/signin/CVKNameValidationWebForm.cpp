/*
 * Runs the identity check as a web page: GetRealNameUrl picks the staging host from the app
 * repository or the production base, OnInitializing adds the query's country and language codes,
 * and the base web form shows the page and passes its JSON answers to OnPageAnswer. A success
 * answer fills the repository's real-name fields and verify flag before the form flow gets its
 * next event. A cancel answer and the back key both clear the verify flag and end in Exit, which
 * picks the way out from the service category first and the caller's state second. Every keypad
 * event only refits the Web control to the client area.
 */
#include "CVKNameValidationWebForm.h"

#include "CVKAccountWebPage.h"
#include "CVKFlowLink.h"
#include "CVKAppRepository.h"
#include "CVKJsBridgeAnswer.h"
#include "SceneIds.h"
#include "PrefixSqelog.h"

#include <Tizen/Base/Log.h>
#include <Tizen/Ui/Scenes/BackwardSceneTransition.h>
#include <Tizen/Ui/Scenes/SceneManager.h>

using namespace Tizen::Ui::Controls;
using namespace Tizen::Ui::Scenes;
using namespace Tizen::Web::Controls;
using Tizen::Base::String;
using Tizen::Web::Json::IJsonValue;

namespace {

// Log prefix passed to the base form and used in this file's own logs.
const char* const kTag = "[VKApp][VKNVWF]";

}  // namespace

CVKNameValidationWebForm::CVKNameValidationWebForm() : CVKAccountWebPageForm(kTag) { VK_LOG_ENTRY(); }

CVKNameValidationWebForm::~CVKNameValidationWebForm() { VK_LOG_ENTRY(); }

bool CVKNameValidationWebForm::Initialize() {
    VK_LOG_ENTRY();
    return InitializeForm(FORM_STYLE_INDICATOR);
}

String CVKNameValidationWebForm::GetRealNameUrl() {
    VK_LOG_ENTRY();
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    // A missing repository counts as no staging host.
    const String staging = pRepository != nullptr ? pRepository->GetAccountStagingServerHost() : String();
    const String page =
        CVKAccountWebPage::GetStagingOrProductionPageAddress(staging, CVKAccountWebPage::IDENTITY_PRODUCTION_BASE);
    // An empty address is only logged; OnInitializing still builds the page URL from it.
    if (page.IsEmpty()) AppLogException("%s the staging account host is not an https host", kTag);
    return page;
}

result CVKNameValidationWebForm::OnInitializing() {
    VK_LOG_ENTRY();
    // The address is set while the form initializes; the method reports success whatever the
    // address turned out to be.
    SetPageUrl(CVKAccountWebPage::MakeIdentityPageUrl(GetRealNameUrl(), CVKAccountWebPage::GetQueryCountryCode(),
                                                      CVKAccountWebPage::GetQueryLanguageCode()));
    return E_SUCCESS;
}

void CVKNameValidationWebForm::LogLoadingError(LoadingErrorType error) {
    // Loading errors get no handling here beyond the entry log.
    VK_LOG_ENTRY();
    (void)error;
}

void CVKNameValidationWebForm::OnWebKeypadOpened(Web& source) {
    VK_LOG_ENTRY();
    (void)source;
    // Opening, closing and resizing the web keypad all refit the page to the area the keypad
    // leaves.
    FitWebToClientArea();
}

void CVKNameValidationWebForm::OnWebKeypadClosed(Web& source) {
    VK_LOG_ENTRY();
    (void)source;
    FitWebToClientArea();
}

void CVKNameValidationWebForm::OnWebKeypadBoundsChanged(Web& source) {
    VK_LOG_ENTRY();
    (void)source;
    FitWebToClientArea();
}

void CVKNameValidationWebForm::OnPageAnswer(const IJsonValue* pArg) {
    VK_LOG_ENTRY();
    IVKFormFlow* pFormManager = CVKFlowLink::GetFormFlow();
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    // Both the form flow and the repository are needed; without either the answer is dropped and
    // nothing is stored.
    if (pFormManager == nullptr || pRepository == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return;
    }
    if (pArg == nullptr) {
        // A call without a value reports the no-data event and stores nothing.
        pFormManager->SendUserEvent(JX_RM_NAME_CHECK_NO_DATA, nullptr);
        return;
    }
    // The answer is read against the identity key list; an answer that cannot be read is logged
    // and ignored.
    CVKJsBridgeAnswer answer(CVKAccountWebPage::IDENTITY_ANSWER_KEYS, CVKAccountWebPage::IDENTITY_ANSWER_KEY_COUNT);
    if (IsFailed(answer.Read(pArg))) {
        AppLogException("%s the page's answer is not used", kTag);
        return;
    }
    String passed = answer.GetValue(L"result");
    // Lower-cased, so "TRUE" or "True" also counts as passed.
    passed.ToLowerCase();
    const String closedAction = answer.GetValue(L"closedAction");
    if (closedAction == L"NameCheckSuccess") {
        // A success action whose result is not "true" changes nothing in the repository.
        if (passed != L"true") {
            return;  // the user stays on the page
        }
        pRepository->SetRealNameResponseFamilyName(answer.GetValue(L"familyName"));
        pRepository->SetRealNameResponseGivenName(answer.GetValue(L"givenName"));
        pRepository->SetRealNameResponseBirthDate(answer.GetValue(L"birthDate"));
        // The verify flag is set before the method digit, the tokens and the event, so every later
        // step sees the check passed.
        pRepository->SetRealNameVerify(true);
        const String method = CVKAccountWebPage::GetNameCheckMethodDigit(answer.GetValue(L"nameCheckMethod"));
        // The method is stored only when the page's method maps to a digit; otherwise the value
        // stored before is kept.
        if (!method.IsEmpty()) {
            pRepository->SetRealNameResponseCheckMethod(method);
        }
        // The two identity tokens are stored as given, even when empty.
        pRepository->SetRealNameResponseCheckCI(answer.GetValue(L"CI"));
        pRepository->SetRealNameResponseCheckDI(answer.GetValue(L"DI"));
        // Sent last, once every answer field is in the repository.
        pFormManager->SendUserEvent(JX_RM_START_SIGN_UP_CHECK, nullptr);
        return;
    }
    // Any other closedAction value is ignored.
    if (closedAction == L"cancel") {
        pRepository->SetRealNameVerify(false);
        Exit();
    }
}

void CVKNameValidationWebForm::OnFormBackRequested(Form& source) {
    VK_LOG_ENTRY();
    (void)source;
    // Leaving with the back key does not count as passing the check.
    if (CVKAppRepository* pRepository = CVKAppRepository::GetInstance()) {
        pRepository->SetRealNameVerify(false);
    }
    // Exit is called even without a repository; Exit then logs and leaves the screen where it is.
    Exit();
}

void CVKNameValidationWebForm::Exit() {
    VK_LOG_ENTRY();
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    IVKCallerAnswer* pAppControl = CVKFlowLink::GetCallerAnswer();
    // Without the repository or the caller answer nothing happens and the page stays open.
    if (pRepository == nullptr || pAppControl == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return;
    }
    const int category = pRepository->GetServiceCategory();
    // The two account-detail categories always end with the failed result, whatever the caller's
    // state.
    if (category == SERVICE_CATEGORY_ACCOUNT_DETAIL_FRONT || category == SERVICE_CATEGORY_ACCOUNT_DETAIL) {
        pAppControl->SendResultToAppControlManager(RESULT_CODE_FAILED, L"", true);
        return;
    }
    SceneManager* pSceneManager = SceneManager::GetInstance();
    // The scene manager must exist to go back.
    AppAssert(pSceneManager != nullptr);
    switch (pAppControl->GetState()) {
        case APP_CONTROL_STATE_SIGN_IN:
            // Back to the sign-in scene without animation, destroying this scene.
            pSceneManager->GoBackward(BackwardSceneTransition(
                ID_SCENE_SIGN_IN_FORM, SCENE_TRANSITION_ANIMATION_TYPE_NONE, SCENE_DESTROY_OPTION_DESTROY));
            break;
        // Sign-up goes one scene back with the default transition.
        case APP_CONTROL_STATE_SIGN_UP: pSceneManager->GoBackward(BackwardSceneTransition()); break;
        default:
            // Nothing to go back to: a pending caller learns that the user left.
            pAppControl->SendResultToAppControlManager(RESULT_CODE_BACK, L"", true);
            break;
    }
}
