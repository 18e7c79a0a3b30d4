#pragma once
// One piece of an EnrichedText: a text with its font, colours and, for a
// link, its link type and link string.
#include <Tizen/Base/Object.h>
#include <Tizen/Base/String.h>
#include <Tizen/Base/Utility/LinkInfo.h>
#include <Tizen/Graphics/Color.h>
#include <Tizen/Graphics/Font.h>

namespace Tizen { namespace Graphics {

using Tizen::Base::Utility::LinkInfo;
using Tizen::Base::Utility::LinkType;

class TextElement : public Tizen::Base::Object {
public:
    // The font an element without SetFont is laid out with: plain, this size.
    static constexpr int DEFAULT_FONT_SIZE = 32;
    // The colour of an element without SetTextColor: the theme's light text, readable on
    // the dark forms it is drawn on.
    static constexpr unsigned int DEFAULT_TEXT_COLOR = 0xFFFAFAFAu;

    TextElement();
    ~TextElement() override;
    TextElement(const TextElement&) = delete;
    TextElement& operator=(const TextElement&) = delete;

    // Each Construct may be called once (E_INVALID_STATE after that).
    result Construct();
    result Construct(const Tizen::Base::String& text);
    // A link element; E_INVALID_ARG for LINK_TYPE_NONE.
    result Construct(const Tizen::Base::String& text, LinkType linkType, const Tizen::Base::String& link);

    bool IsConstructed() const;
    result SetText(const Tizen::Base::String& text);
    Tizen::Base::String GetText() const;
    // Sets the link string; an element that was not a link becomes a URL link.
    result SetLink(const Tizen::Base::String& link);
    Tizen::Base::String GetLink() const;
    LinkType GetLinkType() const;

    result SetFont(const Font& font);  // E_INVALID_ARG for an unconstructed font
    // The font set, or the default font (plain, DEFAULT_FONT_SIZE) when none was.
    Font GetFont() const;
    bool HasFont() const;
    result SetTextColor(const Color& color);
    Color GetTextColor() const;  // DEFAULT_TEXT_COLOR by default
    result SetBackgroundColor(const Color& color);
    Color GetBackgroundColor() const;  // transparent by default
    result SetOutlineColor(const Color& color);
    Color GetOutlineColor() const;

private:
    bool __constructed;
    Tizen::Base::String __text;
    LinkType __linkType;
    Tizen::Base::String __link;
    bool __hasFont;
    Font __font;
    Color __textColor;
    Color __backgroundColor;
    Color __outlineColor;
};

}}  // namespace Tizen::Graphics
