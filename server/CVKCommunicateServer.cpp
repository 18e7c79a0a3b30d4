/*
 * Sends one HTTP request at a time to the auth, profile, account, license and terms servers,
 * streams the reply body into a file, and reports how it ended to a listener. Each Start method
 * calls Begin to record the request kind, base host and full URL in members, then hands off to a
 * Send wrapper that ends in Send. Send opens a session and request, lets AddFields pick header
 * fields by method and kind through FieldWriter, writes the body and submits. The transaction
 * callbacks append body chunks to the reply file, then flush it, check status, kind and
 * completeness, and call Report. Construct opens the reply file that those chunks are written to.
 */
#include "CVKCommunicateServer.h"

#include "CJXRequestCatalogue.h"
#include "CVKHttpRequestOpener.h"
#include "CVKFormQuery.h"
#include "CVKRegistryAccess.h"
#include "CVKRequestEncoding.h"
#include "CVKSignInCredentials.h"
#include "CVKStopPoint.h"
#include "IAppControlStateSource.h"
#include "ICommunicateServerListener.h"
#include "PrefixSqelog.h"

#include <CJXUtil.h>
#include <CVKAppRepository.h>
#include <PrefixSqelog.h>

#include <Sim/HttpConnections.h>
#include <Tizen/Base/ByteBuffer.h>
#include <Tizen/Base/Log.h>
#include <Tizen/Base/Utility/Uri.h>
#include <Tizen/Net/NetConnection.h>
#include <Tizen/Net/Http/HttpHeader.h>
#include <Tizen/Net/Http/HttpRequest.h>
#include <Tizen/Net/Http/HttpResponse.h>
#include <Tizen/Net/Http/HttpSession.h>
#include <Tizen/Net/Http/HttpTransaction.h>

#include <memory>
#include <new>
#include <string>

using namespace Tizen::Base;
using namespace Tizen::Net;
using namespace Tizen::Net::Http;

namespace {

// Prefix for every log line here; it is also given to the reply file's constructor and to each
// OpenRequest call.
const char* const TAG = "[VKApp][VKCS]";
// Sent as the x-osp-appId or acesKey header value for most request kinds.
const wchar_t* const PACKAGE_ID = L"q7rm21vx9k";
// Passed to OpenRequest as the timeout for each transaction.
const int TRANSACTION_TIMEOUT_SEC = 30;

// Yields 0 when CJXUtil has no instance, so the start and end ticks passed to the listener's log
// line are then both 0.
long long CurrentTicks() {
    CJXUtil* pUtil = CJXUtil::GetInstance();
    return pUtil != nullptr ? pUtil->GetCurrentTicks() : 0;
}

CVKAppRepository& Repository() {
    // The state store lives for the whole run; the clients are made after it.
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    // Every caller dereferences the result at once, so a missing store is asserted here rather
    // than checked at each use.
    AppAssert(pRepository != nullptr);
    return *pRepository;
}

// Header fields are added in order; the first failure stops the list.
class FieldWriter {
public:
    explicit FieldWriter(HttpHeader& header) : __header(header), __result(E_SUCCESS) {}
    FieldWriter& Add(const wchar_t* pName, const String& value) {
        if (!IsFailed(__result)) {
            __result = __header.AddField(String(pName), value);
        }
        return *this;
    }
    FieldWriter& TestId() {
        // The test-id field is added only when a test id is set; its field name comes from
        // PREFIX_SQELOG_STRING.
        if (!PREFIX_SQELOG_TESTID.IsEmpty()) {
            Add(PREFIX_SQELOG_STRING.GetPointer(), PREFIX_SQELOG_TESTID);
        }
        return *this;
    }
    FieldWriter& Basic() {
        // Returning early on an earlier failure skips the credential encoding, whose result would
        // be dropped anyway.
        if (IsFailed(__result)) {
            return *this;
        }
        String credential;
        // The credential is built from the caller app id and secret. If encoding fails, __result
        // becomes E_FAILURE and no Authorization field is added.
        if (IsFailed(CVKRequestEncoding::BasicCredential(Repository().GetCallerAppId(),
                                                         Repository().GetCallerAppSecret(), credential))) {
            __result = E_FAILURE;
            return *this;
        }
        return Add(L"Authorization", credential);
    }
    FieldWriter& Bearer() {
        // The value is "Bearer " followed by the stored access token, even when that token is
        // empty.
        String value(L"Bearer ");
        value.Append(Repository().GetAccessToken());
        return Add(L"Authorization", value);
    }
    FieldWriter& Length(int length) {
        String value;
        // The length is written as decimal text, e.g. 10 becomes "10".
        value.Append(length);
        return Add(L"Content-Length", value);
    }
    result Result() const { return __result; }

private:
    HttpHeader& __header;
    result __result;
};

// A kind counts as known when GetLogCode maps it to a non-empty code; kinds that reach its default
// case, such as EJXNET_CALLED_BY_NONE, do not.
bool IsKnownKind(EJXNetCalledByType type) { return !CVKCommunicateServer::GetLogCode(type).IsEmpty(); }

}  // namespace

CVKCommunicateServer::CVKCommunicateServer()
    : __calledByType(EJXNET_CALLED_BY_NONE),
      __startTicks(0),
      __endTicks(0),
      __replyFile(TAG),
      __receivedNotStored(false),
      __pNetConnection(nullptr),
      __pSession(nullptr),
      __pListener(nullptr),
      __pStateSource(nullptr) {
    // A failed allocation is only logged; the object is still built, with a null connection.
    __pNetConnection = new (std::nothrow) NetConnection();
    if (__pNetConnection == nullptr) {
        AppLogException("%s Can't make net connection", TAG);
    }
}

CVKCommunicateServer::~CVKCommunicateServer() {
    // The session is dropped through the opener before the connection is freed and the reply file
    // closed.
    CVKHttpRequestOpener::DropSession(__pSession);
    delete __pNetConnection;
    __replyFile.Close();
}

// Resets the received-not-stored flag and opens the reply file at replyPath; any open error is
// returned as E_FAILURE. A session kept from an earlier request is then dropped.
result CVKCommunicateServer::Construct(const String& replyPath) {
    VK_LOG_ENTRY();
    __receivedNotStored = false;
    result r = __replyFile.Open(replyPath);
    if (IsFailed(r)) {
        return E_FAILURE;
    }
    CVKHttpRequestOpener::DropSession(__pSession);
    return E_SUCCESS;
}

String CVKCommunicateServer::GetLogCode(EJXNetCalledByType type) {
    // Maps a request kind to the code passed to the listener's log line. Some kinds share a code:
    // sign-up field, email domain and special-terms list share one, and terms text and
    // special-terms file share another. Kinds not listed get an empty string, which IsKnownKind
    // treats as unknown.
    switch (type) {
        case EJXNET_CALLED_BY_CHANGE_PASSWORD: return L"euprususpa";
        case EJXNET_CALLED_BY_SIGN_IN: return L"euauoare";
        case EJXNET_CALLED_BY_TNC: return L"euprususre";
        case EJXNET_CALLED_BY_TERMS_TEXT: return L"wqcole";
        case EJXNET_CALLED_BY_SIGN_UP_FIELD: return L"eumeapge";
        case EJXNET_CALLED_BY_PERSONAL_INFO: return L"wqcolekokopd";
        case EJXNET_CALLED_BY_RESEND_EMAIL: return L"euacacac";
        case EJXNET_CALLED_BY_CONFIRM_PASSWORD: return L"euprususco";
        case EJXNET_CALLED_BY_SIGN_UP_DEVICE: return L"euprususde";
        case EJXNET_CALLED_BY_GET_USER_INFO: return L"euprususu_i";
        case EJXNET_CALLED_BY_DEL_AUTHTOKEN: return L"euauoade";
        case EJXNET_CALLED_BY_GET_EMAIL_DOMAIN: return L"eumeapge";
        case EJXNET_CALLED_BY_GET_COUNTRY_LIST: return L"eupruscoli";
        case EJXNET_CALLED_BY_MODIFY_USER_INFO: return L"euprusus";
        case EJXNET_CALLED_BY_CHECK_REAL_NAME: return L"eupruschmo";
        case EJXNET_CALLED_BY_GET_MY_COUNTRYZONE: return L"euliruge";
        case EJXNET_CALLED_BY_REG_USER_DEVICE: return L"euprusu_ide";
        case EJXNET_CALLED_BY_DEL_USER_DEVICE: return L"euprusu_ided_i";
        case EJXNET_CALLED_BY_GET_SPECIALTERMS_LIST: return L"eumeapge";
        case EJXNET_CALLED_BY_GET_SPECIALTERMS_FILE: return L"wqcole";
        case EJXNET_CALLED_BY_CHECK_EMAIL_DUPLICATION: return L"euprususus";
        case EJXNET_CALLED_BY_AUTH_WITH_USER_DEVICE: return L"euauoaau";
        case EJXNET_CALLED_BY_CHECK_PLUS_MOBILE: return L"euprususch";
        default: return String();
    }
}

// ---- Hosts ----------------------------------------------------------------

String CVKCommunicateServer::StagingOr(const String& staging, const wchar_t* pProduction, int secure) {
    if (staging.IsEmpty()) {
        return String(pProduction);
    }
    CJXUtil* pUtil = CJXUtil::GetInstance();
    if (pUtil != nullptr) {
        return pUtil->AddUriScheme(staging, secure);
    }
    Tizen::Base::Utility::Uri uri;
    uri.SetUri(staging);
    if (!uri.GetScheme().IsEmpty()) {
        return staging;
    }
    String withScheme(secure == 1 ? L"https://" : L"http://");
    withScheme.Append(staging);
    return withScheme;
}

String CVKCommunicateServer::GetAuthBaseHost() {
    return StagingOr(Repository().GetAuthStagingServerHost(), CJX_AUTH_BASE_HOST_ADDRESS, 1);
}

String CVKCommunicateServer::GetProfileBaseHost() {
    return StagingOr(Repository().GetProfileStagingServerHost(), CJX_PROFILE_BASE_HOST_ADDRESS, 1);
}

String CVKCommunicateServer::GetAccountBaseHost() {
    return StagingOr(Repository().GetAccountStagingServerHost(), CJX_ACCOUNT_BASE_HOST_ADDRESS, 1);
}

String CVKCommunicateServer::GetLicenseBaseHost() {
    return StagingOr(Repository().GetLicenseStagingServerHost(), CJX_LICENSE_BASE_HOST_ADDRESS, 1);
}

// The terms host passes secure 0, so a staging terms host with no scheme is reached over http,
// unlike the other four hosts.
String CVKCommunicateServer::GetTncBaseHost() {
    return StagingOr(Repository().GetTermsStagingServerHost(), CJX_TAC_BASE_HOST_ADDRESS, 0);
}

void CVKCommunicateServer::PrepareSignInConnections() {
    // One connection per server: a host the two share is connected once.
    for (const String& host : {GetProfileBaseHost(), GetAuthBaseHost()}) {
        // A failed preparation is only logged; later requests still go through Send as usual.
        if (!Sim::PrepareHttpConnection(host.ToUtf8())) {
            AppLog("%s no connection prepared to %ls", TAG, host.GetPointer());
        }
    }
}

// ---- Start operations -----------------------------------------------------

result CVKCommunicateServer::Begin(EJXNetCalledByType type, const String& baseHost, const String& path) {
    // Kind, base host and URL must be set before any Send call: KindHasBody, AddFields, Send and
    // every callback read them. The URL is a plain concatenation, so each path supplies its own
    // leading separator. This always returns E_SUCCESS.
    __calledByType = type;
    __baseHost = baseHost;
    __url = baseHost;
    __url.Append(path);
    return E_SUCCESS;
}

// Wraps pBody from the enclosing method in a unique_ptr, so the body is freed on every early
// return. A null body returns E_FAILURE before Begin, leaving the previous kind and URL in place.
// On the normal path, ownership passes to the send method by release(). The macro returns from the
// enclosing function.
#define VK_START_WITH_BODY(method, kind, host, path)                                              \
    do {                                                                                          \
        std::unique_ptr<ByteBuffer> pOwned(pBody);                                                \
        if (pOwned == nullptr) {                                                                  \
            return E_FAILURE;                                                                     \
        }                                                                                         \
        Begin(kind, host, path);                                                                  \
        result r = method(pOwned.release());                                                      \
        if (IsFailed(r)) {                                                                        \
            AppLogException("%s Fail to send Http Request reason = %s", TAG, GetErrorMessage(r)); \
        }                                                                                         \
        return r;                                                                                 \
    } while (0)

// Same as VK_START_WITH_BODY, for methods that send no body.
#define VK_START_NO_BODY(method, kind, host, path)                                                \
    do {                                                                                          \
        Begin(kind, host, path);                                                                  \
        result r = method();                                                                      \
        if (IsFailed(r)) {                                                                        \
            AppLogException("%s Fail to send Http Request reason = %s", TAG, GetErrorMessage(r)); \
        }                                                                                         \
        return r;                                                                                 \
    } while (0)

result CVKCommunicateServer::StartChangePasswd(ByteBuffer* pBody) {
    VK_LOG_ENTRY();
    // Change-password is one of the two kinds SendHttpRequestPut lets through, so this request
    // really is sent.
    VK_START_WITH_BODY(SendHttpRequestPut, EJXNET_CALLED_BY_CHANGE_PASSWORD, GetProfileBaseHost(),
                       String(CJX_CHANGE_PASSWORD_URI));
}

result CVKCommunicateServer::StartSignIn(ByteBuffer* pBody) {
    VK_LOG_ENTRY();
    // StartSignIn and StartAuthTokenSignIn send the same kind to the same URI; only the body the
    // caller builds differs.
    VK_START_WITH_BODY(SendHttpRequestPost2, EJXNET_CALLED_BY_SIGN_IN, GetAuthBaseHost(), String(CJX_SIGNUP2_URI));
}

result CVKCommunicateServer::StartAuthTokenSignIn(ByteBuffer* pBody) {
    VK_LOG_ENTRY();
    VK_START_WITH_BODY(SendHttpRequestPost2, EJXNET_CALLED_BY_SIGN_IN, GetAuthBaseHost(), String(CJX_SIGNUP2_URI));
}

result CVKCommunicateServer::StartChecklistRetrieve(ByteBuffer* pBody) {
    VK_LOG_ENTRY();
    VK_START_WITH_BODY(SendHttpRequestPost2, EJXNET_CALLED_BY_TNC, GetProfileBaseHost(), String(CJX_TNC2_URI));
}

result CVKCommunicateServer::StartGetTermsAndConditions(JX_TERMSFORM_MODE mode, int level, String& urlOut) {
    VK_LOG_ENTRY();
    // The terms mode selects the terms file; any other mode selects the privacy-policy file.
    const String file(mode == JX_TERMSFORM_MODE_TERMS ? CJX_TAC_FILE : CJX_TAC_PRIVACY_POLICY_FILE);
    String country;
    String language;
    CJXUtil* pUtil = CJXUtil::GetInstance();
    if (pUtil != nullptr) {
        // The country is the lowercased alpha-3 code derived from the device MCC, and the language
        // is the lowercased ISO 639-2 code. Both stay empty when CJXUtil has no instance.
        pUtil->GetAlpha3CountryCodeToMcc(pUtil->GetCountryCodeToMcc(pUtil->GetMccToISO3166_1())).ToLowerCase(country);
        pUtil->GetDeviceLanguageCode_ISO639_2().ToLowerCase(language);
    }
    String path(CJX_TAC_URI);
    // Level 0 builds URI/country/language/file, level 1 builds URI/country/default/file, and any
    // other level builds URI/global/default/file. For example, level 1 with country c gives
    // "/c/default/" before the file name.
    if (level == 0) {
        path.Append(L"/");
        path.Append(country);
        path.Append(L"/");
        path.Append(language);
        path.Append(L"/");
    } else if (level == 1) {
        path.Append(L"/");
        path.Append(country);
        path.Append(L"/default/");
    } else {
        path.Append(L"/global/default/");
    }
    path.Append(file);
    // Only for the terms file at a level other than 0 is the reply file's Overwrite called before
    // sending; level 0 and privacy-policy requests leave the file as it is.
    if (level != 0 && mode == JX_TERMSFORM_MODE_TERMS) {
        TncFileOverwrite();
    }
    Begin(EJXNET_CALLED_BY_TERMS_TEXT, GetTncBaseHost(), path);
    // urlOut is set before sending, so the caller gets the URL even when the send fails.
    urlOut = __url;
    result r = SendHttpRequestGet();
    if (IsFailed(r)) {
        AppLogException("%s Fail to send Http Request reason = %s", TAG, GetErrorMessage(r));
    }
    return r;
}

result CVKCommunicateServer::StartSignUpRetrieve(ByteBuffer* pBody) {
    VK_LOG_ENTRY();
    VK_START_WITH_BODY(SendHttpRequestPost2, EJXNET_CALLED_BY_SIGN_UP_FIELD, GetAccountBaseHost(),
                       String(CJX_SIGNUP_URI));
}

result CVKCommunicateServer::StartGetPersonalInfo(String& urlOut) {
    VK_LOG_ENTRY();
    // Personal info comes from the terms host by GET, which gets no added header fields in
    // AddFields.
    Begin(EJXNET_CALLED_BY_PERSONAL_INFO, GetTncBaseHost(), String(CJX_PERSONAL_INFO_URI));
    urlOut = __url;
    result r = SendHttpRequestGet();
    if (IsFailed(r)) {
        AppLogException("%s Fail to send Http Request reason = %s", TAG, GetErrorMessage(r));
    }
    return r;
}

result CVKCommunicateServer::StartResendEmail() {
    VK_LOG_ENTRY();
    // The sign-up try id is used only when a state source exists and reports the sign-up state;
    // otherwise, including with no state source, the sign-in try id is used.
    const bool signUp =
        __pStateSource != nullptr && __pStateSource->GetState() == IAppControlStateSource::APP_CONTROL_STATE_SIGN_UP;
    const String email = signUp ? Repository().GetSignUpTryId() : Repository().GetSignInTryId();
    String path(CJX_RESEND_EMAIL_URI);
    // The email travels in the query string, so this POST is sent with a null body, which
    // KindHasBody allows for this kind alone.
    path.Append(CVKFormQuery().Value(L"emailID", email).QueryText());
    Begin(EJXNET_CALLED_BY_RESEND_EMAIL, GetAccountBaseHost(), path);
    result r = SendHttpRequestPost2(nullptr);
    if (IsFailed(r)) {
        AppLogException("%s Fail to send Http Request reason = %s", TAG, GetErrorMessage(r));
    }
    return r;
}

result CVKCommunicateServer::StartConfirmPassWord(ByteBuffer* pBody) {
    VK_LOG_ENTRY();
    // A null body is only logged here; the macro then returns E_FAILURE.
    if (pBody == nullptr) {
        AppLogException("%s pBody null", TAG);
    }
    VK_START_WITH_BODY(SendHttpRequestPost2, EJXNET_CALLED_BY_CONFIRM_PASSWORD, GetProfileBaseHost(),
                       String(CJX_CONFIRM_USER_URI));
}

result CVKCommunicateServer::StartSignUpDevice(ByteBuffer* pBody) {
    VK_LOG_ENTRY();
    VK_START_WITH_BODY(SendHttpRequestPost2, EJXNET_CALLED_BY_SIGN_UP_DEVICE, GetProfileBaseHost(),
                       String(CJX_SIGNUP_DEVICE_URI));
}

result CVKCommunicateServer::startGetUserInfo() {
    VK_LOG_ENTRY();
    // If the store has no user id, the registry's UserInfo/userId value is used instead. The id is
    // logged only as present or absent and is encoded as a path segment.
    String userId = Repository().GetUserId();
    if (userId.IsEmpty()) {
        CJXUtil* pUtil = CJXUtil::GetInstance();
        if (pUtil != nullptr) {
            userId = pUtil->RegistryGetValue(CVKRegistryAccess::FILE_NAME, L"UserInfo", L"userId");
        }
    }
    AppLog("%s user id %s", TAG, CVKRequestEncoding::Presence(userId));
    String path(CJX_USER_INFO_URI);
    path.Append(L"/");
    path.Append(CVKRequestEncoding::PathSegment(userId));
    VK_START_NO_BODY(SendHttpRequestGet, EJXNET_CALLED_BY_GET_USER_INFO, GetProfileBaseHost(), path);
}

result CVKCommunicateServer::StartDelAuthenticate(ByteBuffer* pBody) {
    VK_LOG_ENTRY();
    VK_START_WITH_BODY(SendHttpRequestPost2, EJXNET_CALLED_BY_DEL_AUTHTOKEN, GetAuthBaseHost(),
                       String(CJX_DEL_AUTHTOKEN_URI));
}

result CVKCommunicateServer::StartGelEmailDoamin(ByteBuffer* pBody) {
    VK_LOG_ENTRY();
    VK_START_WITH_BODY(SendHttpRequestPost2, EJXNET_CALLED_BY_GET_EMAIL_DOMAIN, GetAccountBaseHost(),
                       String(CJX_GET_EMAIL_DOMAIN_URI));
}

result CVKCommunicateServer::startGetCountryList() {
    VK_LOG_ENTRY();
    VK_START_NO_BODY(SendHttpRequestGet, EJXNET_CALLED_BY_GET_COUNTRY_LIST, GetProfileBaseHost(),
                     String(CJX_GET_COUNTRY_LIST_URI));
}

result CVKCommunicateServer::startModifyUserInfo(ByteBuffer* pBody) {
    VK_LOG_ENTRY();
    VK_START_WITH_BODY(SendHttpRequestPut, EJXNET_CALLED_BY_MODIFY_USER_INFO, GetProfileBaseHost(),
                       String(CJX_MODIFY_USER_INFO_URI));
}

result CVKCommunicateServer::startCheckRealName(ByteBuffer* pBody) {
    VK_LOG_ENTRY();
    VK_START_WITH_BODY(SendHttpRequestPost2, EJXNET_CALLED_BY_CHECK_REAL_NAME, GetProfileBaseHost(),
                       String(CJX_CHECK_REAL_NAME_URI));
}

// Country zone is the only request sent to the license host.
result CVKCommunicateServer::startGetMyCountryZone() {
    VK_LOG_ENTRY();
    VK_START_NO_BODY(SendHttpRequestGet, EJXNET_CALLED_BY_GET_MY_COUNTRYZONE, GetLicenseBaseHost(),
                     String(CJX_GET_MY_COUNTRYZONE_URI));
}

result CVKCommunicateServer::startRegUserDevice(ByteBuffer* pBody) {
    VK_LOG_ENTRY();
    String path(CJX_REG_USER_DEVICE_URI);
    // No separator is added between the URI constant and the encoded user id, so the constant must
    // end with one.
    path.Append(CVKRequestEncoding::PathSegment(Repository().GetUserId()));
    path.Append(L"/devices");
    VK_START_WITH_BODY(SendHttpRequestPost2, EJXNET_CALLED_BY_REG_USER_DEVICE, GetProfileBaseHost(), path);
}

result CVKCommunicateServer::startDelUserDevice() {
    VK_LOG_ENTRY();
    String path(CJX_DEL_USER_DEVICE_URI);
    path.Append(CVKRequestEncoding::PathSegment(Repository().GetUserId()));
    path.Append(L"/devices/");
    path.Append(CVKRequestEncoding::PathSegment(Repository().GetUserDeviceID()));
    // The path ends in URI + userId + "/devices/" + deviceId + "?serviceRequired=Y", with both ids
    // encoded as path segments.
    path.Append(L"?serviceRequired=Y");
    VK_START_NO_BODY(SendHttpRequestDelete, EJXNET_CALLED_BY_DEL_USER_DEVICE, GetProfileBaseHost(), path);
}

result CVKCommunicateServer::startGetSpecialTermsList(ByteBuffer* pBody) {
    VK_LOG_ENTRY();
    VK_START_WITH_BODY(SendHttpRequestPost2, EJXNET_CALLED_BY_GET_SPECIALTERMS_LIST, GetAccountBaseHost(),
                       String(CJX_GET_SPECIALTERMS_LIST_URI));
}

result CVKCommunicateServer::StartGetSpecialTermsFileName(String& urlOut, int, String fileName) {
    VK_LOG_ENTRY();
    // The file name comes from the special-terms list reply: each of its
    // segments is encoded, so it cannot add a query or leave the path.
    String path(CJX_TAC_URI);
    // The second argument is not used. Looping while start <= n also handles the text after the
    // last slash. For "a/b" (n=3), segment "a" ends at slash 1, then IndexOf from 2 finds none, so
    // slash becomes 3 and "b" is taken, giving "/a/b".
    const int n = fileName.GetLength();
    int start = 0;
    while (start <= n) {
        int slash = -1;
        if (IsFailed(fileName.IndexOf(L'/', start, slash)) || slash < 0) {
            slash = n;
        }
        String segment;
        fileName.SubString(start, slash - start, segment);
        // A leading slash yields an empty first segment, which is skipped, so "/a" also gives
        // "/a". An empty name adds nothing. Empty segments elsewhere, as in "a//b" or a trailing
        // slash, are kept as a bare "/".
        if (!(start == 0 && slash == 0)) {
            path.Append(L"/");
            path.Append(CVKRequestEncoding::PathSegment(segment));
        }
        start = slash + 1;
    }
    Begin(EJXNET_CALLED_BY_GET_SPECIALTERMS_FILE, GetTncBaseHost(), path);
    urlOut = __url;
    result r = SendHttpRequestGet();
    if (IsFailed(r)) {
        AppLogException("%s Fail to send Http Request reason = %s", TAG, GetErrorMessage(r));
    }
    return r;
}

result CVKCommunicateServer::startCheckEmailDuplication(ByteBuffer* pBody) {
    VK_LOG_ENTRY();
    VK_START_WITH_BODY(SendHttpRequestPost2, EJXNET_CALLED_BY_CHECK_EMAIL_DUPLICATION, GetProfileBaseHost(),
                       String(CJX_CHECK_EMAIL_DUPLICATION_URI));
}

result CVKCommunicateServer::startAuthWithUserDevice(ByteBuffer* pBody) {
    VK_LOG_ENTRY();
    // The body is freed here if the device id cannot be encoded or CJXUtil is missing.
    std::unique_ptr<ByteBuffer> pOwned(pBody);
    if (pOwned == nullptr) {
        return E_FAILURE;
    }
    CJXUtil* pUtil = CJXUtil::GetInstance();
    String deviceText;
    if (pUtil == nullptr || IsFailed(CVKRequestEncoding::Base64WithZero(pUtil->GetDeviceID(), deviceText))) {
        return E_FAILURE;
    }
    CVKFormQuery query;
    // The stored sign-in credentials go into the query first, then the encoded device id and
    // service_type M. The whole query is appended to the URI, and the body is sent as well.
    CVKSignInCredentials::AddTo(query, Repository());
    query.Value(L"physical_address_text", deviceText).Add(L"service_type", L"M");

    String path(CJX_AUTH_WITH_USER_DEVICE_URI);
    path.Append(query.QueryText());
    Begin(EJXNET_CALLED_BY_AUTH_WITH_USER_DEVICE, GetAuthBaseHost(), path);
    result r = SendHttpRequestPost2(pOwned.release());
    if (IsFailed(r)) {
        AppLogException("%s Fail to send Http Request reason = %s", TAG, GetErrorMessage(r));
    }
    return r;
}

result CVKCommunicateServer::startCheckPlusMobile(ByteBuffer* pBody) {
    VK_LOG_ENTRY();
    VK_START_WITH_BODY(SendHttpRequestPost2, EJXNET_CALLED_BY_CHECK_PLUS_MOBILE, GetProfileBaseHost(),
                       String(CJX_CHECK_PLUS_MOBILE_URI));
}

void CVKCommunicateServer::TncFileOverwrite() {
    VK_LOG_ENTRY();
    // With no reply file opened by Construct, its path is empty and nothing is overwritten.
    if (__replyFile.GetPath().IsEmpty()) {
        return;
    }
    __replyFile.Overwrite();
}

// ---- Send operations ------------------------------------------------------

result CVKCommunicateServer::SendHttpRequestPost2(ByteBuffer* pBody) { return Send(NET_HTTP_METHOD_POST, pBody); }

// GET sends no body: KindHasBody is false for GET, and Send is given null.
result CVKCommunicateServer::SendHttpRequestGet() { return Send(NET_HTTP_METHOD_GET, nullptr); }

result CVKCommunicateServer::SendHttpRequestPut(ByteBuffer* pBody) {
    std::unique_ptr<ByteBuffer> pOwned(pBody);
    if (pOwned == nullptr) {
        return E_FAILURE;
    }
    // Only modify-user-info and change-password are sent by PUT. Any other kind returns E_SUCCESS
    // after pOwned frees the body.
    if (__calledByType != EJXNET_CALLED_BY_MODIFY_USER_INFO && __calledByType != EJXNET_CALLED_BY_CHANGE_PASSWORD) {
        // No other kind is sent with PUT: nothing is submitted, and nothing will be reported.
        AppLog("%s PUT of kind %d not sent", TAG, static_cast<int>(__calledByType));
        return E_SUCCESS;
    }
    return Send(NET_HTTP_METHOD_PUT, pOwned.release());
}

// DELETE sends no body; AddFields gives fields only to the delete-user-device kind.
result CVKCommunicateServer::SendHttpRequestDelete() { return Send(NET_HTTP_METHOD_DELETE, nullptr); }

bool CVKCommunicateServer::KindHasBody(NetHttpMethod method) const {
    // PUT always needs a body. POST needs one except for resend-email, which carries its data in
    // the query. GET and DELETE never do. Send rejects a required body that is null or has
    // capacity below 1.
    if (method == NET_HTTP_METHOD_PUT) {
        return true;
    }
    return method == NET_HTTP_METHOD_POST && __calledByType != EJXNET_CALLED_BY_RESEND_EMAIL;
}

result CVKCommunicateServer::AddFields(NetHttpMethod method, HttpHeader& header, int bodyLength) {
    CVKAppRepository& repo = Repository();
    const String packageId(PACKAGE_ID);
    const String xmlType(L"text/xml");
    const String formType(L"application/x-www-form-urlencoded");
    // Order matters within each chain: FieldWriter stops at the first failed field, so every field
    // after it is left out.
    FieldWriter f(header);

    if (method == NET_HTTP_METHOD_POST) {
        switch (__calledByType) {
            // Sign-in and del-authtoken are the only kinds sent as form-encoded; the other POSTs
            // that set a type use text/xml.
            case EJXNET_CALLED_BY_SIGN_IN: f.TestId().Add(L"Content-Type", formType).Length(bodyLength); break;
            case EJXNET_CALLED_BY_SIGN_UP_FIELD: f.TestId().Add(L"Content-Type", xmlType).Length(bodyLength); break;
            case EJXNET_CALLED_BY_TNC:
            case EJXNET_CALLED_BY_SIGN_UP_DEVICE:
                f.TestId().Add(L"Content-Type", xmlType).Add(L"x-osp-appId", packageId).Basic().Length(bodyLength);
                break;
            case EJXNET_CALLED_BY_REG_USER_DEVICE:
                f.TestId()
                    .Add(L"Content-Type", xmlType)
                    .Add(L"x-osp-appId", packageId)
                    .Basic()
                    .Add(L"x-osp-userId", repo.GetUserId())
                    .Length(bodyLength);
                break;
            // Resend-email has no body, so no Content-Length is added.
            case EJXNET_CALLED_BY_RESEND_EMAIL:
                f.TestId().Add(L"Content-type", xmlType).Add(L"acesKey", packageId);
                break;
            case EJXNET_CALLED_BY_CONFIRM_PASSWORD:
                f.TestId().Add(L"Content-Type", xmlType).Add(L"x-osp-appId", packageId).Bearer();
                break;
            case EJXNET_CALLED_BY_DEL_AUTHTOKEN:
                f.TestId().Add(L"Content-Type", formType).Length(bodyLength).Add(L"x-osp-appId", packageId);
                break;
            case EJXNET_CALLED_BY_CHECK_REAL_NAME:
                f.TestId().Add(L"Content-Type", xmlType).Length(bodyLength).Add(L"x-osp-appId", packageId).Basic();
                break;
            case EJXNET_CALLED_BY_GET_SPECIALTERMS_LIST: f.TestId().Add(L"Content-type", xmlType); break;
            case EJXNET_CALLED_BY_CHECK_EMAIL_DUPLICATION:
                f.TestId().Add(L"Content-Type", xmlType).Add(L"x-osp-appId", packageId).Basic();
                break;
            // This kind sends the caller app id, not PACKAGE_ID, as x-osp-appId, and adds no
            // Content-Type.
            case EJXNET_CALLED_BY_AUTH_WITH_USER_DEVICE:
                // The caller's client id is no secret; the user id is shown only as present or not.
                AppLog("%s a_i %ls u_i %s", TAG, repo.GetCallerAppId().GetPointer(),
                       CVKRequestEncoding::Presence(repo.GetUserId()));
                f.TestId()
                    .Add(L"x-osp-appId", repo.GetCallerAppId())
                    .Add(L"x-osp-userId", repo.GetUserId())
                    .Basic()
                    .Length(bodyLength);
                break;
            // This is the only POST whose chain has no TestId field.
            case EJXNET_CALLED_BY_CHECK_PLUS_MOBILE:
                f.Add(L"Content-Type", L"text/xml; charset=UTF-8").Add(L"x-osp-appId", packageId).Basic();
                break;
            // Any POST kind not listed gets the test id, an XML content type and the length.
            default: f.TestId().Add(L"Content-type", xmlType).Length(bodyLength); break;
        }
    } else if (method == NET_HTTP_METHOD_GET) {
        switch (__calledByType) {
            case EJXNET_CALLED_BY_GET_USER_INFO:
                f.TestId()
                    .Add(L"Content-Type", xmlType)
                    .Bearer()
                    .Add(L"x-osp-userId", repo.GetUserId())
                    .Add(L"x-osp-appId", repo.GetCallerAppId());
                break;
            case EJXNET_CALLED_BY_GET_COUNTRY_LIST:
            case EJXNET_CALLED_BY_GET_MY_COUNTRYZONE: f.TestId().Add(L"Content-Type", xmlType).Basic(); break;
            // GETs for terms text, personal info and the special-terms file get no added fields.
            default: break;
        }
    } else if (method == NET_HTTP_METHOD_PUT) {
        switch (__calledByType) {
            case EJXNET_CALLED_BY_MODIFY_USER_INFO:
                f.TestId()
                    .Add(L"Content-Type", xmlType)
                    .Add(L"x-osp-userId", repo.GetUserId())
                    .Add(L"x-osp-appId", repo.GetCallerAppId())
                    .Bearer();
                break;
            case EJXNET_CALLED_BY_CHANGE_PASSWORD:
                f.TestId().Add(L"Content-Type", xmlType).Add(L"x-osp-appId", packageId).Basic().Length(bodyLength);
                break;
            default: break;  // SendHttpRequestPut sends no other kind
        }
    } else if (method == NET_HTTP_METHOD_DELETE) {
        // For DELETE, only this kind adds fields.
        if (__calledByType == EJXNET_CALLED_BY_DEL_USER_DEVICE) {
            f.TestId().Basic().Add(L"x-osp-userId", repo.GetUserId());
        }
    }
    // Returns E_SUCCESS, or the first failure met in the chain.
    return f.Result();
}

result CVKCommunicateServer::Send(NetHttpMethod method, ByteBuffer* pBodyIn) {
    VK_LOG_ENTRY();
    // Send owns the body from here, so every early return frees it.
    std::unique_ptr<ByteBuffer> pBody(pBodyIn);
    const bool withBody = KindHasBody(method);
    const bool postLike = method == NET_HTTP_METHOD_POST || method == NET_HTTP_METHOD_PUT;
    if (withBody && (pBody == nullptr || pBody->GetCapacity() < 1)) {
        return E_FAILURE;
    }

    // POST and PUT sessions use manual cookies; GET and DELETE use automatic ones. The session
    // itself comes from EnsureSession.
    result r = CVKHttpRequestOpener::EnsureSession(
        __pSession, __baseHost, postLike ? NET_HTTP_COOKIE_FLAG_ALWAYS_MANUAL : NET_HTTP_COOKIE_FLAG_ALWAYS_AUTOMATIC);
    if (IsFailed(r) && r != E_OUT_OF_MEMORY) {  // a failed construction, not a failed allocation
        if (postLike) {
            AppLogException("%s Fail to HttpSession::Construct. [%s]", TAG, GetErrorMessage(r));
        } else {
            AppLogException("%s Fail to make session reason = %s", TAG, GetErrorMessage(r));
        }
    }
    if (IsFailed(r)) {
        return r;
    }
    // Before a GET or DELETE, any transactions still open on the session are closed.
    if (!postLike) {
        __pSession->CloseAllTransactions();
    }

    HttpTransaction* pTransaction = nullptr;
    // When OpenRequest returns null, it has set r, which is returned as is.
    HttpRequest* pRequest = CVKHttpRequestOpener::OpenRequest(*__pSession, *this, TRANSACTION_TIMEOUT_SEC, __url,
                                                              method, TAG, true, pTransaction, r);
    if (pRequest == nullptr) {
        return r;
    }
    HttpSession* pSession = __pSession;
    // Errors after the request opens go through fail, which closes the transaction on the session
    // before returning the error.
    auto fail = [pSession, pTransaction](result r) {
        pSession->CloseTransaction(*pTransaction);
        return r;
    };
    // The length leaves out one byte of the capacity. For example, capacity 11 sends
    // Content-Length 10, and capacity 1 passes the check above but sends 0.
    const int bodyLength = pBody != nullptr ? pBody->GetCapacity() - 1 : 0;
    r = AddFields(method, *pRequest->GetHeader(), bodyLength);
    if (IsFailed(r)) {
        AppLogException("%s Fail to add header fields reason = %s", TAG, GetErrorMessage(r));
        return fail(r);
    }
    if (withBody) {
        r = pRequest->WriteBody(*pBody);
        if (IsFailed(r)) {
            AppLogException("%s Fail to write body reason = %s", TAG, GetErrorMessage(r));
            return fail(r);
        }
    }
    r = pTransaction->Submit();
    if (IsFailed(r)) {
        if (postLike) {
            AppLogException("%s Fail to HttpRequest::Submit. [%s]", TAG, GetErrorMessage(r));
        } else {
            AppLogException("%s Fail to Submit. reason = %s", TAG, GetErrorMessage(r));
        }
        return fail(r);
    }
    // Start ticks are recorded only after a successful Submit, so a failed send leaves the last
    // value in place.
    __startTicks = CurrentTicks();
    return E_SUCCESS;
}

// ---- Transaction events ---------------------------------------------------

void CVKCommunicateServer::Report(EJXNetStatus status) {
    // The listener pointer is copied first. Every caller makes Report its last step, because the
    // listener may delete this object and no member can be touched afterwards.
    ICommunicateServerListener* pListener = __pListener;
    if (pListener == nullptr) {
        AppLogException("%s No listener for the completion (%d)", TAG, static_cast<int>(status));
        return;
    }
    pListener->OnCommunicateCompleted(status);  // may delete this object
}

void CVKCommunicateServer::OnTransactionReadyToRead(HttpSession& httpSession, HttpTransaction& httpTransaction, int) {
    HttpResponse* pResponse = httpTransaction.GetResponse();
    if (pResponse == nullptr) {
        return;
    }
    // Each ReadBodyN chunk is owned here and freed when this callback returns.
    std::unique_ptr<ByteBuffer> pChunk(pResponse->ReadBodyN());
    if (pChunk == nullptr) {
        return;
    }
    AppLog("%s HttpBodyStore", TAG);
    // A chunk that cannot be written or flushed leaves the reply not whole, which the
    // completion reports as a failure; only a reply past the size limit ends the transfer now.
    const bool first = __replyFile.GetWrittenSize() == 0;
    if (__replyFile.Append(*pChunk) != E_OUT_OF_RANGE) {
        if (first && __replyFile.GetWrittenSize() > 0) ReachReplyWritten();
        return;
    }
    // Larger than any reply: stop the transfer and report the failure now.
    __endTicks = CurrentTicks();
    if (__pListener != nullptr) {
        __pListener->ShowCommunicateServerLogFormat(false, false, GetLogCode(__calledByType), __startTicks, __endTicks,
                                                    pResponse);
    }
    // Closing the transaction stops further read events before Report is called.
    httpSession.CloseTransaction(httpTransaction);
    Report(EJXNET_STATUS_FAILED);
}

void CVKCommunicateServer::ReachReplyWritten() const {
    // Only the file name after the last '/' is passed, or the whole path when there is none; e.g.
    // "/x/y/reply.xml" passes "reply.xml".
    const std::string path = __replyFile.GetPath().ToUtf8();
    const std::size_t slash = path.rfind('/');
    CVKStopPoint::Reach("ReplyWritten", path.c_str() + (slash == std::string::npos ? 0 : slash + 1));
}

// An abort flushes what was written and reports aborted without the listener's log line that the
// failure paths call.
void CVKCommunicateServer::OnTransactionAborted(HttpSession&, HttpTransaction&, result r) {
    AppLogException("%s Transaction aborted: %s", TAG, GetErrorMessage(r));
    __endTicks = CurrentTicks();
    static_cast<void>(__replyFile.Flush());  // aborted either way; a failure is logged
    Report(EJXNET_STATUS_ABORTED);
}

// Nothing is written here, since Send writes the body before Submit.
void CVKCommunicateServer::OnTransactionReadyToWrite(HttpSession&, HttpTransaction&, int) {}

void CVKCommunicateServer::OnTransactionHeaderCompleted(HttpSession&, HttpTransaction&, int, bool) { VK_LOG_ENTRY(); }

void CVKCommunicateServer::OnTransactionCompleted(HttpSession&, HttpTransaction& httpTransaction) {
    VK_LOG_ENTRY();
    // The flush comes first so that IsWhole below reflects every chunk.
    static_cast<void>(__replyFile.Flush());  // a failure leaves the reply not whole (below)
    HttpResponse* pResponse = httpTransaction.GetResponse();
    const String logCode = GetLogCode(__calledByType);
    __endTicks = CurrentTicks();
    if (pResponse == nullptr) {
        AppLogException("%s No http Response", TAG);
        Report(EJXNET_STATUS_FAILED);
        return;
    }
    const int status = pResponse->GetHttpStatusCode();
    // Any status other than 200 fails the request, logged together with the response.
    if (status != NET_HTTP_STATUS_OK) {
        AppLogException("%s HTTP response status = %d", TAG, status);
        if (__pListener != nullptr) {
            __pListener->ShowCommunicateServerLogFormat(false, false, logCode, __startTicks, __endTicks, pResponse);
        }
        Report(EJXNET_STATUS_FAILED);
        return;
    }
    AppLog("%s __calledByType = %d", TAG, static_cast<int>(__calledByType));
    if (!IsKnownKind(__calledByType)) {
        AppLogException("%s CalledByType is nothing", TAG);
        return;
    }
    if (!__replyFile.IsWhole()) {
        // The reply reached the program but not its file: a reader would take a part for
        // the whole, so the request failed, and no part stays. What the servers answered is
        // kept in memory (GetReceivedReply): the servers may have done what was asked.
        AppLogException("%s Reply file not written whole", TAG);
        __replyFile.DiscardPart();
        __receivedNotStored = true;
        if (__pListener != nullptr) {
            __pListener->ShowCommunicateServerLogFormat(false, false, logCode, __startTicks, __endTicks, pResponse);
        }
        Report(EJXNET_STATUS_FAILED);
        return;
    }
    // The log line reads the response, so it goes before the session (which
    // owns the transaction and its response) is dropped.
    if (__pListener != nullptr) {
        __pListener->ShowCommunicateServerLogFormat(true, false, logCode, __startTicks, __endTicks, pResponse);
    }
    // The member is cleared before the delete, so __pSession never points at a freed session. The
    // session is deleted only on success; the failure paths keep it.
    HttpSession* pSession = __pSession;
    __pSession = nullptr;
    delete pSession;
    Report(EJXNET_STATUS_SUCCESS);
}

void CVKCommunicateServer::OnTransactionCertVerificationRequiredN(HttpSession&, HttpTransaction& httpTransaction,
                                                                  String* pCert) {
    VK_LOG_ENTRY();
    // The certificate text is owned by this callback and freed here.
    delete pCert;
    // Only a certificate that passed verification gets here; resuming never
    // accepts one that failed.
    httpTransaction.Resume();
}
