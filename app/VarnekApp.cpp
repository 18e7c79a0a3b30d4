#include "VarnekApp.h"

#include "CJXSizeRepository.h"
#include "CJXUtil.h"
#include "CVKAccountManager.h"
#include "CVKAppControlManager.h"
#include "CVKAppRepository.h"
#include "CVKBase32.h"
#include "CVKBaseForm.h"
#include "CVKCountryGate.h"
#include "CVKFlowLink.h"
#include "CVKFormManager.h"
#include "CVKNotificationLaunchData.h"
#include "CVKRegistryAccess.h"
#include "CVKReplyFolder.h"
#include "CVKRequestAside.h"
#include "CVKRequestIntake.h"
#include "CVKRequestTable.h"
#include "CVKSceneRegister.h"
#include "CVKSignInState.h"
#include "CVKUnfinishedSignIn.h"
#include "CVKWaitingRequests.h"
#include "PrefixSqelog.h"
#include "ServiceCategory.h"
#include "SignedInRegistry.h"
#include "VarnekFrame.h"
#include "TextIds.h"

#include <Tizen/App/AppControl.h>
#include <Tizen/App/AppControlIds.h>
#include <Tizen/App/AppControlProviderManager.h>
#include <Tizen/App/AppManager.h>
#include <Tizen/Base/Collection/HashMap.h>
#include <Tizen/Base/Log.h>
#include <Tizen/Base/Runtime/Timer.h>
#include <Tizen/Graphics/Color.h>
#include <Tizen/Net/Wifi/WifiManager.h>
#include <Tizen/Shell/NotificationManager.h>
#include <Tizen/System/SettingInfo.h>
#include <Tizen/Ui/Controls/Form.h>
#include <Tizen/Ui/Controls/Frame.h>
#include <Tizen/Ui/Scenes/ForwardSceneTransition.h>
#include <Tizen/Ui/Scenes/SceneManager.h>

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <vector>

using namespace Tizen::App;
using namespace Tizen::Base;
using namespace Tizen::Base::Collection;
using namespace Tizen::Base::Runtime;
using namespace Tizen::Net::Wifi;
using namespace Tizen::System;
using namespace Tizen::Ui::Controls;
using namespace Tizen::Ui::Scenes;

namespace {

const wchar_t* const LANGUAGE_SETTING_KEY = L"http://tizen.org/setting/locale.language";
const wchar_t* const STORE_APP_ID = L"m2xk58tc7r.VarnekStore";
// The store's extra-data key: a capital L, U+201D, requestData, U+201D.
const wchar_t* const STORE_REQUEST_KEY = L"L\u201DrequestData\u201D";
const wchar_t* const STORE_MAIN_PAGE = L"varnekstore://MainPage";


const wchar_t* const IDS_TNC_UPDATED = TextId::
    IDS_QELMAC_BODY_TERMS_AND_CONDITIONS_HAVE_BEEN_UPDATED_READ_AND_AGREE_IN_ORDER_TO_CONTINUE_WITH_VARNEK_SERVICES;
const wchar_t* const IDS_FIELDS_REQUIRED = TextId::IDS_QELMAC_BODY_ALL_THE_REQUIRED_FIELDS_MUST_BE_FILLED_IN;
const wchar_t* const IDS_ACCOUNT_CREATED =
    TextId::IDS_QELMAC_BODY_YOUR_VARNEK_HAS_BEEN_CREATED_YOU_CAN_NOW_ENJOY_A_VARIETY_OF_SERVICES;
const wchar_t* const IDS_SIGNED_OUT =
    TextId::IDS_QELMAC_BODY_YOUR_VARNEK_HAS_BEEN_SIGNED_OUT_SIGN_IN_AGAIN_TO_USE_VARNEK_SERVICES;
const wchar_t* const IDS_SIGN_IN_AGAIN = TextId::IDS_QELMAC_BODY_SIGN_IN_AGAIN_TO_USE_VARNEK_SERVICES;
const wchar_t* const IDS_TITLE = TextId::IDS_QELMAC_BODY_VARNEK;
const wchar_t* const IDS_DEACTIVATED =
    TextId::IDS_QELMAC_BODY_THIS_ACCOUNT_HAS_BEEN_DEACTIVATED_SIGN_IN_TO_ANOTHER_ACCOUNT_OR_CREATE_A_NEW_ACCOUNT;

const wchar_t* ExistWord(const String& value) { return value.IsEmpty() ? L"empty" : L"exist"; }

using SignedInRegistry::RegistryLoginId;
using SignedInRegistry::RegistryValue;

Form* CurrentForm() {
    UiApp* pApp = UiApp::GetInstance();
    Frame* pFrame = pApp != nullptr && pApp->GetAppFrame() != nullptr ? pApp->GetAppFrame()->GetFrame() : nullptr;
    return pFrame != nullptr ? pFrame->GetCurrentForm() : nullptr;
}

}  // namespace

UiApp* VarnekApp::CreateInstance() {
    VK_LOG_ENTRY();
    return new (std::nothrow) VarnekApp();
}

VarnekApp::VarnekApp()
    : __pWifiManagerInit(nullptr),
      __pResignTimer(nullptr),
      __resignPending(false),
      __refused(false),
      __running(false),
      __takePosted(false),
      __frameColourKept(false) {
    VK_LOG_ENTRY();
}

VarnekApp::~VarnekApp() {
    VK_LOG_ENTRY();
    delete __pResignTimer;
    delete __pWifiManagerInit;
}

// ============================================================================
// Start-up and termination
// ============================================================================

bool VarnekApp::OnAppInitializing(AppRegistry& /*appRegistry*/) {
    VK_LOG_ENTRY();
    AppLog("[VKApp][VKA]OnAppInitializing()");
    // First, so that the request of a launch reaches the intake before the first scene.
    AppControlProviderManager::GetInstance()->SetAppControlProviderEventListener(this);

    if (IsFailed(CVKAccountManager::CreateInstance())) {
        AppLogException("[VKApp][VKA] Failed new CVKAccountManager");
        return false;
    }
    if (IsFailed(CVKAppControlManager::CreateInstance())) {
        AppLogException("[VKApp][VKA] Failed new CVKAppControlManager");
        return false;
    }
    if (IsFailed(CVKFormManager::CreateInstance())) {
        AppLogException("[VKApp][VKA] Failed new CVKFormManager");
        return false;
    }
    if (IsFailed(CVKAppRepository::CreateInstance())) {
        AppLogException("[VKApp][VKA] Failed new CVKAppRepository");
        return false;
    }
    if (IsFailed(CJXUtil::CreateInstance())) {
        AppLogException("[VKApp][VKA] Failed new CJXUtil");
        return false;
    }
    if (CJXSizeRepository::Initialize() != E_SUCCESS) return false;
    CJXUtil* pUtil = CJXUtil::GetInstance();
    pUtil->SetLayoutMetrics(CJXSizeRepository::DEFAULT_FORM_W, CJXSizeRepository::DEFAULT_FORM_H,
                            CJXSizeRepository::FONT_HELP_TEXT);
    CVKAppRepository::GetInstance()->Initialize();
    if (pUtil->Initialize() != E_SUCCESS) {
        AppLogException("[VKApp][VKA] Failed to pCJXUtil->Initialize()");
        return false;
    }
    CVKFormManager::GetInstance()->Construct();
    CVKFormManager::GetInstance()->SetRequestEndedHandler([this] { OnRequestEnded(); });
    CVKAppControlManager::GetInstance()->SetEndKeptHandler([this] { OnRequestEnded(); });
    // The screens reach the flow and the caller's answer only through these.
    CVKFlowLink::SetFormFlow(CVKFormManager::GetInstance());
    CVKFlowLink::SetCallerAnswer(CVKAppControlManager::GetInstance());
    SettleStoredState();

    __pWifiManagerInit = new (std::nothrow) WifiManager();
    if (__pWifiManagerInit != nullptr && IsFailed(__pWifiManagerInit->Construct(*this))) {
        AppLog("[VKApp][VKA]delete __pWifiManagerInit");
        delete __pWifiManagerInit;
        __pWifiManagerInit = nullptr;
    }
    SettingInfo::GetValue(LANGUAGE_SETTING_KEY, __displayLanguage);
    SettingInfo::AddSettingEventListener(*this);
    return true;
}

void VarnekApp::OpenReplyFolder() {
    CVKRequestTable::RemoveReplies(GetAppDataPath());  // left in the data folder by earlier versions
    __leftSignIns.clear();
    static_cast<void>(CVKReplyFolder::Open(GetAppDataPath(), "Varnek",
                                           {String(JX_JSON_FILE_PATH_AUTH_WITH_USER_DEVICE).ToUtf8()}, __leftSignIns));
}

void VarnekApp::CloseReplyFolder() {
    if (CVKReplyFolder::IsOpen())
        CVKReplyFolder::Close();
    else
        CVKRequestTable::RemoveReplies(GetAppDataPath());
}

namespace {

// A reply folder a killed run left with a sign-in's reply, and the session that reply holds and
// the stores do not (none: nothing to hand on); kept: left for the next start as it is.
struct LeftSignIn {
    std::string folder;
    std::unique_ptr<HashMap> pSession;
    bool kept;
};

// The sessions of the left sign-in replies, read before the stores are settled (which may
// remove the registry file that tells a stored sign-in). A registry file that cannot be read
// tells nothing: the folder stays for the next start.
std::vector<LeftSignIn> ReadLeftSignIns(const String& registryPath,
                                        const std::vector<CVKReplyFolder::LeftReply>& replies) {
    std::vector<LeftSignIn> left;
    for (const CVKReplyFolder::LeftReply& reply : replies) {
        LeftSignIn signIn{reply.folder, std::unique_ptr<HashMap>(new (std::nothrow) HashMap(SingleObjectDeleter)),
                          false};
        bool stored = false;
        if (!signIn.pSession || IsFailed(signIn.pSession->Construct(4, 0.75f))) {
            signIn.kept = true;
        } else if (!CVKUnfinishedSignIn::AddReplyToHandOver(reply.path, nullptr, *signIn.pSession)) {
            signIn.pSession.reset();  // it names no session
        } else if (IsFailed(CVKUnfinishedSignIn::IsStored(registryPath, *signIn.pSession, stored))) {
            signIn.kept = true;
        } else if (stored) {
            signIn.pSession.reset();  // the stores hold it
        }
        left.push_back(std::move(signIn));
    }
    return left;
}

// Hands each left session to VarnekService's sign-out, then removes its folder; a folder whose
// hand-over could not be started stays for the next start (as does every other reply of it).
void SignOutLeftSignIns(const std::vector<LeftSignIn>& left) {
    std::vector<std::string> kept;
    for (const LeftSignIn& signIn : left) {
        if (signIn.kept) kept.push_back(signIn.folder);
        if (signIn.kept || !signIn.pSession) continue;
        AppLog("[VKApp][VKA] a sign-in reply an earlier run left unstored: its session is signed out");
        if (IsFailed(CVKFormManager::GetInstance()->SignOutUnfinishedSignIn(*signIn.pSession))) {
            AppLogException("[VKApp][VKA] the left sign-in's session is left for the next start");
            kept.push_back(signIn.folder);
        }
    }
    for (const LeftSignIn& signIn : left) {
        if (std::find(kept.begin(), kept.end(), signIn.folder) == kept.end()) CVKReplyFolder::RemoveLeft(signIn.folder);
    }
}

}  // namespace

void VarnekApp::SettleStoredState() {
    // The replies killed runs left (a sign-in's live tokens, the user's record among them) go.
    OpenReplyFolder();
    const String dataFolder = GetAppDataPath();
    const String registryPath = dataFolder + CVKRegistryAccess::FILE_NAME;
    // A sign-in a killed run did not get to store: read before the stores are settled, which
    // may remove the file that holds it.
    HashMap unfinished(SingleObjectDeleter);
    unfinished.Construct(4, 0.75f);
    const bool hasUnfinished = CVKUnfinishedSignIn::AddToHandOver(registryPath, unfinished);
    std::vector<LeftSignIn> left = ReadLeftSignIns(registryPath, __leftSignIns);
    __leftSignIns.clear();
    const CVKSignInState::Finding found = CVKSignInState::Reconcile(registryPath, dataFolder, "[VKApp][VKA]");
    if (hasUnfinished) SignOutUnfinishedSignIn(registryPath, unfinished);
    SignOutLeftSignIns(left);
    // A session without its platform account is ended at the servers too, not only here; a
    // service that cannot be started leaves the file for the next start.
    if (found == CVKSignInState::SIGN_IN_STATE_ACCOUNTLESS &&
        IsFailed(CVKFormManager::GetInstance()->SignOutAccountlessSignIn()))
        AppLogException("[VKApp][VKA] the signed-in state without its account is left for the next start");
}

void VarnekApp::SignOutUnfinishedSignIn(const String& registryPath, const IMap& session) {
    // Its session is ended at the servers too; a service that cannot be started leaves it for
    // the next start.
    AppLog("[VKApp][VKA] a sign-in not stored by an earlier run: its session is signed out");
    if (IsFailed(CVKFormManager::GetInstance()->SignOutUnfinishedSignIn(session))) {
        AppLogException("[VKApp][VKA] the unfinished sign-in's session is left for the next start");
        static_cast<void>(CVKUnfinishedSignIn::KeepHandOver(registryPath, session));
        return;
    }
    static_cast<void>(CVKUnfinishedSignIn::Forget(registryPath));
}

bool VarnekApp::OnAppWillTerminate() {
    VK_LOG_ENTRY();
    AppLog("[VKApp][VKA]OnAppWillTerminate ");
    AnswerBeforeTheEnd();
    return true;
}

void VarnekApp::AnswerBeforeTheEnd() {
    CVKAppControlManager* pAppControl = CVKAppControlManager::GetInstance();
    if (pAppControl == nullptr) return;
    if (__resignPending) {
        // The request in hand waits for its sign-in-again notification: it goes now.
        __pResignTimer->Cancel();
        __resignPending = false;
        PostResignNotification(false);
    }
    if (pAppControl->GetRequestId() != CVKAppControlManager::NO_REQUEST && !pAppControl->IsAnswered()) {
        CVKFormManager* pFormManager = CVKFormManager::GetInstance();
        const bool madeAccount = pFormManager != nullptr && pFormManager->HasMadeAccount();
        AppLog("[VKApp][VKA] the program ends with its caller waiting: it hears %s",
               madeAccount ? "the success of the account made" : "1");
        pAppControl->SendResultToAppControlManager(madeAccount ? RESULT_CODE_SUCCESS : RESULT_CODE_FAILED, String(),
                                                   false);
    }
    AnswerWaitingRequests();
}

bool VarnekApp::OnAppTerminating(AppRegistry& /*appRegistry*/, bool /*urgentTermination*/) {
    VK_LOG_ENTRY();
    AppLog("[VKApp][VKA]OnAppTerminating ");
    if (__pResignTimer != nullptr) __pResignTimer->Cancel();
    AnswerWaitingRequests();
    if (CVKFormManager::GetInstance() != nullptr) CVKFormManager::GetInstance()->SetRequestEndedHandler(nullptr);
    if (CVKAppControlManager::GetInstance() != nullptr) CVKAppControlManager::GetInstance()->SetEndKeptHandler(nullptr);
    CVKFlowLink::SetFormFlow(nullptr);
    CVKFlowLink::SetCallerAnswer(nullptr);
    if (CVKAppControlManager::GetInstance() != nullptr) CVKAppControlManager::Destroy();
    if (CVKFormManager::GetInstance() != nullptr) CVKFormManager::Destroy();
    // No reply stays after the program (one a road did not get to read, a legal text, a list).
    CloseReplyFolder();
    if (CVKAppRepository::GetInstance() != nullptr) CVKAppRepository::Destroy();
    if (CJXUtil::GetInstance() != nullptr) CJXUtil::Destroy();
    if (CVKBase32::getInstance() != nullptr) CVKBase32::Destroy();
    return true;
}

void VarnekApp::OnLowMemory() { VK_LOG_ENTRY(); }

void VarnekApp::OnBatteryLevelChanged(BatteryLevel /*batteryLevel*/) { VK_LOG_ENTRY(); }

void VarnekApp::OnScreenOn() { VK_LOG_ENTRY(); }

void VarnekApp::OnScreenOff() { VK_LOG_ENTRY(); }

// ============================================================================
// The first scene
// ============================================================================

bool VarnekApp::OnAppInitialized() {
    VK_LOG_ENTRY();
    VarnekFrame* pFrame = new (std::nothrow) VarnekFrame();
    if (pFrame != nullptr) {
        pFrame->Construct();
        pFrame->SetName(L"Varnek");
        AddFrame(*pFrame);
    }
    CVKSceneRegister::RegisterAllScenes();
    // From here on a request comes to a running program (LeaveRequestInHand).
    __running = true;

    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    CVKAppControlManager* pAppControl = CVKAppControlManager::GetInstance();
    const int category = pRepository->GetServiceCategory();
    const String clientId = pRepository->GetCallerAppId();
    const String clientSecret = pRepository->GetCallerAppSecret();
    const String appName = CJXUtil::GetInstance()->GetCallerAppName(clientId, clientSecret);
    AppLog(
        "[VKApp][VKA] OnAppInitialized Log = [reqId : %d] [service_category : %d] [svcapp : %ls] [c_i : %ls] "
        "[c_s : %ls]",
        static_cast<int>(pAppControl->GetRequestId()), category, appName.GetPointer(), ExistWord(clientId),
        ExistWord(clientSecret));

    if (__refused) {
        // The intake has answered the request and asked for the end: no scene.
        AppLog("[VKApp][VKA] request refused: no scene");
        return true;
    }
    return ShowRequestedScene();
}

bool VarnekApp::ShowRequestedScene() {
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    switch (pRepository->GetServiceCategory()) {
        case SERVICE_CATEGORY_CLIENT_APP: return GoFirstScene(ID_SCENE_SIGN_IN_FORM);
        case SERVICE_CATEGORY_SETUP_WIZARD: return GoFirstScene(ID_SCENE_SIGN_INUP_WIZARD_FORM);
        case SERVICE_CATEGORY_ACCOUNT_VERIFY:
        case SERVICE_CATEGORY_ACCOUNT_MODIFY:
            return GoFirstScene(CVKAccountManager::GetInstance()->CheckUserNameExist()
                                    ? ID_SCENE_PROFILE_CHECK_PASS_FORM
                                    : ID_SCENE_SIGN_IN_FORM);
        case SERVICE_CATEGORY_ACCOUNT_ADD:
        case SERVICE_CATEGORY_FROM_APPLICATIONS: return GoFirstScene(ID_SCENE_SIGN_INUP_FORM);
        case SERVICE_CATEGORY_ACCOUNT_DETAIL_FRONT: return GoFirstScene(ID_SCENE_ACCOUNT_DETAIL_FRONT_FORM);
        case SERVICE_CATEGORY_ACCOUNT_DETAIL: return GoFirstScene(ID_SCENE_ACCOUNT_DETAIL_FORM);
        case SERVICE_CATEGORY_POST_NOTI: PostRequestedNotification(); return true;
        case SERVICE_CATEGORY_POST_RESIGN_NOTI: StartResignNotification(); return true;
        case SERVICE_CATEGORY_START_NOTI1: return StartFromNotification();
        case SERVICE_CATEGORY_START_RESIGN_IN:
            if (pRepository->GetNotificationCase().Contains(L"resign_in")) return GoFirstScene(ID_SCENE_SIGN_IN_FORM);
            EndWithoutScene();
            return true;
        case SERVICE_CATEGORY_START_NOTI_EM_SUCCESS:
            AppLog("[VKApp][VKA] SERVICE_CATEGORY_START_NOTI_EM_SUCCESS ");
            return true;
        case SERVICE_CATEGORY_POPUP: return ShowDeactivatedPopup();
        default:
            // 0 (nothing to do), 9 and values without an action: no scene; a caller
            // still waiting is answered before the end.
            EndWithoutScene();
            return true;
    }
}

void VarnekApp::EndWithoutScene() {
    CVKAppControlManager* pAppControl = CVKAppControlManager::GetInstance();
    if (pAppControl->GetRequestId() != CVKAppControlManager::NO_REQUEST && !pAppControl->IsAnswered()) {
        pAppControl->SendResultToAppControlManager(RESULT_CODE_FAILED, String(), true);
        return;
    }
    pAppControl->End();
}

bool VarnekApp::GoFirstScene(const wchar_t* pSceneId) {
    // After an earlier request's screens the empty scene may be the one asked for already.
    if (SceneManager::GetInstance()->GetCurrentSceneId() == String(pSceneId)) return true;
    const result r = CVKFormManager::GetInstance()->GoForwardScene(String(pSceneId), nullptr);
    if (!IsFailed(r)) {
        // Its back acts as at a start: nothing stands behind it.
        CVKSceneRegister::ForgetAllButCurrent();
        return true;
    }
    AppLogException("[VKApp][VKA] first scene %ls failed [%s]", pSceneId, GetErrorMessage(r));
    // The start-up ends; a caller still waiting hears it first.
    EndWithoutScene();
    return false;
}

bool VarnekApp::StartFromNotification() {
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    CVKFormManager* pFormManager = CVKFormManager::GetInstance();
    const String notificationCase = pRepository->GetNotificationCase();
    pRepository->SetSignIned(true);
    if (notificationCase.Contains(L"noti_realname")) return GoFirstScene(ID_SCENE_NAME_VALIDATION_WEB_FORM);
    if (notificationCase.Contains(L"noti_tnc")) return GoFirstScene(ID_SCENE_TNC_FORM);
    if (!notificationCase.Contains(L"noti_email") && notificationCase.Contains(L"noti_profile")) {
        if (!GoFirstScene(ID_SCENE_TEMP_PROFILE_FORM)) return false;
        pFormManager->StartWatingPopUP();
        pRepository->SetAddUserInformation(true);
        pFormManager->SendUserEvent(JX_RM_GET_USER_INFO, nullptr);
        return true;
    }
    if (OpensTheStore()) {
        LaunchVarnekStoreApp();
        CVKAppControlManager::GetInstance()->End();
        return true;
    }
    // "noti_email", and a case naming none of them. The webmail link is asked for the
    // signed-in user's address, which the launch data of such a case does not bring.
    pRepository->SetSignInTryId(RegistryLoginId());
    if (!GoFirstScene(ID_SCENE_TEMP_EMAIL_FORM)) return false;
    pFormManager->StartWatingPopUP();
    pFormManager->SendUserEvent(JX_RM_GET_EM_DOMAIN, nullptr);
    return true;
}

void VarnekApp::AnswerNotification(result notifyResult, bool end) {
    CVKAppControlManager::GetInstance()->SendResultToAppControlManager(
        IsFailed(notifyResult) ? RESULT_CODE_FAILED : RESULT_CODE_SUCCESS, String(), end);
}

namespace {

// Posts a notification with the next badge number.
result Notify(const String& message, const String& launchData) {
    Tizen::Shell::NotificationManager notifications;
    result r = notifications.Construct();
    if (IsFailed(r)) return r;
    return notifications.Notify(message, notifications.GetBadgeNumber() + 1, launchData);
}

}  // namespace

void VarnekApp::PostRequestedNotification() {
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    const String notificationCase = pRepository->GetNotificationCase();
    // The launch data names the case and a one-time key; the client pair and the
    // network code stay in the data folder under the key.
    const String launchData = CVKNotificationLaunchData::Issue(
        CVKNotificationLaunchData::MARKER_NOTICASE2, notificationCase, pRepository->GetCallerAppId(),
        pRepository->GetCallerAppSecret(), pRepository->GetMccForUdateCheck());
    if (launchData.IsEmpty()) {
        // A notification that would open nothing is not posted, and the caller hears so.
        AppLogException("[VKApp][VKA] notification %ls not posted: its launch data not kept",
                        notificationCase.GetPointer());
        AnswerNotification(E_FAILURE);
        return;
    }
    if (notificationCase.Contains(L"noti_profile")) {
        // The key is a capability: the log names only that there is one.
        int keyAt = -1;
        String logged = launchData;
        if (!IsFailed(launchData.IndexOf(L";KEY:", 0, keyAt))) {
            launchData.SubString(0, keyAt, logged);
            logged.Append(L";KEY:exist");
        }
        AppLog("[VKApp][VKA] notificationcase noti_profile launchArguments %ls ", logged.GetPointer());
    }
    String message;
    if (notificationCase.Contains(L"noti_tnc")) {
        message = CJXUtil::GetLocalLanguage(IDS_TNC_UPDATED);
    } else if (notificationCase.Contains(L"noti_profile")) {
        message = CJXUtil::GetLocalLanguage(IDS_FIELDS_REQUIRED);
    } else if (notificationCase.Contains(L"noti_success")) {
        message = CJXUtil::GetLocalLanguage(IDS_ACCOUNT_CREATED);
    }
    AnswerNotification(Notify(message, launchData));
}

void VarnekApp::StartResignNotification(bool pause) {
    {
        Tizen::Shell::NotificationManager notifications;
        if (!IsFailed(notifications.Construct())) {
            notifications.NotifyTextMessage(CJXUtil::GetLocalLanguage(IDS_SIGNED_OUT));
        }
    }
    // The sign-in-again notification follows the signed-out message after a pause;
    // the event loop runs on meanwhile. Beside a request in hand it goes at once (its
    // caller is answered now).
    if (!pause) {
        PostResignNotification();
        return;
    }
    // One timer for the run (a later request may pause again).
    if (__pResignTimer == nullptr) {
        __pResignTimer = new (std::nothrow) Timer();
        if (__pResignTimer != nullptr && IsFailed(__pResignTimer->Construct(*this))) {
            delete __pResignTimer;
            __pResignTimer = nullptr;
        }
    }
    if (__pResignTimer == nullptr || IsFailed(__pResignTimer->Start(RESIGN_NOTIFICATION_DELAY_MS))) {
        PostResignNotification();
        return;
    }
    __resignPending = true;
    __pResignPause.reset(new (std::nothrow) Sim::LockWait::Pause());
}

void VarnekApp::OnTimerExpired(Timer& /*timer*/) {
    VK_LOG_ENTRY();
    __resignPending = false;
    __pResignPause.reset();
    PostResignNotification();
}

void VarnekApp::PostResignNotification(bool end) {
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    if (pRepository == nullptr) return;
    const String notificationCase = pRepository->GetNotificationCase();
    String message;
    String launchData;
    if (notificationCase.Contains(L"resign_in")) {
        message = CJXUtil::GetLocalLanguage(IDS_SIGN_IN_AGAIN);
        launchData = CVKNotificationLaunchData::Issue(CVKNotificationLaunchData::MARKER_NOTIRESIGN, notificationCase,
                                                      pRepository->GetCallerAppId(), pRepository->GetCallerAppSecret(),
                                                      String());
        if (launchData.IsEmpty()) {
            AppLogException("[VKApp][VKA] sign-in-again notification not posted: its launch data not kept");
            AnswerNotification(E_FAILURE, end);
            return;
        }
    }
    AnswerNotification(Notify(message, launchData), end);
}

bool VarnekApp::ShowDeactivatedPopup() {
    AppLog(" [VKApp][VKA] SERVICE_CATEGORY_POPUP");
    Frame* pFrame = GetFrame(L"Varnek");
    if (pFrame != nullptr) {
        if (!__frameColourKept) {
            __frameColour = pFrame->GetBackgroundColor();
            __frameColourKept = true;
        }
        pFrame->SetBackgroundColor(Tizen::Graphics::Color(255, 255, 255, 0));
    }
    if (!GoFirstScene(ID_SCENE_TEMP_DEACTIVATEDPOPUP_FORM)) return false;
    AppLog("[VKApp][VKA] DoCheckList() NCheck");
    CVKFormManager::GetInstance()->StartErrorInfoPopUP(IDS_TITLE, IDS_DEACTIVATED, EJX_ERROR_STATUS_DEACTIVATED,
                                                       String(), false);
    return true;
}

void VarnekApp::LaunchVarnekStoreApp() {
    VK_LOG_ENTRY();
    HashMap extra(SingleObjectDeleter);
    extra.Construct(16, 0.75f);
    extra.Add(new String(STORE_REQUEST_KEY), new String(STORE_MAIN_PAGE));
    std::unique_ptr<AppControl> pControl(AppManager::FindAppControlN(String(STORE_APP_ID), OPERATION_VARNEKSTORE_VIEW));
    if (!pControl) return;
    const result r = pControl->Start(nullptr, nullptr, &extra, this);
    if (IsFailed(r)) AppLogException("[VKApp][VKA] Fail to LaunchAppControl reason = %s", GetErrorMessage(r));
}

// ============================================================================
// Platform events
// ============================================================================

void VarnekApp::OnForeground() {
    VK_LOG_ENTRY();
    Form* pForm = CurrentForm();
    if (pForm == nullptr) return;
    AppLog("[VKApp][VKA]OnForeground");
    pForm->OnDraw();
}

void VarnekApp::OnBackground() { VK_LOG_ENTRY(); }

void VarnekApp::OnAppControlCompleteResponseReceived(const AppId& /*appId*/, const String& /*operationId*/,
                                                     AppCtrlResult /*appControlResult*/, const IMap* /*pExtraData*/) {
    VK_LOG_ENTRY();
    AppLog("[VKApp][VKA]OnAppControlCompleteResponseReceived ");
}

void VarnekApp::OnWifiActivated(result /*r*/) { VK_LOG_ENTRY(); }

void VarnekApp::OnWifiConnected(const String& /*ssid*/, result /*r*/) {
    VK_LOG_ENTRY();
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    CVKFormManager* pFormManager = CVKFormManager::GetInstance();
    if (pRepository == nullptr || pFormManager == nullptr) return;
    // A SIM that decides the country makes the network's zone irrelevant. Otherwise the zone is
    // looked up again even when one is known: the new network may be in another country.
    if (CVKCountryGate::SimDecidesCountry()) return;
    if (pFormManager->IsRequestRunning()) {
        // A new lookup would replace the request in flight.
        AppLog("[VKApp][VKA] JX_RM_GET_MY_COUNTRYZONE skipped: a request runs");
        return;
    }
    AppLog("[VKApp][VKA] JX_RM_GET_MY_COUNTRYZONE");
    pFormManager->StartWatingPopUP();
    pRepository->SetCountryZoneRequestByWifi(true);
    pFormManager->SendUserEvent(JX_RM_GET_MY_COUNTRYZONE, nullptr);
}

void VarnekApp::OnWifiDeactivated(result /*r*/) {
    VK_LOG_ENTRY();
    if (CVKAppRepository::GetInstance() != nullptr) CVKAppRepository::GetInstance()->SetMyCountryZone(String());
}

void VarnekApp::OnWifiDisconnected() {
    VK_LOG_ENTRY();
    if (CVKAppRepository::GetInstance() != nullptr) CVKAppRepository::GetInstance()->SetMyCountryZone(String());
}

void VarnekApp::OnWifiRssiChanged(long /*rssi*/) {}

void VarnekApp::OnWifiScanCompletedN(const IList* pWifiBssInfoList, result /*r*/) { delete pWifiBssInfoList; }

void VarnekApp::OnSettingChanged(String& key) {
    VK_LOG_ENTRY();
    String language;
    SettingInfo::GetValue(LANGUAGE_SETTING_KEY, language);
    if (__displayLanguage.IsEmpty()) __displayLanguage = language;
    if (key.CompareTo(String(LANGUAGE_SETTING_KEY)) != 0) return;
    // Every form's busy popup, whatever the form is doing (a screen may not draw meanwhile).
    CVKBaseForm::FollowDisplayLanguage();
    CVKBaseForm* pForm = dynamic_cast<CVKBaseForm*>(CurrentForm());
    if (pForm == nullptr) return;
    if (GetAppUiState() == APP_UI_STATE_BACKGROUND) pForm->OnLanguageChange();
}

// ============================================================================
// The AppControl request intake
// ============================================================================

result VarnekApp::IsValidParams(TypeCaller type, const String& value) {
    return CVKRequestIntake::IsValidParams(type, value);
}

void VarnekApp::OnAppControlRequestReceived(RequestId reqId, const String& operationId, const String* /*pUriData*/,
                                            const String* /*pMimeType*/, const IMap* pExtraData) {
    VK_LOG_ENTRY();
    AppLog("[VKApp][VKA] OnAppControlRequestReceived~~~~~~~");
    CVKAppControlManager* pAppControl = CVKAppControlManager::GetInstance();
    if (!__running) {
        // At a start, OnAppInitialized shows the first scene.
        pAppControl->SetRequestId(reqId);
        TakeRequest(reqId, operationId, pExtraData);
        return;
    }
    // A sign-in in flight ends first, so that the device and the servers agree on it (given
    // up, its session would stay open at the servers), and so does a sign-out handed to the
    // service (its caller hears what became of it); and the callers take turns.
    switch (__waiting.Receive(reqId, operationId, pExtraData, CVKFormManager::GetInstance()->HoldsNewRequests())) {
        case CVKWaitingRequests::TAKE_NOW: TakeWhileRunning(reqId, operationId, pExtraData); return;
        case CVKWaitingRequests::WAITING:
            pAppControl->SetRequestsWaiting(true);
            OnRequestEnded();
            return;
        case CVKWaitingRequests::ANSWERED: return;
    }
}

void VarnekApp::OnUserEventReceivedN(RequestId requestId, IList* pArgs) {
    delete pArgs;
    if (requestId != USER_EVENT_TAKE_WAITING) return;
    __takePosted = false;
    if (CVKFormManager::GetInstance()->HoldsNewRequests()) return;  // its end calls again
    CVKAppControlManager* pAppControl = CVKAppControlManager::GetInstance();
    CVKWaitingRequests::Request next;
    const bool taking = __waiting.TakeTurn(next);
    pAppControl->SetRequestsWaiting(!__waiting.IsEmpty());
    if (taking) TakeWhileRunning(next.reqId, next.operationId, next.pExtraData.get());
    if (!__waiting.IsEmpty()) {
        OnRequestEnded();
        return;
    }
    // The request in hand asked for the end meanwhile, and none has taken its place.
    if (pAppControl->TakeKeptEnd() && pAppControl->IsDone()) {
        AppLog("[VKApp][VKA] the end kept for the waiting requests comes now");
        Terminate();
    }
}

// After each reply of the flow, and when the request in hand asks for the end.
void VarnekApp::OnRequestEnded() {
    if (!__waiting.IsEmpty() && !CVKFormManager::GetInstance()->HoldsNewRequests()) PostTakeWaiting();
}

void VarnekApp::PostTakeWaiting() {
    if (__takePosted) return;
    __takePosted = true;
    SendUserEvent(USER_EVENT_TAKE_WAITING, nullptr);
}

void VarnekApp::AnswerWaitingRequests() {
    CVKAppControlManager* pAppControl = CVKAppControlManager::GetInstance();
    if (pAppControl == nullptr || __waiting.IsEmpty()) return;
    __waiting.AnswerAll();  // the program ends before their turn came: each caller hears so
    pAppControl->SetRequestsWaiting(false);
}

void VarnekApp::TakeWhileRunning(RequestId reqId, const String& operationId, const IMap* pExtraData) {
    CVKAppControlManager* pAppControl = CVKAppControlManager::GetInstance();
    // A second caller. Its request is taken on a state of its own while the one in hand
    // waits; it takes the place of the one in hand only when it shows a screen of its own.
    bool takesOver = false;
    {
        CVKRequestAside aside(*pAppControl);
        pAppControl->SetRequestId(reqId);
        if (!aside.HasStore()) {
            pAppControl->SendResultToAppControlManager(RESULT_CODE_FAILED, String(), true);
        } else {
            CVKAppRepository::GetInstance()->Initialize();
            TakeRequest(reqId, operationId, pExtraData);
            AppLog("[VKApp][VKA] OnAppControlRequestReceived Log = [reqId : %d] [service_category : %d]",
                   static_cast<int>(reqId), CVKAppRepository::GetInstance()->GetServiceCategory());
            takesOver = !__refused && TakesOver();
            if (takesOver) {
                aside.WithRequestInHand([this] { LeaveRequestInHand(); });
                aside.KeepTaken();
            } else if (__refused) {
                AppLog("[VKApp][VKA] request refused: no scene");
            } else {
                ServeWithoutScene();
            }
        }
    }
    if (takesOver) {
        ShowRequestedScene();
    } else {
        // Answered; the request in hand and its screens go on as they were.
        EndIfNothingInHand();
    }
}

bool VarnekApp::TakesOver() const {
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    switch (pRepository->GetServiceCategory()) {
        case SERVICE_CATEGORY_NONE:
        case SERVICE_CATEGORY_NOTI_SETUP_WIZARD:
        case SERVICE_CATEGORY_POST_NOTI:
        case SERVICE_CATEGORY_POST_RESIGN_NOTI: return false;
        case SERVICE_CATEGORY_START_RESIGN_IN: return pRepository->GetNotificationCase().Contains(L"resign_in");
        // The store's launches open no screen here.
        case SERVICE_CATEGORY_START_NOTI1: return !OpensTheStore();
        case SERVICE_CATEGORY_START_NOTI_EM_SUCCESS: return false;
        default: return true;
    }
}

bool VarnekApp::OpensTheStore() const {
    const String notificationCase = CVKAppRepository::GetInstance()->GetNotificationCase();
    return !notificationCase.Contains(L"noti_email") && notificationCase.Contains(L"noti_success");
}

void VarnekApp::EndIfNothingInHand() {
    // The request in hand had asked for the end before this one came (the platform delivered
    // this one first): with this one answered nothing is left in hand.
    CVKAppControlManager* pAppControl = CVKAppControlManager::GetInstance();
    if (pAppControl->IsDone()) {
        AppLog("[VKApp][VKA] the request in hand is done: the end");
        pAppControl->End();
    }
}

void VarnekApp::ServeWithoutScene() {
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    switch (pRepository->GetServiceCategory()) {
        case SERVICE_CATEGORY_POST_NOTI: PostRequestedNotification(); return;
        case SERVICE_CATEGORY_POST_RESIGN_NOTI: StartResignNotification(false); return;
        case SERVICE_CATEGORY_START_NOTI1:
        case SERVICE_CATEGORY_START_NOTI_EM_SUCCESS: {
            // An opened notification that starts the store (the e-mail one did at the intake).
            if (pRepository->GetServiceCategory() == SERVICE_CATEGORY_START_NOTI1) LaunchVarnekStoreApp();
            CVKAppControlManager* pAppControl = CVKAppControlManager::GetInstance();
            if (!pAppControl->IsAnswered())
                pAppControl->SendResultToAppControlManager(RESULT_CODE_SUCCESS, String(), true);
            return;
        }
        default: {
            // Nothing to do for it: its caller hears so.
            CVKAppControlManager* pAppControl = CVKAppControlManager::GetInstance();
            if (!pAppControl->IsAnswered())
                pAppControl->SendResultToAppControlManager(RESULT_CODE_FAILED, String(), true);
            return;
        }
    }
}

void VarnekApp::LeaveRequestInHand() {
    AppLog("[VKApp][VKA] a request while running: the one in hand is left");
    if (__resignPending) {
        // The request in hand waits for its sign-in-again notification: it goes now, on what its
        // road had left; the new request's road goes on after it as it was.
        __pResignTimer->Cancel();
        __resignPending = false;
        Sim::LockWait::Pause newRequestsRoad;
        __pResignPause.reset();
        PostResignNotification(false);
    }
    CVKAppControlManager* pAppControl = CVKAppControlManager::GetInstance();
    if (pAppControl->GetRequestId() != CVKAppControlManager::NO_REQUEST && !pAppControl->IsAnswered()) {
        if (CVKFormManager::GetInstance()->HasMadeAccount()) {
            // Its user has an account now: the success its flow's end gives.
            pAppControl->SendResultToAppControlManager(RESULT_CODE_SUCCESS, String(), false);
        } else {
            // As if its user had gone back from its first screen.
            pAppControl->AnswerAsLeft();
        }
    }
    pAppControl->SetState(APP_CONTROL_STATE_NONE);
    CVKFormManager::GetInstance()->DropFlow();

    // Its screens go; the empty scene stands until the new request's first scene.
    Frame* pFrame = GetFrame(L"Varnek");
    if (pFrame != nullptr && __frameColourKept) {
        pFrame->SetBackgroundColor(__frameColour);
        __frameColourKept = false;
    }
    SceneManager* pScenes = SceneManager::GetInstance();
    const String emptyScene(ID_SCENE_TEMP_DEACTIVATEDPOPUP_FORM);
    if (pScenes->GetCurrentSceneId() != emptyScene) {
        const result r =
            pScenes->GoForward(ForwardSceneTransition(emptyScene, SCENE_TRANSITION_ANIMATION_TYPE_NONE,
                                                      SCENE_HISTORY_OPTION_NO_HISTORY, SCENE_DESTROY_OPTION_DESTROY));
        if (IsFailed(r))
            AppLogException("[VKApp][VKA] GoForward %ls [%s]", emptyScene.GetPointer(), GetErrorMessage(r));
    }
    CVKSceneRegister::ForgetAllButCurrent();
}

void VarnekApp::TakeRequest(RequestId reqId, const String& operationId, const IMap* pExtraData) {
    CVKRequestIntake intake([this] { LaunchVarnekStoreApp(); });
    intake.Take(reqId, operationId, pExtraData);
    __refused = intake.IsRefused();
}
