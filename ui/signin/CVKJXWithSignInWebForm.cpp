/*
 * Hosts the maker's account page and turns its bridge answer into the sign-up state. The page
 * address comes from GetHybridWebUrl plus the language and country query, set once in
 * OnInitializing. OnPageAnswer reads the answer through CVKJsBridgeAnswer against the
 * maker-account key table and stops at once if the answer is refused. Otherwise it writes all
 * seven values to CVKAppRepository. It then ends on one of four routes: the invalidation popup,
 * the identity result event sent for a non-Korean device or for an already checked account, the
 * same event with the flag false inside the setup wizard, or the identity-check scene.
 */
#include "CVKJXWithSignInWebForm.h"

#include "CJXUtil.h"
#include "CVKAccountWebPage.h"
#include "CVKAppRepository.h"
#include "CVKFlowLink.h"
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

const char* const kTag = "[VKApp][VKSSWF]";

}  // namespace

CVKJXWithSignInWebForm::CVKJXWithSignInWebForm() : CVKAccountWebPageForm(kTag) { VK_LOG_ENTRY(); }

CVKJXWithSignInWebForm::~CVKJXWithSignInWebForm() { VK_LOG_ENTRY(); }

bool CVKJXWithSignInWebForm::Initialize() {
    VK_LOG_ENTRY();
    return InitializeForm(FORM_STYLE_INDICATOR | FORM_STYLE_LANDSCAPE_INDICATOR_AUTO_HIDE);
}

String CVKJXWithSignInWebForm::GetHybridWebUrl() {
    VK_LOG_ENTRY();
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    // With no repository the staging host is empty, and the production base given next is the
    // address the helper has to fall back on.
    const String staging = pRepository != nullptr ? pRepository->GetJXAccountStagingServerHost() : String();
    const String page =
        CVKAccountWebPage::GetStagingOrProductionPageAddress(staging, CVKAccountWebPage::MAKER_ACCOUNT_PRODUCTION_BASE);
    // The empty address is still returned, so the caller receives it as it is.
    if (page.IsEmpty()) AppLogException("%s the staging host of the maker's account site is not an https host", kTag);
    return page;
}

result CVKJXWithSignInWebForm::OnInitializing() {
    VK_LOG_ENTRY();
    // The query carries the language and the country codes of the device, and the page address is
    // set here, during initialization.
    SetPageUrl(CVKAccountWebPage::MakeMakerAccountPageUrl(GetHybridWebUrl(), CVKAccountWebPage::GetQueryLanguageCode(),
                                                          CVKAccountWebPage::GetQueryCountryCode()));
    return E_SUCCESS;
}

void CVKJXWithSignInWebForm::OnFormBackRequested(Form& source) {
    VK_LOG_ENTRY();
    (void)source;
    SceneManager* pSceneManager = SceneManager::GetInstance();
    AppAssert(pSceneManager != nullptr);
    // Back leaves without storing anything from the page and without sending an event to the form
    // manager.
    pSceneManager->GoBackward(BackwardSceneTransition());
}

void CVKJXWithSignInWebForm::LogLoadingError(LoadingErrorType error) {
    switch (error) {
        case WEB_REQUEST_TIMEOUT: AppLog("[VKApp][VKSSWF] Request timeout~~~"); break;
        // No connection and a failed HTTP response share one log line.
        case WEB_NO_CONNECTION:
        case WEB_HTTP_RESPONSE: AppLog("[VKApp][VKSSWF] Network is not in service~~~"); break;
        case WEB_MIME_NOT_SUPPORTED: AppLog("[VKApp][VKSSWF] The content type is not supported~~~"); break;
        case WEB_BAD_URL: AppLog("[VKApp][VKSSWF] The url is invalid~~~"); break;
        case WEB_OUT_OF_MEMORY: AppLog("[VKApp][VKSSWF] Page Too Large~~~"); break;
        case WEB_REQUEST_MAX_EXCEEDED: AppLog("[VKApp][VKSSWF] Request Max Exceeded~~~"); break;
        default: AppLog("[VKApp][VKSSWF] An Unknown error~~~"); break;
    }
}

void CVKJXWithSignInWebForm::OnPageAnswer(const IJsonValue* pArg) {
    VK_LOG_ENTRY();
    // The key table fixes which names are read and how each value is checked; a refused answer
    // returns before the repository is touched, so values from an earlier answer stay stored.
    CVKJsBridgeAnswer answer(CVKAccountWebPage::MAKER_ACCOUNT_ANSWER_KEYS,
                             CVKAccountWebPage::MAKER_ACCOUNT_ANSWER_KEY_COUNT);
    if (IsFailed(answer.Read(pArg))) {
        AppLogException("%s the page's answer is not used", kTag);
        return;
    }
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    IVKFormFlow* pFormManager = CVKFlowLink::GetFormFlow();
    if (pRepository == nullptr || pFormManager == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return;
    }
    // 1. The seven values, in the order of the answer's table.
    const String email = answer.GetValue(L"myEmail");
    const String birthday = answer.GetValue(L"birthday");
    const String firstName = answer.GetValue(L"firstName");
    const String lastName = answer.GetValue(L"lastName");
    const String countryCode = answer.GetValue(L"countryCode");
    const String nameCheck = answer.GetValue(L"checkNameCheck");
    const String emailCheck = answer.GetValue(L"checkEmailValidation");
    // Every value is stored, even an empty one, so a key missing from this answer overwrites an
    // earlier value with empty.
    pRepository->SetSignupWithJXemailName(email);
    pRepository->SetSignupWithJXDateOfBirthName(birthday);
    pRepository->SetSignupWithJXFirstName(firstName);
    pRepository->SetSignupWithJXLastName(lastName);
    pRepository->SetSignupWithJXCountryCode(countryCode);
    pRepository->SetSignupWithJXNameCheck(nameCheck);
    pRepository->SetSignupWithJXEmailCheck(emailCheck);

    // 2-3. An account whose e-mail is not verified cannot be signed up with.
    const int category = pRepository->GetServiceCategory();
    // Only the exact text "N" stops the sign-up here; an empty or missing flag goes on to the
    // identity check.
    if (emailCheck == L"N") {
        // The open popups are removed first, so the invalidation popup is the only one shown.
        pFormManager->RemoveAllPopup();
        pFormManager->StartSignupWithJXInvalidationPopup();
        return;
    }

    // 4-5. The identity check, by the device's country and the account's state.
    CJXUtil* pUtil = CJXUtil::GetInstance();
    // A missing utility counts as a device outside Korea. The country comes from the network's MCC
    // as a lower-case code.
    const bool koreanDevice = pUtil != nullptr && pUtil->GetMccToISO3166_1() == L"kr";
    if (!koreanDevice) {
        pRepository->SetRealNameVerify(true);
        pFormManager->SendUserEvent(JX_RM_REAL_NAME_RESULT, nullptr);
        return;
    }
    // Example: country "KOR", all four values filled and name check "" counts as verified, because
    // only "N" fails the check; the same values with an empty birthday do not.
    const bool identityVerified = countryCode == L"KOR" && !email.IsEmpty() && !birthday.IsEmpty() &&
                                  !firstName.IsEmpty() && !lastName.IsEmpty() && nameCheck != L"N";
    if (identityVerified) {
        pRepository->SetRealNameVerify(true);
        pFormManager->SendUserEvent(JX_RM_REAL_NAME_RESULT, nullptr);
        return;
    }
    pRepository->SetRealNameVerify(false);
    // In the setup wizard the flag stays false and the same result event is sent, instead of
    // opening the identity scene.
    if (category == SERVICE_CATEGORY_SETUP_WIZARD) {
        pFormManager->SendUserEvent(JX_RM_REAL_NAME_RESULT, nullptr);
        return;
    }
    // Open popups are cleared before the identity-check scene is opened with no arguments.
    pFormManager->RemoveAllPopup();
    pFormManager->GoForwardScene(ID_SCENE_NAME_VALIDATION_WEB_FORM, nullptr);
}
