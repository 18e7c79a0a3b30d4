#pragma once
// The service program's in-memory state for the request of the run: the
// caller's client id and secret and what it asked for, the tokens and ids the
// engine reads from the registry file or receives from the server, the SIM
// facts, the staging hosts and test MCC of a test run (developer mode only),
// and the flags that steer the engine. Nothing here is written to disk.
// Singleton; main event loop only.
#include "OtherAction.h"

#include <Tizen/Base/String.h>
#include <Tizen/Base/Result.h>
#include <Tizen/Base/Collection/ArrayList.h>

namespace Tizen { namespace Telephony {
class SimStateManager;
class SimInfo;
}}  // namespace Tizen::Telephony

class CVKSvcAppRepository {
public:
    // Creation under ControlManagerLocker; 0 also when it exists already;
    // 0x80000000 when the allocation fails.
    static result CreateInstance();
    static CVKSvcAppRepository* GetInstance();
    static void Destroy();
    virtual ~CVKSvcAppRepository();

    // SIM facts, the test property file (developer mode only: "mcc" and the
    // "host" entries under "Varnek") and the validation flags of the registry.
    void Initialize();
    // Clears what belongs to one caller's request (caller id and secret,
    // tokens, ids, sign-in try id, other action, notification values, the
    // requested-facts pointer, the expired-token, Nimbra and add-information
    // flags), so a still-running service starts each request clean. Device
    // facts, test hosts and the country zone stay. The dispatch calls it
    // before it fills the store for a new request.
    void ResetRequestState();

    Tizen::Base::String GetUserId() const { return __userId; }
    void SetUserId(const Tizen::Base::String& v) { __userId = v; }
    // The IMEI, asked of the platform at every call.
    Tizen::Base::String GetImei();
    Tizen::Base::String GetCallerAppId() const { return __callerAppId; }
    void SetCallerAppId(const Tizen::Base::String& v) { __callerAppId = v; }
    Tizen::Base::String GetCallerAppSecret() const { return __callerAppSecret; }
    void SetCallerAppSecret(const Tizen::Base::String& v) { __callerAppSecret = v; }
    Tizen::Base::String GetSignInTryId() const { return __signInTryId; }
    void SetSignInTryId(const Tizen::Base::String& v) { __signInTryId = v; }
    Tizen::Base::String GetMccForUpdateCheck() const { return __mccForUpdateCheck; }
    void SetMccForUpdateCheck(const Tizen::Base::String& v) { __mccForUpdateCheck = v; }
    Tizen::Base::String GetUserAuthToken() const { return __userAuthToken; }
    void SetUserAuthToken(const Tizen::Base::String& v) { __userAuthToken = v; }
    Tizen::Base::String GetAccessToken() const { return __accessToken; }
    void SetAccessToken(const Tizen::Base::String& v) { __accessToken = v; }
    Tizen::Base::String GetCheckNotification() const { return __checkNotification; }
    void SetCheckNotification(const Tizen::Base::String& v) { __checkNotification = v; }
    Tizen::Base::String GetNotification() const { return __notification; }
    void SetNotification(const Tizen::Base::String& v) { __notification = v; }
    Tizen::Base::String GetNimbraRedirectUrl() const { return __nimbraRedirectUrl; }
    void SetNimbraRedirectUrl(const Tizen::Base::String& v) { __nimbraRedirectUrl = v; }
    Tizen::Base::String GetUserDeviceId() const { return __userDeviceId; }
    void SetUserDeviceId(const Tizen::Base::String& v) { __userDeviceId = v; }
    // Empty without a SIM; else the SIM's MCC as decimal text (no zero
    // padding), or the test MCC of a test run.
    Tizen::Base::String GetMcc();

    bool IsEmailVerify() const { return __emailVerify; }
    void SetEmailVerifyStatus(bool v) { __emailVerify = v; }
    bool IsUpgradeStatus() const { return __upgradeStatus; }  // stays false
    bool IsNimbraAuthorize() const { return __nimbraAuthorize; }
    void SetNimbraAuthorizeStatus(bool v) { __nimbraAuthorize = v; }
    bool IsAddUserInformation() const { return __addUserInformation; }
    void SetAddUserInformation(bool v) { __addUserInformation = v; }
    bool IsAllValidation() const { return __allValidation; }
    bool IsExpiredAccessToken() const { return __expiredAccessToken; }
    void SetExpiredAccessToken(bool v) { __expiredAccessToken = v; }
    bool IsSimCardAvailable() const { return __simAvailable; }
    OtherAction GetOtherAction() const { return __otherAction; }
    void SetOtherAction(OtherAction v) { __otherAction = v; }

    // The requested account facts ("user_id", "email_id", "mcc", "server_url"
    // in that order). The store keeps the pointer it is given and never
    // deletes it: the dispatch owns the list.
    Tizen::Base::Collection::ArrayList* GetAdditionalPrams() const { return __pAdditionalPrams; }
    void SetAdditionalPrams(Tizen::Base::Collection::ArrayList* p) { __pAdditionalPrams = p; }

    // Staging hosts of a test run (empty otherwise).
    Tizen::Base::String GetLicenseStagingServerHost() const { return __licenseStagingHost; }
    Tizen::Base::String GetProfileStagingServerHost() const { return __profileStagingHost; }
    Tizen::Base::String GetAccountStagingServerHost() const { return __accountStagingHost; }
    Tizen::Base::String GetAuthStagingServerHost() const { return __authStagingHost; }

    // "countryCode" of the country-zone reply.
    Tizen::Base::String GetMyCountryZone() const { return __myCountryZone; }
    void SetMyCountryZone(const Tizen::Base::String& v) { __myCountryZone = v; }

    // The service's own application id and version (filled by Initialize).
    Tizen::Base::String GetJXAppId() const { return __appId; }
    Tizen::Base::String GetAppVersion() const { return __appVersion; }

    // The test property file the service reads.
    static const char* const TEST_PROPERTY_FILE;  // "/opt/usr/media/Others/zud_service.prop"
    // True when the device is in developer mode (the test property file is
    // honoured only then).
    static bool IsDeveloperMode();

private:
    CVKSvcAppRepository();
    CVKSvcAppRepository(const CVKSvcAppRepository&) = delete;
    CVKSvcAppRepository& operator=(const CVKSvcAppRepository&) = delete;

    void ReadSimFacts();
    void ReadTestProperties();
    void ReadValidationFlags();

    static CVKSvcAppRepository* __pCVKSvcAppRepository;

    Tizen::Base::String __userId;
    Tizen::Base::String __imei;
    Tizen::Base::String __callerAppId;
    Tizen::Base::String __callerAppSecret;
    Tizen::Base::String __signInTryId;
    Tizen::Base::String __mccForUpdateCheck;
    Tizen::Base::String __userAuthToken;
    Tizen::Base::String __accessToken;
    Tizen::Base::String __checkNotification;
    Tizen::Base::String __notification;
    Tizen::Base::String __nimbraRedirectUrl;
    Tizen::Base::String __userDeviceId;
    Tizen::Base::String __mcc;
    bool __emailVerify;
    bool __upgradeStatus;
    bool __nimbraAuthorize;
    bool __addUserInformation;
    bool __allValidation;
    bool __expiredAccessToken;
    bool __simAvailable;
    OtherAction __otherAction;
    Tizen::Telephony::SimStateManager* __pSimStateManager;
    Tizen::Telephony::SimInfo* __pSimInfo;
    Tizen::Base::Collection::ArrayList* __pAdditionalPrams;
    Tizen::Base::String __licenseStagingHost;
    Tizen::Base::String __profileStagingHost;
    Tizen::Base::String __accountStagingHost;
    Tizen::Base::String __authStagingHost;
    Tizen::Base::String __myCountryZone;
    Tizen::Base::String __appId;
    Tizen::Base::String __appVersion;
};
