#pragma once
// What the screens and popups need of the UI program's flow: posting a user
// event, moving forward to a scene, the popups they start through the flow, and
// handing the sign-out to VarnekService. The form manager implements it; the
// application registers it with CVKFlowLink at start, and the screens reach it
// there (never the form manager itself).
#include "EJXERRORStatus.h"
#include "EJXRequestMethodType.h"

#include <Tizen/Base/Collection/IList.h>
#include <Tizen/Base/String.h>
#include <Tizen/Ui/Control.h>

class IVKFormFlow {
public:
    virtual ~IVKFormFlow() = default;

    // Posts a user event (an EJXRequestMethodType) to the flow. pArgs stays the
    // sender's and must live until the event has been handled; it is only read.
    virtual void SendUserEvent(Tizen::Ui::RequestId requestId, const Tizen::Base::Collection::IList* pArgs) const = 0;
    // Forward to sceneId with pArgs (copied; may be null). The scene manager's result.
    virtual result GoForwardScene(const Tizen::Base::String& sceneId, const Tizen::Base::Collection::IList* pArgs) = 0;
    // Forward to sceneId with a one-item list holding url.
    virtual result GoForwardWebScene(const Tizen::Base::String& sceneId, const Tizen::Base::String& url) = 0;

    // An information popup on the current form (title and message are string-resource
    // ids) whose closing runs status; fromServer shows the message stored in the state
    // store instead of the message id's.
    virtual void StartErrorInfoPopUP(const Tizen::Base::String& titleId, const Tizen::Base::String& messageId,
                                     EJXERRORStatus status, const Tizen::Base::String& buttonId, bool fromServer) = 0;
    // A two-button popup (AGREE / CANCEL); AGREE runs status, CANCEL drops it.
    virtual void StartAgreeCancelPopUP(const Tizen::Base::String& messageId, const Tizen::Base::String& titleId,
                                       EJXERRORStatus status) = 0;
    // "Your account must be verified before signing up".
    virtual void StartSignupWithJXInvalidationPopup() = 0;
    // Closes the popups of the current form, gives it focus and redraws it.
    virtual void RemoveAllPopup() = 0;

    // Hands the sign-out to VarnekService and ends the program: E_SUCCESS; the
    // failure when the service cannot be started (nothing else happens then).
    virtual result SignOutToServiceApp() = 0;
    // Makes ready what the sign-in will need while the user types.
    virtual void PrepareSignIn() = 0;
    // Whether a request that signs the user in at the servers is in flight (back waits for it).
    virtual bool IsSignInAtTheServers() const = 0;
};
