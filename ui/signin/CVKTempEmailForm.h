#pragma once
// The static page shown when the program is launched for the e-mail
// verification notification: the account has been created and its e-mail
// address must now be verified. A welcome title, the account-created message,
// the account's e-mail address, a button for the verification e-mail, a footer
// item and two hints ending in link-styled words (resend, sign out). None of
// them acts: the screen only informs, and the back key leaves it (one scene
// back). Scene "TEMPEMAILSCENE", form "TEMPEMAILFORM".
//
// The texts are painted on the form's canvas and the address and button are
// controls: both are placed in the client area's coordinates, one below the
// other, in a panel that scrolls when they do not fit (the painted texts follow it).
#include "CVKBaseForm.h"

#include <Tizen/Graphics/EnrichedText.h>
#include <Tizen/Graphics/Rectangle.h>
#include <Tizen/Ui/IScrollEventListener.h>
#include <Tizen/Ui/Scenes/ISceneEventListener.h>

namespace Tizen { namespace Ui { namespace Controls {
class Button;
class Footer;
class Label;
class ScrollPanel;
}}}  // namespace Tizen::Ui::Controls

class CVKTempEmailForm : public CVKBaseForm,
                         public Tizen::Ui::Scenes::ISceneEventListener,
                         public Tizen::Ui::IScrollEventListener {
public:
    static const int ACTION_ID_FOOTER_NEXT = 101;
    static const int ACTION_ID_CHECK_VERIFICATION = 102;

    CVKTempEmailForm();
    // Releases the four text blocks and their elements.
    ~CVKTempEmailForm() override;

    // Header and footer; no orientation or key listener. True.
    bool Initialize();
    // Header, footer, body; the result of building the body.
    result OnInitializing() override;
    result OnTerminating() override;
    // Draws the four text blocks on the form's canvas.
    result OnDraw() override;
    // Logs only: neither the footer item nor the button acts.
    void OnActionPerformed(const Tizen::Ui::Control& source, int actionId) override;

    void OnSceneActivatedN(const Tizen::Ui::Scenes::SceneId& previousSceneId,
                           const Tizen::Ui::Scenes::SceneId& currentSceneId,
                           Tizen::Base::Collection::IList* pArgs) override;
    void OnSceneDeactivated(const Tizen::Ui::Scenes::SceneId& currentSceneId,
                            const Tizen::Ui::Scenes::SceneId& nextSceneId) override;

    // The painted texts follow the panel.
    void OnScrollEndReached(Tizen::Ui::Control& source, Tizen::Ui::ScrollEndEvent type) override;
    void OnScrollPositionChanged(Tizen::Ui::Control& source, int scrollPosition) override;

private:
    result SetHeader();
    result MakeFooter();
    result AddFooterItem(Tizen::Ui::Controls::Footer* pFooter);
    // The body, top to bottom: the two upper texts, the address and button in the
    // scroll panel, the two lower texts, then the layout.
    result CreateBody();
    result CreateUpperTexts();
    result CreateAddressAndButton();
    result CreateLowerTexts();
    // A text block of the e-mail verification text size, top-aligned, word-wrapped.
    Tizen::Graphics::EnrichedText* NewTextBlockN(Tizen::Graphics::TextHorizontalAlignment alignment);
    static void DeleteTextBlock(Tizen::Graphics::EnrichedText*& pText);
    // The text areas and the control positions, in the panel's coordinates (the client
    // area's, before scrolling).
    result LayOut();
    // Places (adding it the first time) the accessibility element name with label.
    void PlaceAccessibilityElement(const wchar_t* pName, const Tizen::Graphics::Rectangle& bounds,
                                   const Tizen::Base::String& label);

    Tizen::Base::String __title;
    Tizen::Graphics::EnrichedText* __pUpperText2;      // message
    Tizen::Graphics::EnrichedText* __pUpperText1;      // title
    Tizen::Graphics::EnrichedText* __pLowerText1;      // resend hint
    Tizen::Graphics::EnrichedText* __pLowerText2;      // sign-out hint
    Tizen::Ui::Controls::ScrollPanel* __pScrollPanel;  // owned by the form
    Tizen::Ui::Controls::Label* __pEmailLabel;         // owned by the panel
    Tizen::Ui::Controls::Button* __pButton;            // owned by the panel
    Tizen::Ui::Controls::Label* __pBottomMarker;       // owned by the panel: the content's end
    Tizen::Graphics::Rectangle __upperText1Area;
    Tizen::Graphics::Rectangle __upperText2Area;
    Tizen::Graphics::Rectangle __lowerText1Area;
    Tizen::Graphics::Rectangle __lowerText2Area;
    int __scrollPosition;
};
