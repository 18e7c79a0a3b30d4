/*
 * Holds a label's text, text size and style, colour, alignment, margins and optional background
 * bitmap, and writes them out as JSON. Construct sets the bounds and text once and adds an
 * accessibility element covering the whole label, with the text as its label. After that the
 * setters only store values, rejecting sizes below 1 and negative margins.
 */
#include <Tizen/Ui/Controls/Label.h>

#include <Tizen/Ui/AccessibilityContainer.h>
#include <Tizen/Ui/AccessibilityElement.h>

#include "UiInternal.h"

namespace Tizen { namespace Ui { namespace Controls {

using Tizen::Base::String;
using namespace Tizen::Graphics;
using namespace Sim::UiDetail;

Label::Label()
    : __textSize(DEFAULT_TEXT_SIZE),
      __textStyle(LABEL_TEXT_STYLE_NORMAL),
      __textColor(0xFFFFFFFFu),
      __hAlign(ALIGNMENT_LEFT),
      __vAlign(ALIGNMENT_MIDDLE),
      __topMargin(0),
      __leftMargin(0) {}
Label::~Label() = default;

result Label::Construct(const Rectangle& rect, const String& text) {
    // A second Construct fails with E_INVALID_STATE. Zero width or height is allowed; only
    // negative ones are rejected.
    if (IsConstructed()) return E_INVALID_STATE;
    if (rect.width < 0 || rect.height < 0) return E_INVALID_ARG;
    const result r = Injected("Label::Construct");
    if (r != E_SUCCESS) return r;
    _SetConstructed(rect);
    __text = text;
    std::unique_ptr<AccessibilityElement> element(new AccessibilityElement());
    // The element's rectangle starts at (0, 0), so it is relative to the label and takes the
    // label's size.
    element->Construct(Rectangle(0, 0, rect.width, rect.height), L"LabelText");
    element->SetLabel(text);
    // The element is released from the unique_ptr as it is passed to AddElement, so it is not
    // deleted here.
    GetAccessibilityContainer()->AddElement(*element.release());
    return E_SUCCESS;
}

result Label::SetText(const String& text) {
    __text = text;
    return E_SUCCESS;
}
String Label::GetText() const { return __text; }

result Label::SetTextConfig(int size, LabelTextStyle style) {
    if (size < 1) return E_INVALID_ARG;
    __textSize = size;
    __textStyle = style;
    return E_SUCCESS;
}
int Label::GetTextSize() const { return __textSize; }
LabelTextStyle Label::GetTextStyle() const { return __textStyle; }
result Label::SetTextColor(const Color& color) {
    __textColor = color;
    return E_SUCCESS;
}
Color Label::GetTextColor() const { return __textColor; }
result Label::SetTextHorizontalAlignment(HorizontalAlignment a) {
    __hAlign = a;
    return E_SUCCESS;
}
HorizontalAlignment Label::GetTextHorizontalAlignment() const { return __hAlign; }
result Label::SetTextVerticalAlignment(VerticalAlignment a) {
    __vAlign = a;
    return E_SUCCESS;
}
VerticalAlignment Label::GetTextVerticalAlignment() const { return __vAlign; }
result Label::SetMargin(int topMargin, int leftMargin) {
    if (topMargin < 0 || leftMargin < 0) return E_INVALID_ARG;
    __topMargin = topMargin;
    __leftMargin = leftMargin;
    return E_SUCCESS;
}
int Label::GetTopMargin() const { return __topMargin; }
int Label::GetLeftMargin() const { return __leftMargin; }

result Label::SetBackgroundBitmap(const Bitmap& bitmap) {
    // A bitmap whose width is 0 or less is refused. A null result from CopyBitmap is reported as
    // E_OUT_OF_MEMORY and leaves no background.
    if (bitmap.GetWidth() <= 0) return E_INVALID_ARG;
    __pBackground = CopyBitmap(&bitmap);
    return __pBackground ? E_SUCCESS : E_OUT_OF_MEMORY;
}
const Bitmap* Label::GetBackgroundBitmap() const { return __pBackground.get(); }

const char* Label::GetTypeName() const { return "Label"; }

void Label::DescribeTo(nlohmann::json& node) const {
    Control::DescribeTo(node);
    node["text"] = __text.ToUtf8();
    node["textSize"] = __textSize;
    node["textStyle"] = static_cast<int>(__textStyle);
    node["textColor"] = ColorText(__textColor);
    // Alignment is written as a two-number array, horizontal first; margins and text size config
    // beyond size and style are not written.
    node["align"] = nlohmann::json::array({static_cast<int>(__hAlign), static_cast<int>(__vAlign)});
    if (__pBackground) node["backgroundBitmap"] = BitmapJson(__pBackground.get());
}

}}}  // namespace Tizen::Ui::Controls
