#pragma once
// The program's message popup. One class, three layouts, each made once by
// CVKBaseForm after Popup::Construct:
//   MakePopupDetail       the message ("TextLabel") and one button ("Normal_Button")
//   MakeYesNoPopupDetail  the message and two buttons ("Button_No" left, action 101;
//                         "Button_Yes" right, action 100; Agree / Cancel in mode 12)
//   MakePopupTermsView    a web view loading the message as an address, one button
// A strip "Normal_Label" lies behind the buttons.
//
// The popup never calls the form that opened it: its buttons and keys post user
// events to the form manager (JXInfoPopupMode.h has the table), which closes the
// popups through the base form. The base form creates, sizes, shows, rebuilds and
// deletes the popup.
#include "JXInfoPopupMode.h"

#include <Tizen/Base/String.h>
#include <Tizen/Ui/Controls/Popup.h>
#include <Tizen/Ui/IActionEventListener.h>
#include <Tizen/Ui/IPropagatedKeyEventListener.h>
#include <Tizen/Ui/UiTypes.h>
#include <Tizen/Web/Controls/ILoadingListener.h>

namespace Tizen {
namespace Ui { namespace Controls {
class TextBox;
}}  // namespace Ui::Controls
namespace Web { namespace Controls {
class Web;
}}  // namespace Web::Controls
}  // namespace Tizen

class CVKInformationPopup : public Tizen::Ui::Controls::Popup,
                            public Tizen::Ui::IActionEventListener,
                            public Tizen::Web::Controls::ILoadingListener,
                            public Tizen::Ui::IPropagatedKeyEventListener {
public:
    // Action ids of the buttons.
    static constexpr int ACTION_ID_YES = 100;
    static constexpr int ACTION_ID_NO = 101;
    static constexpr int ACTION_ID_SIGN_UP_WITH_JX_DATA = 2000;

    // One-button and terms-view popups: the button text is already localized.
    CVKInformationPopup(const Tizen::Base::String& message, JX_INFO_POPUP_MODE mode,
                        const Tizen::Base::String& buttonText);
    // Two-button popups.
    CVKInformationPopup(const Tizen::Base::String& message, JX_INFO_POPUP_MODE mode);
    ~CVKInformationPopup() override;

    virtual result MakeYesNoPopupDetail();
    virtual result MakePopupDetail();
    virtual result MakePopupTermsView();
    // The content height the base form sizes the popup with (plus the title height
    // when it has a title).
    virtual void SetPopupHeight(int height);
    virtual int GetPopupHeight() const;
    // Puts the message into the terms text box when there is one (no layout makes one).
    virtual result SetTermsText();
    // Wider by the landscape margin in landscape, the message label re-measured;
    // every control returns to its width when the device turns back.
    virtual void OnOrientationChanged(const Tizen::Ui::Control& source, Tizen::Ui::OrientationStatus orientationStatus);

    // IActionEventListener: the buttons.
    void OnActionPerformed(const Tizen::Ui::Control& source, int actionId) override;

    // ILoadingListener of the terms view: log only; the control loads every page.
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
    bool OnLoadingRequested(const Tizen::Base::String& url, Tizen::Web::Controls::WebNavigationType type) override;
    Tizen::Web::Controls::WebDataHandlingDecision OnWebDataReceived(
        const Tizen::Base::String& mime, const Tizen::Net::Http::HttpHeader& httpHeader) override;

    // IPropagatedKeyEventListener: 52 (select) and 157 (back) are always consumed.
    bool OnKeyPressed(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool OnKeyReleased(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool OnPreviewKeyPressed(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool OnPreviewKeyReleased(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool TranslateKeyEventInfo(Tizen::Ui::Control& source, Tizen::Ui::KeyEventInfo& keyEventInfo) override;

    JX_INFO_POPUP_MODE GetMode() const { return __mode; }
    const Tizen::Base::String& GetMessage() const { return __message; }

private:
    result CreatePopupTextBox();
    result CreatePopupButton();
    result CreateYNPopupButton();
    result CreatePopupWebView();
    result CreateButtonStrip();
    result FinishLayout(bool setSize);
    // Posts a user event to the form manager.
    static void PostToFormManager(int requestId);

    int __layoutY;
    int __popupHeight;
    JX_INFO_POPUP_MODE __mode;
    Tizen::Ui::OrientationStatus __orientation;
    Tizen::Base::String __buttonText;
    Tizen::Base::String __message;
    Tizen::Web::Controls::Web* __pWebView;
    Tizen::Ui::Controls::TextBox* __pTermsTextBox;
};
