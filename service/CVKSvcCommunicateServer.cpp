/*
 * Sends one HTTPS request to the auth, profile or license server and reports its outcome to a
 * listener. A Start operation records the request kind in __calledByType and picks the base host,
 * which is a staging host from CVKSvcAppRepository or a built-in address, and builds the URL. A
 * Send step then builds the session if none exists, opens a transaction with this object as its
 * event listener, adds the headers for that kind and submits. The platform then calls
 * OnTransactionReadyToRead, which appends each body chunk to the reply file, and
 * OnTransactionCompleted or OnTransactionAborted, which end in Report. Construct runs before a
 * Start, since it opens the reply file and drops any earlier session.
 */
#include "CVKSvcCommunicateServer.h"

#include "CJXHostNames.h"
#include "CVKFormQuery.h"
#include "CVKRegistryAccess.h"
#include "CVKRequestEncoding.h"
#include "CVKSvcAppRepository.h"
#include "CVKSvcUtil.h"
#include "ISvcCommunicateServerListener.h"
#include "PrefixSqelog.h"

#include <memory>

using namespace Tizen::Net::Http;
using Tizen::Base::ByteBuffer;
using Tizen::Base::String;
using Tizen::Io::File;

const wchar_t* const CVKSvcCommunicateServer::CJX_AUTH_BASE_HOST_ADDRESS = L"https://" CJX_AUTH_HOST_NAME;
const wchar_t* const CVKSvcCommunicateServer::CJX_PROFILE_BASE_HOST_ADDRESS = L"https://" CJX_PROFILE_HOST_NAME;
const wchar_t* const CVKSvcCommunicateServer::CJX_LICENSE_BASE_HOST_ADDRESS = L"https://" CJX_LICENSE_HOST_NAME;
const wchar_t* const CVKSvcCommunicateServer::CJX_SIGNUP2_URI = L"/auth/oauth2/requestAuthentication";
const wchar_t* const CVKSvcCommunicateServer::CJX_TNC2_URI = L"/profile/user/user/requestTncMandatory";
const wchar_t* const CVKSvcCommunicateServer::CJX_DEL_AUTHTOKEN_URI = L"/auth/oauth2/deauthenticate";
const wchar_t* const CVKSvcCommunicateServer::CJX_NIMBRA_AUTH_URI = L"/auth/oauth2/authorize";
const wchar_t* const CVKSvcCommunicateServer::CJX_DEL_USER_DEVICE_URI = L"/profile/user/";
const wchar_t* const CVKSvcCommunicateServer::CJX_GET_MY_COUNTRYZONE_URI = L"/license/rule/getMyCountryZone";
// These are the fallback redirect_uri values for makeNimbraUri, used only when the repository
// gives no redirect URL; the China one is picked when the effective MCC maps to the country name
// "China".
const wchar_t* const CVKSvcCommunicateServer::NIMBRA_REGISTER_URL_CHINA =
    L"https://auth.nimbra-cloud.example.cn/auth/oauth2/register";
const wchar_t* const CVKSvcCommunicateServer::NIMBRA_REGISTER_URL_GLOBAL =
    L"https://auth.nimbra-cloud.example/auth/oauth2/register";

namespace {

// SetTimeout applies this to every transaction this object opens, whether POST, GET or DELETE.
constexpr int kTimeoutSeconds = 30;

// Deletes a body buffer when the send ends, whatever its outcome.
using BodyHolder = std::unique_ptr<ByteBuffer>;

// Returns true only for the values listed; EJXNET_CALLED_BY_NONE (-1) is not among them.
// OnTransactionCompleted checks it before its success path.
bool IsKnownKind(int kind) {
    switch (kind) {
        case 0:
        case 1:
        case 2:
        case 4:
        case 5:
        case 6:
        case 7:
        case 9:
        case 10:
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
        case 16:
        case 17:
        case 18:
        case 19: return true;
        default: return false;
    }
}

// Gives the per-kind tag of the completion log line; any kind not listed, EJXNET_CALLED_BY_NONE
// included, gets an empty tag.
const wchar_t* LogCode(EJXNetCalledByType kind) {
    switch (kind) {
        case EJXNET_CALLED_BY_SIGN_IN: return L"euauoare";
        case EJXNET_CALLED_BY_TNC: return L"euprususre";
        case EJXNET_CALLED_BY_DEL_AUTHTOKEN: return L"euauoade";
        case EJXNET_CALLED_BY_NIMBRA_AUTHORIZE: return L"euauoaau";
        case EJXNET_CALLED_BY_DEL_USER_DEVICE: return L"euprusu_ided_i";
        case EJXNET_CALLED_BY_GET_MY_COUNTRYZONE: return L"euliruge";
        default: return L"";
    }
}

}  // namespace

// Only the File object is made here, and it opens nothing until Construct. If its allocation
// fails, __pReplyFile stays null and Construct then succeeds without a reply file.
CVKSvcCommunicateServer::CVKSvcCommunicateServer()
    : __pReplyFile(nullptr),
      __pHttpSession(nullptr),
      __calledByType(EJXNET_CALLED_BY_NONE),
      __sendTime(0),
      __completeTime(0),
      __httpStatus(0),
      __pListener(nullptr) {
    VK_LOG_ENTRY();
    __pReplyFile = new (std::nothrow) File();
    if (__pReplyFile == nullptr) AppLog("[VKService][VKSACS] Fail to create File instance");
}

// Transactions still open are closed first, while the session that owns them still exists, and
// only then is the session deleted.
CVKSvcCommunicateServer::~CVKSvcCommunicateServer() {
    VK_LOG_ENTRY();
    if (__pHttpSession != nullptr) {
        __pHttpSession->CloseAllTransactions();
        delete __pHttpSession;
        __pHttpSession = nullptr;
    }
    if (__pReplyFile != nullptr) {
        static_cast<void>(__pReplyFile->Flush());  // the request has been reported already
        delete __pReplyFile;
        __pReplyFile = nullptr;
    }
}

// The path is kept in __replyFilePath even when the open then fails. Any old file at the path is
// removed first so the "w+" open starts empty; a failed removal is only logged. On an empty path
// or a failed open, the File object is deleted and E_FAILURE is returned, and the session reset
// below is skipped.
result CVKSvcCommunicateServer::Construct(const String& replyFilePath) {
    VK_LOG_ENTRY();
    if (__pReplyFile != nullptr) {
        __replyFilePath = replyFilePath;
        if (!replyFilePath.IsEmpty() && File::IsFileExist(replyFilePath) && File::Remove(replyFilePath) != E_SUCCESS) {
            AppLog("[VKService][VKSACS] Fail to remove previous file");
        }
        // An empty path (the engine's first object) opens no file either: the object goes on
        // without one, and the answer says so.
        if (replyFilePath.IsEmpty() || __pReplyFile->Construct(replyFilePath, "w+") != E_SUCCESS) {
            delete __pReplyFile;
            __pReplyFile = nullptr;
            return E_FAILURE;
        }
    }
    // A session left from an earlier request is dropped, so the next Send step builds one for the
    // then-current __baseHost and cookie flag.
    if (__pHttpSession != nullptr) {
        delete __pHttpSession;
        __pHttpSession = nullptr;
    }
    return E_SUCCESS;
}

// A non-empty staging host replaces the built-in address after AddUriScheme adds a scheme to it;
// the profile and license hosts below follow the same pattern.
String CVKSvcCommunicateServer::GetAuthBaseHost() {
    const String staging = CVKSvcAppRepository::GetInstance()->GetAuthStagingServerHost();
    if (staging.IsEmpty()) return CJX_AUTH_BASE_HOST_ADDRESS;
    String host(staging);
    return CVKSvcUtil::GetInstance()->AddUriScheme(host, 1);
}

String CVKSvcCommunicateServer::GetProfileBaseHost() {
    const String staging = CVKSvcAppRepository::GetInstance()->GetProfileStagingServerHost();
    if (staging.IsEmpty()) return CJX_PROFILE_BASE_HOST_ADDRESS;
    String host(staging);
    return CVKSvcUtil::GetInstance()->AddUriScheme(host, 1);
}

String CVKSvcCommunicateServer::GetLicenseBaseHost() {
    const String staging = CVKSvcAppRepository::GetInstance()->GetLicenseStagingServerHost();
    if (staging.IsEmpty()) return CJX_LICENSE_BASE_HOST_ADDRESS;
    String host(staging);
    return CVKSvcUtil::GetInstance()->AddUriScheme(host, 1);
}

// Builds the Authorization value from the caller's app id and secret held in the repository. It
// returns false when the encoding fails, and each caller then returns E_FAILURE without
// submitting.
bool CVKSvcCommunicateServer::MakeBasicCredentials(String& out) {
    CVKSvcAppRepository* pRepository = CVKSvcAppRepository::GetInstance();
    return !IsFailed(CVKRequestEncoding::BasicCredentialWithoutZero(pRepository->GetCallerAppId(),
                                                                    pRepository->GetCallerAppSecret(), out));
}

// The test-id header is added only when PREFIX_SQELOG_TESTID is non-empty.
void CVKSvcCommunicateServer::AddTestIdHeader(HttpHeader* pHeader) {
    if (!PREFIX_SQELOG_TESTID.IsEmpty()) pHeader->AddField(PREFIX_SQELOG_STRING, PREFIX_SQELOG_TESTID);
}

// Shared by the body-taking Start operations. A null body returns before any member changes, so
// the previous kind and URL stay. Otherwise ownership of the body passes to SendHttpRequestPost2,
// which deletes it whether or not the request is submitted.
result CVKSvcCommunicateServer::StartPost(EJXNetCalledByType type, const String& baseHost, const wchar_t* pPath,
                                          ByteBuffer* pBody) {
    if (pBody == nullptr) return E_FAILURE;
    // The kind is stored before sending because SendHttpRequestPost2 picks its headers from
    // __calledByType, and MakeSession reads __baseHost when it builds a session.
    __calledByType = type;
    __baseHost = baseHost;
    __requestUrl = __baseHost + pPath;
    const result r = SendHttpRequestPost2(pBody, String());
    if (IsFailed(r)) AppLog("[VKService][VKSACS] Fail to send Http Request reason = %s", GetErrorMessage(r));
    return r;
}

result CVKSvcCommunicateServer::StartAuthTokenSignIn(ByteBuffer* pBody) {
    VK_LOG_ENTRY();
    if (pBody == nullptr) return E_FAILURE;
    return StartPost(EJXNET_CALLED_BY_SIGN_IN, GetAuthBaseHost(), CJX_SIGNUP2_URI, pBody);
}

// Sends the same request as StartAuthTokenSignIn.
result CVKSvcCommunicateServer::StartSignIn(ByteBuffer* pBody) { return StartAuthTokenSignIn(pBody); }

result CVKSvcCommunicateServer::StartChecklistRetrieve(ByteBuffer* pBody) {
    VK_LOG_ENTRY();
    if (pBody == nullptr) return E_FAILURE;
    return StartPost(EJXNET_CALLED_BY_TNC, GetProfileBaseHost(), CJX_TNC2_URI, pBody);
}

result CVKSvcCommunicateServer::StartDelAuthenticate(ByteBuffer* pBody) {
    VK_LOG_ENTRY();
    if (pBody == nullptr) return E_FAILURE;
    return StartPost(EJXNET_CALLED_BY_DEL_AUTHTOKEN, GetAuthBaseHost(), CJX_DEL_AUTHTOKEN_URI, pBody);
}

// Only the path is set here; SendHttpRequestGet appends the query from makeNimbraUri to
// __requestUrl before it sets the URI.
result CVKSvcCommunicateServer::StartGetAuthorizeToken() {
    VK_LOG_ENTRY();
    __calledByType = EJXNET_CALLED_BY_NIMBRA_AUTHORIZE;
    __baseHost = GetAuthBaseHost();
    __requestUrl = __baseHost + CJX_NIMBRA_AUTH_URI;
    const result r = SendHttpRequestGet(String());
    if (IsFailed(r)) AppLog("[VKService][VKSACS] Fail to send Http Request reason = %s", GetErrorMessage(r));
    return r;
}

result CVKSvcCommunicateServer::StartDeleteUserDevice() {
    VK_LOG_ENTRY();
    CVKSvcAppRepository* pRepository = CVKSvcAppRepository::GetInstance();
    __calledByType = EJXNET_CALLED_BY_DEL_USER_DEVICE;
    __baseHost = GetProfileBaseHost();
    // Both ids are path-segment encoded: for user id ab and device id d1, the URL ends in
    // /profile/user/ab/devices/d1?serviceRequired=Y.
    __requestUrl = __baseHost + CJX_DEL_USER_DEVICE_URI +
                   CVKRequestEncoding::PathSegmentUnreserved(pRepository->GetUserId()) + L"/devices/" +
                   CVKRequestEncoding::PathSegmentUnreserved(pRepository->GetUserDeviceId()) + L"?serviceRequired=Y";
    const result r = SendHttpRequestDelete(String());
    if (IsFailed(r)) AppLog("[VKService][VKSACS] Fail to send Http Request reason = %s", GetErrorMessage(r));
    return r;
}

// This is a GET, and SendHttpRequestGet adds a Basic Authorization header for this kind.
result CVKSvcCommunicateServer::startGetMyCountryZone() {
    VK_LOG_ENTRY();
    __calledByType = EJXNET_CALLED_BY_GET_MY_COUNTRYZONE;
    __baseHost = GetLicenseBaseHost();
    __requestUrl = __baseHost + CJX_GET_MY_COUNTRYZONE_URI;
    const result r = SendHttpRequestGet(String());
    if (IsFailed(r)) AppLog("[VKService][VKSACS] Fail to send Http Request reason = %s", GetErrorMessage(r));
    return r;
}

// Returns empty when the device id cannot be Base64-encoded, and the GET then goes out with no
// query. The token is read from the same registry key the sign-in body uses.
String CVKSvcCommunicateServer::makeNimbraUri() {
    VK_LOG_ENTRY();
    CVKSvcAppRepository* pRepository = CVKSvcAppRepository::GetInstance();
    CVKSvcUtil* pUtil = CVKSvcUtil::GetInstance();

    // The encoded bytes include the device id's terminating zero byte.
    String encodedDeviceId;
    if (IsFailed(CVKRequestEncoding::Base64WithZero(pUtil->GetDeviceID(), encodedDeviceId))) return String();

    const String token = pUtil->RegistryGetValue(CVKRegistryAccess::FILE_NAME, L"UserInfo", L"userauth_token");
    String redirectUri = pRepository->GetNimbraRedirectUrl();
    // A configured redirect URL wins. Otherwise the country name of the effective MCC chooses
    // between the two built-in register URLs, and China is picked only on an exact match.
    if (redirectUri.IsEmpty()) {
        const String country = pUtil->GetMccToCountryName(pUtil->GetEffectiveMcc());
        redirectUri = country == String(L"China") ? NIMBRA_REGISTER_URL_CHINA : NIMBRA_REGISTER_URL_GLOBAL;
    }
    CVKFormQuery query;
    query.StrictValue(L"client_id", pRepository->GetCallerAppId())
        .StrictValue(L"userauth_token", token)
        .StrictValue(L"physical_address_text", encodedDeviceId)
        .Add(L"response_type", L"token")
        .StrictValue(L"redirect_uri", redirectUri);
    return query.QueryText();
}

// A session that already exists is reused as it is, so flag and __baseHost apply only when a new
// one is built. The unique_ptr deletes a session whose Construct fails, which leaves
// __pHttpSession null.
result CVKSvcCommunicateServer::MakeSession(NetHttpCookieFlag flag, const char* pFailureFormat) {
    if (__pHttpSession != nullptr) return E_SUCCESS;
    std::unique_ptr<HttpSession> pSession(new (std::nothrow) HttpSession());
    if (!pSession) return E_OUT_OF_MEMORY;
    const result r = pSession->Construct(NET_HTTP_SESSION_MODE_NORMAL, nullptr, __baseHost, nullptr, flag);
    if (IsFailed(r)) {
        AppLog(pFailureFormat, GetErrorMessage(r));
        return r;
    }
    __pHttpSession = pSession.release();
    return E_SUCCESS;
}

// On any failure the caller's unique_ptr still holds the transaction and deletes it when the Send
// step returns.
result CVKSvcCommunicateServer::OpenTransaction(std::unique_ptr<HttpTransaction>& pTransaction,
                                                HttpRequest*& pRequest) {
    pTransaction.reset(__pHttpSession->OpenTransactionN());
    if (!pTransaction) {
        AppLog("[VKService][VKSACS] Fail to create transaction");
        return E_FAILURE;
    }
    pTransaction->SetTimeout(kTimeoutSeconds);
    const result r = pTransaction->AddHttpTransactionListener(*this);
    if (IsFailed(r)) {
        AppLog("[VKService][VKSACS] Fail to add listener reason = %s", GetErrorMessage(r));
        return r;
    }
    pRequest = pTransaction->GetRequest();
    if (pRequest == nullptr) {
        AppLog("[VKService][VKSACS] Fail to get HTTP Request ");
        return E_FAILURE;
    }
    return E_SUCCESS;
}

result CVKSvcCommunicateServer::SetUriAndMethod(HttpRequest& request, NetHttpMethod method) {
    result r = request.SetUri(__requestUrl);
    if (IsFailed(r)) {
        AppLog("[VKService][VKSACS] Fail to Set UR reason = %s", GetErrorMessage(r));
        return r;
    }
    r = request.SetMethod(method);
    if (IsFailed(r)) {
        AppLog("[VKService][VKSACS] Fail to Set Method reason = %s", GetErrorMessage(r));
        return r;
    }
    return E_SUCCESS;
}

// On failure the transaction stays in the unique_ptr and is deleted on return; on success it is
// released, because the session owns it. __sendTime is set only after a successful submit and
// marks the start of the elapsed time in the completion log.
result CVKSvcCommunicateServer::Submit(std::unique_ptr<HttpTransaction>& pTransaction, const char* pFailureFormat) {
    const result r = pTransaction->Submit();
    if (IsFailed(r)) {
        AppLog(pFailureFormat, GetErrorMessage(r));
        return r;
    }
    pTransaction.release();  // the session owns it now
    __sendTime = CVKSvcUtil::GetInstance()->GetCurrentTicks();
    return E_SUCCESS;
}

// Putting pBody into BodyHolder first means every return below, the early ones included, deletes
// the body. Unlike the GET and DELETE steps, this one opens its transaction and sets the URI and
// method inline.
result CVKSvcCommunicateServer::SendHttpRequestPost2(ByteBuffer* pBody, const String& /*unused*/) {
    VK_LOG_ENTRY();
    BodyHolder body(pBody);
    if (!body) return E_FAILURE;
    result r =
        MakeSession(NET_HTTP_COOKIE_FLAG_ALWAYS_MANUAL, "[VKService][VKSACS] Fail to HttpSession::Construct. [%s]");
    if (IsFailed(r)) return r;

    std::unique_ptr<HttpTransaction> pTransaction(__pHttpSession->OpenTransactionN());
    if (!pTransaction) return E_FAILURE;
    pTransaction->SetTimeout(kTimeoutSeconds);
    pTransaction->AddHttpTransactionListener(*this);
    HttpRequest* pRequest = pTransaction->GetRequest();
    if (pRequest == nullptr) return E_FAILURE;
    pRequest->SetUri(__requestUrl);
    pRequest->SetMethod(NET_HTTP_METHOD_POST);

    HttpHeader* pHeader = pRequest->GetHeader();
    String contentLength;
    // Content-Length is one less than the buffer's capacity, so a 43-byte buffer is announced as
    // 42.
    contentLength.Append(body->GetCapacity() - 1);
    AddTestIdHeader(pHeader);
    // Terms requests carry an XML body with Basic credentials; every other kind is sent as a form
    // without an Authorization header.
    if (__calledByType == EJXNET_CALLED_BY_TNC) {
        AppLog("[VKService][VKSACS] EJXNET_CALLED_BY_TNC Called");
        String credentials;
        if (!MakeBasicCredentials(credentials)) return E_FAILURE;
        pHeader->AddField(L"Content-Type", L"text/xml");
        pHeader->AddField(L"x-osp-appId", L"q7rm21vx9k");
        pHeader->AddField(L"Authorization", credentials);
        pHeader->AddField(L"Content-Length", contentLength);
    } else {
        pHeader->AddField(L"Content-Type", L"application/x-www-form-urlencoded");
        pHeader->AddField(L"Content-Length", contentLength);
        pHeader->AddField(L"x-osp-appId", L"q7rm21vx9k");
    }
    pRequest->WriteBody(*body);
    return Submit(pTransaction, "[VKService][VKSACS] Fail to HttpRequest::Submit. [%s]");
}

result CVKSvcCommunicateServer::SendHttpRequestGet(const String& /*unused*/) {
    VK_LOG_ENTRY();
    // This is checked before MakeSession, so automatic redirection is turned on only for a session
    // built by this call, not for a reused one.
    const bool newSession = __pHttpSession == nullptr;
    result r = MakeSession(NET_HTTP_COOKIE_FLAG_ALWAYS_MANUAL, "[VKService][VKSACS] Fail to make session reason = %s");
    if (IsFailed(r)) return r;
    if (newSession) __pHttpSession->SetAutoRedirectionEnabled(true);

    std::unique_ptr<HttpTransaction> pTransaction;
    HttpRequest* pRequest = nullptr;
    r = OpenTransaction(pTransaction, pRequest);
    if (IsFailed(r)) return r;
    // Content-Type is added before the credentials are made, so a credential failure returns with
    // the header already on the unsent request.
    if (__calledByType == EJXNET_CALLED_BY_GET_MY_COUNTRYZONE) {
        String credentials;
        pRequest->GetHeader()->AddField(L"Content-Type", L"text/xml");
        if (!MakeBasicCredentials(credentials)) {
            AppLog("[VKService][VKSACS] pEnBytes is null");
            return E_FAILURE;
        }
        pRequest->GetHeader()->AddField(L"Authorization", credentials);
    } else if (__calledByType == EJXNET_CALLED_BY_NIMBRA_AUTHORIZE) {
        AppLog("[VKService][VKSACS] EJXNET_CALLED_BY_NIMBRA_AUTHORIZE!");
        // The query is appended before SetUriAndMethod so that it is part of the URI set on the
        // request.
        __requestUrl.Append(makeNimbraUri());
    }
    r = SetUriAndMethod(*pRequest, NET_HTTP_METHOD_GET);
    if (IsFailed(r)) return r;
    return Submit(pTransaction, "[VKService][VKSACS] Fail to Submit. reason = %s");
}

result CVKSvcCommunicateServer::SendHttpRequestDelete(const String& /*unused*/) {
    VK_LOG_ENTRY();
    result r =
        MakeSession(NET_HTTP_COOKIE_FLAG_ALWAYS_AUTOMATIC, "[VKService][VKSACS] Fail to make session reason = %s");
    if (IsFailed(r)) return r;
    // Any transactions still open on a reused session are closed before this one is opened.
    __pHttpSession->CloseAllTransactions();
    std::unique_ptr<HttpTransaction> pTransaction;
    HttpRequest* pRequest = nullptr;
    r = OpenTransaction(pTransaction, pRequest);
    if (IsFailed(r)) return r;
    r = SetUriAndMethod(*pRequest, NET_HTTP_METHOD_DELETE);
    if (IsFailed(r)) return r;
    // Only the device deletion adds headers; for any other kind the DELETE goes out with none of
    // its own.
    if (__calledByType == EJXNET_CALLED_BY_DEL_USER_DEVICE) {
        String credentials;
        if (!MakeBasicCredentials(credentials)) return E_FAILURE;
        HttpHeader* pHeader = pRequest->GetHeader();
        AddTestIdHeader(pHeader);
        pHeader->AddField(L"Authorization", credentials);
        pHeader->AddField(L"x-osp-userId", CVKSvcAppRepository::GetInstance()->GetUserId());
        pHeader->AddField(L"x-osp-appId", CVKSvcAppRepository::GetInstance()->GetCallerAppId());
    }
    return Submit(pTransaction, "[VKService][VKSACS] Fail to Submit. reason = %s");
}

// May be called several times for one reply. Each chunk read is appended to the reply file and
// flushed at once. Without a reply file the chunk is still read, then dropped when pBody leaves
// scope.
void CVKSvcCommunicateServer::OnTransactionReadyToRead(HttpSession& /*httpSession*/, HttpTransaction& httpTransaction,
                                                       int /*availableBodyLen*/) {
    VK_LOG_ENTRY();
    HttpResponse* pResponse = httpTransaction.GetResponse();
    if (pResponse == nullptr) return;
    std::unique_ptr<ByteBuffer> pBody(pResponse->ReadBodyN());
    if (!pBody) return;
    if (__pReplyFile != nullptr) {
        AppLog("[VKService][VKSACS]OnTransactionReadyToRead() __pHttpBodyStore");
        const result w = __pReplyFile->Write(*pBody);
        if (IsFailed(w)) AppLog("[VKService][VKSACS]Fail to write response file - %s", GetErrorMessage(w));
        if (IsFailed(__pReplyFile->Flush())) AppLog("[VKService][VKSACS]Fail to Flush");
    }
}

void CVKSvcCommunicateServer::OnTransactionAborted(HttpSession& /*httpSession*/, HttpTransaction& /*httpTransaction*/,
                                                   result r) {
    AppLog("[VKService][VKSACS] OnTransactionAborted [%s]", GetErrorMessage(r));
    // A request this device could not put together (no memory for it) never reached the
    // network: it fails like a request the servers refused, not as a network failure.
    Report(r == E_OUT_OF_MEMORY ? EJXSVC_NET_STATUS_FAILURE : EJXSVC_NET_STATUS_ABORTED);
}

void CVKSvcCommunicateServer::OnTransactionReadyToWrite(HttpSession& /*httpSession*/,
                                                        HttpTransaction& /*httpTransaction*/,
                                                        int /*recommendedChunkSize*/) {}

void CVKSvcCommunicateServer::OnTransactionHeaderCompleted(HttpSession& /*httpSession*/,
                                                           HttpTransaction& /*httpTransaction*/, int /*headerLen*/,
                                                           bool /*bAuthRequired*/) {
    VK_LOG_ENTRY();
}

// With no response, __httpStatus keeps its earlier value (0 on a fresh object) and failure is
// reported.
void CVKSvcCommunicateServer::OnTransactionCompleted(HttpSession& /*httpSession*/, HttpTransaction& httpTransaction) {
    VK_LOG_ENTRY();
    // A reply file that cannot be flushed does not change the report: the engine's reader
    // then finds a partial file and fails on it.
    if (__pReplyFile != nullptr && IsFailed(__pReplyFile->Flush())) AppLog("[VKService][VKSACS]Fail to Flush");
    HttpResponse* pResponse = httpTransaction.GetResponse();
    if (pResponse == nullptr) {
        AppLog("[VKService][VKSACS] No http Response");
        Report(EJXSVC_NET_STATUS_FAILURE);
        return;
    }
    const int status = pResponse->GetHttpStatusCode();
    __httpStatus = status;
    __completeTime = CVKSvcUtil::GetInstance()->GetCurrentTicks();
    // Only 200 counts as success. A 204, for example, is logged with the listener's error and
    // reported as failure, and the session is not deleted here.
    if (status != 200) {
        ShowCommunicateServerLogFormat(false, pResponse);
        Report(EJXSVC_NET_STATUS_FAILURE);
        return;
    }
    if (!IsKnownKind(__calledByType)) {
        AppLog("[VKService][VKSACS]CalledByType is nothing");
        return;
    }
    // The completion line reads the response, which belongs to the session: log first.
    ShowCommunicateServerLogFormat(true, pResponse);
    delete __pHttpSession;  // also deletes this transaction; nothing of it is touched after
    __pHttpSession = nullptr;
    Report(EJXSVC_NET_STATUS_SUCCESS);
}

void CVKSvcCommunicateServer::OnTransactionCertVerificationRequiredN(HttpSession& /*httpSession*/,
                                                                     HttpTransaction& /*httpTransaction*/,
                                                                     String* pCert) {
    // A certificate the platform asks about is not confirmed here: verification stays
    // the platform's, and an unverified peer ends in the abort report.
    AppLog("[VKService][VKSACS] certificate not confirmed");
    delete pCert;
}

// Writes the completion line and, on failure, a second line with the code and message. Without a
// response the version is just "HTTP/" and the status part is empty.
void CVKSvcCommunicateServer::ShowCommunicateServerLogFormat(bool success, HttpResponse* pResponse) {
    const String clientId = CVKSvcAppRepository::GetInstance()->GetCallerAppId();
    String elapsed;
    // Elapsed time is completion ticks minus send ticks: a request sent at 1000 and completed at
    // 1350 logs 350.
    elapsed.Append(__completeTime - __sendTime);
    String version(L"HTTP/");
    String statusLine;
    if (pResponse != nullptr) {
        version.Append(pResponse->GetVersion());
        statusLine.Append(pResponse->GetHttpStatusCode());
        statusLine.Append(L" ");
        statusLine.Append(pResponse->GetStatusText());
    }
    AppLog("[VKService][VKSACS][%ls][%ls]svapi complete + %ls + %ls %ls", clientId.GetPointer(),
           LogCode(__calledByType), elapsed.GetPointer(), version.GetPointer(), statusLine.GetPointer());
    if (!success) {
        String code;
        String message;
        // Without a listener, code and message stay empty in the log line; with one, its
        // GetErrorFromResponse fills them.
        if (__pListener != nullptr) __pListener->GetErrorFromResponse(code, message);
        AppLog("[VKService][VKSACS][%ls]code: %ls, message: %ls", clientId.GetPointer(), code.GetPointer(),
               message.GetPointer());
    }
}

// Without a listener the outcome is dropped.
void CVKSvcCommunicateServer::Report(EJXSvcNetStatus status) {
    if (__pListener != nullptr) __pListener->OnCommunicateCompleted(status);
    // Nothing of this object is touched after the report: the listener may have retired it.
}
