#pragma once
// The program's small web browser: an address bar (URL field and a go/stop button
// "Refresh_Button") over a web view with a progress bar, and Back / Forward in the
// footer. Scene "WEBSCENE", form "WEBFORM"; opened with a one-item argument list
// holding the address (CVKFormManager::GoForwardWebScene).
//
// Only http and https pages load: any other navigation is refused, an address
// without a scheme gets "https://", a typed or given address that still is not
// http or https shows the load-error message ("Network error."; a host and port
// such as "localhost:8080/x" reads as the scheme "localhost"), and a page whose certificate fails
// verification is not shown (the load is canceled). A page that opens a window
// keeps loading in this view. Back (key 157 or the soft key) clears the cookies
// and leaves the scene.
#include "CVKBaseForm.h"

#include <Tizen/Ui/IKeypadEventListener.h>
#include <Tizen/Ui/IOrientationEventListener.h>
#include <Tizen/Ui/IPropagatedKeyEventListener.h>
#include <Tizen/Ui/Scenes/ISceneEventListener.h>
#include <Tizen/Web/Controls/ILoadingListener.h>
#include <Tizen/Web/Controls/IWebKeypadEventListener.h>
#include <Tizen/Web/Controls/IWebUiEventListener.h>

namespace Tizen {
namespace Ui { namespace Controls {
class EditField;
class Progress;
}}  // namespace Ui::Controls
namespace Web { namespace Controls {
class Web;
}}  // namespace Web::Controls
}  // namespace Tizen

class CVKWebForm : public CVKBaseForm,
                   public Tizen::Ui::IKeypadEventListener,
                   public Tizen::Ui::IOrientationEventListener,
                   public Tizen::Web::Controls::ILoadingListener,
                   public Tizen::Ui::Scenes::ISceneEventListener,
                   public Tizen::Ui::IPropagatedKeyEventListener,
                   public Tizen::Web::Controls::IWebUiEventListener,
                   public Tizen::Web::Controls::IWebKeypadEventListener {
public:
    static constexpr int ACTION_ID_BACK = 3001;
    static constexpr int ACTION_ID_FORWARD = 3002;
    static constexpr int ACTION_ID_GO = 5001;
    static constexpr int ACTION_ID_STOP = 5002;
    static constexpr int URL_LIMIT = 1024;

    CVKWebForm();
    ~CVKWebForm() override;

    // Footer, no header, turns with the device. False when the form cannot be made.
    bool Initialize();
    result OnInitializing() override;
    result OnTerminating() override;
    result OnDraw() override;
    void OnActionPerformed(const Tizen::Ui::Control& source, int actionId) override;
    // Clears the cookies, then one scene back.
    void OnFormBackRequested(Tizen::Ui::Controls::Form& source) override;
    void OnOrientationChanged(const Tizen::Ui::Control& source,
                              Tizen::Ui::OrientationStatus orientationStatus) override;

    // ILoadingListener
    bool OnHttpAuthenticationRequestedN(const Tizen::Base::String& host, const Tizen::Base::String& realm,
                                        const Tizen::Web::Controls::AuthenticationChallenge& authentication) override;
    void OnHttpAuthenticationCanceled() override;
    void OnLoadingStarted() override;
    void OnLoadingCanceled() override;
    void OnLoadingErrorOccurred(Tizen::Web::Controls::LoadingErrorType error,
                                const Tizen::Base::String& reason) override;
    void OnLoadingCompleted() override;
    void OnEstimatedProgress(int progress) override;
    void OnPageTitleReceived(const Tizen::Base::String& title) override;
    // Refuses every address that is not http or https; mirrors the others in the
    // URL field (when shorter than URL_LIMIT).
    bool OnLoadingRequested(const Tizen::Base::String& url, Tizen::Web::Controls::WebNavigationType type) override;
    Tizen::Web::Controls::WebDataHandlingDecision OnWebDataReceived(
        const Tizen::Base::String& mime, const Tizen::Net::Http::HttpHeader& httpHeader) override;

    // ISceneEventListener: item 0 of the arguments is the address.
    void OnSceneActivatedN(const Tizen::Ui::Scenes::SceneId& previousSceneId,
                           const Tizen::Ui::Scenes::SceneId& currentSceneId,
                           Tizen::Base::Collection::IList* pArgs) override;
    void OnSceneDeactivated(const Tizen::Ui::Scenes::SceneId& currentSceneId,
                            const Tizen::Ui::Scenes::SceneId& nextSceneId) override;

    // IWebKeypadEventListener
    void OnWebKeypadWillOpen(Tizen::Web::Controls::Web& source) override;
    void OnWebKeypadOpened(Tizen::Web::Controls::Web& source) override;
    void OnWebKeypadClosed(Tizen::Web::Controls::Web& source) override;
    void OnWebKeypadBoundsChanged(Tizen::Web::Controls::Web& source) override;

    // IKeypadEventListener (the URL field)
    void OnKeypadActionPerformed(Tizen::Ui::Control& source, Tizen::Ui::KeypadAction keypadAction) override;
    void OnKeypadBoundsChanged(Tizen::Ui::Control& source) override;
    void OnKeypadClosed(Tizen::Ui::Control& source) override;
    void OnKeypadOpened(Tizen::Ui::Control& source) override;
    void OnKeypadWillOpen(Tizen::Ui::Control& source) override;

    // IWebUiEventListener
    void OnWebPageShowRequested(Tizen::Web::Controls::Web& source) override;
    Tizen::Web::Controls::Web* OnWebWindowCreateRequested() override;
    void OnWebWindowCloseRequested(Tizen::Web::Controls::Web& source) override;
    void OnWebPageBlockSelected(Tizen::Web::Controls::Web& source, Tizen::Graphics::Point& startPoint,
                                Tizen::Graphics::Point& endPoint) override;

    // IPropagatedKeyEventListener: 52 performs go on "Refresh_Button", else Back;
    // 157 leaves the form. Both consumed.
    bool OnKeyPressed(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool OnKeyReleased(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool OnPreviewKeyPressed(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool OnPreviewKeyReleased(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool TranslateKeyEventInfo(Tizen::Ui::Control& source, Tizen::Ui::KeyEventInfo& keyEventInfo) override;

    // Whether the browser loads an address (http and https only).
    static bool IsLoadableUrl(const Tizen::Base::String& url);

private:
    result CreatetFooter();
    result CreateURLEditField();
    result CreateWebForm();
    void LoadPage();
    // Loads address ("https://" put in front when it has no scheme); an address that is not
    // http or https shows the load error instead.
    void Load(const Tizen::Base::String& address);
    // The load-error message; the progress bar hidden at 0 and the go button back.
    void ShowLoadError();
    void HideKeyPad();
    void SetButtonCancelImage();
    void SetButtonGotoImage();
    void SetButtonFaces(const wchar_t* pNormal, const wchar_t* pPressed, int actionId);
    void ResetProgress();
    // Fits the page, the progress bar and the address bar to the client area as it stands.
    void LayOutControls();
    void CheckLanguageChanged();
    void ControlsLanguageChange();

    Tizen::Base::String __url;
    Tizen::Base::String __uiLanguage;
    Tizen::Web::Controls::Web* __pWeb;
    Tizen::Ui::Controls::EditField* __pUrlField;
    Tizen::Ui::Controls::Button* __pGoButton;
    Tizen::Ui::Controls::Panel* __pAddressPanel;
    Tizen::Ui::Controls::Progress* __pProgress;
};
