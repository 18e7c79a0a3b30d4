#pragma once
// The UI program's in-memory state for the whole run: SIM and device facts,
// the caller's client id and secret, sign-in and sign-up attempts, tokens,
// country choices, identity-check results, flow flags and the text of the
// last information popup. Nothing here is written to disk.
#include "ServiceCategory.h"

#include <Tizen/Base/String.h>
#include <Tizen/Base/Collection/IList.h>

#include <string>

namespace Tizen { namespace Telephony {
class SimStateManager;
class SimInfo;
}}  // namespace Tizen::Telephony

class CVKAppRepository {
public:
    static result CreateInstance();
    static CVKAppRepository* GetInstance();
    static void Destroy();
    // Takes the instance out of its place (the caller owns it; GetInstance gives null
    // until one is made or put back), so that a second state can stand in for a while.
    static CVKAppRepository* ReleaseInstanceN();
    // Puts pRepository in place as the instance (owned again); the one in place goes.
    static void RestoreInstance(CVKAppRepository* pRepository);

    // Reads the SIM facts, the test property file (developer mode only) and
    // the e-mail validation flag; the failure of a SIM query is returned
    // (the caller goes on without a SIM).
    result Initialize();
    void RefreshValue();

    Tizen::Base::String GetSignInId() const { return __signInId; }
    Tizen::Base::String GetUserId() const { return __userId; }
    void SetUserId(Tizen::Base::String v) { __userId = v; }
    Tizen::Base::String GetModel();
    Tizen::Base::String GetCsc() const { return __csc; }
    Tizen::Base::String GetImei();
    Tizen::Base::String GetDeviceName();
    Tizen::Base::String GetSoftwarVersion();
    Tizen::Base::String GetCallerAppId() const { return __callerAppId; }
    void SetCallerAppId(Tizen::Base::String v) { __callerAppId = v; }
    Tizen::Base::String GetCallerAppSecret() const { return __callerAppSecret; }
    void SetCallerAppSecret(Tizen::Base::String v) { __callerAppSecret = v; }
    Tizen::Base::String GetRequestId() const { return __requestId; }
    Tizen::Base::String GetSignInTryId() const { return __signInTryId; }
    void SetSignInTryId(Tizen::Base::String v) { __signInTryId = v; }
    Tizen::Base::String GetSignInTryPw() const { return __signInTryPw; }
    void SetSignInTryPw(Tizen::Base::String v) { __signInTryPw = v; }
    // The new password of a password change on its way to the server (in memory only).
    // It becomes the sign-in try password only once the server has confirmed the change.
    Tizen::Base::String GetChangePasswordTryPw() const { return __changePasswordTryPw; }
    void SetChangePasswordTryPw(Tizen::Base::String v) { __changePasswordTryPw = v; }
    Tizen::Base::String GetSignUpTryId() const { return __signUpTryId; }
    void SetSignUpTryId(Tizen::Base::String v) { __signUpTryId = v; }
    Tizen::Base::String GetSignUpTryPw() const { return __signUpTryPw; }
    void SetSignUpTryPw(Tizen::Base::String v) { __signUpTryPw = v; }
    Tizen::Base::String GetNameCheckResultKey() const { return __nameCheckResultKey; }
    Tizen::Base::String GetMccForUdateCheck() const { return __mccForUpdateCheck; }
    void SetMccForUpdateCheck(Tizen::Base::String v) { __mccForUpdateCheck = v; }

    Tizen::Base::String GetRealNameResponseFamilyName() const { return __realNameFamilyName; }
    void SetRealNameResponseFamilyName(Tizen::Base::String v) { __realNameFamilyName = v; }
    Tizen::Base::String GetRealNameResponseGivenName() const { return __realNameGivenName; }
    void SetRealNameResponseGivenName(Tizen::Base::String v) { __realNameGivenName = v; }
    Tizen::Base::String GetRealNameResponseBirthDate() const { return __realNameBirthDate; }
    void SetRealNameResponseBirthDate(Tizen::Base::String v) { __realNameBirthDate = v; }
    Tizen::Base::String GetRealNameResponseCheckCI() const { return __realNameCheckCI; }
    void SetRealNameResponseCheckCI(Tizen::Base::String v) { __realNameCheckCI = v; }
    Tizen::Base::String GetRealNameResponseCheckDI() const { return __realNameCheckDI; }
    void SetRealNameResponseCheckDI(Tizen::Base::String v) { __realNameCheckDI = v; }
    Tizen::Base::String GetRealNameResponseCheckMethod() const { return __realNameCheckMethod; }
    void SetRealNameResponseCheckMethod(Tizen::Base::String v) { __realNameCheckMethod = v; }

    Tizen::Base::String GetUserAuthToken() const { return __userAuthToken; }
    void SetUserAuthToken(Tizen::Base::String v) { __userAuthToken = v; }
    Tizen::Base::String GetAccessToken() const { return __accessToken; }
    void SetAccessToken(Tizen::Base::String v) { __accessToken = v; }
    Tizen::Base::String GetSelectedCountryCode() const { return __selectedCountryCode; }
    void SetSelectedCountryCode(Tizen::Base::String v) { __selectedCountryCode = v; }
    Tizen::Base::String GetNotificationCase() const { return __notificationCase; }
    void SetNotificationCase(Tizen::Base::String v) { __notificationCase = v; }
    Tizen::Base::String GetMyCountryZone() const { return __myCountryZone; }
    void SetMyCountryZone(Tizen::Base::String v) { __myCountryZone = v; }
    Tizen::Base::String GetUserDeviceID() const { return __userDeviceId; }
    void SetUserDeviceId(Tizen::Base::String v) { __userDeviceId = v; }
    Tizen::Base::String GetMcc();
    Tizen::Base::String GetMnc();
    Tizen::Base::String GetPhoneNumber();
    Tizen::Base::String GetUserCountryCode() const { return __userCountryCode; }
    void SetUserCountryCode(Tizen::Base::String v) { __userCountryCode = v; }

    bool IsEmailVerify() const { return __emailVerify; }
    void SetEmailVerifyStatus(bool v) { __emailVerify = v; }
    bool IsUpgradeStatus() const { return __upgradeStatus; }
    void SetTnCSendRequestStatus(bool v) { __tncSendRequestStatus = v; }
    bool IsEmailVerifyFailBySignin() const { return __emailVerifyFailBySignin; }
    void SetEmailverfyFailBySignin(bool v) { __emailVerifyFailBySignin = v; }
    bool IsEmailVerifyFailBySignup() const { return __emailVerifyFailBySignup; }
    void SetEmailverfyFailBySignup(bool v) { __emailVerifyFailBySignup = v; }
    bool IsAddUserInformation() const { return __addUserInformation; }
    void SetAddUserInformation(bool v) { __addUserInformation = v; }
    bool IsSignIned() const { return __signIned; }
    void SetSignIned(bool v) { __signIned = v; }
    bool GetRealNameVerify() const { return __realNameVerify; }
    void SetRealNameVerify(bool v) { __realNameVerify = v; }
    bool IsSignupWithJX() const { return __signupWithJX; }
    void SetSignupWithJX(bool v) { __signupWithJX = v; }
    bool IsSimCardAvailable() const { return __simCardAvailable; }
    void SetInfoPopupClosedOnSignIn(bool v) { __infoPopupClosedOnSignIn = v; }
    bool IsInfoPopupClosedOnSignIn() const { return __infoPopupClosedOnSignIn; }
    int GetServiceCategory() const { return __serviceCategory; }
    void SetServiceCategory(int v) { __serviceCategory = v; }

    // The sign-up list ("key:value" texts, the password among them) has one
    // owner, the store: SetSignUpList takes the list, and a list it replaces
    // is deleted with its texts, whatever deleter it has; so is the kept list
    // when the store goes. Readers use it without keeping it.
    Tizen::Base::Collection::IList* GetSignUpList() const { return __pSignUpList; }
    void SetSignUpList(Tizen::Base::Collection::IList* pList);
    // Empties the password of the kept sign-up list once the account-creation
    // request has been sent (the "password:" item keeps its key).
    void ClearSignUpListPassword();
    // The same for any sign-up list (a copy handed to a screen or with an event).
    static void ClearSignUpListPassword(Tizen::Base::Collection::IList* pList);

    Tizen::Base::String GetSignupWithJXFirstName() const { return __jxFirstName; }
    Tizen::Base::String GetSignupWithJXLastName() const { return __jxLastName; }
    Tizen::Base::String GetSignupWithJXDateOfBirthName() const { return __jxDateOfBirth; }
    Tizen::Base::String GetSignupWithJXemailName() const { return __jxEmail; }
    void SetSignupWithJXFirstName(Tizen::Base::String v) { __jxFirstName = v; }
    void SetSignupWithJXLastName(Tizen::Base::String v) { __jxLastName = v; }
    void SetSignupWithJXCountryCode(Tizen::Base::String v) { __jxCountryCode = v; }
    void SetSignupWithJXNameCheck(Tizen::Base::String v) { __jxNameCheck = v; }
    void SetSignupWithJXEmailCheck(Tizen::Base::String v) { __jxEmailCheck = v; }
    void SetSignupWithJXDateOfBirthName(Tizen::Base::String v) { __jxDateOfBirth = v; }
    void SetSignupWithJXemailName(Tizen::Base::String v) { __jxEmail = v; }

    Tizen::Base::String GetLicenseStagingServerHost() const { return __licenseStagingHost; }
    Tizen::Base::String GetProfileStagingServerHost() const { return __profileStagingHost; }
    Tizen::Base::String GetAccountStagingServerHost() const { return __accountStagingHost; }
    Tizen::Base::String GetAuthStagingServerHost() const { return __authStagingHost; }
    Tizen::Base::String GetJXAccountStagingServerHost() const { return __jxAccountStagingHost; }
    Tizen::Base::String GetTermsStagingServerHost() const { return __termsStagingHost; }

    // The user's record as the servers sent it (the user-information reply, XML): the profile
    // reads it from here for as long as it shows it; the reply file is removed once read.
    const std::string& GetUserRecord() const { return __userRecord; }
    void SetUserRecord(const std::string& record) { __userRecord = record; }

    bool IsSkipCase() const { return __skipCase; }
    void SetSkipCase(bool v) { __skipCase = v; }
    void SetGetUserInfoRunning(bool v) { __getUserInfoRunning = v; }
    bool IsGetUserInfoRunning() const { return __getUserInfoRunning; }
    void SetCountryZoneRequestByWifi(bool v) { __countryZoneRequestByWifi = v; }
    bool IsCountryZoneRequestByWifi() const { return __countryZoneRequestByWifi; }

    // The localized text of messageId, formatted to at most maxLength - 1
    // characters: with value when it is not 0, else with the first argCount
    // (1 to 3) arguments, else unformatted. Called again with the stored id,
    // value 0 and count 0 after a text-valued message (below), it formats
    // with the stored text again: that is the language-change rebuild.
    void SetInfoPopupMessage(Tizen::Base::String messageId, int maxLength, int value, int argCount, int arg1, int arg2,
                             int arg3);
    // The same with one UTF-8 text as the value (a reserved word, a set of
    // characters); a null value falls back to the integer arguments.
    void SetInfoPopupMessage(const Tizen::Base::String& messageId, int maxLength, const char* value, int argCount,
                             int arg1, int arg2, int arg3);
    Tizen::Base::String GetInfoPopupMessageId() const { return __infoPopupMessageId; }
    Tizen::Base::String GetInfoPopupMessage() const { return __infoPopupMessage; }
    int GetInfoPopupMessageMaxLength() const { return __infoPopupMaxLength; }
    int GetInfoPopupMessageValue() const { return __infoPopupValue; }
    int GetInfoPopupMessageArgCount() const { return __infoPopupArgCount; }
    int GetInfoPopupMessageArg1() const { return __infoPopupArg1; }
    int GetInfoPopupMessageArg2() const { return __infoPopupArg2; }
    int GetInfoPopupMessageArg3() const { return __infoPopupArg3; }

    virtual ~CVKAppRepository();

private:
    CVKAppRepository();
    CVKAppRepository(const CVKAppRepository&) = delete;
    CVKAppRepository& operator=(const CVKAppRepository&) = delete;

    void SetMCCForZUDServiceTest();
    void SetStageServerTest();

    static CVKAppRepository* __pCVKAppRepository;

    Tizen::Base::String __signInId;
    Tizen::Base::String __userId;
    Tizen::Base::String __model;
    Tizen::Base::String __csc;
    Tizen::Base::String __imei;
    Tizen::Base::String __deviceName;
    Tizen::Base::String __softwarVersion;
    Tizen::Base::String __callerAppId;
    Tizen::Base::String __callerAppSecret;
    Tizen::Base::String __requestId;
    Tizen::Base::String __signInTryId;
    Tizen::Base::String __signInTryPw;
    Tizen::Base::String __changePasswordTryPw;
    Tizen::Base::String __signUpTryId;
    Tizen::Base::String __signUpTryPw;
    Tizen::Base::String __nameCheckResultKey;
    Tizen::Base::String __mccForUpdateCheck;
    Tizen::Base::String __realNameFamilyName;
    Tizen::Base::String __realNameGivenName;
    Tizen::Base::String __realNameBirthDate;
    Tizen::Base::String __realNameCheckCI;
    Tizen::Base::String __realNameCheckDI;
    Tizen::Base::String __realNameCheckMethod;
    Tizen::Base::String __userAuthToken;
    Tizen::Base::String __accessToken;
    Tizen::Base::String __selectedCountryCode;
    Tizen::Base::String __notificationCase;
    Tizen::Base::String __myCountryZone;
    Tizen::Base::String __userDeviceId;
    Tizen::Base::String __mcc;
    Tizen::Base::String __mnc;
    Tizen::Base::String __phoneNumber;
    Tizen::Base::String __userCountryCode;
    bool __emailVerify;
    bool __upgradeStatus;
    bool __tncSendRequestStatus;
    bool __emailVerifyFailBySignin;
    bool __emailVerifyFailBySignup;
    bool __addUserInformation;
    bool __signIned;
    bool __realNameVerify;
    bool __signupWithJX;
    bool __simCardAvailable;
    bool __infoPopupClosedOnSignIn;
    int __serviceCategory;
    Tizen::Telephony::SimStateManager* __pSimStateManager;
    Tizen::Telephony::SimInfo* __pSimInfo;
    Tizen::Base::Collection::IList* __pSignUpList;
    Tizen::Base::String __jxFirstName;
    Tizen::Base::String __jxLastName;
    Tizen::Base::String __jxCountryCode;
    Tizen::Base::String __jxNameCheck;
    Tizen::Base::String __jxEmailCheck;
    Tizen::Base::String __jxDateOfBirth;
    Tizen::Base::String __jxEmail;
    Tizen::Base::String __licenseStagingHost;
    Tizen::Base::String __profileStagingHost;
    Tizen::Base::String __accountStagingHost;
    Tizen::Base::String __authStagingHost;
    Tizen::Base::String __jxAccountStagingHost;
    Tizen::Base::String __termsStagingHost;
    bool __skipCase;
    bool __getUserInfoRunning;
    bool __countryZoneRequestByWifi;
    Tizen::Base::String __infoPopupMessageId;
    Tizen::Base::String __infoPopupMessage;
    int __infoPopupValue;
    int __infoPopupMaxLength;
    int __infoPopupArgCount;
    int __infoPopupArg1;
    int __infoPopupArg2;
    int __infoPopupArg3;
    Tizen::Base::String __infoPopupTextValue;
    std::string __userRecord;
};
