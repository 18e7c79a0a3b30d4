// The form manager's failures of a request: an aborted or failed request (the network error, the
// server's error code and its message, the legal text's retries, a reply received but not
// stored), the failed lookup of a new account's webmail address, and the paired profile
// requests' one error. See CVKFormManager.h.
#include "CVKFormManager.h"

#include "CJXRequestCatalogue.h"
#include "CJXUtil.h"
#include "CVKAccountManager.h"
#include "CVKAppControlManager.h"
#include "CVKAppRepository.h"
#include "CVKCommunicateServer.h"
#include "CVKRequestTable.h"
#include "FormManagerSupport.h"
#include "ServiceCategory.h"

#include <Tizen/Base/Integer.h>
#include <Tizen/Base/Log.h>
#include <Tizen/Net/Wifi/WifiManager.h>

using namespace FormManagerSupport;
using namespace Tizen::Base;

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

bool CVKFormManager::IsSignOutRequest() const {
    const CVKRequestTable::Row* pRow = CVKRequestTable::Find(__currentRequestKind);
    return pRow != nullptr && pRow->failure == CVKRequestTable::FAILURE_SIGN_OUT;
}

void CVKFormManager::OnAborted() {
    CVKAppRepository* pRepository = Repository();
    if (IsNewAccountsWebmailLookup()) {
        OnWebmailLookupFailed(IDS_NETWORK_ERROR);
        return;
    }
    // A password change that did not go through leaves the password as it was.
    if (__currentRequestKind == JX_RM_CPW) pRepository->SetChangePasswordTryPw(String());
    if (pRepository->IsGetUserInfoRunning() && __pairedError) {
        pRepository->SetGetUserInfoRunning(false);
        __pairedError = false;
        return;
    }
    RemoveAllPopup();
    RemoveTokenReplies();
    if (IsSignOutRequest()) {
        // The sign-out did not reach the server (the local sign-out has happened).
        AppControlManager()->SendResultToAppControlManager(RESULT_CODE_FAILED, String(), true);
        return;
    }
    if (pRepository->IsGetUserInfoRunning()) __pairedError = true;
    ShowNetworkErrorPopup();
}

void CVKFormManager::RetryLegalText() {
    if (__pCommunicateServer == nullptr) return;
    CreateCommunicateServer(ReplyPath(JX_XML_FILE_PATH_TNC_CONTENTS));
    if (__pCommunicateServer == nullptr) return;
    if (__tncRetryLevel < 2) {
        // Level 1 asks for the country's default text, level 2 for the global one.
        ++__tncRetryLevel;
        __legalTextUrl.Clear();
        Started(__pCommunicateServer->StartGetTermsAndConditions(CVKRequestTable::LegalTextMode(__currentRequestKind),
                                                                 static_cast<int>(__tncRetryLevel), __legalTextUrl),
                "StartGetTermsAndConditions");
        return;
    }
    RemoveAllPopup();
    StartErrorInfoPopUP(IDS_TITLE, IDS_NETWORK_NOT_AVAILABLE, EJX_ERROR_STATUS_CLOSE_APP, String(), false);
}

bool CVKFormManager::TakeReceivedReply() {
    if (__pCommunicateServer == nullptr || !__pCommunicateServer->IsReceivedButNotStored()) return false;
    // What the servers did (a password changed, a profile saved, an account made, the terms
    // accepted, a sign-out) does not turn into a failure because a local write failed: these
    // handlers read their verdict from the reply received. The others fail as before: their
    // reply is read from its file later (a legal text, the profile), it only fetched something
    // (a country, a list), or it is the device's state that was not stored (a sign-in).
    switch (__currentRequestKind) {
        case JX_RM_TNC_UPDATE:
        case JX_RM_CPW:
        case JX_RM_MODIFY_USER_INFO:
        case JX_RM_TNC_CONFIRM_PW:
        case JX_RM_SIGN_UP_DEVICE:
        case JX_RM_CHECK_PLUS_MOBILE:
        case JX_RM_CHECK_EM_DUPLICATION:
        case JX_RM_CHECK_REAL_N:
        case JX_RM_DEL_AUTHTOKEN: break;
        default: return false;
    }
    AppLogException("[VKApp][VKFM] reply of %d not stored: decided from the reply received",
                    static_cast<int>(__currentRequestKind));
    __receivedReply = __pCommunicateServer->GetReceivedReply();
    __replyInMemory = true;
    return true;
}

void CVKFormManager::OnFailed() {
    if (TakeReceivedReply()) {
        OnSucceeded();
        return;
    }
    if (IsNewAccountsWebmailLookup()) {
        String code;
        String description;
        GetParsingNetErrorMsg(code, description);
        const String message = Util()->GetErrorPopupMsg(code);
        OnWebmailLookupFailed(message.IsEmpty() ? String(IDS_PROCESSING_FAILED) : message);
        return;
    }
    CVKAppRepository* pRepository = Repository();
    if (__currentRequestKind == JX_RM_CPW) pRepository->SetChangePasswordTryPw(String());
    const CVKRequestTable::Row* pRow = CVKRequestTable::Find(__currentRequestKind);
    switch (pRow != nullptr ? pRow->failure : CVKRequestTable::FAILURE_SERVER_CODE) {
        case CVKRequestTable::FAILURE_LEGAL_TEXT: RetryLegalText(); return;
        case CVKRequestTable::FAILURE_SIGN_OUT:
            AppLog("[VKApp][VKFM] JX_RM_DEL_USER_DEVICE FAILED");
            RemoveAllPopup();
            // Not signed out at the server: the caller hears a failure.
            AppControlManager()->SendResultToAppControlManager(RESULT_CODE_FAILED, String(), true);
            return;
        case CVKRequestTable::FAILURE_PROCESSING:
            RemoveAllPopup();
            StartErrorInfoPopUP(IDS_TITLE, IDS_PROCESSING_FAILED, EJX_ERROR_STATUS_CLOSE_APP, String(), false);
            return;
        case CVKRequestTable::FAILURE_COUNTRY_ZONE: OnCountryZoneFailed(); return;
        case CVKRequestTable::FAILURE_SIGN_IN:
            RemoveTokenReplies();
            StartErrorInfoPopUP(IDS_TITLE, IDS_SIGN_IN_FAILED, EJX_ERROR_STATUS_GO_SIGN_IN, String(), false);
            return;
        case CVKRequestTable::FAILURE_SERVER_CODE: OnServerCodeFailure(); return;
    }
}

void CVKFormManager::OnCountryZoneFailed() {
    CVKAppRepository* pRepository = Repository();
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
    const CVKRequestTable::Row* pRow = CVKRequestTable::Find(__currentRequestKind);
    if (pRow != nullptr && pRow->holdsTokens) Util()->RemoveReplyFile(pRow->pReplyJson);
}

bool CVKFormManager::IsNewAccountsWebmailLookup() const {
    // Only a road whose account exists (made, or signed in on this road) has settled.
    return __currentRequestKind == JX_RM_GET_EM_DOMAIN && __requestOrigin.IsSettled();
}

void CVKFormManager::OnWebmailLookupFailed(const String& messageId) {
    // The account exists: the road goes on to its e-mail verification without the webmail
    // address, and never leaves the user on the screens that asked for the account. The error
    // shows only while the user is still on the road's own screen; its button goes on there.
    AppLogException("[VKApp][VKFM] the webmail address of the new account not found");
    if (__requestOrigin.IsOnTheRoadsScreen(CurrentPlace())) {
        RemoveAllPopup();
        StartErrorInfoPopUP(IDS_TITLE, messageId, EJX_ERROR_STATUS_GO_EMAIL_VERIFICATION_WITHOUT_WEBMAIL, String(),
                            false);
        return;
    }
    OpenEmailVerification(String());
}
