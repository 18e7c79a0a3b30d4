#pragma once
// The service's HTTPS client. One object carries one server request of the
// request engine (CVKSvcAppControlManager): the engine creates a fresh object,
// sets itself as its listener, opens its reply file with Construct, calls one
// Start operation and learns the outcome through the listener's
// OnCommunicateCompleted, called once per submitted request as the object's last
// act (no listener: nobody hears it). The reply body (error documents included)
// is written to the reply file.
//
// Requests carry the calling application's client id and secret as the state
// store keeps them, never the service's own. TLS peers are always verified by
// the platform; a certificate that fails verification aborts the request.
#include <Tizen/Base/ByteBuffer.h>
#include <Tizen/Base/String.h>
#include <Tizen/Io/File.h>
#include <Tizen/Net/Http/HttpResponse.h>
#include <Tizen/Net/Http/HttpSession.h>
#include <Tizen/Net/Http/HttpTransaction.h>
#include <Tizen/Net/Http/IHttpTransactionEventListener.h>

#include "EJXSvcNetStatus.h"

#include <memory>

class ISvcCommunicateServerListener;

// Request kinds, as the service numbers them.
enum EJXNetCalledByType {
    EJXNET_CALLED_BY_NONE = -1,
    EJXNET_CALLED_BY_SIGN_IN = 1,
    EJXNET_CALLED_BY_TNC = 2,
    EJXNET_CALLED_BY_DEL_AUTHTOKEN = 16,
    EJXNET_CALLED_BY_NIMBRA_AUTHORIZE = 17,
    EJXNET_CALLED_BY_DEL_USER_DEVICE = 18,
    EJXNET_CALLED_BY_GET_MY_COUNTRYZONE = 19,
};

class CVKSvcCommunicateServer : public Tizen::Net::Http::IHttpTransactionEventListener {
public:
    // Built-in server base URLs ("https://" + host) and request paths.
    static const wchar_t* const CJX_AUTH_BASE_HOST_ADDRESS;
    static const wchar_t* const CJX_PROFILE_BASE_HOST_ADDRESS;
    static const wchar_t* const CJX_LICENSE_BASE_HOST_ADDRESS;
    static const wchar_t* const CJX_SIGNUP2_URI;
    static const wchar_t* const CJX_TNC2_URI;
    static const wchar_t* const CJX_DEL_AUTHTOKEN_URI;
    static const wchar_t* const CJX_NIMBRA_AUTH_URI;
    static const wchar_t* const CJX_DEL_USER_DEVICE_URI;
    static const wchar_t* const CJX_GET_MY_COUNTRYZONE_URI;
    // The register pages of the Nimbra authentication hosts (default redirect URIs).
    static const wchar_t* const NIMBRA_REGISTER_URL_CHINA;
    static const wchar_t* const NIMBRA_REGISTER_URL_GLOBAL;

    CVKSvcCommunicateServer();
    ~CVKSvcCommunicateServer() override;
    CVKSvcCommunicateServer(const CVKSvcCommunicateServer&) = delete;
    CVKSvcCommunicateServer& operator=(const CVKSvcCommunicateServer&) = delete;

    // Opens replyFilePath (mode "w+") after removing an old file there. An empty
    // path or a failed open leaves the object without a reply file (0x80000000
    // for the failed open); bodies are then read and dropped.
    result Construct(const Tizen::Base::String& replyFilePath);

    // Who hears the completion report and gives the failed reply's error for the
    // completion log (not owned; may be null).
    void SetListener(ISvcCommunicateServerListener* pListener) { __pListener = pListener; }

    // The Start operations: 0 when the request was submitted. The body-taking ones
    // take ownership of the body (deleted whatever the outcome); without a body
    // they return 0x80000000 and change nothing.
    result StartAuthTokenSignIn(Tizen::Base::ByteBuffer* pBody);
    result StartSignIn(Tizen::Base::ByteBuffer* pBody);
    result StartChecklistRetrieve(Tizen::Base::ByteBuffer* pBody);
    result StartDelAuthenticate(Tizen::Base::ByteBuffer* pBody);
    result StartGetAuthorizeToken();
    result StartDeleteUserDevice();
    result startGetMyCountryZone();

    Tizen::Base::String GetAuthBaseHost();
    Tizen::Base::String GetProfileBaseHost();
    Tizen::Base::String GetLicenseBaseHost();

    // The Nimbra authorization query from its leading "?"; empty when the device
    // id cannot be converted. Values are percent-encoded ("@" included).
    Tizen::Base::String makeNimbraUri();

    EJXNetCalledByType GetCurrentCalledByType() const { return __calledByType; }
    // The HTTP status of the reply that was received; 0 before one came (or without one).
    int GetHttpStatus() const { return __httpStatus; }
    void SetCurrentCalledByType(EJXNetCalledByType type) { __calledByType = type; }

    void ShowCommunicateServerLogFormat(bool success, Tizen::Net::Http::HttpResponse* pResponse);

    // IHttpTransactionEventListener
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
    // Never accepts a certificate the platform could not verify.
    void OnTransactionCertVerificationRequiredN(Tizen::Net::Http::HttpSession& httpSession,
                                                Tizen::Net::Http::HttpTransaction& httpTransaction,
                                                Tizen::Base::String* pCert) override;

    // Send operations; the String argument is not read.
    result SendHttpRequestPost2(Tizen::Base::ByteBuffer* pBody, const Tizen::Base::String& unused);
    result SendHttpRequestGet(const Tizen::Base::String& unused);
    result SendHttpRequestDelete(const Tizen::Base::String& unused);

private:
    result StartPost(EJXNetCalledByType type, const Tizen::Base::String& baseHost, const wchar_t* pPath,
                     Tizen::Base::ByteBuffer* pBody);
    result MakeSession(Tizen::Net::Http::NetHttpCookieFlag flag, const char* pFailureFormat);
    // The Authorization value of the caller's client pair
    // (CVKRequestEncoding::BasicCredentialWithoutZero); false when not convertible.
    bool MakeBasicCredentials(Tizen::Base::String& out);
    void AddTestIdHeader(Tizen::Net::Http::HttpHeader* pHeader);
    // A new transaction of the session with the time-out and this object as listener, and its
    // request (the GET and DELETE steps, each failure logged).
    result OpenTransaction(std::unique_ptr<Tizen::Net::Http::HttpTransaction>& pTransaction,
                           Tizen::Net::Http::HttpRequest*& pRequest);
    // The request URL and method on request; each failure logged.
    result SetUriAndMethod(Tizen::Net::Http::HttpRequest& request, Tizen::Net::Http::NetHttpMethod method);
    // Submits the transaction (the session owns it then) and notes the send time; a failure
    // is logged with pFailureFormat.
    result Submit(std::unique_ptr<Tizen::Net::Http::HttpTransaction>& pTransaction, const char* pFailureFormat);
    void Report(EJXSvcNetStatus status);

    Tizen::Base::String __baseHost;
    Tizen::Base::String __replyFilePath;
    Tizen::Base::String __requestUrl;
    Tizen::Io::File* __pReplyFile;
    Tizen::Net::Http::HttpSession* __pHttpSession;
    EJXNetCalledByType __calledByType;
    long long __sendTime;
    long long __completeTime;
    int __httpStatus;
    ISvcCommunicateServerListener* __pListener;  // not owned
};
