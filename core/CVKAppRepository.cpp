/*
 * Holds the program's device and account state as a singleton: SIM details, model, IMEI, device
 * name, software version, the sign-up list, staging host names and the info popup message.
 * Initialize rebuilds the SIM objects and reads whether a SIM is available. On a developer-mode
 * device it then applies overrides from a test property file, and it picks up the email-validation
 * flag from the registry through CJXUtil. The MCC, MNC and phone-number getters fill their caches
 * lazily from SimInfo and return empty text while no SIM is available. The two info popup setters
 * format a localized text with integer or text arguments and keep those arguments, so the message
 * can be rebuilt later.
 */
#include "CVKAppRepository.h"

#include "CJXUtil.h"
#include "CVKRegistryAccess.h"
#include "ControlManagerLocker.h"
#include "CJXHostNames.h"
#include "PrefixSqelog.h"
#include "VKFormatGuard.h"

#include <Tizen/Base/Collection/ArrayList.h>
#include <Tizen/Base/Integer.h>
#include <Tizen/Base/Log.h>
#include <Tizen/System/SettingInfo.h>
#include <Tizen/System/SystemInfo.h>
#include <Tizen/Telephony/SimInfo.h>
#include <Tizen/Telephony/SimStateManager.h>

#include <new>
#include <string>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;
using namespace Tizen::System;
using namespace Tizen::Telephony;

namespace {
// Read only on a developer-mode device; its "mcc" and "host" entries are read as two-depth XML
// nodes.
const char* const kTestPropertyFile = "/opt/usr/media/Others/zud_service.prop";

// Deletes a sign-up list with its texts, whatever deleter it was given.
void DeleteSignUpList(IList* pList) {
    if (pList == nullptr) {
        return;
    }
    // Any list handed to SetSignUpList is therefore treated as owning its String items, which are
    // freed here before the list object itself.
    pList->SetDeleter(SingleObjectDeleter);
    pList->RemoveAll();
    delete pList;
}
}  // namespace

// Set by CreateInstance, cleared by Destroy and ReleaseInstanceN, and replaced by RestoreInstance.
CVKAppRepository* CVKAppRepository::__pCVKAppRepository = nullptr;

// The SIM objects are created only by Initialize, so the SIM getters return empty text until
// Initialize has run.
CVKAppRepository::CVKAppRepository()
    : __emailVerify(false),
      __upgradeStatus(false),
      __tncSendRequestStatus(false),
      __emailVerifyFailBySignin(false),
      __emailVerifyFailBySignup(false),
      __addUserInformation(false),
      __signIned(false),
      __realNameVerify(false),
      __signupWithJX(false),
      __simCardAvailable(false),
      __infoPopupClosedOnSignIn(false),
      __serviceCategory(SERVICE_CATEGORY_NONE),
      __pSimStateManager(nullptr),
      __pSimInfo(nullptr),
      __pSignUpList(nullptr),
      __skipCase(false),
      __getUserInfoRunning(false),
      __countryZoneRequestByWifi(false),
      __infoPopupValue(0),
      __infoPopupMaxLength(0),
      __infoPopupArgCount(0),
      __infoPopupArg1(0),
      __infoPopupArg2(0),
      __infoPopupArg3(0) {
    VK_LOG_ENTRY();
}

CVKAppRepository::~CVKAppRepository() {
    VK_LOG_ENTRY();
    DeleteSignUpList(__pSignUpList);
    __pSignUpList = nullptr;
    delete __pSimInfo;
    delete __pSimStateManager;
}

result CVKAppRepository::CreateInstance() {
    VK_LOG_ENTRY();
    // Creation is serialised by the locker; a second call keeps the existing instance and still
    // succeeds.
    ControlManagerLocker locker;
    if (__pCVKAppRepository != nullptr) {
        return E_SUCCESS;
    }
    __pCVKAppRepository = new (std::nothrow) CVKAppRepository();
    if (__pCVKAppRepository == nullptr) {
        AppLogException("[VKApp][VKAR] new __pCVKAppRepository() Failed!");
        return E_FAILURE;
    }
    return E_SUCCESS;
}

CVKAppRepository* CVKAppRepository::GetInstance() { return __pCVKAppRepository; }

void CVKAppRepository::Destroy() {
    VK_LOG_ENTRY();
    delete __pCVKAppRepository;
    __pCVKAppRepository = nullptr;
}

// Hands ownership to the caller and empties the static slot, so GetInstance returns null and
// Destroy deletes nothing until RestoreInstance is called.
CVKAppRepository* CVKAppRepository::ReleaseInstanceN() {
    CVKAppRepository* pRepository = __pCVKAppRepository;
    __pCVKAppRepository = nullptr;
    return pRepository;
}

// Restoring the pointer already held does nothing; otherwise any instance created in the meantime
// is deleted and replaced by the given one, which may be null.
void CVKAppRepository::RestoreInstance(CVKAppRepository* pRepository) {
    if (pRepository == __pCVKAppRepository) return;
    delete __pCVKAppRepository;
    __pCVKAppRepository = pRepository;
}

result CVKAppRepository::Initialize() {
    VK_LOG_ENTRY();
    __signInId.Clear();
    __userId.Clear();
    DeleteSignUpList(__pSignUpList);
    __pSignUpList = nullptr;

    __simCardAvailable = false;
    delete __pSimInfo;
    __pSimInfo = nullptr;
    delete __pSimStateManager;
    __pSimStateManager = new (std::nothrow) SimStateManager();
    __pSimInfo = new (std::nothrow) SimInfo();
    // r starts as E_OUT_OF_MEMORY so that a failed allocation of either object is reported. On a
    // Construct or GetSimInfo failure r carries that error and __simCardAvailable stays false. The
    // rest of the method still runs in every case.
    result r = E_OUT_OF_MEMORY;
    if (__pSimStateManager != nullptr && __pSimInfo != nullptr) {
        r = __pSimStateManager->Construct();
        if (IsFailed(r)) {
            AppLogException("[VKApp][VKAR]SimStateManger Construct Failed %s", GetErrorMessage(r));
        } else {
            r = __pSimStateManager->GetSimInfo(*__pSimInfo);
            if (IsFailed(r)) {
                AppLogException("[VKApp][VKAR] SimStateManger GetSimInfo Failed %s", GetErrorMessage(r));
            } else {
                __simCardAvailable = __pSimInfo->IsAvailable();
            }
        }
    }

    // The test property file is honoured only on a device in developer mode.
    bool developerMode = false;
    // Runs after the SIM read, so the test MCC override's setting of __simCardAvailable to true
    // wins over a missing or failed SIM.
    if (!IsFailed(SettingInfo::GetValue(L"http://tizen.org/setting/developer_mode", developerMode)) && developerMode) {
        SetMCCForZUDServiceTest();
        SetStageServerTest();
    }

    CJXUtil* pUtil = CJXUtil::GetInstance();
    if (pUtil != nullptr) {
        // Only "Y", compared ignoring case, sets __emailVerify; a missing key or any other value
        // leaves the flag as it was rather than resetting it to false.
        String emailValidation = pUtil->RegistryGetValue(CVKRegistryAccess::FILE_NAME, L"UserInfo", L"EmailValidation");
        if (emailValidation.Equals(String(L"Y"), true)) {
            __emailVerify = true;
        }
    }
    // Reports only the SIM setup; the test overrides and the registry read never change the
    // result.
    return r;
}

void CVKAppRepository::SetMCCForZUDServiceTest() {
    VK_LOG_ENTRY();
    ArrayList values(SingleObjectDeleter);
    values.Construct();
    // An empty filter is passed, and only the first mcc value found is used.
    result r = CJXUtil::GetValueofXmlElementFor2DepthNode(kTestPropertyFile, L"mcc", values, L"");
    if (IsFailed(r)) {
        return;
    }
    AppLog("[VKApp][VKAR] GetValueofXmlElement Count %d", values.GetCount());
    if (values.GetCount() > 0) {
        const String* pMcc = dynamic_cast<const String*>(values.GetAt(0));
        if (pMcc != nullptr) {
            // The MNC and phone number are pre-filled as well, so GetMcc, GetMnc and
            // GetPhoneNumber return these values without consulting SimInfo.
            __mcc = *pMcc;
            __simCardAvailable = true;
            __mnc = L"00";
            __phoneNumber = L"00000000000";
        }
    }
}

void CVKAppRepository::SetStageServerTest() {
    VK_LOG_ENTRY();
    ArrayList values(SingleObjectDeleter);
    values.Construct();
    // Each entry is a "key:host" text.
    result r = CJXUtil::GetValueofXmlElementFor2DepthNode(kTestPropertyFile, L"host", values, L"Varnek");
    if (IsFailed(r) || values.GetCount() == 0) {
        return;
    }
    for (int i = 0; i < values.GetCount(); ++i) {
        const String* pEntry = dynamic_cast<const String*>(values.GetAt(i));
        if (pEntry == nullptr) {
            continue;
        }
        int colon = -1;
        if (IsFailed(pEntry->IndexOf(L':', 0, colon)) || colon < 0) {
            continue;  // no key: ignored
        }
        String key;
        String host;
        // The entry is split at its first colon: "auth:h1:8080" gives key "auth" and host
        // "h1:8080". Keys are compared ignoring case, unknown keys are skipped, and a later entry
        // with the same key overwrites an earlier one.
        pEntry->SubString(0, colon, key);
        pEntry->SubString(colon + 1, host);
        if (key.Equals(String(L"auth"), true)) {
            __authStagingHost = host;
        } else if (key.Equals(String(L"license"), true)) {
            __licenseStagingHost = host;
        } else if (key.Equals(String(L"profile"), true)) {
            __profileStagingHost = host;
        } else if (key.Equals(String(L"account"), true)) {
            __accountStagingHost = host;
        } else if (key.Equals(String(CJX_TERMS_HOST_NAME), true)) {
            __termsStagingHost = host;
        } else if (key.Equals(String(CJX_JX_ACCOUNT_HOST_NAME), true)) {
            __jxAccountStagingHost = host;
        }
    }
}

// Unlike Initialize, this keeps the list object, the SIM state, the staging hosts and the popup
// state.
void CVKAppRepository::RefreshValue() {
    VK_LOG_ENTRY();
    __signInId.Clear();
    __userId.Clear();
    if (__pSignUpList != nullptr) {
        // Empties the list and deletes its items, whatever deleter it has.
        DeleterFunctionType old = __pSignUpList->GetDeleter();
        __pSignUpList->SetDeleter(SingleObjectDeleter);
        __pSignUpList->RemoveAll();
        // Restores the list's own deleter, so later removals behave as before.
        __pSignUpList->SetDeleter(old);
    }
}

// The repository takes ownership of pList, which may be null. The previous list is deleted with
// its items unless the same pointer is passed again.
void CVKAppRepository::SetSignUpList(IList* pList) {
    VK_LOG_ENTRY();
    if (pList != __pSignUpList) {
        DeleteSignUpList(__pSignUpList);
    }
    __pSignUpList = pList;
}

void CVKAppRepository::ClearSignUpListPassword() {
    VK_LOG_ENTRY();
    ClearSignUpListPassword(__pSignUpList);
}

// Each "password:..." item is cut back in place to the bare "password:" key, so the list keeps its
// order and count but holds no password. Items that are not Strings are skipped.
void CVKAppRepository::ClearSignUpListPassword(IList* pList) {
    if (pList == nullptr) {
        return;
    }
    const String key(L"password:");
    for (int i = 0; i < pList->GetCount(); ++i) {
        String* pItem = dynamic_cast<String*>(pList->GetAt(i));
        if (pItem != nullptr && pItem->StartsWith(key, 0)) {
            *pItem = key;
        }
    }
}

// Queries the system on every call. On failure it returns the previously cached value, which is
// empty the first time.
String CVKAppRepository::GetModel() {
    VK_LOG_ENTRY();
    result r = SystemInfo::GetValue(L"http://tizen.org/system/model_name", __model);
    if (IsFailed(r)) {
        AppLogException("[VKApp][VKAR] Fail to get model name");
    }
    return __model;
}

String CVKAppRepository::GetImei() {
    VK_LOG_ENTRY();
    result r = SystemInfo::GetImei(__imei);
    if (IsFailed(r)) {
        AppLogException("[VKApp][VKAR] Failed to get IMEI");
    }
    return __imei;
}

String CVKAppRepository::GetDeviceName() {
    VK_LOG_ENTRY();
    result r = SettingInfo::GetValue(L"http://tizen.org/setting/device_name", __deviceName);
    if (IsFailed(r)) {
        AppLogException("[VKApp][VKAR] Failed to get __deviceName");
    }
    return __deviceName;
}

// Builds "name/version"; a failed platform-name query is ignored, which gives "/version".
String CVKAppRepository::GetSoftwarVersion() {
    VK_LOG_ENTRY();
    String platformName;
    SystemInfo::GetValue(L"http://tizen.org/system/platform.name", platformName);
    String version = SystemInfo::GetPlatformVersion();
    __softwarVersion = platformName + L"/" + version;
    return __softwarVersion;
}

// The SIM availability check comes first, so an unavailable SIM yields empty text even when a
// value is cached.
String CVKAppRepository::GetMcc() {
    VK_LOG_ENTRY();
    if (!__simCardAvailable) {
        return String();
    }
    if (__mcc.IsEmpty() && __pSimInfo != nullptr) {
        __mcc = Integer::ToString(__pSimInfo->GetMcc());
    }
    return __mcc;
}

String CVKAppRepository::GetMnc() {
    VK_LOG_ENTRY();
    if (!__simCardAvailable) {
        return String();
    }
    if (__mnc.IsEmpty() && __pSimInfo != nullptr) {
        // The numeric MNC becomes decimal text without padding, so an MNC of 5 is returned as "5".
        __mnc = Integer::ToString(__pSimInfo->GetMnc());
    }
    return __mnc;
}

String CVKAppRepository::GetPhoneNumber() {
    VK_LOG_ENTRY();
    if (!__simCardAvailable) {
        return String();
    }
    if (__phoneNumber.IsEmpty() && __pSimInfo != nullptr) {
        __phoneNumber = __pSimInfo->GetPhoneNumber();
    }
    return __phoneNumber;
}

// A nonzero value takes precedence and is the single argument. Otherwise argCount 1 to 3 picks
// arg1..arg3, and any other count leaves the text unformatted.
void CVKAppRepository::SetInfoPopupMessage(String messageId, int maxLength, int value, int argCount, int arg1, int arg2,
                                           int arg3) {
    VK_LOG_ENTRY();
    // A caller re-issuing the stored fields of a text-valued message (value 0, argCount 0, same
    // id) lands here, so the text argument is not lost on a rebuild.
    if (value == 0 && argCount == 0 && !__infoPopupTextValue.IsEmpty() &&
        messageId.Equals(__infoPopupMessageId, true)) {
        // The rebuild of a text-valued message: format with its text again.
        const std::string textValue = __infoPopupTextValue.ToUtf8();
        SetInfoPopupMessage(messageId, maxLength, textValue.c_str(), 0, arg1, arg2, arg3);
        return;
    }
    // Any other call drops the stored text, so a later rebuild takes the integer path.
    __infoPopupTextValue.Clear();
    String text = CJXUtil::GetLocalLanguage(messageId);
    String formatted;
    // A localized text whose conversions do not fit the integer arguments at
    // hand is shown unformatted rather than read past the arguments.
    if (value != 0) {
        if (VKFormatGuard::FitsIntArguments(text, 1)) {
            formatted.Format(maxLength, text.GetPointer(), value);
            text = formatted;
        }
    } else if (argCount == 3) {
        if (VKFormatGuard::FitsIntArguments(text, 3)) {
            formatted.Format(maxLength, text.GetPointer(), arg1, arg2, arg3);
            text = formatted;
        }
    } else if (argCount == 2) {
        if (VKFormatGuard::FitsIntArguments(text, 2)) {
            formatted.Format(maxLength, text.GetPointer(), arg1, arg2);
            text = formatted;
        }
    } else if (argCount == 1) {
        if (VKFormatGuard::FitsIntArguments(text, 1)) {
            formatted.Format(maxLength, text.GetPointer(), arg1);
            text = formatted;
        }
    }
    // Every input is stored so the same message can be rebuilt later.
    __infoPopupMessageId = messageId;
    __infoPopupMessage = text;
    __infoPopupMaxLength = maxLength;
    __infoPopupValue = value;
    __infoPopupArgCount = argCount;
    __infoPopupArg1 = arg1;
    __infoPopupArg2 = arg2;
    __infoPopupArg3 = arg3;
}

void CVKAppRepository::SetInfoPopupMessage(const String& messageId, int maxLength, const char* value, int argCount,
                                           int arg1, int arg2, int arg3) {
    VK_LOG_ENTRY();
    // A null text falls back to the integer overload with value 0, which formats according to
    // argCount.
    if (value == nullptr) {
        SetInfoPopupMessage(messageId, maxLength, 0, argCount, arg1, arg2, arg3);
        return;
    }
    String text = CJXUtil::GetLocalLanguage(messageId);
    String formatted;
    // "%s" takes the UTF-8 text, "%ls" / "%S" its wide form; a text whose
    // conversions fit neither is shown unformatted.
    if (VKFormatGuard::FitsUtf8TextArguments(text, 1)) {
        formatted.Format(maxLength, text.GetPointer(), value);
        text = formatted;
    } else if (VKFormatGuard::FitsWideTextArguments(text, 1)) {
        // Converts the UTF-8 bytes to the wide form that "%ls" expects.
        const String wideValue(value);
        formatted.Format(maxLength, text.GetPointer(), wideValue.GetPointer());
        text = formatted;
    }
    __infoPopupMessageId = messageId;
    __infoPopupMessage = text;
    __infoPopupMaxLength = maxLength;
    __infoPopupValue = 0;
    __infoPopupArgCount = argCount;
    __infoPopupArg1 = arg1;
    __infoPopupArg2 = arg2;
    __infoPopupArg3 = arg3;
    // Stored together with a zero __infoPopupValue, so a rebuild call matches the text-valued case
    // in the integer overload.
    __infoPopupTextValue = String(value);
}
