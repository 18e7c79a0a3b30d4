#pragma once
// The UI program's client for one account-server request. The flow
// controller creates it, gives it the reply file (Construct) and calls one
// Start operation; the client sends the request with the kind's host, path,
// method and header fields over HTTPS (30-second time-out), appends every
// reply chunk to the reply file and, when the transaction ends, hands the log
// line and the completion status to its listener. Main event loop only.
//
// Certificates are always verified by the HTTP client; a certificate that
// fails aborts the transaction (status aborted).
#include "CVKReplyFile.h"
#include "EJXNetCalledByType.h"
#include "EJXNetStatus.h"
#include "JXTermsFormMode.h"

#include <Tizen/Base/String.h>
#include <Tizen/Net/Http/HttpTypes.h>
#include <Tizen/Net/Http/IHttpTransactionEventListener.h>

#include <string>

namespace Tizen {
namespace Base {
class ByteBuffer;
}
namespace Net {
class NetConnection;
namespace Http {
class HttpHeader;
}
}  // namespace Net
}  // namespace Tizen

class ICommunicateServerListener;
class IAppControlStateSource;

class CVKCommunicateServer : public Tizen::Net::Http::IHttpTransactionEventListener {
public:
    CVKCommunicateServer();
    virtual ~CVKCommunicateServer();

    // Removes an old file at replyPath and creates the reply file. E_FAILURE
    // when it cannot be created: the request can still be sent and is still
    // reported, with nothing stored (a failure, as for a reply that cannot be written).
    result Construct(const Tizen::Base::String& replyPath);

    // True once the servers answered with HTTP 200 but the reply could not be written
    // whole to its file (a full disk): the request was reported failed, no part of the
    // reply stays in the file, and GetReceivedReply holds what the servers answered.
    bool IsReceivedButNotStored() const { return __receivedNotStored; }
    // The reply's bytes as received (within the size limit); see IsReceivedButNotStored.
    const std::string& GetReceivedReply() const { return __replyFile.GetReceived(); }

    // Who receives the completion report and the log line (not owned).
    void SetListener(ICommunicateServerListener* pListener) { __pListener = pListener; }
    // Where the resend-e-mail request reads the flow (not owned; none: not sign-up).
    void SetAppControlStateSource(IAppControlStateSource* pSource) { __pStateSource = pSource; }
    // The largest reply stored (default CVKReplyFile::DEFAULT_MAX_SIZE); a larger
    // one is refused and reported as failed.
    void SetMaxReplySize(long long maxSize) { __replyFile.SetMaxSize(maxSize); }

    // ---- Start operations: one per request kind ----------------------------
    // Each returns E_SUCCESS when the request was submitted (one report
    // follows), else the failure (no report follows). An operation that takes
    // a body owns it from the call on, whatever the outcome; a null body
    // gives E_FAILURE.
    result StartChangePasswd(Tizen::Base::ByteBuffer* pBody);
    result StartSignIn(Tizen::Base::ByteBuffer* pBody);
    result StartAuthTokenSignIn(Tizen::Base::ByteBuffer* pBody);
    result StartChecklistRetrieve(Tizen::Base::ByteBuffer* pBody);
    result StartGetTermsAndConditions(JX_TERMSFORM_MODE mode, int level, Tizen::Base::String& urlOut);
    result StartSignUpRetrieve(Tizen::Base::ByteBuffer* pBody);
    result StartGetPersonalInfo(Tizen::Base::String& urlOut);
    result StartResendEmail();
    result StartConfirmPassWord(Tizen::Base::ByteBuffer* pBody);
    result StartSignUpDevice(Tizen::Base::ByteBuffer* pBody);
    result startGetUserInfo();
    result StartDelAuthenticate(Tizen::Base::ByteBuffer* pBody);
    result StartGelEmailDoamin(Tizen::Base::ByteBuffer* pBody);
    result startGetCountryList();
    result startModifyUserInfo(Tizen::Base::ByteBuffer* pBody);
    result startCheckRealName(Tizen::Base::ByteBuffer* pBody);
    result startGetMyCountryZone();
    result startRegUserDevice(Tizen::Base::ByteBuffer* pBody);
    result startDelUserDevice();
    result startGetSpecialTermsList(Tizen::Base::ByteBuffer* pBody);
    result StartGetSpecialTermsFileName(Tizen::Base::String& urlOut, int unused, Tizen::Base::String fileName);
    result startCheckEmailDuplication(Tizen::Base::ByteBuffer* pBody);
    result startAuthWithUserDevice(Tizen::Base::ByteBuffer* pBody);
    result startCheckPlusMobile(Tizen::Base::ByteBuffer* pBody);

    // Empties the reply file before a fallback legal-text request.
    void TncFileOverwrite();

    // Base hosts: the staging host of the test property file when set (with
    // "https://" put in front when it has no scheme; "http://" for the
    // legal-text host), else the production address.
    Tizen::Base::String GetAuthBaseHost();
    Tizen::Base::String GetProfileBaseHost();
    Tizen::Base::String GetAccountBaseHost();
    Tizen::Base::String GetLicenseBaseHost();
    Tizen::Base::String GetTncBaseHost();

    // Lets the HTTP client connect now to the hosts of the sign-in's requests (the terms
    // checklist's and the sign-in's), ahead of them: the requests then find their connection
    // ready. Nothing is sent that asks the servers for anything, and nothing is reported.
    void PrepareSignInConnections();

    // ---- Send operations (use the kind and URL a Start operation set) -------
    // They take over the body.
    result SendHttpRequestPost2(Tizen::Base::ByteBuffer* pBody);
    result SendHttpRequestGet();
    result SendHttpRequestPut(Tizen::Base::ByteBuffer* pBody);
    result SendHttpRequestDelete();

    EJXNetCalledByType GetCurrentCalledByType() const { return __calledByType; }
    void SetCurrentCalledByType(EJXNetCalledByType type) { __calledByType = type; }
    const Tizen::Base::String& GetUrl() const { return __url; }
    // The log code of a request kind ("" for none).
    static Tizen::Base::String GetLogCode(EJXNetCalledByType type);

    // ---- IHttpTransactionEventListener -------------------------------------
    void OnTransactionReadyToRead(Tizen::Net::Http::HttpSession& httpSession,
                                  Tizen::Net::Http::HttpTransaction& httpTransaction, int availableBodyLen) override;
    void OnTransactionAborted(Tizen::Net::Http::HttpSession& httpSession,
                              Tizen::Net::Http::HttpTransaction& httpTransaction, result r) override;
    void OnTransactionReadyToWrite(Tizen::Net::Http::HttpSession& httpSession,
                                   Tizen::Net::Http::HttpTransaction& httpTransaction,
                                   int recommendedChunkSize) override;
    void OnTransactionHeaderCompleted(Tizen::Net::Http::HttpSession& httpSession,
                                      Tizen::Net::Http::HttpTransaction& httpTransaction, int headerLen,
                                      bool bAuthRequired) override;
    void OnTransactionCompleted(Tizen::Net::Http::HttpSession& httpSession,
                                Tizen::Net::Http::HttpTransaction& httpTransaction) override;
    void OnTransactionCertVerificationRequiredN(Tizen::Net::Http::HttpSession& httpSession,
                                                Tizen::Net::Http::HttpTransaction& httpTransaction,
                                                Tizen::Base::String* pCert) override;

private:
    CVKCommunicateServer(const CVKCommunicateServer&) = delete;
    CVKCommunicateServer& operator=(const CVKCommunicateServer&) = delete;

    // Sets kind, base host and URL, then sends with the method.
    result Begin(EJXNetCalledByType type, const Tizen::Base::String& baseHost, const Tizen::Base::String& path);
    result Send(Tizen::Net::Http::NetHttpMethod method, Tizen::Base::ByteBuffer* pBody);
    result AddFields(Tizen::Net::Http::NetHttpMethod method, Tizen::Net::Http::HttpHeader& header, int bodyLength);
    bool KindHasBody(Tizen::Net::Http::NetHttpMethod method) const;
    Tizen::Base::String StagingOr(const Tizen::Base::String& staging, const wchar_t* pProduction, int secure);
    void Report(EJXNetStatus status);
    // The stop point "ReplyWritten:<reply file name>" of a test build (CVKStopPoint).
    void ReachReplyWritten() const;

    EJXNetCalledByType __calledByType;
    long long __startTicks;
    long long __endTicks;
    Tizen::Base::String __baseHost;
    Tizen::Base::String __url;
    CVKReplyFile __replyFile;
    bool __receivedNotStored;
    Tizen::Net::NetConnection* __pNetConnection;
    Tizen::Net::Http::HttpSession* __pSession;
    ICommunicateServerListener* __pListener;
    IAppControlStateSource* __pStateSource;
};
