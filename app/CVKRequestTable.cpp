// The form manager's request table: one row a request kind (see CVKRequestTable.h).
#include "CVKRequestTable.h"

#include "CJXRequestCatalogue.h"
#include "CJXUtil.h"
#include "CVKCommunicateServer.h"
#include "CVKFormManager.h"
#include "CVKHttpBodyFactory.h"
#include "CVKReplyFolder.h"

#include <Tizen/Base/Log.h>
#include <Tizen/Io/File.h>

#include <string>

using Tizen::Base::ByteBuffer;
using Tizen::Base::String;
using Tizen::Base::Collection::IList;

namespace {

using Row = CVKRequestTable::Row;
using Factory = CVKHttpBodyFactory;
using Client = CVKCommunicateServer;
using FM = CVKFormManager;

// Short aliases that keep each ROWS initialiser on a few lines; they have the same values as the
// class constants.
constexpr CVKRequestTable::WaitingPopup NO_POPUP = CVKRequestTable::WAITING_POPUP_NONE;
constexpr CVKRequestTable::WaitingPopup POPUP_FIRST = CVKRequestTable::WAITING_POPUP_FIRST;
constexpr CVKRequestTable::WaitingPopup POPUP_STARTED = CVKRequestTable::WAITING_POPUP_STARTED;
constexpr CVKRequestTable::ErrorReply NO_ERROR_REPLY = CVKRequestTable::ERROR_REPLY_NONE;
constexpr CVKRequestTable::ErrorReply XML = CVKRequestTable::ERROR_REPLY_XML;
constexpr CVKRequestTable::ErrorReply XML_ANY = CVKRequestTable::ERROR_REPLY_XML_ANY;
constexpr CVKRequestTable::ErrorReply JSON = CVKRequestTable::ERROR_REPLY_JSON;
constexpr CVKRequestTable::ErrorReply LOG_ONLY = CVKRequestTable::ERROR_REPLY_LOG_ONLY;
// The failure kind each row reports, read by the form manager when a request fails.
constexpr CVKRequestTable::Failure SERVER_CODE = CVKRequestTable::FAILURE_SERVER_CODE;
constexpr CVKRequestTable::Failure LEGAL_TEXT = CVKRequestTable::FAILURE_LEGAL_TEXT;
constexpr CVKRequestTable::Failure SIGN_OUT = CVKRequestTable::FAILURE_SIGN_OUT;
constexpr CVKRequestTable::Failure PROCESSING = CVKRequestTable::FAILURE_PROCESSING;
constexpr CVKRequestTable::Failure COUNTRY_ZONE = CVKRequestTable::FAILURE_COUNTRY_ZONE;
constexpr CVKRequestTable::Failure SIGN_IN = CVKRequestTable::FAILURE_SIGN_IN;

// A reply file of this instance (CVKReplyFolder).
String ReplyFilePath(const String& fileName) {
    // The reply files live in this instance's reply folder, so two rows that name the same file
    // share one file.
    return CVKReplyFolder::PathOf(fileName);
}

}  // namespace

// kind, start log, popup, reply (XML, JSON), body, Start operation (with body, without),
// start name, error reply (kind, XML, JSON, log), failure, holds tokens, reply handler
const Row CVKRequestTable::ROWS[] = {
    {JX_RM_TNC, nullptr, POPUP_STARTED, JX_XML_FILE_PATH_FOR_TNC_MANDATORY, nullptr,
     [](Factory& f, IList*) { return f.MakeRequestTnc(); }, &Client::StartChecklistRetrieve, nullptr,
     "StartChecklistRetrieve", XML, JX_XML_FILE_PATH_FOR_TNC_MANDATORY, nullptr, nullptr, SERVER_CODE, false,
     &FM::OnFirstChecklistReply},
    {JX_RM_TNC_GET_TAC, "[VKApp][VKFM] OnUserEventReceivedN - JX_RM_TNC_GET_TAC", NO_POPUP,
     JX_XML_FILE_PATH_TNC_CONTENTS, nullptr, nullptr, nullptr, nullptr, "StartGetTermsAndConditions", NO_ERROR_REPLY,
     nullptr, nullptr, nullptr, LEGAL_TEXT, false, &FM::OnLegalTextReply},
    {JX_RM_TNC_GET_PERSONAL_INFO, "[VKApp][VKFM] OnUserEventReceivedN() JX_RM_TNC_GET_PERSONAL_INFO", NO_POPUP,
     JX_XML_FILE_PATH_TNC_CONTENTS, nullptr, nullptr, nullptr, nullptr, "StartGetPersonalInfo", NO_ERROR_REPLY, nullptr,
     nullptr, nullptr, SERVER_CODE, false, &FM::OnLegalTextReply},
    {JX_RM_TNC_GET_PRIVACY_POLICY, "[VKApp][VKFM] OnUserEventReceivedN() JX_RM_TNC_GET_PRIVACY_POLICY", NO_POPUP,
     JX_XML_FILE_PATH_TNC_CONTENTS, nullptr, nullptr, nullptr, nullptr, "StartGetTermsAndConditions", NO_ERROR_REPLY,
     nullptr, nullptr, nullptr, LEGAL_TEXT, false, &FM::OnLegalTextReply},
    {JX_RM_TNC_UPDATE, nullptr, NO_POPUP, JX_XML_FILE_PATH_FOR_TNC_MANDATORY, nullptr,
     [](Factory& f, IList*) { return f.MakeUpdateTnc(); }, &Client::StartChecklistRetrieve, nullptr,
     "StartChecklistRetrieve", NO_ERROR_REPLY, nullptr, nullptr, nullptr, SERVER_CODE, false, &FM::OnChecklistReply},
    {JX_RM_TNC_CONFIRM_PW, "[VKApp][VKFM] Start JX_RM_TNC_CONFIRM_PW", NO_POPUP, JX_XML_FILE_PATH_FOR_CONFIRM_PASSWORD,
     nullptr, [](Factory& f, IList*) { return f.MakeConfirmPassWord(); }, &Client::StartConfirmPassWord, nullptr,
     "StartConfirmPassWord", XML, JX_XML_FILE_PATH_FOR_CONFIRM_PASSWORD, nullptr,
     "[VKApp][VKFM] JX_RM_TNC_CONFIRM_PASSWORD", SERVER_CODE, false, &FM::OnConfirmPasswordReply},
    {JX_RM_RESEND_EMAIL, nullptr, NO_POPUP, nullptr, nullptr, nullptr, nullptr, &Client::StartResendEmail,
     "StartResendEmail", NO_ERROR_REPLY, nullptr, nullptr, nullptr, SERVER_CODE, false, &FM::OnResendEmailReply},
    {JX_RM_SIGN_IN, nullptr, NO_POPUP, nullptr, JX_JSON_FILE_PATH_AUTHENTICATION,
     [](Factory& f, IList*) { return f.MakeRequestOsp2SignInFieldBody(); }, &Client::StartSignIn, nullptr,
     "StartSignIn", JSON, nullptr, JX_JSON_FILE_PATH_AUTHENTICATION, nullptr, SERVER_CODE, true, &FM::OnSignInReply},
    {JX_RM_GET_SIGN_UP_FIELD, nullptr, NO_POPUP, JX_XML_FILE_PATH_FOR_SIGNUP_BY_SIGNIN, nullptr,
     [](Factory& f, IList*) { return f.MakeRequestSignUpFieldBody(); }, &Client::StartSignUpRetrieve, nullptr,
     "StartSignUpRetrieve", XML, JX_XML_FILE_PATH_FOR_SIGNUP_BY_SIGNIN, nullptr, nullptr, SERVER_CODE, false,
     &FM::OnSignUpFieldReply},
    // The lists keep the password until the account exists: a failed request can be sent again.
    {JX_RM_SIGN_UP_DEVICE, "[VKApp][VKFM] JX_RM_SIGN_UP_DEVICE", NO_POPUP, JX_XML_FILE_PATH_FOR_SIGN_UP_DEVICE, nullptr,
     [](Factory& f, IList* pArgs) { return f.MakeRequestSignUpDeviceBody(pArgs); }, &Client::StartSignUpDevice, nullptr,
     "StartSignUpDevice", XML, JX_XML_FILE_PATH_FOR_SIGN_UP_DEVICE, nullptr, nullptr, SERVER_CODE, false,
     &FM::OnSignUpDeviceReply},
    {JX_RM_CPW, nullptr, NO_POPUP, JX_XML_FILE_PATH_CHANGE_PASSWORD, nullptr,
     [](Factory& f, IList*) { return f.MakeCPW(); }, &Client::StartChangePasswd, nullptr, "StartChangePasswd", XML,
     JX_XML_FILE_PATH_CHANGE_PASSWORD, nullptr, nullptr, SERVER_CODE, false, &FM::OnChangePasswordReply},
    {JX_RM_GET_USER_INFO, "[VKApp][VKFM] JX_RM_GET_USER_INFO", NO_POPUP, JX_XML_FILE_PATH_GET_USER_INFO, nullptr,
     nullptr, nullptr, nullptr, "startGetUserInfo", XML, JX_XML_FILE_PATH_GET_USER_INFO, nullptr, nullptr, SERVER_CODE,
     false, &FM::OnUserInfoReply},
    {JX_RM_DEL_AUTHTOKEN, nullptr, NO_POPUP, nullptr, JX_JSON_FILE_PATH_DEL_AUTHENTICATION, nullptr, nullptr, nullptr,
     "StartDelAuthenticate", JSON, nullptr, JX_JSON_FILE_PATH_DEL_AUTHENTICATION, nullptr, SIGN_OUT, false,
     &FM::OnSignOutReply},
    {JX_RM_GET_EM_DOMAIN, nullptr, NO_POPUP, JX_XML_FILE_PATH_GET_EMAIL_DOMAIN, nullptr,
     [](Factory& f, IList*) { return f.MakeRequesteEmailDoaminBody(); }, &Client::StartGelEmailDoamin, nullptr,
     "StartGelEmailDoamin", XML, JX_XML_FILE_PATH_GET_EMAIL_DOMAIN, nullptr, nullptr, SERVER_CODE, false,
     &FM::OnEmailDomainReply},
    {JX_RM_GET_COUNTRY_LIST, nullptr, NO_POPUP, JX_XML_FILE_PATH_GET_COUNTRY_LIST, nullptr, nullptr, nullptr,
     &Client::startGetCountryList, "startGetCountryList", JSON, nullptr, L"CountryList.xml", nullptr, SERVER_CODE,
     false, &FM::OnCountryListReply},
    {JX_RM_MODIFY_USER_INFO, "[VKApp][VKFM] Start JX_RM_MODIFY_USER_INFO", NO_POPUP, JX_XML_FILE_PATH_MODIFY_USER_INFO,
     nullptr, [](Factory& f, IList* pArgs) { return f.MakeModifyUserInfo(pArgs); }, &Client::startModifyUserInfo,
     nullptr, "startModifyUserInfo", LOG_ONLY, nullptr, nullptr, "[VKApp][VKFM] JX_RM_MODIFY_USER_INFO", PROCESSING,
     false, &FM::OnModifyUserInfoReply},
    {JX_RM_CHECK_REAL_N, "[VKApp][VKFM] Start JX_RM_CHECK_REAL_N", NO_POPUP, JX_XML_FILE_PATH_MODIFY_REAL_NAME, nullptr,
     [](Factory& f, IList*) { return f.MakeCheckRealNameBody(); }, &Client::startCheckRealName, nullptr,
     "startModifyUserInfo", XML_ANY, JX_XML_FILE_PATH_MODIFY_REAL_NAME, nullptr, nullptr, SERVER_CODE, false,
     &FM::OnRealNameReply},
    {JX_RM_GET_MY_COUNTRYZONE, "[VKApp][VKFM] Start JX_RM_GET_MY_COUNTRYZONE", NO_POPUP,
     JX_XML_FILE_PATH_GET_MY_COUNTRYZONE, nullptr, nullptr, nullptr, &Client::startGetMyCountryZone,
     "startGetMyCountryZone", NO_ERROR_REPLY, nullptr, nullptr, nullptr, COUNTRY_ZONE, false, &FM::OnCountryZoneReply},
    {JX_RM_REG_USER_DEVICE, "[VKApp][VKFM]Start JX_RM_REG_USER_DEVICE", POPUP_FIRST, JX_XML_FILE_PATH_REG_USER_DEVICE,
     nullptr, [](Factory& f, IList*) { return f.MakeRegUserDeviceBody(); }, &Client::startRegUserDevice, nullptr,
     "startGetMyCountryZone", XML_ANY, JX_XML_FILE_PATH_REG_USER_DEVICE, nullptr, nullptr, SERVER_CODE, false,
     &FM::OnSignInEnded},
    {JX_RM_DEL_USER_DEVICE, "[VKApp][VKFM] Start JX_RM_DEL_USER_DEVICE", NO_POPUP, nullptr, nullptr, nullptr, nullptr,
     &Client::startDelUserDevice, "startGetMyCountryZone", NO_ERROR_REPLY, nullptr, nullptr, nullptr, SIGN_OUT, false,
     &FM::OnDeviceDeletedReply},
    {JX_RM_GET_SPECIAL_TERMS_LIST, nullptr, NO_POPUP, JX_XML_FILE_PATH_GET_SPECIALTERMS_LIST, nullptr,
     [](Factory& f, IList*) { return f.MakeSpecialTermsBody(); }, &Client::startGetSpecialTermsList, nullptr,
     "startGetSpecialTermsList", NO_ERROR_REPLY, nullptr, nullptr, nullptr, SERVER_CODE, false,
     &FM::OnSpecialTermsList},
    {JX_RM_GET_SPECIAL_TERMS_FN, "[VKApp][VKFM] OnUserEventReceivedN - JX_RM_GET_SPECIAL_TERMS_FN", NO_POPUP,
     JX_XML_FILE_PATH_TNC_CONTENTS, nullptr, nullptr, nullptr, nullptr, "StartGetSpecialTermsFileName", NO_ERROR_REPLY,
     nullptr, nullptr, nullptr, SERVER_CODE, false, &FM::OnSpecialTermsReply},
    {JX_RM_CHECK_EM_DUPLICATION, "[VKApp][VKFM] Start JX_RM_CHECK_EM_DUPLICATION", POPUP_FIRST,
     JX_XML_FILE_PATH_CHECK_EMAIL_DULICATION, nullptr,
     [](Factory& f, IList*) { return f.MakeCheckEmailDuplicationBody(); }, &Client::startCheckEmailDuplication, nullptr,
     "startModifyUserInfo", XML_ANY, JX_XML_FILE_PATH_CHECK_EMAIL_DULICATION, nullptr, nullptr, SERVER_CODE, false,
     &FM::OnEmailDuplicationReply},
    {JX_RM_AUTH_WITH_USER_DEVICE, nullptr, NO_POPUP, nullptr, JX_JSON_FILE_PATH_AUTH_WITH_USER_DEVICE,
     [](Factory& f, IList*) { return f.MakeAuthWithUserDevice(); }, &Client::startAuthWithUserDevice, nullptr,
     "startAuthWithUserDevice", JSON, nullptr, JX_JSON_FILE_PATH_AUTH_WITH_USER_DEVICE, nullptr, SIGN_IN, true,
     &FM::OnSignInEnded},
    // The lists keep the password until the account exists: a failed request can be sent again.
    {JX_RM_CHECK_PLUS_MOBILE, nullptr, POPUP_FIRST, JX_XML_FILE_PATH_FOR_SIGN_UP_DEVICE, nullptr,
     [](Factory& f, IList* pArgs) { return f.MakeCheckPlusMobileBody(pArgs); }, &Client::startCheckPlusMobile, nullptr,
     "startCheckPlusMobile", XML, JX_XML_FILE_PATH_FOR_SIGN_UP_DEVICE, nullptr, nullptr, SERVER_CODE, false,
     &FM::OnCheckPlusMobileReply},
};

// A linear scan in which the first row of a kind wins; a kind not in ROWS gives nullptr, which
// callers must check before dereferencing.
const CVKRequestTable::Row* CVKRequestTable::Find(int kind) {
    for (const Row& row : ROWS) {
        if (static_cast<int>(row.kind) == kind) return &row;
    }
    return nullptr;
}

// The XML name is preferred over the JSON one; a row with neither, such as JX_RM_DEL_USER_DEVICE,
// gets an empty path.
String CVKRequestTable::ReplyPath(const Row& row) {
    if (row.pReplyXml != nullptr) return ReplyFilePath(String(row.pReplyXml));
    if (row.pReplyJson != nullptr) return ReplyFilePath(String(row.pReplyJson));
    return String();
}

// Names are compared as UTF-8 std::string; only rows whose reply XML is one of these four files
// are read by a screen, for example the three legal-text rows that share the TNC contents file.
bool CVKRequestTable::IsReadByScreen(const Row& row) {
    if (row.pReplyXml == nullptr) return false;
    const std::string name(row.pReplyXml);
    return name == JX_XML_FILE_PATH_TNC_CONTENTS || name == JX_XML_FILE_PATH_FOR_SIGNUP_BY_SIGNIN ||
           name == JX_XML_FILE_PATH_GET_COUNTRY_LIST || name == JX_XML_FILE_PATH_GET_SPECIALTERMS_LIST;
}

// A missing file is not an error, and a failed removal is only logged, so the caller carries on
// either way.
void CVKRequestTable::RemoveReply(const Row& row) {
    const String path = ReplyPath(row);
    if (path.IsEmpty() || !Tizen::Io::File::IsFileExist(path)) return;
    const result r = Tizen::Io::File::Remove(path);
    if (IsFailed(r)) AppLogException("[VKApp][VKFM] reply file not removed [%s]", GetErrorMessage(r));
}

// The folder is joined to the name as it is, so it must end with a separator: "/d/" plus "a.xml"
// gives "/d/a.xml". Rows that share a file find it already gone on the second visit.
void CVKRequestTable::RemoveReplies(const String& folder) {
    for (const Row& row : ROWS) {
        if (row.pReplyXml == nullptr && row.pReplyJson == nullptr) continue;
        // The XML name is taken when a row has both, as in ReplyPath.
        const String path = folder + (row.pReplyXml != nullptr ? String(row.pReplyXml) : String(row.pReplyJson));
        // A failed removal is ignored here, with no log.
        if (Tizen::Io::File::IsFileExist(path)) static_cast<void>(Tizen::Io::File::Remove(path));
    }
}

// Rows with no start log (nullptr) log nothing.
void CVKRequestTable::LogStart(const Row& row) {
    if (row.pStartLog != nullptr) AppLog("%s", row.pStartLog);
}

// Rows with neither pointer, such as JX_RM_TNC_GET_TAC and JX_RM_GET_USER_INFO, are started
// outside the table.
bool CVKRequestTable::StartsFromTable(const Row& row) {
    return row.pStartWithBody != nullptr || row.pStartPlain != nullptr;
}

// The start with a body is preferred when a row names both; E_INVALID_OPERATION is returned for
// rows that StartsFromTable rejects.
result CVKRequestTable::Start(const Row& row, CVKCommunicateServer& client, CVKHttpBodyFactory& factory, IList* pArgs) {
    if (row.pStartWithBody != nullptr) {
        // Only the sign-up device, modify user info and plus-mobile bodies use pArgs; a row with
        // no factory passes a null body.
        ByteBuffer* pBody = row.pBody != nullptr ? row.pBody(factory, pArgs) : nullptr;
        return (client.*row.pStartWithBody)(pBody);
    }
    if (row.pStartPlain != nullptr) return (client.*row.pStartPlain)();
    return E_INVALID_OPERATION;
}

// Every kind other than JX_RM_TNC_GET_TAC, including personal info, gets the privacy policy mode.
JX_TERMSFORM_MODE CVKRequestTable::LegalTextMode(EJXRequestMethodType kind) {
    return kind == JX_RM_TNC_GET_TAC ? JX_TERMSFORM_MODE_TERMS : JX_TERMSFORM_MODE_PRIVACY_POLICY;
}

// E_FAILURE means the row has no error reply to read; E_SUCCESS does not promise that code and
// description were filled.
result CVKRequestTable::ReadServerError(const Row& row, CJXUtil& util, String& code, String& description) {
    if (row.errorReply == ERROR_REPLY_NONE) return E_FAILURE;
    // The row's error log line is written before any parsing.
    if (row.pErrorLog != nullptr) AppLog("%s", row.pErrorLog);
    switch (row.errorReply) {
        // Log-only rows leave code and description as they were.
        case ERROR_REPLY_LOG_ONLY: return E_SUCCESS;
        // The JSON name is passed as the row holds it, without the reply folder added in front.
        case ERROR_REPLY_JSON: return util.ParseJsonNetError(row.pErrorJson, code, description);
        default: break;
    }
    // Each XML and XML_ANY row in ROWS names pErrorXml, so this string is never built from a null
    // pointer.
    const std::string path = ReplyFilePath(String(row.pErrorXml)).ToUtf8();
    // XML_ANY reads the file without the IsXmlFile check; a plain XML row whose file fails that
    // check reads nothing but still returns E_SUCCESS.
    if (row.errorReply == ERROR_REPLY_XML_ANY || util.IsXmlFile(path.c_str()))
        util.GetValueofXmlElementForNetError(path.c_str(), code, description);
    return E_SUCCESS;
}
