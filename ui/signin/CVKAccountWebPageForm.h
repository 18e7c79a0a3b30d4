#pragma once
// The machinery both account web forms share (the web sign-up with the maker's
// account and the identity check): a Web control over the client area that
// loads the form's page URL, the busy popup while a page loads, the bridge
// "MyJsBridge", the back key and the turn of the device.
//
// Safe forms of the shared machinery:
//   - the page URL is an https address (built by the form; a configured host
//     that is not https leaves it empty, and then nothing is loaded and an
//     error popup shows);
//   - a navigation is allowed only to an https page of the host and port the
//     form's own page came from; any other is blocked;
//   - a certificate that fails verification cancels the load; a cancelled load
//     and a load error stop the busy popup and show the network-error popup, so
//     the user is never left waiting;
//   - a bridge call is handed to the form (OnPageAnswer) only while the page
//     shown is such a trusted page; other calls are dropped.
#include "CVKBaseForm.h"

#include <Tizen/Ui/IOrientationEventListener.h>
#include <Tizen/Ui/IPropagatedKeyEventListener.h>
#include <Tizen/Ui/ITextEventListener.h>
#include <Tizen/Ui/Scenes/ISceneEventListener.h>
#include <Tizen/Web/Controls/IJavaScriptBridge.h>
#include <Tizen/Web/Controls/ILoadingListener.h>
#include <Tizen/Web/Controls/IWebKeypadEventListener.h>

namespace Tizen { namespace Web { namespace Controls {
class Web;
}}}  // namespace Tizen::Web::Controls

class CVKAccountWebPageForm : public CVKBaseForm,
                              public Tizen::Ui::ITextEventListener,
                              public Tizen::Ui::IOrientationEventListener,
                              public Tizen::Web::Controls::ILoadingListener,
                              public Tizen::Ui::Scenes::ISceneEventListener,
                              public Tizen::Ui::IPropagatedKeyEventListener,
                              public Tizen::Web::Controls::IJavaScriptBridge,
                              public Tizen::Web::Controls::IWebKeypadEventListener {
public:
    ~CVKAccountWebPageForm() override;

    result OnTerminating() override;
    // The form has no footer; style 0 when it has one.
    result CreateFooter() override;
    void OnActionPerformed(const Tizen::Ui::Control& source, int actionId) override;
    // Popups first, then the Web control takes the new client area.
    void OnOrientationChanged(const Tizen::Ui::Control& source,
                              Tizen::Ui::OrientationStatus orientationStatus) override;

    // No control of the form reports text: they give the form the focus.
    void OnTextValueChanged(const Tizen::Ui::Control& source) override;
    void OnTextValueChangeCanceled(const Tizen::Ui::Control& source) override;

    // Loading: the busy popup from start to completion.
    bool OnHttpAuthenticationRequestedN(const Tizen::Base::String& host, const Tizen::Base::String& realm,
                                        const Tizen::Web::Controls::AuthenticationChallenge& authentication) override;
    void OnHttpAuthenticationCanceled() override;
    void OnLoadingStarted() override;
    // A cancelled load (a certificate error, a blocked redirection): busy popup
    // down, network-error popup.
    void OnLoadingCanceled() override;
    // Logged (LogLoadingError), then as a cancelled load.
    void OnLoadingErrorOccurred(Tizen::Web::Controls::LoadingErrorType error,
                                const Tizen::Base::String& reason) override;
    void OnLoadingCompleted() override;
    void OnEstimatedProgress(int progress) override;
    void OnPageTitleReceived(const Tizen::Base::String& title) override;
    // True (blocked) for anything but an https page of the form's own host and
    // port; an address of 1024 characters or more is logged as too long.
    bool OnLoadingRequested(const Tizen::Base::String& url, Tizen::Web::Controls::WebNavigationType type) override;
    Tizen::Web::Controls::WebDataHandlingDecision OnWebDataReceived(
        const Tizen::Base::String& mime, const Tizen::Net::Http::HttpHeader& httpHeader) override;

    // Builds the Web control and loads the page (once: a later activation keeps it).
    void OnSceneActivatedN(const Tizen::Ui::Scenes::SceneId& previousSceneId,
                           const Tizen::Ui::Scenes::SceneId& currentSceneId,
                           Tizen::Base::Collection::IList* pArgs) override;
    void OnSceneDeactivated(const Tizen::Ui::Scenes::SceneId& currentSceneId,
                            const Tizen::Ui::Scenes::SceneId& nextSceneId) override;

    void OnWebKeypadWillOpen(Tizen::Web::Controls::Web& source) override;
    void OnWebKeypadOpened(Tizen::Web::Controls::Web& source) override;
    void OnWebKeypadClosed(Tizen::Web::Controls::Web& source) override;

    bool OnKeyPressed(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    // 157: the form's back action (consumed); 52: consumed when the form
    // swallows it (SwallowsSelectKey); other keys are not consumed.
    bool OnKeyReleased(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool OnPreviewKeyPressed(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool OnPreviewKeyReleased(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool TranslateKeyEventInfo(Tizen::Ui::Control& source, Tizen::Ui::KeyEventInfo& keyEventInfo) override;

    // The bridge: "MyJsBridge" (hides Control::GetName, the control's name).
    Tizen::Base::String GetName() override;
    // Takes pArg over; a call from a page the form does not trust is dropped,
    // any other goes to OnPageAnswer.
    void HandleJavaScriptRequestN(Tizen::Web::Json::IJsonValue* pArg) override;

    // ---- Inspection (tests) ----
    const Tizen::Base::String& GetPageUrl() const { return __url; }
    Tizen::Web::Controls::Web* GetWeb() const { return __pWeb; }

protected:
    // pLogTag: "[VKApp][VKSSWF]" or "[VKApp][VKNVWF]".
    explicit CVKAccountWebPageForm(const char* pLogTag);

    // Form::Construct with formStyle, orientation automatic, the form as its
    // orientation and propagated-key listener and as its own back listener.
    bool InitializeForm(unsigned long formStyle);
    // The page address the form loads (may be empty: nothing is loaded).
    void SetPageUrl(const Tizen::Base::String& url) { __url = url; }
    // Creates the Web control, sets it up and loads the page.
    result CreateWebForm();
    // The Web control takes the client area and the form redraws.
    void FitWebToClientArea();
    // Busy popup down and the network-error popup on the current form.
    void ShowLoadFailure();

    // One trusted page answer (pArg may be null: a call without a value; owned by
    // the caller of this hook).
    virtual void OnPageAnswer(const Tizen::Web::Json::IJsonValue* pArg) = 0;
    virtual void LogLoadingError(Tizen::Web::Controls::LoadingErrorType error) = 0;
    virtual bool SwallowsSelectKey() const = 0;

    const char* GetLogTag() const { return __pLogTag; }

private:
    bool IsTrustedPage(const Tizen::Base::String& url) const;

    const char* __pLogTag;
    Tizen::Base::String __url;
    Tizen::Web::Controls::Web* __pWeb;
};
