#pragma once
// The background service program: an AppControl provider without a user
// interface. The platform starts it for a request; the dispatch checks the
// caller and its values, stores them in the state store and hands the request
// to the request engine (CVKSvcAppControlManager), which answers and ends the
// program. A request that arrives while another is being served waits for it;
// each request starts from a clean request state.
#include <Tizen/App/AppControlProviderManager.h>
#include <Tizen/App/AppRegistry.h>
#include <Tizen/App/IAppControlProviderEventListener.h>
#include <Tizen/App/ServiceApp.h>
#include <Tizen/Base/String.h>
#include <Tizen/Io/Registry.h>
#include <Tizen/System/BatteryLevel.h>

#include "PrefixSqelog.h"

#include <memory>

// Builds the log prefix and the test id from the test property file's "testid".
void LoadServiceTestId();

class VarnekService : public Tizen::App::ServiceApp, public Tizen::App::IAppControlProviderEventListener {
public:
    enum TypeCaller {
        TYPE_CALLER_CLIENT_ID = 0,
        TYPE_CALLER_CLIENT_SECRET = 1,
    };

    // Refusal messages.
    static const wchar_t* const NOT_SIGNED_IN_MESSAGE;        // "Varnek does not exist"
    static const wchar_t* const SIGN_OUT_REFUSED_MESSAGE;     // sign-out from another app than the UI program
    static const wchar_t* const UNSUPPORTED_MESSAGE;          // a request the service does not serve
    static const wchar_t* const PROCESSING_FAILED_MESSAGE;    // "Processing Failed": the device's state cannot be read
    static const wchar_t* const SIGN_IN_AGAIN_MESSAGE;        // the servers no longer accept the session
    static const wchar_t* const SIGN_OUT_UNFINISHED_MESSAGE;  // the servers did not answer a sign-out in its bound
    // The only caller whose sign-out is accepted.
    static const wchar_t* const UI_APP_ID;  // "q7rm21vx9k.Varnek"

    static Tizen::App::ServiceApp* CreateInstance();

    VarnekService();
    ~VarnekService() override;

    bool OnAppInitializing(Tizen::App::AppRegistry& appRegistry) override;
    bool OnAppInitialized() override;
    bool OnAppWillTerminate() override;
    bool OnAppTerminating(Tizen::App::AppRegistry& appRegistry, bool urgentTermination = false) override;
    void OnLowMemory() override;
    void OnBatteryLevelChanged(Tizen::System::BatteryLevel batteryLevel) override;

    // Serves a request that waited for the one before it.
    void OnUserEventReceivedN(Tizen::App::RequestId requestId, Tizen::Base::Collection::IList* pArgs) override;

    void OnAppControlRequestReceived(Tizen::App::RequestId reqId, const Tizen::Base::String& operationId,
                                     const Tizen::Base::String* pUriData, const Tizen::Base::String* pMimeType,
                                     const Tizen::Base::Collection::IMap* pExtraData) override;

    // E_SUCCESS for a client id of 3 to 10 characters or a secret of 3 to 32;
    // E_MAX_EXCEEDED when it is longer; E_FAILURE when empty, shorter or of
    // another type.
    static result IsValidParams(TypeCaller type, const Tizen::Base::String& value);

private:
    // The sign-out of the session the extra data names (CVKSignInSession), or of the
    // device's session when it names none.
    void DispatchSignOut(Tizen::App::RequestId reqId, const Tizen::Base::Collection::IMap& extra);
    // The sign-out of the session the device holds, once it is on the mark: the platform account
    // (when removeAccount), the user's files and the registry file go, then the servers are told
    // (when it names a session of theirs, hasSession).
    void SignOutOnDevice(bool removeAccount, bool hasSession);
    // A view request: the setup wizard's notification check, the email verification check, or
    // the token request.
    void DispatchView(const Tizen::Base::Collection::IMap& extra);
    void DispatchNotificationCheck(const Tizen::Base::Collection::IMap& extra, const Tizen::Base::String& value);
    void DispatchOtherAction(const Tizen::Base::String& value);
    void DispatchTokenRequest(const Tizen::Base::Collection::IMap& extra);
    void StartFirstServerRequest();
    // Opens the registry file again and holds it (null when it cannot be read).
    void HoldRegistry();
    // Removes the reply files ("Result.xml", "Result.json") that earlier versions, which had no
    // reply folder, left in the data folder itself.
    static void RemoveDataFolderReplies();

    // The registry file as the service last opened it (at its start and at each request), held
    // while it runs: a request reads the file many times, and the platform keeps a large file's
    // contents only while an object holds them. The service ends once it has answered.
    std::unique_ptr<Tizen::Io::Registry> __pHeldRegistry;
};
