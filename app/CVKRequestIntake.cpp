// The AppControl request intake of the UI program (see CVKRequestIntake.h).
#include "CVKRequestIntake.h"

#include "CJXUtil.h"
#include "CVKAccountManager.h"
#include "CVKAppControlManager.h"
#include "CVKAppRepository.h"
#include "CVKAppSettings.h"
#include "CVKExtraData.h"
#include "CVKNotificationLaunchData.h"
#include "CVKRegistryAccess.h"
#include "CVKSignInState.h"
#include "ServiceCategory.h"
#include "ServiceAppId.h"
#include "SignedInRegistry.h"

#include <Tizen/App/App.h>
#include <Tizen/App/AppControlIds.h>
#include <Tizen/App/AppControlProviderManager.h>
#include <Tizen/App/Package/PackageManager.h>
#include <Tizen/Base/Integer.h>
#include <Tizen/Base/Log.h>

#include <utility>

using namespace Tizen::App;
using namespace Tizen::Base;
using namespace Tizen::Base::Collection;

namespace {

// The package whose installation decides whether an opened "e-mail verified" notification also
// starts the store application.
const wchar_t* const STORE_PACKAGE_ID = L"m2xk58tc7r";
const wchar_t* const SECTION_USER_INFO = L"UserInfo";

const wchar_t* const MESSAGE_ALREADY_EXIST = L"Varnek already exist";
const wchar_t* const MESSAGE_PROCESSING_FAILED = L"Processing Failed";
const wchar_t* const MESSAGE_PARAMS_PREFIX = L"Params ";
const wchar_t* const MESSAGE_PARAMS_SUFFIX = L" is invalid";

using SignedInRegistry::RegistryLoginId;
using SignedInRegistry::RegistryValue;

// A client text that could add items to the program's launch data.
bool CouldAddItems(const String& value) { return value.Contains(L";") || value.Contains(L":"); }

}  // namespace

// __refused starts false and is never reset, so each request needs an intake of its own.
CVKRequestIntake::CVKRequestIntake(std::function<void()> launchStore)
    : __launchStore(std::move(launchStore)), __refused(false) {}

// The account operations are tested before the null check because they work without extra data
// (add reads none, and configure falls back on a null map).
void CVKRequestIntake::Take(RequestId reqId, const String& operationId, const IMap* pExtraData) {
    if (operationId.Equals(OPERATION_ACCOUNT_ADD, true)) {
        TakeAccountAdd();
        return;
    }
    if (operationId.Equals(OPERATION_ACCOUNT_CONFIGURE, true)) {
        TakeAccountConfigure(pExtraData);
        return;
    }
    if (pExtraData == nullptr) {
        AppLog("[VKApp][VKA] pExtraData is null ~~~~~");
        return;
    }
    // A notification launch that is not accepted refuses nothing, so a VIEW operation still goes
    // on to TakeView.
    String launchData;
    if (CVKExtraData::GetText(pExtraData, DATA_KEY_NOTIFICATION, launchData)) {
        TakeNotificationLaunch(launchData);
    } else if (!TakeClientParams(*pExtraData)) {
        return;
    }
    if (__refused) return;
    // Equals with true compares case-sensitively, so a differently cased operation id takes no
    // view road.
    if (operationId.Equals(OPERATION_VIEW, true)) TakeView(reqId, *pExtraData);
}

// The category is set before the existence check, so a refused request still carries it.
void CVKRequestIntake::TakeAccountAdd() {
    AppLog("[VKApp][VKA] called <account add from my account> operation!");
    CVKAppRepository::GetInstance()->SetServiceCategory(SERVICE_CATEGORY_ACCOUNT_ADD);
    if (CVKAccountManager::GetInstance()->CheckUserNameExist()) {
        AppLog("[VKApp][VKA] UserN Exist!!!");
        Refuse(MESSAGE_ALREADY_EXIST);
        return;
    }
    StoreOwnClient();
}

void CVKRequestIntake::TakeAccountConfigure(const IMap* pExtraData) {
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    String accountIdText;
    if (!CVKExtraData::GetText(pExtraData, DATA_KEY_ACCOUNT_ID, accountIdText)) {
        AppLog("[VKApp][VKA] <configure - account detail> input key is null!");
        pRepository->SetServiceCategory(SERVICE_CATEGORY_ACCOUNT_DETAIL_FRONT);
        StoreOwnClient();
        return;
    }
    // An id that is not decimal names no account (and no user name).
    int accountId = -1;
    String userName;
    if (!IsFailed(Integer::Parse(accountIdText, accountId)) && accountId >= 0) {
        userName = CVKAccountManager::GetInstance()->GetUserNameByAccountId(accountId);
    }
    String loginId;
    // The login id comes from the registry file in the data folder, not from the request.
    const result stored =
        CVKSignInState::ReadLoginId(App::GetInstance()->GetAppDataPath() + CVKRegistryAccess::FILE_NAME, loginId);
    // A read failure refuses only when the id names an account; otherwise the empty userName is
    // refused below.
    if (!userName.IsEmpty() && IsFailed(stored)) {
        // Varnek's account, whose sign-in the registry file would tell: that file cannot be read
        // (no regular file, or too large). The caller hears that, as from the service.
        AppLogException("[VKApp][VKA] Configure : the signed-in state cannot be read [%s]", GetErrorMessage(stored));
        Refuse(MESSAGE_PROCESSING_FAILED);
        return;
    }
    // Example: account id "7" names user "a" while the registry holds login "b", so the request is
    // refused with an empty message.
    if (userName.IsEmpty() || userName != loginId) {
        AppLog("[VKApp][VKA] Configure : different em _d!");
        Refuse(String());
        return;
    }
    // An absent category means the detail front page; any category text other than the two handled
    // sets nothing and refuses nothing.
    String category;
    if (!CVKExtraData::GetText(pExtraData, L"service_category", category)) {
        pRepository->SetSignInTryId(loginId);
        pRepository->SetServiceCategory(SERVICE_CATEGORY_ACCOUNT_DETAIL_FRONT);
        StoreOwnClient();
    } else if (category == String(L"to_accontDetail")) {
        pRepository->SetSignInTryId(loginId);
        pRepository->SetServiceCategory(SERVICE_CATEGORY_ACCOUNT_DETAIL);
        StoreOwnClient();
    }
}

// Both parameters must be present before either is checked; if one is missing the message names no
// parameter.
bool CVKRequestIntake::TakeClientParams(const IMap& extra) {
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    String clientId;
    String clientSecret;
    if (!CVKExtraData::GetText(&extra, L"client_id", clientId) ||
        !CVKExtraData::GetText(&extra, L"client_secret", clientSecret)) {
        AppLog("[VKApp][VKA] c_d || c_s null");
        Refuse(String(MESSAGE_PARAMS_PREFIX) + MESSAGE_PARAMS_SUFFIX);
        return false;
    }
    // The category and the client id are stored before the next check, so a bad secret leaves them
    // set.
    pRepository->SetServiceCategory(SERVICE_CATEGORY_CLIENT_APP);
    // Texts holding ";" or ":" could add items to the launch data of a notification.
    if (IsFailed(IsValidParams(TYPE_CALLER_CLIENT_ID, clientId)) || CouldAddItems(clientId)) {
        AppLog("[VKApp][VKA] c_d invalid");
        Refuse(String(MESSAGE_PARAMS_PREFIX) + L"client_id" + MESSAGE_PARAMS_SUFFIX);
        return false;
    }
    pRepository->SetCallerAppId(clientId);
    if (IsFailed(IsValidParams(TYPE_CALLER_CLIENT_SECRET, clientSecret)) || CouldAddItems(clientSecret)) {
        AppLog("[VKApp][VKA] c_s invalid");
        Refuse(String(MESSAGE_PARAMS_PREFIX) + L"client_secret" + MESSAGE_PARAMS_SUFFIX);
        return false;
    }
    pRepository->SetCallerAppSecret(clientSecret);
    return true;
}

// CVKNotificationLaunchData::Take both checks the key and spends it, so a second opening of the
// same text is refused here.
void CVKRequestIntake::TakeNotificationLaunch(const String& launchData) {
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    CVKNotificationLaunchData::Reading reading;
    if (!CVKNotificationLaunchData::Take(launchData, reading)) {
        // Only launch data this program issued, once.
        AppLog("[VKApp][VKA] notification launch refused");
        return;
    }
    const String& notificationCase = reading.notificationCase;
    // The case tests below do not exclude each other: a case holding both noti_tnc and
    // noti_profile sets the network code and the sign-in id twice, with the same values.
    if (reading.marker == String(CVKNotificationLaunchData::MARKER_NOTICASE2)) {
        // Returns before any repository change, so the category stays as it was.
        if (RegistryLoginId().IsEmpty()) {
            // Posted for a user who has signed out since: as a start with nobody signed in.
            AppLog("[VKApp][VKA] notification of a signed-out user: nothing to open");
            return;
        }
        pRepository->SetNotificationCase(notificationCase);
        pRepository->SetCallerAppId(reading.appId);
        pRepository->SetCallerAppSecret(reading.appSecret);
        // The login id, user id and access token are the registry's.
        const String loginId = RegistryLoginId();
        if (notificationCase.Contains(L"noti_realname")) {
            pRepository->SetUserId(RegistryValue(SECTION_USER_INFO, L"userId"));
            pRepository->SetSignInTryId(loginId);
        }
        if (notificationCase.Contains(L"noti_tnc")) {
            pRepository->SetMccForUpdateCheck(reading.mcc);
            pRepository->SetSignInTryId(loginId);
        }
        if (notificationCase.Contains(L"noti_email")) pRepository->SetSignInTryId(loginId);
        if (notificationCase.Contains(L"noti_profile")) {
            pRepository->SetSignInTryId(loginId);
            pRepository->SetMccForUpdateCheck(reading.mcc);
            pRepository->SetUserId(RegistryValue(SECTION_USER_INFO, L"userId"));
            // The token is read from the registry section named by the client id carried in the
            // launch data.
            pRepository->SetAccessToken(RegistryValue(reading.appId.GetPointer(), L"access_token"));
        }
        pRepository->SetServiceCategory(SERVICE_CATEGORY_START_NOTI1);
    } else if (reading.marker == String(CVKNotificationLaunchData::MARKER_NOTIRESIGN)) {
        pRepository->SetNotificationCase(notificationCase);
        if (notificationCase == String(L"resign_in")) {
            pRepository->SetCallerAppId(reading.appId);
            pRepository->SetCallerAppSecret(reading.appSecret);
            pRepository->SetSignInTryId(RegistryLoginId());
        }
        pRepository->SetServiceCategory(SERVICE_CATEGORY_START_RESIGN_IN);
    } else if (reading.marker == String(CVKNotificationLaunchData::MARKER_NOTIEMAILSUCCESS)) {
        AppLog("[VKApp][VKA] OSP_APPCONTROL_LAUNCH_ARG_NOTI_EMSUCCESS ");
        pRepository->SetNotificationCase(notificationCase);
        if (notificationCase == String(L"email_success")) {
            pRepository->SetCallerAppId(reading.appId);
            pRepository->SetCallerAppSecret(reading.appSecret);
            pRepository->SetSignInTryId(RegistryLoginId());
        }
        pRepository->SetServiceCategory(SERVICE_CATEGORY_START_NOTI_EM_SUCCESS);
        // The store starts only when it is installed and a launcher was given; the end is asked
        // for either way.
        if (Package::PackageManager::GetInstance()->IsPackageInstalled(STORE_PACKAGE_ID) && __launchStore)
            __launchStore();
        CVKAppControlManager::GetInstance()->End();
    }
}

// A service_category ends the view road, so check_notification is read only when no category is
// given.
void CVKRequestIntake::TakeView(RequestId reqId, const IMap& extra) {
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    CVKAccountManager* pAccounts = CVKAccountManager::GetInstance();
    AppLog("[VKApp][VKA] called account sign in operation!");
    String value;
    if (CVKExtraData::GetText(&extra, L"service_category", value)) {
        AppLog("[VKApp][VKA]  serviceCategory is %ls", value.GetPointer());
        // "account_verify" and "account_modify" keep the caller pair already stored;
        // "setup_wizard" replaces it with the program's own pair.
        if (value == String(L"setup_wizard")) {
            if (pAccounts->CheckUserNameExist()) {
                Refuse(MESSAGE_ALREADY_EXIST);
                return;
            }
            pRepository->SetServiceCategory(SERVICE_CATEGORY_SETUP_WIZARD);
            StoreOwnClient();
        } else if (value == String(L"account_verify")) {
            pRepository->SetServiceCategory(SERVICE_CATEGORY_ACCOUNT_VERIFY);
        } else if (value == String(L"account_modify")) {
            pRepository->SetServiceCategory(SERVICE_CATEGORY_ACCOUNT_MODIFY);
        } else if (value == String(L"from_applications")) {
            if (pAccounts->CheckUserNameExist()) {
                AppLog("[VKApp][VKA] UserN Exist!!!");
                Refuse(MESSAGE_ALREADY_EXIST);
                return;
            }
            pRepository->SetServiceCategory(SERVICE_CATEGORY_FROM_APPLICATIONS);
        }
        return;
    }
    if (!CVKExtraData::GetText(&extra, L"check_notification", value)) return;
    AppLog("[VKApp][VKA] checkNotification is %ls", value.GetPointer());
    String notificationCase;
    // check_notification only has to contain the word "notification"; without a notification_case
    // the request is left as it stands.
    if (!value.Contains(L"notification") || !CVKExtraData::GetText(&extra, L"notification_case", notificationCase))
        return;
    // Notifications are posted for VarnekService only, as the platform names the caller.
    const AppId caller = AppControlProviderManager::GetInstance()->GetClientAppId(reqId);
    if (caller != String(SERVICE_APP_ID)) {
        AppLog("[VKApp][VKA] notification request of %ls refused", caller.GetPointer());
        Refuse(String(MESSAGE_PARAMS_PREFIX) + L"check_notification" + MESSAGE_PARAMS_SUFFIX);
        return;
    }
    AppLog("[VKApp][VKA] notificationCase is %ls", notificationCase.GetPointer());
    TakeNotificationRequest(extra, notificationCase);
}

void CVKRequestIntake::TakeNotificationRequest(const IMap& extra, const String& notificationCase) {
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    // Setup wizard returns before the case and client pair are stored.
    if (notificationCase.Contains(L"setup_wizard")) {
        pRepository->SetServiceCategory(SERVICE_CATEGORY_NOTI_SETUP_WIZARD);
        return;
    }
    String value;
    pRepository->SetNotificationCase(notificationCase);
    // Each value of the pair is stored only when present; otherwise the value already stored
    // stays.
    if (CVKExtraData::GetText(&extra, L"client_id", value)) pRepository->SetCallerAppId(value);
    if (CVKExtraData::GetText(&extra, L"client_secret", value)) pRepository->SetCallerAppSecret(value);
    // The login id, user id and access token are the registry's, whatever the
    // request carries.
    const String loginId = RegistryLoginId();
    // resign_in returns before the network code and the other cases are looked at.
    if (notificationCase.Contains(L"resign_in")) {
        pRepository->SetSignInTryId(loginId);
        pRepository->SetServiceCategory(SERVICE_CATEGORY_POST_RESIGN_NOTI);
        return;
    }
    String mcc;
    // A missing noti_mcc leaves mcc empty, and that empty code is what gets stored.
    CVKExtraData::GetText(&extra, L"noti_mcc", mcc);
    if (notificationCase.Contains(L"noti_tnc")) {
        pRepository->SetSignInTryId(loginId);
        pRepository->SetMccForUpdateCheck(mcc);
    }
    if (notificationCase.Contains(L"noti_realname")) {
        pRepository->SetUserId(RegistryValue(SECTION_USER_INFO, L"userId"));
        pRepository->SetSignInTryId(loginId);
    }
    if (notificationCase.Contains(L"noti_email")) pRepository->SetSignInTryId(loginId);
    // Unlike the launch road, noti_profile here sets no sign-in id; that is set only when the case
    // also holds noti_tnc, noti_realname or noti_email.
    if (notificationCase.Contains(L"noti_profile")) {
        pRepository->SetMccForUpdateCheck(mcc);
        pRepository->SetUserId(RegistryValue(SECTION_USER_INFO, L"userId"));
        // The token is looked up under the client id stored just above, or under the earlier one
        // when the request carried none.
        pRepository->SetAccessToken(RegistryValue(pRepository->GetCallerAppId().GetPointer(), L"access_token"));
    }
    // "DeactivatedPopup" anywhere in the case picks the popup category, after all the settings
    // above have been made.
    pRepository->SetServiceCategory(notificationCase.Contains(L"DeactivatedPopup") ? SERVICE_CATEGORY_POPUP
                                                                                   : SERVICE_CATEGORY_POST_NOTI);
}

// Example: an 11-character text fails as a client id (3 to 10) but passes as a secret (3 to 32); a
// type outside the enum always fails.
result CVKRequestIntake::IsValidParams(TypeCaller type, const String& value) {
    const int length = value.GetLength();
    switch (type) {
        case TYPE_CALLER_CLIENT_ID: return length >= 3 && length <= 10 ? E_SUCCESS : E_FAILURE;
        case TYPE_CALLER_CLIENT_SECRET: return length >= 3 && length <= 32 ? E_SUCCESS : E_FAILURE;
        default: return E_FAILURE;
    }
}

void CVKRequestIntake::Refuse(const String& message) {
    // The flag is set before the answer is sent, so Take stops after the step that refused.
    __refused = true;
    CVKAppControlManager::GetInstance()->SendResultToAppControlManager(RESULT_CODE_FAILED, message, true);
}

// Both values come from the program's own settings, replacing any pair the caller sent.
void CVKRequestIntake::StoreOwnClient() {
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    pRepository->SetCallerAppId(CVKAppSettings::GetOwnClientId());
    pRepository->SetCallerAppSecret(CVKAppSettings::GetOwnClientSecret());
}
