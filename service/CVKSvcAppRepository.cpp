/*
 * Keeps the service's request and device state in one instance created on first use.
 * CreateInstance builds it, Initialize fills in the app id and version, the SIM facts, the test
 * property values (developer mode only) and the registry's validation flags, and ResetRequestState
 * clears one caller's values between requests. The SIM objects made by ReadSimFacts belong to the
 * instance and back the deferred MCC lookup in GetMcc. Destroy deletes the instance together with
 * those SIM objects.
 */
#include "CVKSvcAppRepository.h"

#include "CVKRegistryAccess.h"
#include "CVKSvcUtil.h"
#include "ControlManagerLocker.h"
#include "PrefixSqelog.h"

#include <Tizen/App/App.h>
#include <Tizen/Base/Integer.h>
#include <Tizen/Base/Log.h>
#include <Tizen/System/SettingInfo.h>
#include <Tizen/System/SystemInfo.h>
#include <Tizen/Telephony/SimInfo.h>
#include <Tizen/Telephony/SimStateManager.h>

#include <new>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;
using Tizen::Telephony::SimInfo;
using Tizen::Telephony::SimStateManager;

CVKSvcAppRepository* CVKSvcAppRepository::__pCVKSvcAppRepository = nullptr;
const char* const CVKSvcAppRepository::TEST_PROPERTY_FILE = "/opt/usr/media/Others/zud_service.prop";

namespace {
const char* const TAG = "[VKService][VKSAR]";
}

CVKSvcAppRepository::CVKSvcAppRepository()
    : __emailVerify(false),
      __upgradeStatus(false),
      __nimbraAuthorize(false),
      __addUserInformation(false),
      __allValidation(false),
      __expiredAccessToken(false),
      __simAvailable(false),
      __otherAction(OTHER_ACTION_TOKEN_REQUEST),
      __pSimStateManager(nullptr),
      __pSimInfo(nullptr),
      __pAdditionalPrams(nullptr) {
    VK_LOG_ENTRY();
}

CVKSvcAppRepository::~CVKSvcAppRepository() {
    VK_LOG_ENTRY();
    delete __pSimInfo;
    delete __pSimStateManager;
}

result CVKSvcAppRepository::CreateInstance() {
    VK_LOG_ENTRY();
    // The check and the creation both happen while locker is alive, so a second call finds the
    // instance, keeps it and still returns E_SUCCESS.
    ControlManagerLocker locker;
    if (__pCVKSvcAppRepository != nullptr) {
        return E_SUCCESS;
    }
    __pCVKSvcAppRepository = new (std::nothrow) CVKSvcAppRepository();
    if (__pCVKSvcAppRepository == nullptr) {
        AppLogException("%s new __pCVKSvcAppRepository() Failed!", TAG);
        return E_FAILURE;
    }
    return E_SUCCESS;
}

CVKSvcAppRepository* CVKSvcAppRepository::GetInstance() { return __pCVKSvcAppRepository; }

// After this GetInstance returns null; a later CreateInstance builds a fresh instance that needs
// Initialize again.
void CVKSvcAppRepository::Destroy() {
    VK_LOG_ENTRY();
    delete __pCVKSvcAppRepository;
    __pCVKSvcAppRepository = nullptr;
}

// A failed read of the setting counts as not in developer mode, so the test property file is then
// ignored.
bool CVKSvcAppRepository::IsDeveloperMode() {
    bool developerMode = false;
    if (IsFailed(Tizen::System::SettingInfo::GetValue(L"http://tizen.org/setting/developer_mode", developerMode))) {
        return false;
    }
    return developerMode;
}

void CVKSvcAppRepository::Initialize() {
    VK_LOG_ENTRY();
    __userId.Clear();
    Tizen::App::App* pApp = Tizen::App::App::GetInstance();
    if (pApp != nullptr) {
        __appId = pApp->GetAppId();
        __appVersion = pApp->GetAppVersion();
    }
    // ReadSimFacts must run before ReadTestProperties: a test "mcc" then overrides both the SIM's
    // availability and its MCC.
    ReadSimFacts();
    // The test property file may set a test MCC and staging hosts only on a
    // device in developer mode.
    if (IsDeveloperMode()) {
        ReadTestProperties();
    }
    ReadValidationFlags();
}

// Rebuilds the SIM objects on each call. If an allocation fails, or Construct or GetSimInfo fails,
// __simAvailable stays false and GetMcc returns empty.
void CVKSvcAppRepository::ReadSimFacts() {
    __simAvailable = false;
    __mcc.Clear();
    delete __pSimInfo;
    __pSimInfo = nullptr;
    delete __pSimStateManager;
    __pSimStateManager = new (std::nothrow) SimStateManager();
    __pSimInfo = new (std::nothrow) SimInfo();
    if (__pSimStateManager == nullptr || __pSimInfo == nullptr) {
        return;
    }
    result r = __pSimStateManager->Construct();
    if (IsFailed(r)) {
        AppLogException("%sSiStateManger Construct Failed %s", TAG, GetErrorMessage(r));
        return;
    }
    r = __pSimStateManager->GetSimInfo(*__pSimInfo);
    if (IsFailed(r)) {
        AppLogException("%sSiStateManger GetSi Info Failed %s", TAG, GetErrorMessage(r));
        return;
    }
    __simAvailable = __pSimInfo->IsAvailable();
}

// Only the first "mcc" value is used. If it is there, the SIM counts as available even on a device
// without one.
void CVKSvcAppRepository::ReadTestProperties() {
    {
        ArrayList values(SingleObjectDeleter);
        values.Construct();
        result r = CVKSvcUtil::GetValueofXmlElementFor2DepthNode(TEST_PROPERTY_FILE, L"mcc", values, L"");
        if (!IsFailed(r) && values.GetCount() > 0) {
            const String* pMcc = static_cast<const String*>(values.GetAt(0));
            if (pMcc != nullptr) {
                __simAvailable = true;
                __mcc = *pMcc;
            }
        }
    }
    ArrayList values(SingleObjectDeleter);
    values.Construct();
    result r = CVKSvcUtil::GetValueofXmlElementFor2DepthNode(TEST_PROPERTY_FILE, L"host", values, L"Varnek");
    if (IsFailed(r)) {
        return;
    }
    // Each host entry is split at its first colon. For example, "auth:host1:8080" gives the name
    // "auth" and the host "host1:8080". Names are compared ignoring case. Entries without a colon,
    // or with an unknown name, are skipped, and a later entry with the same name replaces an
    // earlier one.
    for (int i = 0; i < values.GetCount(); ++i) {
        const String* pEntry = static_cast<const String*>(values.GetAt(i));
        int colon = -1;
        if (pEntry == nullptr || IsFailed(pEntry->IndexOf(L':', 0, colon)) || colon < 0) {
            continue;
        }
        String name;
        String host;
        pEntry->SubString(0, colon, name);
        pEntry->SubString(colon + 1, host);
        if (name.Equals(L"auth", true)) {
            __authStagingHost = host;
        } else if (name.Equals(L"license", true)) {
            __licenseStagingHost = host;
        } else if (name.Equals(L"profile", true)) {
            __profileStagingHost = host;
        } else if (name.Equals(L"account", true)) {
            __accountStagingHost = host;
        }
    }
}

void CVKSvcAppRepository::ReadValidationFlags() {
    CVKSvcUtil* pUtil = CVKSvcUtil::GetInstance();
    if (pUtil == nullptr) {
        return;
    }
    // Only "Y", in either case, sets a flag. Any other value leaves it as it was, so a repeated
    // Initialize never turns a flag back to false.
    if (pUtil->RegistryGetValue(CVKRegistryAccess::FILE_NAME, L"UserInfo", L"AllValidation").Equals(L"Y", true)) {
        __allValidation = true;
    }
    if (pUtil->RegistryGetValue(CVKRegistryAccess::FILE_NAME, L"UserInfo", L"EmailValidation").Equals(L"Y", true)) {
        __emailVerify = true;
    }
}

void CVKSvcAppRepository::ResetRequestState() {
    VK_LOG_ENTRY();
    __userId.Clear();
    __callerAppId.Clear();
    __callerAppSecret.Clear();
    __signInTryId.Clear();
    __userAuthToken.Clear();
    __accessToken.Clear();
    __checkNotification.Clear();
    __notification.Clear();
    __nimbraRedirectUrl.Clear();
    __userDeviceId.Clear();
    __nimbraAuthorize = false;
    __addUserInformation = false;
    __expiredAccessToken = false;
    __otherAction = OTHER_ACTION_TOKEN_REQUEST;
    // The requested-facts list is only forgotten here, not deleted.
    __pAdditionalPrams = nullptr;
}

// The stored copy is overwritten on each call, so it holds only the last answer.
String CVKSvcAppRepository::GetImei() {
    String imei;
    Tizen::System::SystemInfo::GetImei(imei);
    __imei = imei;
    return __imei;
}

// The MCC is read from the SIM once and cached as decimal text, for example 450 becomes "450". A
// negative value leaves it empty, and it is read again on the next call. A test MCC is already
// non-empty, so the SIM is never asked.
String CVKSvcAppRepository::GetMcc() {
    if (!__simAvailable) {
        return String();
    }
    if (__mcc.IsEmpty() && __pSimInfo != nullptr) {
        const int mcc = __pSimInfo->GetMcc();
        if (mcc >= 0) {
            __mcc = Integer::ToString(mcc);
        }
    }
    return __mcc;
}
