#pragma once
// The screen shown while the account's e-mail address has not been verified
// (scene "EMAILVERIFICATIONSCENE", form "EMAILVERIFICATIONFORM"): the address, a
// short explanation, a button that opens the webmail page of the address in the
// in-app browser, a "Resend" link that has the server send the verification
// e-mail again, and one footer item (Next, or Skip in the not-verified layout)
// that runs the terms check-list road again. The form manager goes forward to it
// with [Integer status, String verification URL] and turns it into the
// not-verified layout with user event 1.
//
// The screen never talks to the servers: it stores what the next request needs
// in CVKAppRepository, shows the waiting popup and posts a user event to the
// form manager. Leaving it with back answers a pending caller (result 1 for the
// account-detail launches, 2 otherwise) and ends the program. The verification
// URL is opened only when it is an http(s) address (anything else counts as
// none). Texts are painted on the form's canvas and follow the scroll panel.
#include "CVKBaseForm.h"

#include <Tizen/App/IAppControlResponseListener.h>
#include <Tizen/Graphics/Rectangle.h>
#include <Tizen/Ui/IAccessibilityListener.h>
#include <Tizen/Ui/ILanguageEventListener.h>
#include <Tizen/Ui/IOrientationEventListener.h>
#include <Tizen/Ui/IPropagatedKeyEventListener.h>
#include <Tizen/Ui/IScrollEventListener.h>
#include <Tizen/Ui/ITouchEventListener.h>
#include <Tizen/Ui/Scenes/ISceneEventListener.h>

namespace Tizen {
namespace Graphics {
class EnrichedText;
class TextElement;
}  // namespace Graphics
namespace Ui { namespace Controls {
class Button;
class Footer;
class Label;
class ScrollPanel;
}}  // namespace Ui::Controls
}  // namespace Tizen

// The layout shown: 0 and 2 the welcome layout (footer Next), 1 and 3 the
// not-verified layout (footer Skip).
enum EmailVerificationStatus {
    EMAIL_VERIFICATION_STATUS_WELCOME = 0,
    EMAIL_VERIFICATION_STATUS_NOT_VERIFIED = 1,
    EMAIL_VERIFICATION_STATUS_WELCOME_2 = 2,
    EMAIL_VERIFICATION_STATUS_NOT_VERIFIED_2 = 3,
};

class CVKEmailVerificationForm : public CVKBaseForm,
                                 public Tizen::Ui::ITouchEventListener,
                                 public Tizen::Ui::IAccessibilityListener,
                                 public Tizen::Ui::ILanguageEventListener,
                                 public Tizen::Ui::IOrientationEventListener,
                                 public Tizen::Ui::Scenes::ISceneEventListener,
                                 public Tizen::Ui::IPropagatedKeyEventListener,
                                 public Tizen::Ui::IScrollEventListener,
                                 public Tizen::App::IAppControlResponseListener {
public:
    static const int ACTION_ID_CHECK_VERIFICATION = 100;
    static const int ACTION_ID_NEXT = 101;
    static const int ACTION_ID_SKIP = 103;
    // The user event of the form manager that switches to the not-verified layout.
    static const int REQUEST_NOT_VERIFIED = 1;
    // The colours of its texts (ARGB), which the temporary e-mail screen shares: the welcome
    // title and the links, the not-verified title, and the message and hints.
    static const unsigned int TITLE_TEXT_COLOR = 0xFF5D83FFu;
    static const unsigned int NOT_VERIFIED_TITLE_TEXT_COLOR = 0xFFC24747u;
    static const unsigned int BODY_TEXT_COLOR = 0xFF6E6F76u;

    // The account-created message with its 30 days, at most 255 characters (a
    // translation whose conversions do not fit is used unformatted).
    static Tizen::Base::String FormatAccountCreatedMessage();

    CVKEmailVerificationForm();
    ~CVKEmailVerificationForm() override;

    // Header and footer, turns with the device; false when the form cannot be built.
    bool Initialize();
    // The e-mail address, header, footer (no item yet) and the empty scroll
    // panel; the body is built when the scene is activated with its arguments.
    result OnInitializing() override;
    result OnTerminating() override;
    // Event 1: the not-verified layout. Others are ignored.
    void OnUserEventReceivedN(Tizen::Ui::RequestId requestId, Tizen::Base::Collection::IList* pArgs) override;
    // Language check, then the three texts on the canvas.
    result OnDraw() override;
    // 100: the browser on the verification URL; 101 Next; 103 Skip.
    void OnActionPerformed(const Tizen::Ui::Control& source, int actionId) override;
    void OnFormBackRequested(Tizen::Ui::Controls::Form& source) override;
    void OnOrientationChanged(const Tizen::Ui::Control& source,
                              Tizen::Ui::OrientationStatus orientationStatus) override;

    void OnTouchPressed(const Tizen::Ui::Control& source, const Tizen::Graphics::Point& currentPosition,
                        const Tizen::Ui::TouchEventInfo& touchInfo) override;
    // A tap on the "Resend" word of the scroll panel.
    void OnTouchReleased(const Tizen::Ui::Control& source, const Tizen::Graphics::Point& currentPosition,
                         const Tizen::Ui::TouchEventInfo& touchInfo) override;
    void OnSceneActivatedN(const Tizen::Ui::Scenes::SceneId& previousSceneId,
                           const Tizen::Ui::Scenes::SceneId& currentSceneId,
                           Tizen::Base::Collection::IList* pArgs) override;
    void OnSceneDeactivated(const Tizen::Ui::Scenes::SceneId& currentSceneId,
                            const Tizen::Ui::Scenes::SceneId& nextSceneId) override;
    void OnAccessibilityActionPerformed(const Tizen::Ui::Control& control,
                                        const Tizen::Ui::AccessibilityElement& element) override;
    void OnAccessibilityFocusIn(const Tizen::Ui::Control& control,
                                const Tizen::Ui::AccessibilityElement& element) override;
    void OnAccessibilityFocusOut(const Tizen::Ui::Control& control,
                                 const Tizen::Ui::AccessibilityElement& element) override;
    void OnAccessibilityScreenReaderStatusChanged(const Tizen::Ui::Control& control,
                                                  const Tizen::Ui::AccessibilityElement& element,
                                                  Tizen::Ui::AccessibilityScreenReaderStatus status) override;
    void OnAppControlCompleteResponseReceived(const Tizen::App::AppId& appId, const Tizen::Base::String& operationId,
                                              Tizen::App::AppCtrlResult appControlResult,
                                              const Tizen::Base::Collection::IMap* pExtraData) override;
    void OnScrollEndReached(Tizen::Ui::Control& source, Tizen::Ui::ScrollEndEvent type) override;
    void OnScrollPositionChanged(Tizen::Ui::Control& source, int scrollPosition) override;
    void OnLanguageChanged(const Tizen::Base::String& oldLanguage, const Tizen::Base::String& newLanguage) override;
    bool OnKeyPressed(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    // 52 on the verification button: its action; 52 elsewhere: the footer item's
    // own action (Next or Skip); 157: back. Both consumed.
    bool OnKeyReleased(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool OnPreviewKeyPressed(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool OnPreviewKeyReleased(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool TranslateKeyEventInfo(Tizen::Ui::Control& source, Tizen::Ui::KeyEventInfo& keyEventInfo) override;

    // ---- Inspection (tests) ----
    EmailVerificationStatus GetStatus() const { return __status; }
    const Tizen::Base::String& GetVerificationUrl() const { return __url; }
    bool IsRecheckPending() const { return __recheckOnReturn; }
    int GetScrollPosition() const { return __scrollPosition; }

private:
    result MakeHeader();
    result MakeFooter();
    result CreateScrollPanel();
    // The body of the layout, in steps: the panel and footer emptied, the painted
    // title and body, the address, button and bottom marker, the painted resend
    // paragraph, the positions, then the screen reader's elements.
    result CreateBody(EmailVerificationStatus status);
    result ClearBody(EmailVerificationStatus status);
    result CreateTitleAndBody(EmailVerificationStatus status, Tizen::Base::String& body);
    result CreateBodyControls();
    result CreateResendParagraph();
    result AddAccessibilityElements(const Tizen::Base::String& body);
    result AddFooterItem(Tizen::Ui::Controls::Footer* pFooter, EmailVerificationStatus status);
    result TextControlSetSize();
    void CheckEmailVerification(bool skip);
    result CheckLanguageChanged();
    result ControlsLanguageChange();

    // The footer item's action of the layout shown.
    int GetFooterAction() const;
    void ResendEmail(bool touchFeedback);
    void ReleaseTexts();
    // Header bottom in form coordinates (E_FAILURE when the form has no header).
    result GetHeaderBottom(int& headerBottom) const;
    result SizeTextArea(Tizen::Graphics::EnrichedText* pText, Tizen::Graphics::Rectangle& area);

    EmailVerificationStatus __status;
    int __scrollPosition;
    bool __recheckOnReturn;
    Tizen::Base::String __title;
    Tizen::Base::String __email;
    Tizen::Base::String __resendParagraph;
    Tizen::Base::String __url;
    Tizen::Base::String __language;
    Tizen::Ui::Controls::Label* __pEmailLabel;
    Tizen::Ui::Controls::Button* __pVerificationButton;
    // 3 x 3, transparent: the lowest child, so the panel scrolls as far as the
    // painted resend paragraph reaches.
    Tizen::Ui::Controls::Label* __pBottomMarker;
    Tizen::Ui::Controls::Footer* __pFooter;
    Tizen::Ui::Controls::ScrollPanel* __pScrollPanel;
    Tizen::Graphics::Rectangle __titleArea;
    Tizen::Graphics::Rectangle __bodyArea;
    Tizen::Graphics::Rectangle __resendArea;
    Tizen::Graphics::EnrichedText* __pTitleText;
    Tizen::Graphics::EnrichedText* __pBodyText;
    Tizen::Graphics::EnrichedText* __pResendText;
    Tizen::Graphics::TextElement* __pTitleElement;
    Tizen::Graphics::TextElement* __pBodyElement;
    Tizen::Graphics::TextElement* __pResendSentenceElement;
    Tizen::Graphics::TextElement* __pResendLinkElement;
};
