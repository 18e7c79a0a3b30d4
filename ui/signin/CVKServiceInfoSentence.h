#pragma once
// The sentence under the product picture of both landing screens: a localized text with one
// underlined link ("HyperLink") that opens the account web server's services list in the
// in-app browser. The screen draws it on its own canvas; a touch on the screen is tested
// against the link (relative to where it was drawn last), and an accessibility element
// "Varnek HyperLink" over the same box lets the screen reader reach it.
//
// The sentence is set at 32 px; when its lines do not fit the box at that size (Korean on the
// 480-wide screen needs three lines where the box holds two), it steps down 2 px at a time to
// the largest size whose lines fit, 20 px at least, so it is drawn whole; only a text that does
// not fit even then ends in "...".
//
// Owned by its screen; main event loop only.
#include <Tizen/Base/String.h>
#include <Tizen/Graphics/Point.h>
#include <Tizen/Graphics/Rectangle.h>

namespace Tizen {
namespace Graphics {
class EnrichedText;
class TextElement;
}  // namespace Graphics
namespace Ui {
class IAccessibilityListener;
namespace Controls {
class Form;
}
}  // namespace Ui
}  // namespace Tizen

class CVKServiceInfoSentence {
public:
    CVKServiceInfoSentence();
    ~CVKServiceInfoSentence();

    // Builds the sentence in a box of bounds' size (replacing one built before) and puts the
    // element "Varnek HyperLink" over bounds into the form's accessibility container;
    // pListener (may be null) then listens to that container. A failing step is logged,
    // deletes what failed and is returned (0x80000000 for a failed allocation).
    result Build(Tizen::Ui::Controls::Form& form, const Tizen::Graphics::Rectangle& bounds,
                 Tizen::Ui::IAccessibilityListener* pListener);
    // Clears the form's canvas of the client area (CVKClientCanvas) and draws the sentence with
    // its top-left at the box's (form coordinates); the text takes the box's size.
    void Draw(Tizen::Ui::Controls::Form& form, const Tizen::Graphics::Rectangle& box);
    // Whether the link lies under point (form coordinates).
    bool IsLinkAt(const Tizen::Graphics::Point& point) const;

    // The services-list page for the device's country; with "&languageCode=" and the
    // device language when withLanguage.
    static Tizen::Base::String ServicesListAddress(bool withLanguage);

    static const wchar_t* const LINK_STRING;         // "HyperLink"
    static const wchar_t* const ACCESSIBILITY_NAME;  // "Varnek HyperLink"

private:
    CVKServiceInfoSentence(const CVKServiceInfoSentence&) = delete;
    CVKServiceInfoSentence& operator=(const CVKServiceInfoSentence&) = delete;

    void Release();
    // Gives the three elements the largest font size from 32 down to 20 px whose lines fit the
    // text's box (20 px when none does).
    void FitFontSize();

    Tizen::Graphics::EnrichedText* __pText;
    Tizen::Graphics::TextElement* __pBefore;
    Tizen::Graphics::TextElement* __pLink;
    Tizen::Graphics::TextElement* __pAfter;
    Tizen::Graphics::Point __origin;
    bool __sized;  // fonts set (the two supported screen widths only)
};
