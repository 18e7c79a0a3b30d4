#pragma once
// The background fetch client: a second server client that runs beside the
// request client, so that the sign-up field list can be fetched while the
// user-information request is in flight. It reports to
// ICommunicateServerListener::OnAsyncCommunicateCompleted. Main event loop only.
#include "CVKReplyFile.h"
#include "EJXNetCalledByType.h"
#include "EJXNetStatus.h"

#include <Tizen/Base/String.h>
#include <Tizen/Net/Http/IHttpTransactionEventListener.h>

namespace Tizen {
namespace Base {
class ByteBuffer;
}
namespace Net {
class NetConnection;
}
}  // namespace Tizen

class ICommunicateServerListener;

class CVKAsyncCommunicateServer : public Tizen::Net::Http::IHttpTransactionEventListener {
public:
    CVKAsyncCommunicateServer();
    virtual ~CVKAsyncCommunicateServer();

    // As CVKCommunicateServer::Construct.
    result Construct(const Tizen::Base::String& replyPath);
    void SetListener(ICommunicateServerListener* pListener) { __pListener = pListener; }
    void SetMaxReplySize(long long maxSize) { __replyFile.SetMaxSize(maxSize); }

    // The sign-up field list (kind 1). Takes over the body; null: E_FAILURE.
    result startSignUpFeild(Tizen::Base::ByteBuffer* pBody);
    // The webmail domain (kind 0). Takes over the body; null: E_FAILURE.
    result StartAsyncGetEmailDomain(Tizen::Base::ByteBuffer* pBody);
    // The staging account host (with "https://" when it has no scheme), else
    // the production address.
    Tizen::Base::String GetAccountBaseHost();
    // Sends the POST of the kind and URL set by a Start operation; takes over the body.
    result SendHttpRequestPost2(Tizen::Base::ByteBuffer* pBody);

    EJXNetAsyncCalledByType GetCurrentCalledByType() const { return __calledByType; }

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
    CVKAsyncCommunicateServer(const CVKAsyncCommunicateServer&) = delete;
    CVKAsyncCommunicateServer& operator=(const CVKAsyncCommunicateServer&) = delete;

    result Start(EJXNetAsyncCalledByType kind, const wchar_t* pPath, Tizen::Base::ByteBuffer* pBody);
    Tizen::Base::String LogCode() const;
    void DropSession();
    void Report(EJXAsyncNetStatus status, EJXNetAsyncCalledByType kind);

    EJXNetAsyncCalledByType __calledByType;
    long long __startTicks;
    long long __endTicks;
    Tizen::Base::String __baseHost;
    Tizen::Base::String __url;
    CVKReplyFile __replyFile;
    Tizen::Net::NetConnection* __pNetConnection;
    Tizen::Net::Http::HttpSession* __pSession;
    ICommunicateServerListener* __pListener;
};
