#include "CVKFormManager.h"

#include "CJXUtil.h"
#include "CJXRequestCatalogue.h"
#include "CVKAccountManager.h"
#include "CVKAppControlManager.h"
#include "CVKAppRepository.h"
#include "CVKAppSettings.h"
#include "CVKAsyncCommunicateServer.h"
#include "CVKBaseForm.h"
#include "CVKCommunicateServer.h"
#include "CVKFormQuery.h"
#include "CVKHttpBodyFactory.h"
#include "CVKLegalTextName.h"
#include "CVKNotificationLaunchData.h"
#include "CVKRegistryAccess.h"
#include "CVKRegistryBatch.h"
#include "CVKSignInState.h"
#include "CVKStopPoint.h"
#include "CVKSceneRegister.h"
#include "ControlManagerLocker.h"
#include "PrefixSqelog.h"
#include "ServiceCategory.h"
#include "TextIds.h"

#include <Tizen/App/App.h>
#include <Tizen/App/AppControl.h>
#include <Tizen/App/AppControlIds.h>
#include <Tizen/App/AppManager.h>
#include <Tizen/App/UiApp.h>
#include <Tizen/Base/Collection/ArrayList.h>
#include <Tizen/Base/Collection/HashMap.h>
#include <Tizen/Base/Integer.h>
#include <Tizen/Base/Log.h>
#include <Tizen/Base/LongLong.h>
#include <Tizen/Net/Http/HttpResponse.h>
#include <Tizen/Net/Wifi/WifiManager.h>
#include <Tizen/Shell/NotificationManager.h>
#include <Tizen/Ui/Controls/Frame.h>
#include <Tizen/Ui/Controls/MessageBox.h>
#include <Tizen/Ui/Scenes/SceneManager.h>

#include <memory>
#include <new>

using namespace Tizen::App;
using namespace Tizen::Base;
using namespace Tizen::Base::Collection;
using namespace Tizen::Net::Wifi;
using namespace Tizen::Ui::Controls;
using namespace Tizen::Ui::Scenes;

const wchar_t* const JX_JSON_FILE_PATH_AUTHENTICATION = L"Authentication.json";
const wchar_t* const JX_JSON_FILE_PATH_DEL_AUTHENTICATION = L"DelAuthentication.json";
const wchar_t* const JX_JSON_FILE_PATH_AUTH_WITH_USER_DEVICE = L"AUTHWITHUSERDEVICE.json";

namespace {

const wchar_t* const REGISTRY_FILE = L"JXRegistry.ini";
const wchar_t* const SECTION_USER_INFO = L"UserInfo";

const wchar_t* const SERVICE_APP_ID = L"q7rm21vx9k.VarnekService";
const wchar_t* const ACCOUNT_SERVICE_APP_ID = L"w9fp36zd0h.DravikAccountService";
const wchar_t* const WIFI_SETTINGS_APP_ID = L"wifi-efl-ug";

const wchar_t* const IDS_TITLE = TextId::IDS_QELMAC_BODY_VARNEK;
const wchar_t* const IDS_BUTTON_OK = TextId::IDS_QELMAC_BUTTON_OK;
const wchar_t* const IDS_CONNECTING = TextId::IDS_QELMAC_POP_CONNECTING_ING_ABB2;
const wchar_t* const IDS_NETWORK_ERROR = TextId::IDS_QELMAC_COM_POP_NETWORK_ERROR;
const wchar_t* const IDS_NETWORK_NOT_AVAILABLE = TextId::IDS_QELMAC_POP_NETWORK_NOT_AVAILABLE;
const wchar_t* const IDS_PROCESSING_FAILED = TextId::IDS_QELMAC_POP_PROCESSING_FAILED;
const wchar_t* const IDS_SIGN_IN_FAILED = TextId::IDS_QELMAC_BODY_FAILED_TO_SIGN_IN_AN_UNKNOWN_ERROR_OCCURRED_TRY_AGAIN;
const wchar_t* const IDS_DEACTIVATED =
    TextId::IDS_QELMAC_BODY_THIS_ACCOUNT_HAS_BEEN_DEACTIVATED_SIGN_IN_TO_ANOTHER_ACCOUNT_OR_CREATE_A_NEW_ACCOUNT;
const wchar_t* const IDS_NOT_IN_COUNTRY = TextId::IDS_QELMAC_POP_THIS_SERVICE_IS_NOT_AVAILABLE_IN_YOUR_COUNTRY;
const wchar_t* const IDS_TERMS_UPDATED = TextId::
    IDS_QELMAC_BODY_TERMS_AND_CONDITIONS_HAVE_BEEN_UPDATED_READ_AND_AGREE_IN_ORDER_TO_CONTINUE_WITH_VARNEK_SERVICES;
const wchar_t* const IDS_VERIFY_IDENTITY = TextId::IDS_QELMAC_BODY_YOU_MUST_VERIFY_YOUR_IDENTITY_TO_USE_VARNEK_SERVICES;
const wchar_t* const IDS_SIGN_IN_WITH_DRAVIK = TextId::IDS_QELMAC_BODY_YOU_CAN_SIGN_IN_WITH_YOUR_DRAVIK_ACCOUNT_MSG;
const wchar_t* const IDS_ACTIVATED = TextId::IDS_QELMAC_POP_YOUR_ACCOUNT_HAS_BEEN_ACTIVATED_ENJOY_ALL_OF_OUR_BENEFITS;
const wchar_t* const IDS_SIGNED_IN = TextId::IDS_QELMAC_POP_SIGNED_IN_ENJOY_ALL_OF_OUR_BENEFITS;
const wchar_t* const IDS_EMAIL_NOT_VERIFIED =
    TextId::IDS_QELMAC_POP_YOUR_EMAIL_ADDRESS_HAS_TO_BE_VERIFIED_TO_ACTIVATE_YOUR_ACCOUNT_CHECK_AND_TRY_AGAIN;
const wchar_t* const IDS_JX_MUST_BE_VERIFIED =
    TextId::IDS_QELMAC_BODY_YOUR_DRAVIK_ACCOUNT_MUST_BE_VERIFIED_BEFORE_SIGNING_UP_CHECK_AND_TRY_AGAIN;
const wchar_t* const IDS_NOTI_EMAIL_SUCCESS =
    TextId::IDS_QELMAC_POP_ACTIVATED_NOW_EXPLORE_VARIOUS_APPS_AND_GAMES_AT_THE_VARNEK_STORE_E;
const wchar_t* const IDS_NOTI_VERIFY_EMAIL = TextId::IDS_QELMAC_BODY_VERIFY_YOUR_EMAIL_TO_USE_VARNEK_SERVICES;
const wchar_t* const IDS_TITLE_TERMS = TextId::IDS_QELMAC_BODY_TERMS_AND_CONDITIONS_ABB2;
const wchar_t* const IDS_TITLE_PERSONAL_INFO =
    TextId::IDS_QELMAC_BODY_CONSENT_TO_THE_COLLECTION_AND_USE_OF_PERSONAL_INFORMATION;
const wchar_t* const IDS_TITLE_PRIVACY_POLICY = TextId::IDS_QELMAC_BODY_PRIVACY_POLICY;
const wchar_t* const IDS_TITLE_SPECIAL_TERMS = TextId::IDS_QELMAC_BODY_SPECIAL_TERMS;
const wchar_t* const IDS_INCORRECT_PASSWORD = TextId::IDS_QELMAC_POP_INCORRECT_PASSWORD;
const wchar_t* const IDS_VERIFICATION_MAIL_SENT =
    TextId::IDS_QELMAC_POP_A_VERIFICATION_EMAIL_HAS_BEEN_SENT_TO_YOUR_EMAIL_ADDRESS_MSG;
const wchar_t* const IDS_PASSWORD_CHANGED = TextId::IDS_QELMAC_POP_PASSWORD_CHANGED;
const wchar_t* const IDS_SAVED = TextId::IDS_QELMAC_POP_SAVED;
const wchar_t* const IDS_EMAIL_REGISTERED_WITH_JX =
    TextId::IDS_QELMAC_BODY_THIS_EMAIL_IS_ALREADY_REGISTERED_WITH_A_VARNEK_YOU_CAN_SIGN_IN_WITH_THIS_EMAIL_ADDRESS;
const wchar_t* const IDS_ACCOUNT_EXISTS = TextId::IDS_QELIMAC_POP_ACCOUNT_ALREADY_EXISTS;

CVKAppRepository* Repository() { return CVKAppRepository::GetInstance(); }
CJXUtil* Util() { return CJXUtil::GetInstance(); }
CVKAppControlManager* AppControlManager() { return CVKAppControlManager::GetInstance(); }

AppControlState StateNow() {
    return AppControlManager() != nullptr ? AppControlManager()->GetState() : APP_CONTROL_STATE_NONE;
}

String CurrentSceneId() {
    SceneManager* pSceneManager = SceneManager::GetInstance();
    return pSceneManager != nullptr ? pSceneManager->GetCurrentSceneId() : String();
}

bool IsCurrentScene(const wchar_t* pSceneId) { return CurrentSceneId() == String(pSceneId); }

bool IsSceneAlive(const wchar_t* pSceneId) {
    SceneManager* pSceneManager = SceneManager::GetInstance();
    return pSceneManager != nullptr && pSceneManager->IsSceneAlive(String(pSceneId));
}

String RegistryValue(const wchar_t* pSection, const wchar_t* pKey) {
    return Util() != nullptr ? Util()->RegistryGetValue(REGISTRY_FILE, pSection, pKey) : String();
}

void ShowTextNotification(const String& text) {
    Tizen::Shell::NotificationManager notifications;
    if (IsFailed(notifications.Construct())) return;
    notifications.NotifyTextMessage(text);
}

// A new list (owning its items) of the given texts, for a scene argument.
std::unique_ptr<ArrayList> NewTextList(std::initializer_list<String> items) {
    std::unique_ptr<ArrayList> pList(new (std::nothrow) ArrayList(SingleObjectDeleter));
    if (!pList || IsFailed(pList->Construct(10))) return nullptr;
    for (const String& item : items) pList->Add(new String(item));
    return pList;
}

std::string Narrow(const String& text) { return text.ToUtf8(); }

// A device id from a server reply, trimmed; empty unless it is a plain token
// (letters, digits, '-', '_', '.').
String PlainDeviceId(const String& text) {
    String id = text;
    id.Trim();
    for (int i = 0; i < id.GetLength(); ++i) {
        const wchar_t c = id[i];
        const bool plain = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') ||
                           c == L'-' || c == L'_' || c == L'.';
        if (!plain) {
            AppLogException("[VKApp][VKFM] device id refused");
            return String();
        }
    }
    return id;
}

}  // namespace

CVKFormManager* CVKFormManager::__pVKFormManager = nullptr;

// ============================================================================
// Singleton and construction
// ============================================================================

result CVKFormManager::CreateInstance() {
    ControlManagerLocker locker;
    if (__pVKFormManager != nullptr) return E_SUCCESS;
    __pVKFormManager = new (std::nothrow) CVKFormManager();
    if (__pVKFormManager == nullptr) {
        AppLogException("[VKApp][VKFM] new __pVKFormManager() Failed!");
        return E_FAILURE;
    }
    return E_SUCCESS;
}

CVKFormManager* CVKFormManager::GetInstance() { return __pVKFormManager; }

void CVKFormManager::Destroy() {
    delete __pVKFormManager;
    __pVKFormManager = nullptr;
}

CVKFormManager::CVKFormManager()
    : __pCommunicateServer(nullptr),
      __pAsyncCommunicateServer(nullptr),
      __pHttpBodyFactory(nullptr),
      __pWifiManager(nullptr),
      __errorStatus(EJX_ERROR_STATUS_NONE),
      __currentStatus(EJX_CURRENT_STATUS_NONE),
      __isAddInfomarion(false),
      __currentRequestKind(JX_RM_TNC),
      __requestRunning(false),
      __pairedReply(false),
      __pairedError(false),
      __tncRetryLevel(0) {
    VK_LOG_ENTRY();
}

CVKFormManager::~CVKFormManager() {
    VK_LOG_ENTRY();
    if (Util() != nullptr) Util()->SetTncMandatoryParamListener(nullptr);
    delete __pHttpBodyFactory;
    delete __pCommunicateServer;
    delete __pAsyncCommunicateServer;
    delete __pWifiManager;
    // A sign-in reply left behind by a road that did not reach its end holds tokens.
    if (Util() != nullptr) {
        Util()->RemoveReplyFile(JX_JSON_FILE_PATH_AUTHENTICATION);
        Util()->RemoveReplyFile(JX_JSON_FILE_PATH_AUTH_WITH_USER_DEVICE);
    }
}

result CVKFormManager::Construct() {
    VK_LOG_ENTRY();
    result r = Form::Construct(0);
    if (IsFailed(r)) {
        AppLogException("[VKApp][VKFM] Construct() has failed.\n");
        return r;
    }
    SetName(L"VKFormManager");
    __pHttpBodyFactory = new (std::nothrow) CVKHttpBodyFactory();
    if (__pHttpBodyFactory != nullptr) __pHttpBodyFactory->SetAppControlStateSource(this);
    __userCountryCode.Clear();
    __mobileCountryCode.Clear();
    __requireTncAccepted.Clear();
    __privacyAccepted.Clear();
    __requireNameCheck.Clear();
    __requireEmailValidation.Clear();
    __isAddInfomarion = false;
    if (Util() != nullptr) Util()->SetTncMandatoryParamListener(this);

    __pWifiManager = new (std::nothrow) WifiManager();
    if (__pWifiManager == nullptr) return E_OUT_OF_MEMORY;
    r = __pWifiManager->Construct(*this);
    if (IsFailed(r)) {
        delete __pWifiManager;
        __pWifiManager = nullptr;
        return r;
    }
    return E_SUCCESS;
}

void CVKFormManager::CreateCommunicateServer(const String& replyPath) {
    delete __pCommunicateServer;
    __pCommunicateServer = nullptr;
    __requestRunning = false;
    __pCommunicateServer = new (std::nothrow) CVKCommunicateServer();
    if (__pCommunicateServer == nullptr) return;
    __pCommunicateServer->Construct(replyPath);
    __pCommunicateServer->SetListener(this);
    __pCommunicateServer->SetAppControlStateSource(this);
}

void CVKFormManager::PrepareSignIn() {
    // The request client is made per request; its host getters (the test property file's
    // staging hosts included) decide the hosts.
    CVKCommunicateServer client;
    client.PrepareSignInConnections();
    if (AppControlManager() != nullptr) AppControlManager()->PrepareMessagePort();
}

void CVKFormManager::CreateAsyncCommunicateServer(const String& replyPath) {
    delete __pAsyncCommunicateServer;
    __pAsyncCommunicateServer = nullptr;
    __pAsyncCommunicateServer = new (std::nothrow) CVKAsyncCommunicateServer();
    if (__pAsyncCommunicateServer == nullptr) return;
    __pAsyncCommunicateServer->Construct(replyPath);
    __pAsyncCommunicateServer->SetListener(this);
}

int CVKFormManager::GetState() const { return StateNow(); }

// ============================================================================
// Small helpers
// ============================================================================

String CVKFormManager::DataPath(const wchar_t* pFileName) const {
    return App::GetInstance()->GetAppDataPath() + pFileName;
}

String CVKFormManager::DataPath(const char* pFileName) const {
    return App::GetInstance()->GetAppDataPath() + String(pFileName);
}

void CVKFormManager::PostToSelf(EJXRequestMethodType id) { SendUserEvent(id, nullptr); }

bool CVKFormManager::BeginRequest(EJXRequestMethodType kind, const String& replyPath) {
    __currentRequestKind = kind;
    CreateCommunicateServer(replyPath);
    if (__pCommunicateServer == nullptr || __pHttpBodyFactory == nullptr) {
        OnStartFailed(E_OUT_OF_MEMORY, "new CVKCommunicateServer");
        return false;
    }
    return true;
}

bool CVKFormManager::Started(result r, const char* pWhat) {
    if (IsFailed(r)) {
        OnStartFailed(r, pWhat);
        return false;
    }
    __requestRunning = true;
    return true;
}

void CVKFormManager::OnStartFailed(result r, const char* pWhat) {
    AppLogException("[VKApp][VKFM] %s Failed [%s]", pWhat, GetErrorMessage(r));
    __requestRunning = false;
    if (__currentRequestKind == JX_RM_DEL_AUTHTOKEN || __currentRequestKind == JX_RM_DEL_USER_DEVICE) {
        // The sign-out at the server cannot be made: the caller hears so.
        RemoveAllPopup();
        if (AppControlManager() != nullptr)
            AppControlManager()->SendResultToAppControlManager(RESULT_CODE_FAILED, String(), true);
        return;
    }
    // Nobody is left waiting: the waiting popup goes, the network error shows.
    RemoveAllPopup();
    StartErrorInfoPopUP(IDS_TITLE, IDS_NETWORK_ERROR, EJX_ERROR_STATUS_CLOSE_APP, String(), false);
}

void CVKFormManager::Terminate() {
    // A caller still waiting is answered before the program ends.
    CVKAppControlManager* pAppControl = AppControlManager();
    if (pAppControl != nullptr && pAppControl->GetRequestId() != CVKAppControlManager::NO_REQUEST &&
        !pAppControl->IsAnswered()) {
        pAppControl->SendResultToAppControlManager(RESULT_CODE_FAILED, String(), true);
        return;
    }
    App::GetInstance()->Terminate();
}

void CVKFormManager::GoBackwardTo(const String& sceneId, int animation) {
    SceneManager* pSceneManager = SceneManager::GetInstance();
    if (pSceneManager == nullptr) return;
    const result r = pSceneManager->GoBackward(BackwardSceneTransition(
        sceneId, static_cast<SceneTransitionAnimationType>(animation), SCENE_DESTROY_OPTION_DESTROY));
    if (IsFailed(r)) AppLogException("[VKApp][VKFM] GoBackward %ls [%s]", sceneId.GetPointer(), GetErrorMessage(r));
}

bool CVKFormManager::IsRequestRunning() const { return __requestRunning; }

// ============================================================================
// The user-event dispatcher
// ============================================================================

void CVKFormManager::OnUserEventReceivedN(Tizen::Ui::RequestId requestId, IList* pArgs) {
    VK_LOG_ENTRY();
    CVKAppRepository* pRepository = Repository();
    if (pRepository == nullptr || Util() == nullptr) return;
    switch (requestId) {
        case JX_RM_TNC:
            // The request goes out first and the waiting popup is built while the servers
            // answer (the screen shows it all the same: the answer is read after this event).
            // A request that cannot start shows its error instead.
            if (BeginRequest(JX_RM_TNC, DataPath(JX_XML_FILE_PATH_FOR_TNC_MANDATORY)) &&
                Started(__pCommunicateServer->StartChecklistRetrieve(__pHttpBodyFactory->MakeRequestTnc()),
                        "StartChecklistRetrieve")) {
                StartWatingPopUP();
            }
            break;
        case JX_RM_TNC_GET_TAC:
            AppLog("[VKApp][VKFM] OnUserEventReceivedN - JX_RM_TNC_GET_TAC");
            if (BeginRequest(JX_RM_TNC_GET_TAC, DataPath(JX_XML_FILE_PATH_TNC_CONTENTS))) {
                __legalTextUrl.Clear();
                Started(__pCommunicateServer->StartGetTermsAndConditions(
                            JX_TERMSFORM_MODE_TERMS, static_cast<int>(__tncRetryLevel), __legalTextUrl),
                        "StartGetTermsAndConditions");
            }
            break;
        case JX_RM_TNC_GET_PERSONAL_INFO:
            AppLog("[VKApp][VKFM] OnUserEventReceivedN() JX_RM_TNC_GET_PERSONAL_INFO");
            if (BeginRequest(JX_RM_TNC_GET_PERSONAL_INFO, DataPath(JX_XML_FILE_PATH_TNC_CONTENTS))) {
                __legalTextUrl.Clear();
                Started(__pCommunicateServer->StartGetPersonalInfo(__legalTextUrl), "StartGetPersonalInfo");
            }
            break;
        case JX_RM_TNC_GET_PRIVACY_POLICY:
            AppLog("[VKApp][VKFM] OnUserEventReceivedN() JX_RM_TNC_GET_PRIVACY_POLICY");
            if (BeginRequest(JX_RM_TNC_GET_PRIVACY_POLICY, DataPath(JX_XML_FILE_PATH_TNC_CONTENTS))) {
                __legalTextUrl.Clear();
                Started(__pCommunicateServer->StartGetTermsAndConditions(
                            JX_TERMSFORM_MODE_PRIVACY_POLICY, static_cast<int>(__tncRetryLevel), __legalTextUrl),
                        "StartGetTermsAndConditions");
            }
            break;
        case JX_RM_TNC_UPDATE:
            if (BeginRequest(JX_RM_TNC_UPDATE, DataPath(JX_XML_FILE_PATH_FOR_TNC_MANDATORY))) {
                Started(__pCommunicateServer->StartChecklistRetrieve(__pHttpBodyFactory->MakeUpdateTnc()),
                        "StartChecklistRetrieve");
            }
            break;
        case JX_RM_TNC_CONFIRM_PW: {
            AppLog("[VKApp][VKFM] Start JX_RM_TNC_CONFIRM_PW");
            pRepository->SetAccessToken(RegistryValue(pRepository->GetCallerAppId().GetPointer(), L"access_token"));
            if (pRepository->GetAccessToken().IsEmpty()) {
                pRepository->SetUserAuthToken(RegistryValue(SECTION_USER_INFO, L"userauth_token"));
                PostToSelf(JX_RM_SIGN_IN);
                break;
            }
            if (BeginRequest(JX_RM_TNC_CONFIRM_PW, DataPath(JX_XML_FILE_PATH_FOR_CONFIRM_PASSWORD))) {
                Started(__pCommunicateServer->StartConfirmPassWord(__pHttpBodyFactory->MakeConfirmPassWord()),
                        "StartConfirmPassWord");
            }
            break;
        }
        case JX_RM_RESEND_EMAIL:
            if (BeginRequest(JX_RM_RESEND_EMAIL, String())) {
                Started(__pCommunicateServer->StartResendEmail(), "StartResendEmail");
            }
            break;
        case JX_RM_SIGN_IN:
            pRepository->SetSignIned(false);
            if (BeginRequest(JX_RM_SIGN_IN, DataPath(JX_JSON_FILE_PATH_AUTHENTICATION))) {
                Started(__pCommunicateServer->StartSignIn(__pHttpBodyFactory->MakeRequestOsp2SignInFieldBody()),
                        "StartSignIn");
            }
            break;
        case JX_RM_GET_SIGN_UP_FIELD:
            if (BeginRequest(JX_RM_GET_SIGN_UP_FIELD, DataPath(JX_XML_FILE_PATH_FOR_SIGNUP_BY_SIGNIN))) {
                Started(__pCommunicateServer->StartSignUpRetrieve(__pHttpBodyFactory->MakeRequestSignUpFieldBody()),
                        "StartSignUpRetrieve");
            }
            break;
        case JX_RM_SIGN_UP_DEVICE:
            AppLog("[VKApp][VKFM] JX_RM_SIGN_UP_DEVICE");
            if (BeginRequest(JX_RM_SIGN_UP_DEVICE, DataPath(JX_XML_FILE_PATH_FOR_SIGN_UP_DEVICE))) {
                // The lists keep the password until the account exists: a failed request can be sent again.
                Started(__pCommunicateServer->StartSignUpDevice(__pHttpBodyFactory->MakeRequestSignUpDeviceBody(pArgs)),
                        "StartSignUpDevice");
            }
            break;
        case JX_RM_CPW:
            if (BeginRequest(JX_RM_CPW, DataPath(JX_XML_FILE_PATH_CHANGE_PASSWORD))) {
                Started(__pCommunicateServer->StartChangePasswd(__pHttpBodyFactory->MakeCPW()), "StartChangePasswd");
            }
            break;
        case JX_RM_GET_USER_INFO:
            AppLog("[VKApp][VKFM] JX_RM_GET_USER_INFO");
            if (pRepository->GetAccessToken().IsEmpty()) {
                pRepository->SetUserAuthToken(RegistryValue(SECTION_USER_INFO, L"userauth_token"));
                PostToSelf(JX_RM_SIGN_IN);
                break;
            }
            StartUserInfoPair();
            break;
        case JX_RM_DEL_AUTHTOKEN: SignOutAtServer(); break;
        case JX_RM_GET_EM_DOMAIN:
            if (BeginRequest(JX_RM_GET_EM_DOMAIN, DataPath(JX_XML_FILE_PATH_GET_EMAIL_DOMAIN))) {
                Started(__pCommunicateServer->StartGelEmailDoamin(__pHttpBodyFactory->MakeRequesteEmailDoaminBody()),
                        "StartGelEmailDoamin");
            }
            break;
        case JX_RM_GET_COUNTRY_LIST:
            if (BeginRequest(JX_RM_GET_COUNTRY_LIST, DataPath(JX_XML_FILE_PATH_GET_COUNTRY_LIST))) {
                Started(__pCommunicateServer->startGetCountryList(), "startGetCountryList");
            }
            break;
        case JX_RM_REMOVE_ALL_POPUP:
            AppLog("[VKApp][VKFM] JX_RM_REMOVE_ALL_POPUP RemoveAllPopup()");
            RemoveAllPopup();
            CheckError();
            break;
        case JX_RM_START_SIGN_UP_CHECK:
            StartWatingPopUP();
            if (StateNow() == APP_CONTROL_STATE_SIGN_UP && !pRepository->IsSignIned()) {
                PostToSelf(JX_RM_GET_SIGN_UP_FIELD);
            } else {
                PostToSelf(JX_RM_CHECK_REAL_N);
            }
            break;
        case JX_RM_MODIFY_USER_INFO:
            AppLog("[VKApp][VKFM] Start JX_RM_MODIFY_USER_INFO");
            if (BeginRequest(JX_RM_MODIFY_USER_INFO, DataPath(JX_XML_FILE_PATH_MODIFY_USER_INFO))) {
                Started(__pCommunicateServer->startModifyUserInfo(__pHttpBodyFactory->MakeModifyUserInfo(pArgs)),
                        "startModifyUserInfo");
            }
            break;
        case JX_RM_CHECK_REAL_N:
            AppLog("[VKApp][VKFM] Start JX_RM_CHECK_REAL_N");
            if (BeginRequest(JX_RM_CHECK_REAL_N, DataPath(JX_XML_FILE_PATH_MODIFY_REAL_NAME))) {
                Started(__pCommunicateServer->startCheckRealName(__pHttpBodyFactory->MakeCheckRealNameBody()),
                        "startModifyUserInfo");
            }
            break;
        case JX_RM_GET_MY_COUNTRYZONE:
            AppLog("[VKApp][VKFM] Start JX_RM_GET_MY_COUNTRYZONE");
            if (BeginRequest(JX_RM_GET_MY_COUNTRYZONE, DataPath(JX_XML_FILE_PATH_GET_MY_COUNTRYZONE))) {
                Started(__pCommunicateServer->startGetMyCountryZone(), "startGetMyCountryZone");
            }
            break;
        case JX_RM_REG_USER_DEVICE:
            AppLog("[VKApp][VKFM]Start JX_RM_REG_USER_DEVICE");
            StartWatingPopUP();
            if (BeginRequest(JX_RM_REG_USER_DEVICE, DataPath(JX_XML_FILE_PATH_REG_USER_DEVICE))) {
                Started(__pCommunicateServer->startRegUserDevice(__pHttpBodyFactory->MakeRegUserDeviceBody()),
                        "startGetMyCountryZone");
            }
            break;
        case JX_RM_DEL_USER_DEVICE:
            AppLog("[VKApp][VKFM] Start JX_RM_DEL_USER_DEVICE");
            if (BeginRequest(JX_RM_DEL_USER_DEVICE, String())) {
                Started(__pCommunicateServer->startDelUserDevice(), "startGetMyCountryZone");
            }
            break;
        case JX_RM_GET_SPECIAL_TERMS_LIST:
            if (BeginRequest(JX_RM_GET_SPECIAL_TERMS_LIST, DataPath(JX_XML_FILE_PATH_GET_SPECIALTERMS_LIST))) {
                Started(__pCommunicateServer->startGetSpecialTermsList(__pHttpBodyFactory->MakeSpecialTermsBody()),
                        "startGetSpecialTermsList");
            }
            break;
        case JX_RM_GET_SPECIAL_TERMS_FN:
            AppLog("[VKApp][VKFM] OnUserEventReceivedN - JX_RM_GET_SPECIAL_TERMS_FN");
            __specialTermsFileName.Clear();
            if (pArgs != nullptr) {
                const String* pFile = dynamic_cast<const String*>(pArgs->GetAt(0));
                if (pFile != nullptr) __specialTermsFileName = *pFile;
                const String* pTitle = pArgs->GetCount() >= 2 ? dynamic_cast<const String*>(pArgs->GetAt(1)) : nullptr;
                __specialTermsTitle = pTitle != nullptr ? *pTitle : CJXUtil::GetLocalLanguage(IDS_TITLE_SPECIAL_TERMS);
            }
            if (!CVKLegalTextName::IsSafeLegalTextName(__specialTermsFileName)) {
                // The name becomes the path below the legal-text folder: an empty name, "?",
                // "#", "\\" and empty, "." or ".." segments are refused.
                AppLogException("[VKApp][VKFM] special-terms file name refused");
                if (pArgs != nullptr && pArgs == __pSpecialTermsArgs.get()) __pSpecialTermsArgs.reset();
                RemoveAllPopup();
                StartErrorInfoPopUP(IDS_TITLE, IDS_PROCESSING_FAILED, EJX_ERROR_STATUS_CLOSE_APP, String(), false);
                break;
            }
            if (BeginRequest(JX_RM_GET_SPECIAL_TERMS_FN, DataPath(JX_XML_FILE_PATH_TNC_CONTENTS))) {
                __legalTextUrl.Clear();
                Started(__pCommunicateServer->StartGetSpecialTermsFileName(
                            __legalTextUrl, static_cast<int>(__tncRetryLevel), __specialTermsFileName),
                        "StartGetSpecialTermsFileName");
            }
            if (pArgs != nullptr && pArgs == __pSpecialTermsArgs.get()) __pSpecialTermsArgs.reset();  // posted by us
            break;
        case JX_RM_STOP_YES_NO_POPUP: {
            __errorStatus = EJX_ERROR_STATUS_NONE;
            CVKBaseForm* pForm = GetCurrentBaseForm();
            if (pForm != nullptr) pForm->StopYesNoPopup();
            break;
        }
        case JX_RM_CHECK_EM_DUPLICATION:
            AppLog("[VKApp][VKFM] Start JX_RM_CHECK_EM_DUPLICATION");
            StartWatingPopUP();
            if (BeginRequest(JX_RM_CHECK_EM_DUPLICATION, DataPath(JX_XML_FILE_PATH_CHECK_EMAIL_DULICATION))) {
                Started(__pCommunicateServer->startCheckEmailDuplication(
                            __pHttpBodyFactory->MakeCheckEmailDuplicationBody()),
                        "startModifyUserInfo");
            }
            break;
        case JX_RM_SIGN_UP_WITH_JX_DATA: BackToSignInWithTakenOverEmail(); break;
        case JX_RM_FORWARD_TO_SIGN_FORM: {
            AppLog("[VKApp][VKFM] RemoveAllPopup() and sendevent signform");
            RemoveAllPopup();
            SceneManager* pSceneManager = SceneManager::GetInstance();
            Scene* pScene = pSceneManager != nullptr ? pSceneManager->GetCurrentScene() : nullptr;
            Form* pForm = pScene != nullptr ? pScene->GetForm() : nullptr;
            if (pForm != nullptr) pForm->SendUserEvent(JX_RM_FORWARD_TO_SIGN_FORM, nullptr);
            break;
        }
        case JX_RM_SET_REAL_NAME_VERIFY:
            pRepository->SetRealNameVerify(true);
            PostToSelf(JX_RM_REAL_NAME_RESULT);
            break;
        case JX_RM_REAL_NAME_RESULT: OnRealNameResult(); break;
        case JX_RM_AUTH_WITH_USER_DEVICE:
            if (BeginRequest(JX_RM_AUTH_WITH_USER_DEVICE, DataPath(JX_JSON_FILE_PATH_AUTH_WITH_USER_DEVICE))) {
                Started(__pCommunicateServer->startAuthWithUserDevice(__pHttpBodyFactory->MakeAuthWithUserDevice()),
                        "startAuthWithUserDevice");
            }
            break;
        case JX_RM_CHECK_PLUS_MOBILE:
            StartWatingPopUP();
            if (BeginRequest(JX_RM_CHECK_PLUS_MOBILE, DataPath(JX_XML_FILE_PATH_FOR_SIGN_UP_DEVICE))) {
                // The lists keep the password until the account exists: a failed request can be sent again.
                Started(__pCommunicateServer->startCheckPlusMobile(__pHttpBodyFactory->MakeCheckPlusMobileBody(pArgs)),
                        "startCheckPlusMobile");
            }
            break;
        default: break;  // 1, 18 and unknown ids: no action
    }
}

void CVKFormManager::StartUserInfoPair() {
    CVKAppRepository* pRepository = Repository();
    if (!BeginRequest(JX_RM_GET_USER_INFO, DataPath(JX_XML_FILE_PATH_GET_USER_INFO))) return;
    if (!Started(__pCommunicateServer->startGetUserInfo(), "startGetUserInfo")) return;
    __pairedReply = false;
    __pairedError = false;
    pRepository->SetGetUserInfoRunning(true);
    CreateAsyncCommunicateServer(DataPath(JX_XML_FILE_PATH_FOR_SIGNUP_BY_SIGNIN));
    const result r = __pAsyncCommunicateServer != nullptr
                         ? __pAsyncCommunicateServer->startSignUpFeild(__pHttpBodyFactory->MakeRequestSignUpFieldBody())
                         : E_OUT_OF_MEMORY;
    if (IsFailed(r)) {
        // Without the second half the pair would never complete: the first one
        // is dropped too, and the user is told.
        delete __pCommunicateServer;
        __pCommunicateServer = nullptr;
        pRepository->SetGetUserInfoRunning(false);
        __pairedReply = false;
        __pairedError = false;
        OnStartFailed(r, "startSignUpFeild");
    }
}

void CVKFormManager::SignOutAtServer() {
    CVKAppRepository* pRepository = Repository();
    RemoveAllPopup();
    StartWatingPopUP();
    CVKAccountManager* pAccounts = CVKAccountManager::GetInstance();
    if (pAccounts == nullptr || IsFailed(pAccounts->DeleteAccount())) {
        AppLogException("[VKApp][VKFM] JX_RM_DEL_AUTHTOKEN - DeleteAccount (Account Manager) Failed!");
        // Nothing was signed out: the user is told instead of waiting on the busy popup.
        RemoveAllPopup();
        StartErrorInfoPopUP(IDS_TITLE, IDS_PROCESSING_FAILED, EJX_ERROR_STATUS_CLOSE_APP, String(), false);
        return;
    }
    if (AppControlManager() != nullptr) AppControlManager()->SendMessagePort(MESSAGE_PORT_STATE_SIGN_OUT);
    pRepository->SetUserId(RegistryValue(SECTION_USER_INFO, L"userId"));
    pRepository->SetUserDeviceId(RegistryValue(SECTION_USER_INFO, L"deviceID"));
    // The form body "userauth_token=<token>", as the service sends it at its sign-out.
    ByteBuffer* pBody =
        CVKFormQuery().StrictValue(L"userauth_token", RegistryValue(SECTION_USER_INFO, L"userauth_token")).BodyN();
    if (pBody == nullptr) return;
    if (!BeginRequest(JX_RM_DEL_AUTHTOKEN, DataPath(JX_JSON_FILE_PATH_DEL_AUTHENTICATION))) {
        delete pBody;
        return;
    }
    const result r = __pCommunicateServer->StartDelAuthenticate(pBody);
    if (IsFailed(Util()->RegistryRemove(REGISTRY_FILE))) {
        AppLogException("[VKApp][VKFM] JX_RM_DEL_AUTHTOKEN - RegistryRemove Failed!");
    }
    CVKSignInState::RemoveUserFiles(App::GetInstance()->GetAppDataPath());
    Started(r, "StartDelAuthenticate");
}

void CVKFormManager::BackToSignInWithTakenOverEmail() {
    CVKAppRepository* pRepository = Repository();
    // The list carries the taken-over e-mail as it was before the reset below.
    std::unique_ptr<ArrayList> pList = NewTextList({pRepository->GetSignupWithJXemailName()});
    if (pRepository->IsSignupWithJX()) {
        pRepository->SetSignupWithJXemailName(String());
        pRepository->SetSignupWithJXDateOfBirthName(String());
        pRepository->SetSignupWithJXFirstName(String());
        pRepository->SetSignupWithJXLastName(String());
        pRepository->SetSignupWithJX(false);
        pRepository->SetRealNameResponseFamilyName(String());
        pRepository->SetRealNameResponseGivenName(String());
        pRepository->SetRealNameResponseBirthDate(String());
    }
    SceneManager* pSceneManager = SceneManager::GetInstance();
    if (pSceneManager == nullptr) return;
    const result r = pSceneManager->GoForward(
        ForwardSceneTransition(String(ID_SCENE_SIGN_IN_FORM), SCENE_TRANSITION_ANIMATION_TYPE_NONE,
                               SCENE_HISTORY_OPTION_NO_HISTORY, SCENE_DESTROY_OPTION_DESTROY),
        pList.get());
    if (IsFailed(r)) {
        AppLogException("[VKApp][VKFM] GoForward ACCOUNTSCENE [%s]", GetErrorMessage(r));
    } else {
        AppLog("[VKApp][VKFM] GoForward ACCOUNTSCENE [%s]", GetErrorMessage(r));
    }
}

void CVKFormManager::OnRealNameResult() {
    CVKAppRepository* pRepository = Repository();
    StartWatingPopUP();
    pRepository->SetSignupWithJX(true);
    if (pRepository->GetRealNameVerify()) {
        // The taken-over first name becomes the family name, the last name the given name.
        pRepository->SetRealNameResponseFamilyName(pRepository->GetSignupWithJXFirstName());
        pRepository->SetRealNameResponseGivenName(pRepository->GetSignupWithJXLastName());
        pRepository->SetRealNameResponseBirthDate(pRepository->GetSignupWithJXDateOfBirthName());
        pRepository->SetRealNameResponseCheckMethod(L"2");
        pRepository->SetRealNameResponseCheckCI(CVKAppSettings::GetVerifiedIdentityCI());
        pRepository->SetRealNameResponseCheckDI(CVKAppSettings::GetVerifiedIdentityDI());
    }
    if (AppControlManager() != nullptr) AppControlManager()->SetState(::APP_CONTROL_STATE_SIGN_UP);
    if (pRepository->IsEmailVerifyFailBySignup()) pRepository->SetEmailverfyFailBySignup(false);
    if (!__pairedReply) {
        __pairedReply = true;  // the sign-up field list finishes the step
        return;
    }
    __pairedReply = false;
    AppLog("[VKApp][VKFM] Async Test");
    RemoveAllPopup();
    GoForwardScene(ID_SCENE_SIGN_UP_MANDATORY_FORM, nullptr);
}

// ============================================================================
// Popups, error follow-up and scene changes
// ============================================================================

CVKBaseForm* CVKFormManager::GetCurrentBaseForm() {
    UiApp* pApp = UiApp::GetInstance();
    Frame* pFrame = pApp != nullptr && pApp->GetAppFrame() != nullptr ? pApp->GetAppFrame()->GetFrame() : nullptr;
    Form* pForm = pFrame != nullptr ? pFrame->GetCurrentForm() : nullptr;
    CVKBaseForm* pBaseForm = dynamic_cast<CVKBaseForm*>(pForm);
    if (pBaseForm == nullptr) AppLogException("[VKApp] Failed: null");
    return pBaseForm;
}

void CVKFormManager::StartWatingPopUP() {
    VK_LOG_ENTRY();
    CVKBaseForm* pForm = GetCurrentBaseForm();
    if (pForm != nullptr) pForm->StartWaitingPopup(IDS_CONNECTING);
}

void CVKFormManager::StartErrorInfoPopUP(const String& titleId, const String& messageId, EJXERRORStatus status,
                                         const String& buttonId, bool fromServer) {
    VK_LOG_ENTRY();
    __errorStatus = status;
    AppLog("[VKApp][VKFM] error popup %ls status %d", messageId.GetPointer(), static_cast<int>(status));
    CVKBaseForm* pForm = GetCurrentBaseForm();
    if (pForm == nullptr) return;
    if (buttonId.IsEmpty()) {
        pForm->StartInfoPopup(messageId, JX_INFO_POPUP_MODE_DEFAULT, titleId, IDS_BUTTON_OK, false);
    } else if (status == EJX_ERROR_STATUS_SIGN_UP_WITH_JX_DATA) {
        pForm->StartInfoPopup(messageId, JX_INFO_POPUP_MODE_SIGN_UP_WITH_JX_DATA, titleId, buttonId, fromServer);
    } else {
        pForm->StartInfoPopup(messageId, JX_INFO_POPUP_MODE_DEFAULT, titleId, buttonId, fromServer);
    }
}

void CVKFormManager::StartAgreeCancelPopUP(const String& messageId, const String& titleId, EJXERRORStatus status) {
    VK_LOG_ENTRY();
    __errorStatus = status;
    CVKBaseForm* pForm = GetCurrentBaseForm();
    if (pForm != nullptr) pForm->StartYesNoPopup(messageId, JX_INFO_POPUP_MODE_AGREE_CANCEL, titleId);
}

void CVKFormManager::StartYNPopUP(const String& messageId, const String& titleId, EJXERRORStatus status) {
    VK_LOG_ENTRY();
    __errorStatus = status;
    CVKBaseForm* pForm = GetCurrentBaseForm();
    if (pForm != nullptr) pForm->StartYesNoPopup(messageId, JX_INFO_POPUP_MODE_DEFAULT, titleId);
}

void CVKFormManager::StartSignupWithJXInvalidationPopup() {
    VK_LOG_ENTRY();
    CVKBaseForm* pForm = GetCurrentBaseForm();
    if (pForm != nullptr) {
        pForm->StartInfoPopup(IDS_JX_MUST_BE_VERIFIED, JX_INFO_POPUP_MODE_JX_INVALIDATION, IDS_TITLE, IDS_BUTTON_OK,
                              false);
    }
}

void CVKFormManager::RemoveAllPopup() {
    VK_LOG_ENTRY();
    CVKBaseForm* pForm = GetCurrentBaseForm();
    if (pForm == nullptr) return;
    pForm->StopInfoPopup();
    pForm->StopWaitingPopup();
    pForm->StopYesNoPopup();
    pForm->StopTermsViewPopup();
    pForm->SetFocus();
    pForm->RequestRedraw(true);
}

result CVKFormManager::GoForwardScene(const String& sceneId, const IList* pArgs) {
    VK_LOG_ENTRY();
    SceneManager* pSceneManager = SceneManager::GetInstance();
    if (pSceneManager == nullptr) return E_INVALID_STATE;
    const String current = Util() != nullptr ? Util()->GetCurrentSceneID() : CurrentSceneId();
    const bool leaveNoTrace = current == String(ID_SCENE_COUNTRY_REGION_FORM) ||
                              current == String(ID_SCENE_NAME_VALIDATION_WEB_FORM) ||
                              current == String(ID_SCENE_JX_WITH_SIGNIN_HYBRID_WEB_FORM);
    const result r = pSceneManager->GoForward(
        ForwardSceneTransition(sceneId, SCENE_TRANSITION_ANIMATION_TYPE_NONE,
                               leaveNoTrace ? SCENE_HISTORY_OPTION_NO_HISTORY : SCENE_HISTORY_OPTION_ADD_HISTORY,
                               leaveNoTrace ? SCENE_DESTROY_OPTION_DESTROY : SCENE_DESTROY_OPTION_KEEP),
        pArgs);
    if (IsFailed(r)) {
        AppLogException("[VKApp][VKFM] GoForward %ls [%s]", sceneId.GetPointer(), GetErrorMessage(r));
    } else {
        AppLog("[VKApp][VKFM] GoForward %ls [%s]", sceneId.GetPointer(), GetErrorMessage(r));
    }
    return r;
}

result CVKFormManager::GoForwardWebScene(const String& sceneId, const String& url) {
    VK_LOG_ENTRY();
    SceneManager* pSceneManager = SceneManager::GetInstance();
    std::unique_ptr<ArrayList> pList = NewTextList({url});
    if (pSceneManager == nullptr || !pList) return E_FAILURE;
    return pSceneManager->GoForward(ForwardSceneTransition(sceneId), pList.get());
}

void CVKFormManager::MakeMessageBox(const String& title, const String& text, int style,
                                    EJXRequestMethodType requestKind) {
    VK_LOG_ENTRY();
    MessageBox box;
    if (IsFailed(box.Construct(title, text, static_cast<MessageBoxStyle>(style)))) return;
    int modalResult = 0;
    box.ShowAndWait(modalResult);
    if (requestKind == JX_RM_CPW) {
        GoBackwardTo(ID_SCENE_PROFILE_FORM, SCENE_TRANSITION_ANIMATION_TYPE_NONE);
    } else {
        Terminate();
    }
}

void CVKFormManager::MakeMessageBox(const String& text) {
    VK_LOG_ENTRY();
    MessageBox box;
    if (IsFailed(box.Construct(L"My MessageBox", text, MSGBOX_STYLE_NONE, 3000))) return;
    int modalResult = 0;
    box.ShowAndWait(modalResult);
}

void CVKFormManager::CheckError() {
    VK_LOG_ENTRY();
    CVKAppRepository* pRepository = Repository();
    const EJXERRORStatus status = __errorStatus;
    if (status != EJX_ERROR_STATUS_GO_JX_WITH_SIGNIN) __errorStatus = EJX_ERROR_STATUS_NONE;
    if (pRepository == nullptr) return;
    const int category = pRepository->GetServiceCategory();
    switch (status) {
        case EJX_ERROR_STATUS_EMAIL_VERIFIED:
        case EJX_ERROR_STATUS_EMAIL_VERIFIED_RESULT:
            if (status == EJX_ERROR_STATUS_EMAIL_VERIFIED_RESULT || IsCurrentScene(ID_SCENE_EMAIL_VERIFICATION_FORM)) {
                if (AppControlManager() != nullptr)
                    AppControlManager()->SendMessagePort(MESSAGE_PORT_STATE_EMAIL_VALIDATION);
                pRepository->SetNotificationCase(L"email_success");
                StartNoti();
            }
            if (status == EJX_ERROR_STATUS_EMAIL_VERIFIED &&
                (category == SERVICE_CATEGORY_ACCOUNT_DETAIL_FRONT || category == SERVICE_CATEGORY_ACCOUNT_DETAIL) &&
                IsSceneAlive(ID_SCENE_ACCOUNT_DETAIL_FORM)) {
                GoBackwardTo(ID_SCENE_ACCOUNT_DETAIL_FORM, SCENE_TRANSITION_ANIMATION_TYPE_NONE);
                break;
            }
            if (!pRepository->GetAccessToken().IsEmpty()) {
                // The caller's map is the one of the category it asked for; the account
                // detail follows.
                if (AppControlManager() != nullptr) {
                    AppControlManager()->SendResultToAppControlManager(RESULT_CODE_SUCCESS, String(), false);
                }
                pRepository->SetServiceCategory(SERVICE_CATEGORY_ACCOUNT_DETAIL_FRONT);
                GoForwardScene(ID_SCENE_ACCOUNT_DETAIL_FRONT_FORM, nullptr);
            } else if (AppControlManager() != nullptr) {
                AppControlManager()->SendResultToAppControlManager(RESULT_CODE_FAILED, String(), true);
            }
            break;
        case EJX_ERROR_STATUS_GO_EMAIL_VERIFICATION:
            if (category != SERVICE_CATEGORY_SETUP_WIZARD) {
                StartWatingPopUP();
                PostToSelf(JX_RM_GET_EM_DOMAIN);
            } else if (IsSceneAlive(ID_SCENE_SIGN_INUP_WIZARD_FORM)) {
                GoBackwardTo(ID_SCENE_SIGN_INUP_WIZARD_FORM, SCENE_TRANSITION_ANIMATION_TYPE_NONE);
            } else {
                Terminate();
            }
            break;
        case EJX_ERROR_STATUS_GO_TNC:
            AppLog("[VKApp][VKFM] DoCheckList() JX_RM_TNC_GET_TAC");
            pRepository->SetTnCSendRequestStatus(1);
            GoForwardScene(ID_SCENE_TNC_FORM, nullptr);
            break;
        case EJX_ERROR_STATUS_GET_USER_INFO:
            StartWatingPopUP();
            PostToSelf(JX_RM_GET_USER_INFO);
            break;
        case EJX_ERROR_STATUS_GO_NAME_VALIDATION:
            if (category != SERVICE_CATEGORY_SETUP_WIZARD) {
                GoForwardScene(ID_SCENE_NAME_VALIDATION_WEB_FORM, nullptr);
            } else if (IsSceneAlive(ID_SCENE_SIGN_INUP_WIZARD_FORM)) {
                GoBackwardTo(ID_SCENE_SIGN_INUP_WIZARD_FORM, SCENE_TRANSITION_ANIMATION_TYPE_NONE);
            } else {
                Terminate();
            }
            break;
        case EJX_ERROR_STATUS_JX_USER_INFO:
            StartWatingPopUP();
            LaunchAppControl();
            __pairedReply = false;
            pRepository->SetSelectedCountryCode(String());
            PostToSelf(JX_RM_GET_SIGN_UP_FIELD);
            break;
        case EJX_ERROR_STATUS_GO_JX_WITH_SIGNIN:
            RemoveAllPopup();
            __errorStatus = EJX_ERROR_STATUS_NONE;
            GoForwardScene(ID_SCENE_JX_WITH_SIGNIN_HYBRID_WEB_FORM, nullptr);
            break;
        case EJX_ERROR_STATUS_TERMINATE:
        case EJX_ERROR_STATUS_DEACTIVATED: Terminate(); break;
        case EJX_ERROR_STATUS_BACK_TO_SIGN_INUP:
            if (IsCurrentScene(ID_SCENE_SIGN_INUP_FORM) || IsCurrentScene(ID_SCENE_SIGN_INUP_WIZARD_FORM)) break;
            if (IsSceneAlive(ID_SCENE_SIGN_INUP_FORM)) {
                GoBackwardTo(ID_SCENE_SIGN_INUP_FORM, SCENE_TRANSITION_ANIMATION_TYPE_NONE);
            } else if (IsSceneAlive(ID_SCENE_SIGN_INUP_WIZARD_FORM)) {
                GoBackwardTo(ID_SCENE_SIGN_INUP_WIZARD_FORM, SCENE_TRANSITION_ANIMATION_TYPE_NONE);
            } else {
                Terminate();
            }
            break;
        case EJX_ERROR_STATUS_SIGN_OUT_CLEANUP: {
            CVKAccountManager* pAccounts = CVKAccountManager::GetInstance();
            if (pAccounts == nullptr || IsFailed(pAccounts->DeleteAccount())) {
                AppLogException("[VKApp][VKFM] JX_RM_DEL_AUTHTOKEN - DeleteAccount (Account Manager) Failed!");
                break;
            }
            if (IsFailed(Util()->RegistryRemove(REGISTRY_FILE))) {
                AppLogException("[VKApp][VKFM] JX_RM_DEL_AUTHTOKEN - RegistryRemove Failed!");
                break;
            }
            CVKSignInState::RemoveUserFiles(App::GetInstance()->GetAppDataPath());
            if (AppControlManager() != nullptr) {
                AppControlManager()->SendMessagePort(MESSAGE_PORT_STATE_SIGN_OUT);
                AppControlManager()->SendResultToAppControlManager(RESULT_CODE_FAILED, String(), true);
            }
            break;
        }
        case EJX_ERROR_STATUS_WIFI_SETTINGS: {
            std::unique_ptr<Tizen::App::AppControl> pControl(
                AppManager::FindAppControlN(String(WIFI_SETTINGS_APP_ID), String()));
            if (!pControl) break;
            const result r = pControl->Start(nullptr, nullptr, nullptr, this);
            if (IsFailed(r)) AppLogException("[VKApp][VKFM] Fail to LaunchAppControl reason = %s", GetErrorMessage(r));
            break;
        }
        case EJX_ERROR_STATUS_GO_SIGN_IN: {
            if (IsCurrentScene(ID_SCENE_SIGN_IN_FORM)) break;
            if (IsSceneAlive(ID_SCENE_SIGN_IN_FORM)) {
                GoBackwardTo(ID_SCENE_SIGN_IN_FORM, SCENE_TRANSITION_ANIMATION_TYPE_FADE_IN_OUT);
                break;
            }
            std::unique_ptr<ArrayList> pList = NewTextList({pRepository->GetSignInTryId()});
            SceneManager* pSceneManager = SceneManager::GetInstance();
            if (pSceneManager == nullptr) break;
            const result r = pSceneManager->GoForward(
                ForwardSceneTransition(String(ID_SCENE_SIGN_IN_FORM), SCENE_TRANSITION_ANIMATION_TYPE_NONE,
                                       SCENE_HISTORY_OPTION_NO_HISTORY, SCENE_DESTROY_OPTION_DESTROY),
                pList.get());
            if (IsFailed(r)) {
                AppLogException("[VKApp][VKFM] GoForward ACCOUNTSCENE [%s]", GetErrorMessage(r));
            } else {
                AppLog("[VKApp][VKFM] GoForward ACCOUNTSCENE [%s]", GetErrorMessage(r));
            }
            break;
        }
        case EJX_ERROR_STATUS_CLOSE_APP:
            if (IsCurrentScene(ID_SCENE_TEMP_PROFILE_FORM) || IsCurrentScene(ID_SCENE_TEMP_EMAIL_FORM) ||
                ((category == SERVICE_CATEGORY_ACCOUNT_DETAIL_FRONT || category == SERVICE_CATEGORY_ACCOUNT_DETAIL) &&
                 IsCurrentScene(ID_SCENE_ACCOUNT_DETAIL_FORM))) {
                Terminate();
            }
            break;
        default: break;  // none, 6, 10 and unknown values
    }
}

// ============================================================================
// Launches of other applications and their answers
// ============================================================================

void CVKFormManager::StartNoti() {
    VK_LOG_ENTRY();
    CVKAppRepository* pRepository = Repository();
    const String notificationCase = pRepository->GetNotificationCase();
    String text;
    String launchArguments;
    const wchar_t* pMarker = nullptr;
    if (notificationCase.Contains(L"email_success")) {
        text = CJXUtil::GetLocalLanguage(IDS_NOTI_EMAIL_SUCCESS);
        pMarker = CVKNotificationLaunchData::MARKER_NOTIEMAILSUCCESS;
    } else if (notificationCase.Contains(L"noti_email")) {
        text = CJXUtil::GetLocalLanguage(IDS_NOTI_VERIFY_EMAIL);
        pMarker = CVKNotificationLaunchData::MARKER_NOTICASE2;
    }
    if (pMarker != nullptr) {
        launchArguments = CVKNotificationLaunchData::Issue(pMarker, notificationCase, pRepository->GetCallerAppId(),
                                                           pRepository->GetCallerAppSecret(), String());
    }
    Tizen::Shell::NotificationManager notifications;
    if (IsFailed(notifications.Construct())) return;
    notifications.Notify(text, notifications.GetBadgeNumber() + 1, launchArguments);
}

void CVKFormManager::LaunchAppControl() {
    VK_LOG_ENTRY();
    AppLog("[VKApp][VKFM] LaunchAppControl~");
    if (!Repository()->GetSignInId().IsEmpty()) return;
    std::unique_ptr<Tizen::App::AppControl> pControl(
        AppManager::FindAppControlN(String(ACCOUNT_SERVICE_APP_ID), String(OPERATION_ACCOUNT_USERINFO)));
    if (!pControl) return;
    HashMap extra(SingleObjectDeleter);
    extra.Construct(16, 0.75f);
    extra.Add(new String(L"client_id"), new String(CVKAppSettings::GetOwnClientId()));
    extra.Add(new String(L"client_secret"), new String(CVKAppSettings::GetOwnClientSecret()));
    const result r = pControl->Start(nullptr, nullptr, &extra, this);
    if (IsFailed(r)) AppLogException("[VKApp][VKFM] Fail to LaunchAppControl reason = %s", GetErrorMessage(r));
}

void CVKFormManager::OnAppControlCompleteResponseReceived(const AppId& appId, const String& operationId,
                                                          AppCtrlResult appControlResult, const IMap* pExtraData) {
    VK_LOG_ENTRY();
    if (pExtraData == nullptr || !operationId.Contains(OPERATION_ACCOUNT_USERINFO)) return;
    // Only the maker's account application, answering with success, is heard.
    if (appId != String(ACCOUNT_SERVICE_APP_ID) || appControlResult != APP_CTRL_RESULT_SUCCEEDED) {
        AppLog("[VKApp][VKFM] answer of %ls (%d) ignored", appId.GetPointer(), static_cast<int>(appControlResult));
        return;
    }
    CVKAppRepository* pRepository = Repository();
    auto text = [pExtraData](const wchar_t* pKey, bool& present) {
        const String* pValue = dynamic_cast<const String*>(pExtraData->GetValue(String(pKey)));
        present = pValue != nullptr;
        return pValue != nullptr ? *pValue : String();
    };
    bool present = false;
    const String errorMessage = text(L"errorMessage", present);
    if (present) {
        __errorStatus = EJX_ERROR_STATUS_GO_JX_WITH_SIGNIN;
        __accountServiceErrorMessage = errorMessage;
        CheckError();
    }
    const String firstName = text(L"firstName", present);
    if (present) pRepository->SetSignupWithJXFirstName(firstName);
    const String lastName = text(L"lastName", present);
    if (present) pRepository->SetSignupWithJXLastName(lastName);
    const String dateOfBirth = text(L"dateOfBirth", present);
    if (present) pRepository->SetSignupWithJXDateOfBirthName(dateOfBirth);
    const String email = text(L"emaiId", present);
    if (present) pRepository->SetSignupWithJXemailName(email);
    const String countryCode = text(L"countryCode", present);

    bool hasCheckValue = false;
    text(L"checkValue", hasCheckValue);
    if (!hasCheckValue) return;
    bool hasCheckList = false;
    const String checkList = text(L"checkList", hasCheckList);
    if (hasCheckList && checkList.Contains(L"EMAIL")) {
        RemoveAllPopup();
        StartSignupWithJXInvalidationPopup();
        return;
    }
    const bool korean = Util()->GetMccToISO3166_1() == String(L"kr");
    const bool complete = countryCode == String(L"KOR") && !firstName.IsEmpty() && !lastName.IsEmpty() &&
                          !dateOfBirth.IsEmpty() && !email.IsEmpty() && !checkList.Contains(L"NAME");
    if (pRepository->GetServiceCategory() == SERVICE_CATEGORY_SETUP_WIZARD) {
        pRepository->SetRealNameVerify(!korean || complete);
        PostToSelf(JX_RM_REAL_NAME_RESULT);
        return;
    }
    if (korean && !complete) {
        RemoveAllPopup();
        pRepository->SetRealNameVerify(false);
        StartErrorInfoPopUP(IDS_TITLE, IDS_VERIFY_IDENTITY, EJX_ERROR_STATUS_GO_NAME_VALIDATION, String(), false);
        return;
    }
    pRepository->SetRealNameVerify(true);
    PostToSelf(JX_RM_REAL_NAME_RESULT);
}

result CVKFormManager::SignOutToServiceApp() {
    VK_LOG_ENTRY();
    std::unique_ptr<Tizen::App::AppControl> pControl(
        AppManager::FindAppControlN(String(SERVICE_APP_ID), String(OPERATION_ACCOUNT_SIGNOUT)));
    if (!pControl) {
        const result r = IsFailed(GetLastResult()) ? GetLastResult() : E_OBJ_NOT_FOUND;
        AppLogException("[VKApp][VKFM] Fail to LaunchAppControl reason = %s", GetErrorMessage(r));
        return r;
    }
    HashMap extra(SingleObjectDeleter);
    extra.Construct(16, 0.75f);
    extra.Add(new String(L"client_id"), new String(CVKAppSettings::GetOwnClientId()));
    extra.Add(new String(L"client_secret"), new String(CVKAppSettings::GetOwnClientSecret()));
    extra.Add(new String(L"service_category"), new String(L"sign_out"));
    extra.Add(new String(L"other_action"), new String(L"sign_out"));
    const result r = pControl->Start(nullptr, nullptr, &extra, nullptr);
    if (IsFailed(r)) {
        AppLogException("[VKApp][VKFM] Fail to LaunchAppControl reason = %s", GetErrorMessage(r));
        return r;
    }
    RemoveAllPopup();
    // The sign-out is VarnekService's now; a caller still waiting hears that it was handed over.
    CVKAppControlManager* pAppControl = AppControlManager();
    if (pAppControl != nullptr && pAppControl->GetRequestId() != CVKAppControlManager::NO_REQUEST &&
        !pAppControl->IsAnswered()) {
        pAppControl->SendResultToAppControlManager(RESULT_CODE_SUCCESS, String(), true);
    } else {
        App::GetInstance()->Terminate();
    }
    return E_SUCCESS;
}

// ============================================================================
// Server replies
// ============================================================================

void CVKFormManager::OnCommunicateCompleted(EJXNetStatus status) {
    VK_LOG_ENTRY();
    __requestRunning = false;
    if (Repository() == nullptr || Util() == nullptr) return;
    switch (status) {
        case EJXNET_STATUS_ABORTED: OnAborted(); break;
        case EJXNET_STATUS_FAILED: OnFailed(); break;
        case EJXNET_STATUS_SUCCESS: OnSucceeded(); break;
        default: break;
    }
}

bool CVKFormManager::SwallowPairedError() {
    CVKAppRepository* pRepository = Repository();
    if (pRepository->IsGetUserInfoRunning() && __pairedError) {
        // The other half of the pair has shown its error already.
        pRepository->SetGetUserInfoRunning(false);
        __pairedError = false;
        __pairedReply = false;
        return true;
    }
    if (pRepository->IsGetUserInfoRunning()) __pairedError = true;
    return false;
}

void CVKFormManager::ShowNetworkErrorPopup() {
    if (__pWifiManager == nullptr) {
        StartErrorInfoPopUP(IDS_TITLE, IDS_NETWORK_ERROR, EJX_ERROR_STATUS_CLOSE_APP, String(), false);
    } else if (!__pWifiManager->IsActivated() && !Repository()->IsSimCardAvailable()) {
        StartErrorInfoPopUP(IDS_TITLE, IDS_NETWORK_NOT_AVAILABLE, EJX_ERROR_STATUS_WIFI_SETTINGS, String(), false);
    } else {
        StartErrorInfoPopUP(IDS_TITLE, IDS_NETWORK_ERROR, EJX_ERROR_STATUS_CLOSE_APP, String(), false);
    }
}

void CVKFormManager::OnAborted() {
    CVKAppRepository* pRepository = Repository();
    // A password change that did not go through leaves the password as it was.
    if (__currentRequestKind == JX_RM_CPW) pRepository->SetChangePasswordTryPw(String());
    if (pRepository->IsGetUserInfoRunning() && __pairedError) {
        pRepository->SetGetUserInfoRunning(false);
        __pairedError = false;
        return;
    }
    RemoveAllPopup();
    RemoveTokenReplies();
    if (__currentRequestKind == JX_RM_DEL_AUTHTOKEN || __currentRequestKind == JX_RM_DEL_USER_DEVICE) {
        // The sign-out did not reach the server (the local sign-out has happened).
        AppControlManager()->SendResultToAppControlManager(RESULT_CODE_FAILED, String(), true);
        return;
    }
    if (pRepository->IsGetUserInfoRunning()) __pairedError = true;
    ShowNetworkErrorPopup();
}

void CVKFormManager::RetryLegalText() {
    if (__pCommunicateServer == nullptr) return;
    CreateCommunicateServer(DataPath(JX_XML_FILE_PATH_TNC_CONTENTS));
    if (__pCommunicateServer == nullptr) return;
    if (__tncRetryLevel < 2) {
        // Level 1 asks for the country's default text, level 2 for the global one.
        ++__tncRetryLevel;
        __legalTextUrl.Clear();
        const JX_TERMSFORM_MODE mode =
            __currentRequestKind == JX_RM_TNC_GET_TAC ? JX_TERMSFORM_MODE_TERMS : JX_TERMSFORM_MODE_PRIVACY_POLICY;
        Started(
            __pCommunicateServer->StartGetTermsAndConditions(mode, static_cast<int>(__tncRetryLevel), __legalTextUrl),
            "StartGetTermsAndConditions");
        return;
    }
    RemoveAllPopup();
    StartErrorInfoPopUP(IDS_TITLE, IDS_NETWORK_NOT_AVAILABLE, EJX_ERROR_STATUS_CLOSE_APP, String(), false);
}

void CVKFormManager::OnFailed() {
    CVKAppRepository* pRepository = Repository();
    if (__currentRequestKind == JX_RM_CPW) pRepository->SetChangePasswordTryPw(String());
    switch (__currentRequestKind) {
        case JX_RM_TNC_GET_TAC:
        case JX_RM_TNC_GET_PRIVACY_POLICY: RetryLegalText(); return;
        case JX_RM_DEL_AUTHTOKEN:
        case JX_RM_DEL_USER_DEVICE:
            AppLog("[VKApp][VKFM] JX_RM_DEL_USER_DEVICE FAILED");
            RemoveAllPopup();
            // Not signed out at the server: the caller hears a failure.
            AppControlManager()->SendResultToAppControlManager(RESULT_CODE_FAILED, String(), true);
            return;
        case JX_RM_MODIFY_USER_INFO:
            RemoveAllPopup();
            StartErrorInfoPopUP(IDS_TITLE, IDS_PROCESSING_FAILED, EJX_ERROR_STATUS_CLOSE_APP, String(), false);
            return;
        case JX_RM_GET_MY_COUNTRYZONE:
            AppLog("[VKApp][VKFM] JX_RM_GET_MY_COUNTRYZONE FAILED");
            if (StateNow() != APP_CONTROL_STATE_SIGN_IN && StateNow() != APP_CONTROL_STATE_SIGN_UP) {
                RemoveAllPopup();
                pRepository->SetCountryZoneRequestByWifi(false);
                PostToSelf(JX_RM_TNC);
            } else if (pRepository->IsCountryZoneRequestByWifi()) {
                RemoveAllPopup();
                pRepository->SetCountryZoneRequestByWifi(false);
            } else {
                PostToSelf(JX_RM_GET_COUNTRY_LIST);
            }
            return;
        case JX_RM_AUTH_WITH_USER_DEVICE:
            RemoveTokenReplies();
            StartErrorInfoPopUP(IDS_TITLE, IDS_SIGN_IN_FAILED, EJX_ERROR_STATUS_GO_SIGN_IN, String(), false);
            return;
        default: OnServerCodeFailure(); return;
    }
}

void CVKFormManager::OnServerCodeFailure() {
    CVKAppRepository* pRepository = Repository();
    pRepository->SetCountryZoneRequestByWifi(false);
    if (SwallowPairedError()) return;
    RemoveAllPopup();
    __legalTextUrl.Clear();
    String code;
    String description;
    GetParsingNetErrorMsg(code, description);
    RemoveTokenReplies();
    AppLog("[VKApp][VKFM] server error code: %ls", code.GetPointer());
    const int category = pRepository->GetServiceCategory();
    if ((category == SERVICE_CATEGORY_ACCOUNT_DETAIL_FRONT || category == SERVICE_CATEGORY_ACCOUNT_DETAIL) &&
        CVKAccountManager::GetInstance() != nullptr && CVKAccountManager::GetInstance()->CheckUserNameExist() &&
        code == String(L"USR_3113")) {
        StartErrorInfoPopUP(IDS_TITLE, IDS_DEACTIVATED, EJX_ERROR_STATUS_SIGN_OUT_CLEANUP, String(), false);
        return;
    }
    const String message = Util()->GetErrorPopupMsg(code);
    if (message.IsEmpty()) {
        StartErrorInfoPopUP(IDS_TITLE, IDS_PROCESSING_FAILED, EJX_ERROR_STATUS_CLOSE_APP, String(), false);
        return;
    }
    if (code == String(L"USR_3117") || code == String(L"PRT_3011")) {
        // "Under NN ...": the age follows the first six characters.
        int age = 0;
        String digits;
        if (!IsFailed(description.SubString(6, 2, digits))) Integer::Parse(digits, age);  // unchanged when not a number
        pRepository->SetInfoPopupMessage(message, 70, 0, 1, age, 0, 0);
        StartErrorInfoPopUP(IDS_TITLE, message, EJX_ERROR_STATUS_CLOSE_APP, IDS_BUTTON_OK, true);
        return;
    }
    if (code == String(L"USR_3125") || code == String(L"USR_3112")) {
        StartErrorInfoPopUP(IDS_TITLE, IDS_NOT_IN_COUNTRY, EJX_ERROR_STATUS_BACK_TO_SIGN_INUP, IDS_BUTTON_OK, false);
        return;
    }
    StartErrorInfoPopUP(IDS_TITLE, message, EJX_ERROR_STATUS_CLOSE_APP, String(), false);
}

void CVKFormManager::RemoveTokenReplies() {
    // Replies that carry tokens do not stay once they have been read.
    if (__currentRequestKind == JX_RM_SIGN_IN) Util()->RemoveReplyFile(JX_JSON_FILE_PATH_AUTHENTICATION);
    if (__currentRequestKind == JX_RM_AUTH_WITH_USER_DEVICE) {
        Util()->RemoveReplyFile(JX_JSON_FILE_PATH_AUTH_WITH_USER_DEVICE);
    }
}

void CVKFormManager::OnSucceeded() {
    CVKAppRepository* pRepository = Repository();
    CJXUtil* pUtil = Util();
    switch (__currentRequestKind) {
        case JX_RM_TNC:
            AppLog("[VKApp][VKFM] Complete JX_RM_TNC");
            // fall through
        case JX_RM_TNC_UPDATE:
            if (IsFailed(pUtil->ParseXmlSetValues(String(JX_XML_FILE_PATH_FOR_TNC_MANDATORY)))) {
                // A checklist that cannot be read says nothing about what is required:
                // the road stops here instead of signing the user in.
                RemoveAllPopup();
                StartErrorInfoPopUP(IDS_TITLE, IDS_PROCESSING_FAILED, EJX_ERROR_STATUS_CLOSE_APP, String(), false);
                return;
            }
            DoCheckList();
            return;
        case JX_RM_SIGN_IN:
            pUtil->ParseJsonAndUpdateRegistry(JX_JSON_FILE_PATH_AUTHENTICATION);
            if (IsCurrentScene(ID_SCENE_PROFILE_CHECK_PASS_FORM)) {
                PostToSelf(JX_RM_TNC_CONFIRM_PW);
            } else if (pRepository->IsAddUserInformation()) {
                PostToSelf(JX_RM_GET_USER_INFO);
            }
            return;
        case JX_RM_CHECK_REAL_N: OnRealNameReply(); return;
        case JX_RM_GET_MY_COUNTRYZONE: OnCountryZoneReply(); return;
        case JX_RM_REG_USER_DEVICE:
        case JX_RM_AUTH_WITH_USER_DEVICE: OnSignInEnded(); return;
        case JX_RM_DEL_AUTHTOKEN:
            AppLog("[VKApp][VKFM]JX_RM_DEL_AUTHTOKEN");
            pRepository->SetServiceCategory(SERVICE_CATEGORY_SIGN_OUT);
            PostToSelf(JX_RM_DEL_USER_DEVICE);
            return;
        case JX_RM_DEL_USER_DEVICE:
            AppLog("[VKApp][VKFM] End JX_RM_DEL_USER_DEVICE");
            RemoveAllPopup();
            AppControlManager()->SendResultToAppControlManager(RESULT_CODE_SUCCESS, String(), true);
            return;
        default: OnOtherReply(); return;
    }
}

void CVKFormManager::OnRealNameReply() {
    CVKAppRepository* pRepository = Repository();
    if (__requireNameCheck == String(L"Y")) {
        // The servers accepted the check the checklist asked for: the flag the checklist
        // wrote (and the signed-in state carries on) no longer holds.
        __requireNameCheck = L"N";
        WriteValidationFlags();
    }
    if (StateNow() == APP_CONTROL_STATE_SIGN_UP) {
        PostToSelf(JX_RM_AUTH_WITH_USER_DEVICE);
        return;
    }
    if (pRepository->GetServiceCategory() == SERVICE_CATEGORY_START_NOTI1) {
        const String notificationCase = pRepository->GetNotificationCase();
        AppLog("[VKApp][VKFM] SERVICE_CATEGORY_START_NOTI1 noticase : %ls", notificationCase.GetPointer());
        if (notificationCase.Contains(L"noti_tnc")) {
            StartWatingPopUP();
            PostToSelf(JX_RM_TNC_GET_TAC);
        } else if (notificationCase.Contains(L"noti_email")) {
            PostToSelf(JX_RM_GET_EM_DOMAIN);
        } else if (notificationCase.Contains(L"noti_profile")) {
            pRepository->SetAddUserInformation(true);
            PostToSelf(JX_RM_GET_USER_INFO);
        } else {
            Terminate();
        }
        return;
    }
    if (__requireTncAccepted == String(L"Y")) {
        StartErrorInfoPopUP(IDS_TITLE, IDS_TERMS_UPDATED, EJX_ERROR_STATUS_GO_TNC, String(), false);
        return;
    }
    if (!IsEmailVerification()) return;
    CVKAccountManager* pAccounts = CVKAccountManager::GetInstance();
    const String userName =
        pAccounts != nullptr ? pAccounts->GetUserNameByAccountId(pAccounts->GetAccountId()) : String();
    const String loginId = RegistryValue(SECTION_USER_INFO, L"loginId");
    if (!userName.IsEmpty() && userName == loginId && StateNow() != APP_CONTROL_STATE_SIGN_IN) {
        DoVerification();
        return;
    }
    AppLog("[VKApp][VKFM] Configure : different em _d! JX_RM_SIGN_IN");
    PostToSelf(JX_RM_AUTH_WITH_USER_DEVICE);
}

void CVKFormManager::OnCountryZoneReply() {
    CVKAppRepository* pRepository = Repository();
    CJXUtil* pUtil = Util();
    AppLog("[VKApp][VKFM] JX_RM_GET_MY_COUNTRYZONE");
    const std::string path = Narrow(DataPath(JX_XML_FILE_PATH_GET_MY_COUNTRYZONE));
    const String country = pUtil->GetValueofXmlElement(path.c_str(), L"countryCode");
    const String mcc = pUtil->GetCountryCodeToMcc(country);
    if (!country.IsEmpty() && !pUtil->IsSeviceAvailabledMcc(mcc)) {
        pRepository->SetMyCountryZone(String());
        StartErrorInfoPopUP(IDS_TITLE, IDS_NOT_IN_COUNTRY, EJX_ERROR_STATUS_BACK_TO_SIGN_INUP, IDS_BUTTON_OK, false);
        return;
    }
    pRepository->SetMyCountryZone(country);
    if (pRepository->IsCountryZoneRequestByWifi()) {
        RemoveAllPopup();
        pRepository->SetCountryZoneRequestByWifi(false);
        return;
    }
    const AppControlState state = StateNow();
    const int category = pRepository->GetServiceCategory();
    if (state == APP_CONTROL_STATE_SIGN_UP && !country.IsEmpty()) {
        if (category != SERVICE_CATEGORY_SETUP_WIZARD && country == String(L"KR") && !pRepository->IsSignupWithJX()) {
            RemoveAllPopup();
            StartErrorInfoPopUP(IDS_TITLE, IDS_VERIFY_IDENTITY, EJX_ERROR_STATUS_GO_NAME_VALIDATION, String(), false);
        } else if (pRepository->IsSignupWithJX()) {
            StartAgreeCancelPopUP(IDS_SIGN_IN_WITH_DRAVIK, IDS_TITLE, EJX_ERROR_STATUS_JX_USER_INFO);
        } else if (category == SERVICE_CATEGORY_ACCOUNT_VERIFY || category == SERVICE_CATEGORY_ACCOUNT_MODIFY ||
                   category == SERVICE_CATEGORY_ACCOUNT_DETAIL_FRONT || category == SERVICE_CATEGORY_ACCOUNT_DETAIL) {
            PostToSelf(JX_RM_TNC);
        } else {
            PostToSelf(JX_RM_GET_SIGN_UP_FIELD);
        }
        return;
    }
    if (country.IsEmpty()) {
        if (state != APP_CONTROL_STATE_SIGN_IN && state != APP_CONTROL_STATE_SIGN_UP) {
            PostToSelf(JX_RM_TNC);
        } else {
            PostToSelf(JX_RM_GET_COUNTRY_LIST);
        }
        return;
    }
    PostToSelf(JX_RM_TNC);
}

void CVKFormManager::AddValidationFlags(CVKRegistryAccess::Entries& entries) const {
    entries.push_back(
        std::make_pair(String(L"TnCValidation"), String(__requireTncAccepted == String(L"N") ? L"Y" : L"N")));
    entries.push_back(
        std::make_pair(String(L"NameValidation"), String(__requireNameCheck == String(L"N") ? L"Y" : L"N")));
    entries.push_back(
        std::make_pair(String(L"EmailValidation"), String(__requireEmailValidation == String(L"N") ? L"Y" : L"N")));
}

void CVKFormManager::WriteUserInfo(const CVKRegistryAccess::Entries& entries) {
    // Replaced, not added (a later checklist changes the flags), in one write of the file.
    const result r = CVKRegistryAccess::SetValues(DataPath(REGISTRY_FILE), SECTION_USER_INFO, entries, "[VKApp][VKFM]");
    if (IsFailed(r)) AppLogException("[VKApp][VKFM] UserInfo not written [%s]", GetErrorMessage(r));
}

void CVKFormManager::WriteValidationFlags() {
    CVKRegistryAccess::Entries entries;
    AddValidationFlags(entries);
    WriteUserInfo(entries);
}

void CVKFormManager::OnSignInEnded() {
    CVKAppRepository* pRepository = Repository();
    CJXUtil* pUtil = Util();
    const EJXRequestMethodType kind = __currentRequestKind;
    if (kind == JX_RM_REG_USER_DEVICE) AppLog("[VKApp][VKFM] JX_RM_REG_USER_DEVICE");
    // The new state replaces the registry file in one piece when the batch closes: the
    // service never reads a removed or half-written sign-in, and a failure below leaves
    // no file.
    CVKStopPoint::Reach("SignInReplyReceived");
    CVKRegistryBatch batch(DataPath(REGISTRY_FILE), "[VKApp][VKFM]");
    pUtil->RegistryRemove(REGISTRY_FILE);
    const String mcc = pRepository->GetMccForUdateCheck();
    const wchar_t* pReply =
        kind == JX_RM_REG_USER_DEVICE ? JX_JSON_FILE_PATH_AUTHENTICATION : JX_JSON_FILE_PATH_AUTH_WITH_USER_DEVICE;
    const result parsed = pUtil->ParseJsonAndAddRegistry(pReply);
    if (IsFailed(parsed)) {
        pUtil->RemoveReplyFile(pReply);
        RemoveAllPopup();
        pUtil->RegistryRemove(REGISTRY_FILE);
        static_cast<void>(batch.Close());
        // The caller hears the failure now; the user is told before the program ends.
        AppControlManager()->SendResultToAppControlManager(RESULT_CODE_FAILED, String(), false);
        StartErrorInfoPopUP(IDS_TITLE, IDS_PROCESSING_FAILED, EJX_ERROR_STATUS_TERMINATE, String(), false);
        return;
    }
    // The device id, the network code and the checklist's validation flags join the
    // state just written, in one write of the file.
    CVKRegistryAccess::Entries entries;
    if (kind == JX_RM_REG_USER_DEVICE) {
        const std::string devicePath = Narrow(DataPath(JX_XML_FILE_PATH_REG_USER_DEVICE));
        if (!pUtil->IsXmlFile(devicePath.c_str()) && !pUtil->IsHtmlFile(devicePath.c_str())) {
            const String deviceId = PlainDeviceId(pUtil->ReadFile(String(JX_XML_FILE_PATH_REG_USER_DEVICE)));
            if (!deviceId.IsEmpty()) entries.push_back(std::make_pair(String(L"deviceID"), deviceId));
        }
    } else {
        entries.push_back(
            std::make_pair(String(L"deviceID"), PlainDeviceId(pUtil->GetValueofJSONKeyValue(pReply, L"deviceID"))));
    }
    pUtil->RemoveReplyFile(pReply);
    if (!mcc.IsEmpty()) entries.push_back(std::make_pair(String(L"mobileCountryCode"), mcc));
    AddValidationFlags(entries);
    WriteUserInfo(entries);
    // The platform account first, the registry file last (CVKSignInState): a program
    // ended in between leaves an account whose sign-in the next start takes for
    // signed out, never a registry sign-in without its account.
    const int category = pRepository->GetServiceCategory();
    CVKAccountManager* pAccounts = CVKAccountManager::GetInstance();
    if (category != SERVICE_CATEGORY_START_RESIGN_IN) {
        if (pAccounts == nullptr || IsFailed(pAccounts->SaveAccount(pRepository->GetSignInTryId()))) {
            // Rolled back: no half-signed-in state stays, and the caller hears it.
            RemoveAllPopup();
            AppLogException("[VKApp][VKFM] Complete JX_RM_SIGN_IN - SaveAccount (Account Manager) Failed!");
            pUtil->RegistryRemove(REGISTRY_FILE);
            static_cast<void>(batch.Close());
            pRepository->SetSignIned(false);
            AppControlManager()->SendResultToAppControlManager(RESULT_CODE_FAILED, String(), true);
            return;
        }
    }
    CVKStopPoint::Reach("SignInBetweenStores");
    if (IsFailed(batch.Close())) {
        // Nothing of the sign-in reached the file: rolled back like a reply that does not
        // parse, the account saved for it included.
        RemoveAllPopup();
        pUtil->RegistryRemove(REGISTRY_FILE);
        if (pAccounts != nullptr && IsFailed(pAccounts->DeleteAccount())) {
            AppLogException("[VKApp][VKFM] Complete JX_RM_SIGN_IN - DeleteAccount (Account Manager) Failed!");
        }
        AppControlManager()->SendResultToAppControlManager(RESULT_CODE_FAILED, String(), true);
        return;
    }
    CVKStopPoint::Reach("SignInStoresWritten");
    pRepository->SetSignIned(true);
    AppControlManager()->SendMessagePort(MESSAGE_PORT_STATE_SIGN_IN);
    const AppControlState state = StateNow();
    if (state == APP_CONTROL_STATE_SIGN_UP) {
        AppLog("[VKApp][VKFM] IsSignupWithJX[%d]", pRepository->IsSignupWithJX() ? 1 : 0);
        if (category == SERVICE_CATEGORY_SETUP_WIZARD) {
            RemoveAllPopup();
            GoForwardScene(ID_SCENE_WELLCOME_FORM, nullptr);
        } else if (kind == JX_RM_AUTH_WITH_USER_DEVICE || pRepository->IsSignupWithJX()) {
            RemoveAllPopup();
            pRepository->SetEmailverfyFailBySignin(false);
            pRepository->SetEmailverfyFailBySignup(false);
            StartErrorInfoPopUP(IDS_TITLE, IDS_ACTIVATED, EJX_ERROR_STATUS_EMAIL_VERIFIED_RESULT, IDS_BUTTON_OK, false);
        } else {
            PostToSelf(JX_RM_GET_EM_DOMAIN);
        }
        return;
    }
    if (state == APP_CONTROL_STATE_SIGN_IN && category == SERVICE_CATEGORY_SETUP_WIZARD) {
        RemoveAllPopup();
        ShowTextNotification(CJXUtil::GetLocalLanguage(IDS_SIGNED_IN));
        if (kind == JX_RM_REG_USER_DEVICE) {
            // Answered with the map of the category the caller asked for, then the account detail.
            AppControlManager()->SendResultToAppControlManager(RESULT_CODE_SUCCESS, String(), false);
            pRepository->SetServiceCategory(SERVICE_CATEGORY_ACCOUNT_DETAIL_FRONT);
            GoForwardScene(ID_SCENE_ACCOUNT_DETAIL_FRONT_FORM, nullptr);
        } else {
            AppControlManager()->SendResultToAppControlManager(RESULT_CODE_SUCCESS, String(), true);
        }
        return;
    }
    RemoveAllPopup();
    DoVerification();
}

void CVKFormManager::GoToLegalText(const String& title) {
    std::unique_ptr<ArrayList> pArgs = NewTextList({title, DataPath(JX_XML_FILE_PATH_TNC_CONTENTS)});
    GoForwardScene(ID_SCENE_WEBINFO_FORM, pArgs.get());
}

void CVKFormManager::OnOtherReply() {
    CVKAppRepository* pRepository = Repository();
    CJXUtil* pUtil = Util();
    const int category = pRepository->GetServiceCategory();
    switch (__currentRequestKind) {
        case JX_RM_TNC_GET_TAC:
            __tncRetryLevel = 0;
            AppLog("[VKApp][VKFM] OnCommunicateCompleted() JX_RM_TNC_GET_TAC");
            RemoveAllPopup();
            GoToLegalText(IDS_TITLE_TERMS);
            break;
        case JX_RM_TNC_GET_PERSONAL_INFO:
            AppLog("[VKApp][VKFM] OnCommunicateCompleted() JX_RM_TNC_GET_PERSONAL_INFO");
            RemoveAllPopup();
            GoToLegalText(IDS_TITLE_PERSONAL_INFO);
            break;
        case JX_RM_TNC_GET_PRIVACY_POLICY:
            RemoveAllPopup();
            __tncRetryLevel = 0;
            GoToLegalText(IDS_TITLE_PRIVACY_POLICY);
            break;
        case JX_RM_GET_SPECIAL_TERMS_LIST: OnSpecialTermsList(); break;
        case JX_RM_GET_SPECIAL_TERMS_FN:
            __tncRetryLevel = 0;
            AppLog("[VKApp][VKFM] OnCommunicateCompleted() JX_RM_GET_SPECIAL_TERMS_FN");
            if (IsCurrentScene(ID_SCENE_SPECIAL_TERMS_FORM) || IsCurrentScene(ID_SCENE_TNC_FORM) ||
                IsCurrentScene(ID_SCENE_TNC_INFO_FORM)) {
                RemoveAllPopup();
                GoToLegalText(__specialTermsTitle);
            }
            break;
        case JX_RM_TNC_CONFIRM_PW: {
            AppLog("[VKApp][VKFM] JX_RM_TNC_CONFIRM_PW ");
            const std::string path = Narrow(DataPath(JX_XML_FILE_PATH_FOR_CONFIRM_PASSWORD));
            // Only a reply that says "true" confirms the password.
            if (pUtil->GetValueofXmlStringElement(path.c_str(), L"boolean") != String(L"true")) {
                StartErrorInfoPopUP(IDS_TITLE, IDS_INCORRECT_PASSWORD, EJX_ERROR_STATUS_NONE, IDS_BUTTON_OK, false);
                break;
            }
            if (category == SERVICE_CATEGORY_ACCOUNT_VERIFY || category == SERVICE_CATEGORY_ACCOUNT_MODIFY) {
                if (pRepository->IsSimCardAvailable() && pUtil->IsValidMcc(pRepository->GetMcc())) {
                    PostToSelf(JX_RM_TNC);
                } else {
                    AppLog("[VKApp][VKFM] JX_RM_GET_MY_COUNTRYZONE");
                    StartWatingPopUP();
                    PostToSelf(JX_RM_GET_MY_COUNTRYZONE);
                }
            } else {
                pRepository->SetUserId(RegistryValue(SECTION_USER_INFO, L"userId"));
                PostToSelf(JX_RM_GET_USER_INFO);
            }
            break;
        }
        case JX_RM_RESEND_EMAIL:
            RemoveAllPopup();
            StartErrorInfoPopUP(IDS_TITLE, IDS_VERIFICATION_MAIL_SENT, EJX_ERROR_STATUS_NONE, IDS_BUTTON_OK, false);
            break;
        case JX_RM_GET_SIGN_UP_FIELD:
            if (IsCurrentScene(ID_SCENE_PROFILE_CHECK_PASS_FORM) || pRepository->IsAddUserInformation() ||
                (category == SERVICE_CATEGORY_ACCOUNT_MODIFY && StateNow() != APP_CONTROL_STATE_SIGN_UP)) {
                RemoveAllPopup();
                GoForwardScene(ID_SCENE_PROFILE_FORM, nullptr);
            } else if (pRepository->IsSignupWithJX()) {
                // Joined with the answer of the maker's account application.
                AppLog("[VKApp][VKFM] Async Test");
                if (!__pairedReply) {
                    __pairedReply = true;
                    break;
                }
                __pairedReply = false;
                AppLog("[VKApp][VKFM] Async Test");
                RemoveAllPopup();
                GoForwardScene(ID_SCENE_SIGN_UP_MANDATORY_FORM, nullptr);
            } else {
                RemoveAllPopup();
                GoForwardScene(ID_SCENE_SIGN_UP_MANDATORY_FORM, nullptr);
            }
            break;
        case JX_RM_SIGN_UP_DEVICE:
            AppLog("[VKApp][VKFM] JX_RM_SIGN_UP_DEVICE");
            if (!TakeNewAccount()) break;
            ForgetSignUpPassword();
            if (pUtil->GetMccToISO3166_1() == String(L"kr") &&
                (category != SERVICE_CATEGORY_SETUP_WIZARD || pRepository->GetRealNameVerify())) {
                PostToSelf(JX_RM_CHECK_REAL_N);
            } else {
                PostToSelf(JX_RM_AUTH_WITH_USER_DEVICE);
            }
            break;
        case JX_RM_CHECK_PLUS_MOBILE: {
            // Only a reply that names the new account counts as created.
            const std::string path = Narrow(DataPath(JX_XML_FILE_PATH_FOR_SIGN_UP_DEVICE));
            if (pUtil->GetValueofXmlStringElement(path.c_str(), L"string").IsEmpty()) {
                RemoveAllPopup();
                StartErrorInfoPopUP(IDS_TITLE, IDS_PROCESSING_FAILED, EJX_ERROR_STATUS_CLOSE_APP, String(), false);
                break;
            }
            ForgetSignUpPassword();
            if (category != SERVICE_CATEGORY_SETUP_WIZARD) {
                if (!pRepository->IsSignupWithJX()) {
                    PostToSelf(JX_RM_GET_EM_DOMAIN);
                } else if (TakeNewAccount()) {
                    PostToSelf(JX_RM_AUTH_WITH_USER_DEVICE);
                }
            } else if (pRepository->IsSignupWithJX() && pRepository->GetRealNameVerify()) {
                if (TakeNewAccount()) PostToSelf(JX_RM_AUTH_WITH_USER_DEVICE);
            } else {
                RemoveAllPopup();
                GoForwardScene(ID_SCENE_WELLCOME_FORM, nullptr);
            }
            break;
        }
        case JX_RM_CPW: {
            AppLog("[VKApp][VKFM] Complete JX_RM_CPW");
            const std::string path = Narrow(DataPath(JX_XML_FILE_PATH_CHANGE_PASSWORD));
            if (pUtil->GetValueofXmlStringElement(path.c_str(), L"boolean") != String(L"true")) {
                // Changed only when the reply says so.
                pRepository->SetChangePasswordTryPw(String());
                RemoveAllPopup();
                StartErrorInfoPopUP(IDS_TITLE, IDS_PROCESSING_FAILED, EJX_ERROR_STATUS_CLOSE_APP, String(), false);
                break;
            }
            // The new password is the account's password from now on.
            pRepository->SetSignInTryPw(pRepository->GetChangePasswordTryPw());
            pRepository->SetChangePasswordTryPw(String());
            RemoveAllPopup();
            ShowTextNotification(CJXUtil::GetLocalLanguage(IDS_PASSWORD_CHANGED));
            GoBackwardTo(ID_SCENE_PROFILE_FORM, SCENE_TRANSITION_ANIMATION_TYPE_NONE);
            break;
        }
        case JX_RM_GET_USER_INFO:
            AppLog("[VKApp][VKFM] JX_RM_GET_USER_INFO");
            if (!__pairedReply) {
                __pairedReply = true;  // the sign-up field list has not arrived yet
                __pairedError = false;
                break;
            }
            AppLog("[VKApp][VKFM] Async Test");
            __pairedReply = false;
            __pairedError = false;
            pRepository->SetGetUserInfoRunning(false);
            RemoveAllPopup();
            GoForwardScene(ID_SCENE_PROFILE_FORM, nullptr);
            break;
        case JX_RM_GET_EM_DOMAIN: {
            RemoveAllPopup();
            AppLog("[VKApp][VKFM] JX_RM_GET_EM_DOMAIN");
            const std::string path = Narrow(DataPath(JX_XML_FILE_PATH_GET_EMAIL_DOMAIN));
            const String url = pUtil->GetValueofXmlElement(path.c_str(), L"url");
            if (!IsCurrentScene(ID_SCENE_EMAIL_VERIFICATION_FORM)) {
                std::unique_ptr<ArrayList> pArgs(new (std::nothrow) ArrayList(SingleObjectDeleter));
                if (!pArgs || IsFailed(pArgs->Construct(10))) break;
                pArgs->Add(new Integer(0));
                pArgs->Add(new String(url));
                GoForwardScene(ID_SCENE_EMAIL_VERIFICATION_FORM, pArgs.get());
            } else {
                SceneManager* pSceneManager = SceneManager::GetInstance();
                Scene* pScene = pSceneManager->GetCurrentScene();
                if (pScene != nullptr && pScene->GetForm() != nullptr) pScene->GetForm()->SendUserEvent(1, nullptr);
            }
            break;
        }
        case JX_RM_GET_COUNTRY_LIST:
            RemoveAllPopup();
            AppLog("[VKApp][VKFM] JX_RM_GET_COUNTRY_LIST");
            GoForwardScene(ID_SCENE_COUNTRY_REGION_FORM, nullptr);
            break;
        case JX_RM_MODIFY_USER_INFO: {
            RemoveAllPopup();
            const std::string path = Narrow(DataPath(JX_XML_FILE_PATH_MODIFY_USER_INFO));
            // Saved only when the reply says so.
            if (pUtil->GetValueofXmlStringElement(path.c_str(), L"boolean") != String(L"true")) {
                StartErrorInfoPopUP(IDS_TITLE, IDS_PROCESSING_FAILED, EJX_ERROR_STATUS_CLOSE_APP, String(), false);
                break;
            }
            if (pRepository->IsAddUserInformation()) {
                DoVerification();
            } else if (category == SERVICE_CATEGORY_ACCOUNT_DETAIL_FRONT ||
                       category == SERVICE_CATEGORY_ACCOUNT_DETAIL) {
                ShowTextNotification(CJXUtil::GetLocalLanguage(IDS_SAVED));
                GoBackwardTo(ID_SCENE_ACCOUNT_DETAIL_FORM, SCENE_TRANSITION_ANIMATION_TYPE_NONE);
            } else if (category == SERVICE_CATEGORY_ACCOUNT_MODIFY) {
                ShowTextNotification(CJXUtil::GetLocalLanguage(IDS_SAVED));
                AppControlManager()->SendResultToAppControlManager(RESULT_CODE_SUCCESS, String(), true);
            }
            break;
        }
        case JX_RM_CHECK_EM_DUPLICATION: {
            RemoveAllPopup();
            const std::string path = Narrow(DataPath(JX_XML_FILE_PATH_CHECK_EMAIL_DULICATION));
            if (!pUtil->IsXmlFile(path.c_str())) {
                // Not an answer at all: the address is not taken as free.
                StartErrorInfoPopUP(IDS_TITLE, IDS_PROCESSING_FAILED, EJX_ERROR_STATUS_CLOSE_APP, String(), false);
                break;
            }
            const String value = pUtil->GetValueofXmlStringElement(path.c_str(), L"string");
            if (value.IsEmpty()) {
                AppLog("[VKApp][VKFM] Complete JX_RM_CHECK_EM_DUPLICATION");
                AppControlManager()->SetState(::APP_CONTROL_STATE_SIGN_UP);
                GoForwardScene(ID_SCENE_TNC_FORM, pRepository->GetSignUpList());
            } else {
                AppLog("[VKApp][VKFM] Success Complete JX_RM_CHECK_EM_DUPLICATION");
                if (pRepository->IsSignupWithJX()) {
                    StartErrorInfoPopUP(IDS_TITLE, IDS_EMAIL_REGISTERED_WITH_JX, EJX_ERROR_STATUS_SIGN_UP_WITH_JX_DATA,
                                        IDS_BUTTON_OK, false);
                } else {
                    StartErrorInfoPopUP(IDS_TITLE, IDS_ACCOUNT_EXISTS, EJX_ERROR_STATUS_CLOSE_APP, IDS_BUTTON_OK,
                                        false);
                }
            }
            break;
        }
        default: break;  // kinds without a reply of their own
    }
}

bool CVKFormManager::TakeNewAccount() {
    CVKAppRepository* pRepository = Repository();
    const std::string path = Narrow(DataPath(JX_XML_FILE_PATH_FOR_SIGN_UP_DEVICE));
    const String userId = Util()->GetValueofXmlStringElement(path.c_str(), L"string");
    if (userId.IsEmpty()) {
        // Only a reply that names the new account counts as created.
        RemoveAllPopup();
        StartErrorInfoPopUP(IDS_TITLE, IDS_PROCESSING_FAILED, EJX_ERROR_STATUS_CLOSE_APP, String(), false);
        return false;
    }
    pRepository->SetUserId(userId);
    pRepository->SetSignInTryId(pRepository->GetSignUpTryId());
    pRepository->SetSignInTryPw(pRepository->GetSignUpTryPw());
    return true;
}

void CVKFormManager::ForgetSignUpPassword() {
    // The account exists: neither the kept sign-up list nor the one the terms screen sent from
    // holds the password any longer.
    Repository()->ClearSignUpListPassword();
    if (CVKBaseForm* pForm = GetCurrentBaseForm()) pForm->ForgetSignUpPassword();
}

void CVKFormManager::OnSpecialTermsList() {
    AppLog("[VKApp][VKFM] JX_RM_GET_SPECIAL_TERMS_LIST");
    RemoveAllPopup();
    ArrayList displayNames(SingleObjectDeleter);
    ArrayList fileNames(SingleObjectDeleter);
    displayNames.Construct(10);
    fileNames.Construct(10);
    int count = 0;
    Util()->ParsingSpecialTermsData(String(JX_XML_FILE_PATH_GET_SPECIALTERMS_LIST), count, &displayNames, &fileNames);
    const String* pFirstName = dynamic_cast<const String*>(displayNames.GetAt(0));
    AppLog("[VKApp][VKFM] count %d List %d item %ls", count, displayNames.GetCount(),
           pFirstName != nullptr ? pFirstName->GetPointer() : L"");
    if (count != 1) {
        GoForwardScene(ID_SCENE_SPECIAL_TERMS_FORM, nullptr);
        return;
    }
    const String* pFile = dynamic_cast<const String*>(fileNames.GetAt(0));
    String file = pFile != nullptr ? *pFile : String();
    String title = pFirstName != nullptr ? *pFirstName : String();
    if (file.Contains(L"general.txt")) title = IDS_TITLE_TERMS;
    AppLog("[VKApp][VKFM] JX_RM_GET_SPECIAL_TERMS_LIST %ls terms show", file.GetPointer());
    AppLog("[VKApp][VKFM] JX_RM_GET_SPECIAL_TERMS_LIST %ls terms show", title.GetPointer());
    StartWatingPopUP();
    // Kept until the event has been handled: the platform passes the very list.
    __pSpecialTermsArgs = NewTextList({file, title});
    SendUserEvent(JX_RM_GET_SPECIAL_TERMS_FN, __pSpecialTermsArgs.get());
}

// ============================================================================
// Checklist and verification
// ============================================================================

void CVKFormManager::SetTncMandatoryParam(TncMandatoryParam* pParam) {
    VK_LOG_ENTRY();
    if (pParam == nullptr) return;
    CVKAppRepository* pRepository = Repository();
    __userCountryCode = pParam->userCountryCode;
    __mobileCountryCode = pParam->mobileCountryCode;
    __requireTncAccepted = pParam->requireTncAccepted;
    __privacyAccepted = pParam->privacyAccepted;
    __requireNameCheck = pParam->requireNameCheck;
    __requireEmailValidation = pParam->requireEmailValidation;
    __isAddInfomarion = pParam->isAddInfomarion;
    if (pRepository == nullptr) return;
    pRepository->SetAddUserInformation(__isAddInfomarion);
    pRepository->SetMccForUpdateCheck(__mobileCountryCode);
    pRepository->SetUserCountryCode(__userCountryCode);
    pRepository->SetEmailVerifyStatus(__requireEmailValidation != String(L"Y"));
    WriteValidationFlags();
}

void CVKFormManager::DoCheckList() {
    VK_LOG_ENTRY();
    CVKAppRepository* pRepository = Repository();
    if (__requireNameCheck == String(L"Y")) {
        StartErrorInfoPopUP(IDS_TITLE, IDS_VERIFY_IDENTITY, EJX_ERROR_STATUS_GO_NAME_VALIDATION, String(), false);
        return;
    }
    if (__requireTncAccepted == String(L"Y") || __privacyAccepted == String(L"Y")) {
        StartErrorInfoPopUP(IDS_TITLE, IDS_TERMS_UPDATED, EJX_ERROR_STATUS_GO_TNC, String(), false);
        return;
    }
    if (!IsEmailVerification()) return;
    AppLog("[VKApp][VKFM] DoCheckList() Is SignIned %d", pRepository->IsSignIned() ? 1 : 0);
    const AppControlState state = StateNow();
    if (!pRepository->IsSignIned() && (state == APP_CONTROL_STATE_SIGN_IN || state == APP_CONTROL_STATE_SIGN_UP) &&
        pRepository->GetServiceCategory() != SERVICE_CATEGORY_START_NOTI1) {
        PostToSelf(JX_RM_AUTH_WITH_USER_DEVICE);
        return;
    }
    DoVerification();
}

bool CVKFormManager::IsEmailVerification() {
    VK_LOG_ENTRY();
    if (__requireEmailValidation != String(L"Y")) return true;
    AppLog("[VKApp][VKFM] IsemVerification() emValidation");
    CVKAppRepository* pRepository = Repository();
    if (pRepository->IsSkipCase()) {
        RemoveAllPopup();
        pRepository->SetSkipCase(false);
        StartErrorInfoPopUP(IDS_TITLE, IDS_EMAIL_NOT_VERIFIED, EJX_ERROR_STATUS_TERMINATE, IDS_BUTTON_OK, false);
    } else {
        StartErrorInfoPopUP(IDS_TITLE, IDS_EMAIL_NOT_VERIFIED, EJX_ERROR_STATUS_GO_EMAIL_VERIFICATION, IDS_BUTTON_OK,
                            false);
    }
    return false;
}

void CVKFormManager::DoVerification() {
    VK_LOG_ENTRY();
    CVKAppRepository* pRepository = Repository();
    const int category = pRepository->GetServiceCategory();
    if (pRepository->IsEmailVerifyFailBySignin() || pRepository->IsEmailVerifyFailBySignup()) {
        RemoveAllPopup();
        pRepository->SetEmailverfyFailBySignin(false);
        pRepository->SetEmailverfyFailBySignup(false);
        StartErrorInfoPopUP(IDS_TITLE, IDS_ACTIVATED, EJX_ERROR_STATUS_EMAIL_VERIFIED, IDS_BUTTON_OK, false);
        return;
    }
    switch (category) {
        case SERVICE_CATEGORY_ACCOUNT_VERIFY:
            RemoveAllPopup();
            AppControlManager()->SendResultToAppControlManager(RESULT_CODE_SUCCESS, String(), true);
            return;
        case SERVICE_CATEGORY_ACCOUNT_MODIFY:
            AppLog("[VKApp][VKFM] ACCOUNT_DETAIL em Verification checked");
            if (StateNow() == APP_CONTROL_STATE_PROFILE_CHECK) {
                pRepository->SetUserId(RegistryValue(SECTION_USER_INFO, L"userId"));
                PostToSelf(JX_RM_GET_USER_INFO);
            } else {
                RemoveAllPopup();
                AppControlManager()->SendResultToAppControlManager(RESULT_CODE_FAILED, String(), true);
            }
            return;
        case SERVICE_CATEGORY_ACCOUNT_ADD:
        case SERVICE_CATEGORY_START_RESIGN_IN:
            if (StateNow() == APP_CONTROL_STATE_SIGN_IN || IsCurrentScene(ID_SCENE_SIGN_IN_FORM) ||
                IsCurrentScene(ID_SCENE_TNC_FORM)) {
                ShowTextNotification(CJXUtil::GetLocalLanguage(IDS_SIGNED_IN));
            }
            // The account-add caller gets its account id: answered before the category changes.
            AppControlManager()->SendResultToAppControlManager(RESULT_CODE_SUCCESS, String(), false);
            pRepository->SetServiceCategory(SERVICE_CATEGORY_ACCOUNT_DETAIL_FRONT);
            GoForwardScene(ID_SCENE_ACCOUNT_DETAIL_FRONT_FORM, nullptr);
            return;
        case SERVICE_CATEGORY_ACCOUNT_DETAIL_FRONT:
        case SERVICE_CATEGORY_ACCOUNT_DETAIL:
            RemoveAllPopup();
            if (IsCurrentScene(ID_SCENE_ACCOUNT_DETAIL_FORM)) {
                AppLog("[VKApp][VKFM] ACCOUNT_DETAIL Verification checked");
                return;
            }
            if (IsSceneAlive(ID_SCENE_ACCOUNT_DETAIL_FORM)) {
                GoBackwardTo(ID_SCENE_ACCOUNT_DETAIL_FORM, SCENE_TRANSITION_ANIMATION_TYPE_NONE);
                return;
            }
            break;
        default: break;
    }
    AppControlManager()->SendResultToAppControlManager(
        pRepository->GetAccessToken().IsEmpty() ? RESULT_CODE_FAILED : RESULT_CODE_SUCCESS, String(), true);
}

// ============================================================================
// Error codes, background replies and the exchange log
// ============================================================================

result CVKFormManager::GetParsingNetErrorMsg(String& code, String& description) {
    CJXUtil* pUtil = Util();
    if (pUtil == nullptr) return E_FAILURE;
    const char* pXmlFile = nullptr;
    bool xmlTest = true;
    const wchar_t* pJsonFile = nullptr;
    switch (__currentRequestKind) {
        case JX_RM_TNC: pXmlFile = JX_XML_FILE_PATH_FOR_TNC_MANDATORY; break;
        case JX_RM_TNC_CONFIRM_PW:
            AppLog("[VKApp][VKFM] JX_RM_TNC_CONFIRM_PASSWORD");
            pXmlFile = JX_XML_FILE_PATH_FOR_CONFIRM_PASSWORD;
            break;
        case JX_RM_SIGN_IN: pJsonFile = JX_JSON_FILE_PATH_AUTHENTICATION; break;
        case JX_RM_GET_SIGN_UP_FIELD: pXmlFile = JX_XML_FILE_PATH_FOR_SIGNUP_BY_SIGNIN; break;
        case JX_RM_SIGN_UP_DEVICE: pXmlFile = JX_XML_FILE_PATH_FOR_SIGN_UP_DEVICE; break;
        case JX_RM_CPW: pXmlFile = JX_XML_FILE_PATH_CHANGE_PASSWORD; break;
        case JX_RM_GET_USER_INFO: pXmlFile = JX_XML_FILE_PATH_GET_USER_INFO; break;
        case JX_RM_DEL_AUTHTOKEN: pJsonFile = JX_JSON_FILE_PATH_DEL_AUTHENTICATION; break;
        case JX_RM_GET_EM_DOMAIN: pXmlFile = JX_XML_FILE_PATH_GET_EMAIL_DOMAIN; break;
        case JX_RM_GET_COUNTRY_LIST: pJsonFile = L"CountryList.xml"; break;
        case JX_RM_MODIFY_USER_INFO: AppLog("[VKApp][VKFM] JX_RM_MODIFY_USER_INFO"); return E_SUCCESS;
        case JX_RM_CHECK_REAL_N:
            pXmlFile = JX_XML_FILE_PATH_MODIFY_REAL_NAME;
            xmlTest = false;
            break;
        case JX_RM_REG_USER_DEVICE:
            pXmlFile = JX_XML_FILE_PATH_REG_USER_DEVICE;
            xmlTest = false;
            break;
        case JX_RM_CHECK_EM_DUPLICATION:
            pXmlFile = JX_XML_FILE_PATH_CHECK_EMAIL_DULICATION;
            xmlTest = false;
            break;
        case JX_RM_AUTH_WITH_USER_DEVICE: pJsonFile = JX_JSON_FILE_PATH_AUTH_WITH_USER_DEVICE; break;
        case JX_RM_CHECK_PLUS_MOBILE: pXmlFile = JX_XML_FILE_PATH_FOR_SIGN_UP_DEVICE; break;
        default: return E_FAILURE;
    }
    if (pJsonFile != nullptr) return pUtil->ParseJsonNetError(pJsonFile, code, description);
    const std::string path = Narrow(DataPath(pXmlFile));
    if (!xmlTest || pUtil->IsXmlFile(path.c_str()))
        pUtil->GetValueofXmlElementForNetError(path.c_str(), code, description);
    return E_SUCCESS;
}

void CVKFormManager::OnAsyncCommunicateCompleted(EJXAsyncNetStatus status, EJXNetAsyncCalledByType kind) {
    CVKAppRepository* pRepository = Repository();
    if (pRepository == nullptr || Util() == nullptr) return;
    if (status == EJXNET_STATUS_SUCCESS && kind == EJXNET_CALLED_BY_ASYNC_USERINFO_FIELD) {
        AppLog("[VKApp][VKFM] EJXNET_CALLED_BY_ASYNC_USERINFO_FIELD");
        if (!__pairedReply) {
            __pairedReply = true;  // the user-information reply has not arrived yet
            __pairedError = false;
            return;
        }
        AppLog("[VKApp][VKFM] Async Test");
        __pairedReply = false;
        __pairedError = false;
        pRepository->SetGetUserInfoRunning(false);
        RemoveAllPopup();
        GoForwardScene(ID_SCENE_PROFILE_FORM, nullptr);
        return;
    }
    if (status != EJXNET_STATUS_FAILED && status != EJXNET_STATUS_ABORTED) return;
    AppLog("[VKApp][VKFM]Async Error State %d", __pairedError ? 1 : 0);
    if (pRepository->IsGetUserInfoRunning() && __pairedError) {
        pRepository->SetGetUserInfoRunning(false);
        __pairedReply = false;
        __pairedError = false;
        return;
    }
    RemoveAllPopup();
    if (status == EJXNET_STATUS_FAILED && kind == EJXNET_CALLED_BY_ASYNC_USERINFO_FIELD) {
        __pairedError = true;
        String code;
        String description;
        const std::string path = Narrow(DataPath(JX_XML_FILE_PATH_FOR_SIGNUP_BY_SIGNIN));
        if (Util()->IsXmlFile(path.c_str())) Util()->GetValueofXmlElementForNetError(path.c_str(), code, description);
        const String message = Util()->GetErrorPopupMsg(code);
        StartErrorInfoPopUP(IDS_TITLE, message.IsEmpty() ? String(IDS_PROCESSING_FAILED) : message,
                            EJX_ERROR_STATUS_CLOSE_APP, String(), false);
        return;
    }
    if (status == EJXNET_STATUS_FAILED) {
        // No response at all: the pair ends here, with the network error.
        pRepository->SetGetUserInfoRunning(false);
        __pairedReply = false;
        __pairedError = false;
        if (__pCommunicateServer != nullptr && __currentRequestKind == JX_RM_GET_USER_INFO && __requestRunning) {
            delete __pCommunicateServer;  // its reply could only wait for this one
            __pCommunicateServer = nullptr;
            __requestRunning = false;
        }
        ShowNetworkErrorPopup();
        return;
    }
    if (pRepository->IsGetUserInfoRunning()) __pairedError = true;
    ShowNetworkErrorPopup();
}

void CVKFormManager::ShowCommunicateServerLogFormat(bool success, bool async, const String& logCode,
                                                    long long startTicks, long long endTicks,
                                                    Tizen::Net::Http::HttpResponse* pResponse) {
    if (pResponse == nullptr) return;
    const wchar_t* pTag = async ? L"VKACS" : L"VKCS";
    const String caller = Repository() != nullptr ? Repository()->GetCallerAppId() : String();
    const String elapsed = LongLong::ToString(endTicks - startTicks);
    String version(L"HTTP/");
    version.Append(pResponse->GetVersion());
    String statusLine;
    statusLine.Append(static_cast<int>(pResponse->GetHttpStatusCode()));
    statusLine.Append(L" ");
    statusLine.Append(pResponse->GetStatusText());
    AppLog("[VKApp][%ls][%ls][%ls]svapi complete + %ls + %ls %ls", pTag, caller.GetPointer(), logCode.GetPointer(),
           elapsed.GetPointer(), version.GetPointer(), statusLine.GetPointer());
    if (success) return;
    String code;
    String description;
    GetParsingNetErrorMsg(code, description);
    AppLog("[VKApp][%ls][%ls]code: %ls, message: %ls", pTag, caller.GetPointer(), code.GetPointer(),
           description.GetPointer());
}

// ============================================================================
// Wi-Fi events: the application handles them
// ============================================================================

void CVKFormManager::OnWifiActivated(result /*r*/) {}
void CVKFormManager::OnWifiDeactivated(result /*r*/) {}
void CVKFormManager::OnWifiConnected(const String& /*ssid*/, result /*r*/) {}
void CVKFormManager::OnWifiDisconnected() {}
void CVKFormManager::OnWifiRssiChanged(long /*rssi*/) {}
void CVKFormManager::OnWifiScanCompletedN(const IList* pWifiBssInfoList, result /*r*/) { delete pWifiBssInfoList; }
