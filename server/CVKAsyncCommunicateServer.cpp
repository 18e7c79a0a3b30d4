/*
 * Sends one POST at a time to the account host and streams its reply into a size-limited file,
 * then tells the listener how it ended. Construct must open the reply file first. A Start
 * operation records the request kind and builds __url from the base host and a path, and
 * SendHttpRequestPost2 then builds and submits the request on a reused or new session. Transaction
 * events append body chunks to the file. Completion, abort or an oversized reply records the end
 * ticks, drops the session and reports once; __calledByType and the tick fields carry state
 * between the send and these events.
 */
#include "CVKAsyncCommunicateServer.h"

#include "CJXRequestCatalogue.h"
#include "CVKHttpRequestOpener.h"
#include "ICommunicateServerListener.h"
#include "PrefixSqelog.h"

#include <CJXUtil.h>
#include <CVKAppRepository.h>
#include <PrefixSqelog.h>

#include <Tizen/Base/ByteBuffer.h>
#include <Tizen/Base/Log.h>
#include <Tizen/Net/NetConnection.h>
#include <Tizen/Net/Http/HttpHeader.h>
#include <Tizen/Net/Http/HttpRequest.h>
#include <Tizen/Net/Http/HttpResponse.h>
#include <Tizen/Net/Http/HttpSession.h>
#include <Tizen/Net/Http/HttpTransaction.h>

#include <memory>
#include <new>

using namespace Tizen::Base;
using namespace Tizen::Net;
using namespace Tizen::Net::Http;

namespace {

const char* const TAG = "[VKApp][VKACS]";
const wchar_t* const ASYNC_EMAIL_DOMAIN_URI = L"/membership/api/getMailUrl.do";
const wchar_t* const ASYNC_SIGNUP_FIELD_URI = L"/membership/api/getUserCreateField.do";
const int TRANSACTION_TIMEOUT_SEC = 30;

// Returns 0 when no utility instance exists, so start and end ticks then both read 0.
long long CurrentTicks() {
    CJXUtil* pUtil = CJXUtil::GetInstance();
    return pUtil != nullptr ? pUtil->GetCurrentTicks() : 0;
}

}  // namespace

CVKAsyncCommunicateServer::CVKAsyncCommunicateServer()
    : __calledByType(EJXNET_CALLED_BY_ASYNC_NONE),
      __startTicks(0),
      __endTicks(0),
      __replyFile(TAG),
      __pNetConnection(nullptr),
      __pSession(nullptr),
      __pListener(nullptr) {
    // With nothrow, a failed allocation yields null instead of throwing; the object stays usable,
    // and deleting null in the destructor does nothing.
    __pNetConnection = new (std::nothrow) NetConnection();
    if (__pNetConnection == nullptr) {
        AppLogException("%s Can't make net connection", TAG);
    }
}

CVKAsyncCommunicateServer::~CVKAsyncCommunicateServer() {
    // The session is dropped before the connection is deleted and before the reply file is closed,
    // so no transaction event can arrive after its targets are gone.
    DropSession();
    delete __pNetConnection;
    __replyFile.Close();
}

void CVKAsyncCommunicateServer::DropSession() { CVKHttpRequestOpener::DropSession(__pSession); }

result CVKAsyncCommunicateServer::Construct(const String& replyPath) {
    VK_LOG_ENTRY();
    // A reply file that cannot be opened returns E_FAILURE and leaves any current session
    // untouched.
    if (IsFailed(__replyFile.Open(replyPath))) {
        return E_FAILURE;
    }
    DropSession();
    return E_SUCCESS;
}

String CVKAsyncCommunicateServer::GetAccountBaseHost() {
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    // An empty staging host, including the case where no repository exists, selects the production
    // address.
    const String staging = pRepository != nullptr ? pRepository->GetAccountStagingServerHost() : String();
    if (staging.IsEmpty()) {
        return String(CJX_ACCOUNT_BASE_HOST_ADDRESS);
    }
    CJXUtil* pUtil = CJXUtil::GetInstance();
    // Without a utility instance, the staging host is returned as configured, with no scheme
    // added.
    return pUtil != nullptr ? pUtil->AddUriScheme(staging, 1) : staging;
}

result CVKAsyncCommunicateServer::Start(EJXNetAsyncCalledByType kind, const wchar_t* pPath, ByteBuffer* pBody) {
    // The buffer is owned from entry, so a null body fails with nothing to free, and release()
    // hands ownership on to SendHttpRequestPost2, which deletes the buffer on every path.
    std::unique_ptr<ByteBuffer> pOwned(pBody);
    if (pOwned == nullptr) {
        AppLogException("%s Body buffer is null", TAG);
        return E_FAILURE;
    }
    __calledByType = kind;
    __baseHost = GetAccountBaseHost();
    __url = __baseHost;
    __url.Append(pPath);
    result r = SendHttpRequestPost2(pOwned.release());
    if (IsFailed(r)) {
        AppLogException("%s Fail to send Http Request reason = %s", TAG, GetErrorMessage(r));
    }
    return r;
}

result CVKAsyncCommunicateServer::startSignUpFeild(ByteBuffer* pBody) {
    VK_LOG_ENTRY();
    return Start(EJXNET_CALLED_BY_ASYNC_USERINFO_FIELD, ASYNC_SIGNUP_FIELD_URI, pBody);
}

result CVKAsyncCommunicateServer::StartAsyncGetEmailDomain(ByteBuffer* pBody) {
    VK_LOG_ENTRY();
    return Start(EJXNET_CALLED_BY_ASYNC_EMAIL_DOMAIN, ASYNC_EMAIL_DOMAIN_URI, pBody);
}

result CVKAsyncCommunicateServer::SendHttpRequestPost2(ByteBuffer* pBodyIn) {
    VK_LOG_ENTRY();
    std::unique_ptr<ByteBuffer> pBody(pBodyIn);
    // A capacity of 1 is the smallest accepted and yields a Content-Length of 0.
    if (pBody == nullptr || pBody->GetCapacity() < 1) {
        AppLogException("%s Body buffer is null", TAG);
        return E_FAILURE;
    }
    result r = CVKHttpRequestOpener::EnsureSession(__pSession, __baseHost, NET_HTTP_COOKIE_FLAG_ALWAYS_MANUAL);
    if (IsFailed(r)) {
        // An out-of-memory result is returned without the log line.
        if (r != E_OUT_OF_MEMORY) {  // a failed construction, not a failed allocation
            AppLogException("%s Fail to HttpSession::Construct. [%s]", TAG, GetErrorMessage(r));
        }
        return r;
    }
    // Closing earlier transactions keeps at most one request in flight per session.
    __pSession->CloseAllTransactions();
    HttpTransaction* pTransaction = nullptr;
    HttpRequest* pRequest = CVKHttpRequestOpener::OpenRequest(*__pSession, *this, TRANSACTION_TIMEOUT_SEC, __url,
                                                              NET_HTTP_METHOD_POST, TAG, false, pTransaction, r);
    if (pRequest == nullptr) {
        return r;
    }
    HttpSession* pSession = __pSession;
    // Every failure after the transaction opens goes through this lambda, which closes the
    // transaction before returning the same result.
    auto fail = [pSession, pTransaction](result r) {
        pSession->CloseTransaction(*pTransaction);
        return r;
    };
    HttpHeader* pHeader = pRequest->GetHeader();
    // The test-id header is added only when a test id is set; otherwise r keeps the success result
    // of the open.
    if (!PREFIX_SQELOG_TESTID.IsEmpty()) {
        r = pHeader->AddField(PREFIX_SQELOG_STRING, PREFIX_SQELOG_TESTID);
    }
    if (!IsFailed(r)) {
        r = pHeader->AddField(
            __calledByType == EJXNET_CALLED_BY_ASYNC_USERINFO_FIELD ? L"Content-Type" : L"Content-type", L"text/xml");
    }
    if (!IsFailed(r)) {
        String length;
        // The last byte of the capacity is not counted, so a capacity of 120 sends "119".
        length.Append(pBody->GetCapacity() - 1);
        r = pHeader->AddField(L"Content-Length", length);
    }
    if (!IsFailed(r)) {
        r = pRequest->WriteBody(*pBody);
    }
    if (IsFailed(r)) {
        return fail(r);
    }
    r = pTransaction->Submit();
    if (IsFailed(r)) {
        AppLogException("%s Fail to HttpRequest::Submit. [%s]", TAG, GetErrorMessage(r));
        return fail(r);
    }
    AppLog("%s Successed to HttpRequest::Submit.", TAG);
    // Start ticks are taken only after a successful submit, so the logged duration excludes the
    // time spent building the request.
    __startTicks = CurrentTicks();
    return E_SUCCESS;
}

String CVKAsyncCommunicateServer::LogCode() const {
    switch (__calledByType) {
        case EJXNET_CALLED_BY_ASYNC_USERINFO_FIELD: return L"euprususus";
        case EJXNET_CALLED_BY_ASYNC_EMAIL_DOMAIN: return L"eumeapge";
        // Any other kind gives an empty code.
        default: return String();
    }
}

void CVKAsyncCommunicateServer::Report(EJXAsyncNetStatus status, EJXNetAsyncCalledByType kind) {
    ICommunicateServerListener* pListener = __pListener;
    if (pListener == nullptr) {
        AppLogException("%s No listener for the completion (%d)", TAG, static_cast<int>(status));
        return;
    }
    // This call must be the caller's last use of the object, which is why each caller copies the
    // kind and drops the session before reporting.
    pListener->OnAsyncCommunicateCompleted(status, kind);  // may delete this object
}

void CVKAsyncCommunicateServer::OnTransactionReadyToRead(HttpSession&, HttpTransaction& httpTransaction, int) {
    HttpResponse* pResponse = httpTransaction.GetResponse();
    // ReadBodyN hands back a new buffer owned by the caller, which unique_ptr deletes after the
    // append.
    std::unique_ptr<ByteBuffer> pChunk(pResponse != nullptr ? pResponse->ReadBodyN() : nullptr);
    if (pChunk == nullptr) {
        AppLogException("%s Body buffer is null", TAG);
        return;
    }
    // A chunk that cannot be written or flushed leaves the reply not whole, which the
    // completion reports as a failure; only a reply past the size limit ends the transfer now.
    if (__replyFile.Append(*pChunk) != E_OUT_OF_RANGE) {
        return;
    }
    // Larger than any reply: stop the transfer and report the failure now.
    __endTicks = CurrentTicks();
    if (__pListener != nullptr) {
        // The log is passed false for success, together with the response whose headers arrived.
        __pListener->ShowCommunicateServerLogFormat(false, true, LogCode(), __startTicks, __endTicks, pResponse);
    }
    const EJXNetAsyncCalledByType kind = __calledByType;
    DropSession();  // also ends the transaction, without further events
    Report(EJXNET_STATUS_FAILED, kind);
}

void CVKAsyncCommunicateServer::OnTransactionAborted(HttpSession&, HttpTransaction&, result r) {
    AppLogException("%s Transaction aborted: %s", TAG, GetErrorMessage(r));
    // An abort records end ticks but writes no server log line, and it reports the kind as NONE
    // rather than the kind in flight.
    __endTicks = CurrentTicks();
    static_cast<void>(__replyFile.Flush());  // aborted either way; a failure is logged
    DropSession();                           // releases the transaction
    Report(EJXNET_STATUS_ABORTED, EJXNET_CALLED_BY_ASYNC_NONE);
}

// Nothing is streamed here, because the whole body is written before Submit.
void CVKAsyncCommunicateServer::OnTransactionReadyToWrite(HttpSession&, HttpTransaction&, int) {}

void CVKAsyncCommunicateServer::OnTransactionHeaderCompleted(HttpSession&, HttpTransaction&, int, bool) {
    VK_LOG_ENTRY();
}

void CVKAsyncCommunicateServer::OnTransactionCompleted(HttpSession&, HttpTransaction& httpTransaction) {
    VK_LOG_ENTRY();
    // Flushing before IsWhole lets a failed final write count against the reply.
    static_cast<void>(__replyFile.Flush());  // a failure leaves the reply not whole (below)
    HttpResponse* pResponse = httpTransaction.GetResponse();
    __endTicks = CurrentTicks();
    if (pResponse == nullptr) {
        AppLogException("%s No http Response", TAG);
        // This path reports without dropping the session; the next send closes its transactions
        // before opening a new one.
        Report(EJXNET_STATUS_FAILED, EJXNET_CALLED_BY_ASYNC_NONE);
        return;
    }
    // A reply that reached the program but not whole its file is a failed request.
    const bool whole = __replyFile.IsWhole();
    if (!whole) {
        AppLogException("%s Reply file not written whole", TAG);
    }
    // Both checks must pass: a 200 reply whose file missed a chunk still reports FAILED, as does a
    // complete file with any other status.
    const bool ok = pResponse->GetHttpStatusCode() == NET_HTTP_STATUS_OK && whole;
    if (__pListener != nullptr) {
        __pListener->ShowCommunicateServerLogFormat(ok, true, LogCode(), __startTicks, __endTicks, pResponse);
    }
    // Every completion with a response drops the session (and with it the
    // transaction) before the report, which may delete this object.
    const EJXNetAsyncCalledByType kind = __calledByType;
    DropSession();
    Report(ok ? EJXNET_STATUS_SUCCESS : EJXNET_STATUS_FAILED, kind);
}

void CVKAsyncCommunicateServer::OnTransactionCertVerificationRequiredN(HttpSession&, HttpTransaction& httpTransaction,
                                                                       String* pCert) {
    VK_LOG_ENTRY();
    // The certificate string belongs to this handler under the N-suffix convention, so it is
    // deleted here.
    delete pCert;
    // Only a certificate that passed verification gets here; resuming never
    // accepts one that failed.
    httpTransaction.Resume();
}
