/*
 * Keeps a text box's state as plain fields: text, optional font, style, alignment, size, four text
 * colors and three status colors. It checks only ranges and font construction. Setters store
 * values that the getters and DescribeTo read back, with no drawing of their own. Out-of-range
 * color indexes are refused by setters and read as entry 0 by getters. Link listeners are kept in
 * a list without duplicates.
 */
#include <Tizen/Ui/Controls/TextBox.h>

#include <Tizen/Ui/IUiLinkEventListener.h>

#include "UiInternal.h"

namespace Tizen { namespace Ui { namespace Controls {

using Tizen::Base::String;
using namespace Tizen::Graphics;
using namespace Sim::UiDetail;

TextBox::TextBox()
    : __border(TEXT_BOX_BORDER_ROUNDED),
      __textStyle(TEXT_BOX_TEXT_STYLE_NORMAL),
      __align(ALIGNMENT_LEFT),
      __textSize(32) {
    __textColors[TEXT_BOX_TEXT_COLOR_NORMAL] = Color(DEFAULT_TEXT_COLOR);
    __textColors[TEXT_BOX_TEXT_COLOR_HIGHLIGHTED] = Color(DEFAULT_TEXT_COLOR);
    __textColors[TEXT_BOX_TEXT_COLOR_DISABLED] = Color(DEFAULT_DISABLED_TEXT_COLOR);
    __textColors[TEXT_BOX_TEXT_COLOR_LINK] = Color(DEFAULT_LINK_TEXT_COLOR);
    // Every status color starts as the same value until SetColor replaces it.
    for (Color& c : __colors) c = Color(0x00000000u);
}
TextBox::~TextBox() = default;

result TextBox::Construct(const Rectangle& rect, TextBoxBorder border) {
    if (IsConstructed()) return E_INVALID_STATE;
    if (rect.width < 0 || rect.height < 0) return E_INVALID_ARG;
    // A failure Injected reports for this name is returned before the box is marked constructed.
    const result r = Injected("TextBox::Construct");
    if (r != E_SUCCESS) return r;
    _SetConstructed(rect);
    __border = border;
    return E_SUCCESS;
}

result TextBox::SetText(const String& text) {
    __text = text;
    return E_SUCCESS;
}
String TextBox::GetText() const { return __text; }
result TextBox::AppendText(const String& text) {
    __text.Append(text);
    return E_SUCCESS;
}
result TextBox::Clear() {
    __text.Clear();
    return E_SUCCESS;
}
int TextBox::GetTextLength() const { return __text.GetLength(); }
result TextBox::SetFont(const Font& font) {
    if (!font.IsConstructed()) return E_INVALID_ARG;
    // The font is copied into a Font the box owns, so GetFont returns null until a constructed
    // font is set.
    __pFont.reset(new Font(font));
    return E_SUCCESS;
}
const Font* TextBox::GetFont() const { return __pFont.get(); }
result TextBox::SetTextStyle(unsigned long style) {
    __textStyle = style;
    return E_SUCCESS;
}
unsigned long TextBox::GetTextStyle() const { return __textStyle; }
result TextBox::SetTextAlignment(HorizontalAlignment a) {
    __align = a;
    return E_SUCCESS;
}
HorizontalAlignment TextBox::GetTextAlignment() const { return __align; }
result TextBox::SetTextSize(int size) {
    // Sizes below 1 are refused.
    if (size < 1) return E_INVALID_ARG;
    __textSize = size;
    return E_SUCCESS;
}
int TextBox::GetTextSize() const { return __textSize; }
result TextBox::SetTextColor(TextBoxTextColor type, const Color& color) {
    // Four text color kinds, 0 to 3.
    if (type < 0 || type > 3) return E_INVALID_ARG;
    __textColors[type] = color;
    return E_SUCCESS;
}
// An out-of-range kind reads entry 0 rather than failing.
Color TextBox::GetTextColor(TextBoxTextColor type) const { return __textColors[type >= 0 && type <= 3 ? type : 0]; }
result TextBox::SetColor(TextBoxStatus status, const Color& color) {
    if (status < 0 || status > 2) return E_INVALID_ARG;
    __colors[status] = color;
    return E_SUCCESS;
}
Color TextBox::GetColor(TextBoxStatus status) const { return __colors[status >= 0 && status <= 2 ? status : 0]; }
TextBoxBorder TextBox::GetBorder() const { return __border; }
void TextBox::AddUiLinkEventListener(IUiLinkEventListener& l) { AddUnique(__linkListeners, &l); }
void TextBox::RemoveUiLinkEventListener(IUiLinkEventListener& l) { RemoveFrom(__linkListeners, &l); }

const char* TextBox::GetTypeName() const { return "TextBox"; }

void TextBox::DescribeTo(nlohmann::json& node) const {
    Control::DescribeTo(node);
    node["text"] = __text.ToUtf8();
    node["textStyle"] = __textStyle;
    // A set font's size wins over the stored text size.
    node["textSize"] = __pFont ? __pFont->GetSize() : __textSize;
    // The reported color follows the enabled state; the highlighted and link colors are never
    // described.
    node["textColor"] =
        ColorText(__textColors[IsEnabled() ? TEXT_BOX_TEXT_COLOR_NORMAL : TEXT_BOX_TEXT_COLOR_DISABLED]);
    node["align"] = static_cast<int>(__align);
}

}}}  // namespace Tizen::Ui::Controls
