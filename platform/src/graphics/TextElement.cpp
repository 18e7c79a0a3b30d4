/*
 * Holds one run of rich text: its string, an optional link with its type, an optional font and
 * three colours. Construct must succeed exactly once before any setter works; a second Construct
 * and any setter on an unconstructed element return E_INVALID_STATE. Getters read the fields at
 * any time. Construct and SetFont first consult Sim::TakeInjectedFailure and return its nonzero
 * result before changing anything.
 */
#include <Tizen/Graphics/TextElement.h>

#include <Sim/Faults.h>
namespace Tizen { namespace Graphics {

using Tizen::Base::String;
using namespace Tizen::Base::Utility;

TextElement::TextElement()
    : __constructed(false),
      __linkType(LINK_TYPE_NONE),
      __hasFont(false),
      __textColor(DEFAULT_TEXT_COLOR),
      __backgroundColor(0x00000000u),
      __outlineColor(0x00000000u) {}

TextElement::~TextElement() = default;

result TextElement::Construct() { return Construct(String()); }

result TextElement::Construct(const String& text) {
    if (__constructed) return E_INVALID_STATE;
    // Checked before any field is written, so an injected failure leaves the element unconstructed
    // and Construct can be retried.
    if (const result r = Sim::TakeInjectedFailure("TextElement::Construct")) return r;
    __text = text;
    __constructed = true;
    return E_SUCCESS;
}

result TextElement::Construct(const String& text, LinkType linkType, const String& link) {
    if (__constructed) return E_INVALID_STATE;
    if (const result r = Sim::TakeInjectedFailure("TextElement::Construct")) return r;
    // A linked element must name a real link type; E_INVALID_ARG leaves it unconstructed.
    if (linkType == LINK_TYPE_NONE) return E_INVALID_ARG;
    __text = text;
    __linkType = linkType;
    __link = link;
    __constructed = true;
    return E_SUCCESS;
}

bool TextElement::IsConstructed() const { return __constructed; }

result TextElement::SetText(const String& text) {
    if (!__constructed) return E_INVALID_STATE;
    __text = text;
    return E_SUCCESS;
}

String TextElement::GetText() const { return __text; }

result TextElement::SetLink(const String& link) {
    if (!__constructed) return E_INVALID_STATE;
    __link = link;
    // Setting a link on a plain element makes it a URL link; an existing link type is kept.
    if (__linkType == LINK_TYPE_NONE) __linkType = LINK_TYPE_URL;
    return E_SUCCESS;
}

String TextElement::GetLink() const { return __link; }
LinkType TextElement::GetLinkType() const { return __linkType; }

result TextElement::SetFont(const Font& font) {
    if (!__constructed) return E_INVALID_STATE;
    // A font that was never constructed is refused before the injected-failure check.
    if (!font.IsConstructed()) return E_INVALID_ARG;
    if (const result r = Sim::TakeInjectedFailure("TextElement::SetFont")) return r;
    __font = font;
    __hasFont = true;
    return E_SUCCESS;
}

// Without a stored font this builds a plain default-size font on each call and does not keep it,
// so HasFont stays false.
Font TextElement::GetFont() const {
    if (__hasFont) return __font;
    Font font;
    font.Construct(FONT_STYLE_PLAIN, DEFAULT_FONT_SIZE);
    return font;
}

bool TextElement::HasFont() const { return __hasFont; }

result TextElement::SetTextColor(const Color& color) {
    if (!__constructed) return E_INVALID_STATE;
    __textColor = color;
    return E_SUCCESS;
}
Color TextElement::GetTextColor() const { return __textColor; }

result TextElement::SetBackgroundColor(const Color& color) {
    if (!__constructed) return E_INVALID_STATE;
    __backgroundColor = color;
    return E_SUCCESS;
}
Color TextElement::GetBackgroundColor() const { return __backgroundColor; }

result TextElement::SetOutlineColor(const Color& color) {
    if (!__constructed) return E_INVALID_STATE;
    __outlineColor = color;
    return E_SUCCESS;
}
Color TextElement::GetOutlineColor() const { return __outlineColor; }

}}  // namespace Tizen::Graphics
