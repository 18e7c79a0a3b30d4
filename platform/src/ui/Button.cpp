/*
 * A tappable control with text, an action id, and colors and bitmaps kept per button status.
 * Construct also registers an accessibility element named "ButtonText" that carries the text as
 * its label. A tap or the select key sends OnActionPerformed to each action listener. DescribeTo
 * writes the state to JSON, listing only the statuses that have a color or bitmap set. The
 * per-status arrays are indexed by status; Slot sends any out-of-range status to slot 0.
 */
#include <Tizen/Ui/Controls/Button.h>

#include <Tizen/Ui/AccessibilityContainer.h>
#include <Tizen/Ui/AccessibilityElement.h>
#include <Tizen/Ui/IActionEventListener.h>

#include "UiInternal.h"

namespace Tizen { namespace Ui { namespace Controls {

using Tizen::Base::String;
using namespace Tizen::Graphics;
using namespace Sim::UiDetail;

// __hasColor starts all false, so DescribeTo reports no per-status color until SetColor is called.
Button::Button()
    : __actionId(DEFAULT_ACTION_ID),
      __hasColor{},
      __textColor(DEFAULT_TEXT_COLOR),
      __pressedTextColor(DEFAULT_TEXT_COLOR),
      __highlightedTextColor(DEFAULT_TEXT_COLOR),
      __disabledTextColor(DEFAULT_DISABLED_TEXT_COLOR),
      __textSize(DEFAULT_TEXT_SIZE),
      __hAlign(ALIGNMENT_CENTER),
      __vAlign(ALIGNMENT_MIDDLE) {}
Button::~Button() = default;

// Checks the bounds, then the injected failure, before marking the control constructed. The
// accessibility element's bounds start at 0,0 and take the button's size. Its label is copied once
// here, and SetText does not update it. The container receives the element as a released pointer.
result Button::Construct(const Rectangle& rect, const String& text) {
    if (IsConstructed()) return E_INVALID_STATE;
    if (rect.width < 0 || rect.height < 0) return E_INVALID_ARG;
    const result r = Injected("Button::Construct");
    if (r != E_SUCCESS) return r;
    _SetConstructed(rect);
    __text = text;
    std::unique_ptr<AccessibilityElement> element(new AccessibilityElement());
    element->Construct(Rectangle(0, 0, rect.width, rect.height), L"ButtonText");
    element->SetLabel(text);
    GetAccessibilityContainer()->AddElement(*element.release());
    return E_SUCCESS;
}

// Maps any status outside 0..4 to slot 0, the one DescribeTo labels "normal". For example, status
// 7 reads and writes slot 0.
int Button::Slot(ButtonStatus status) { return status >= 0 && status <= 4 ? static_cast<int>(status) : 0; }

result Button::SetText(const String& text) {
    __text = text;
    return E_SUCCESS;
}
String Button::GetText() const { return __text; }
// A negative action id is refused and the old id is kept.
result Button::SetActionId(int actionId) {
    if (actionId < 0) return E_INVALID_ARG;
    __actionId = actionId;
    return E_SUCCESS;
}
int Button::GetActionId() const { return __actionId; }
void Button::AddActionEventListener(IActionEventListener& l) { AddUnique(__actionListeners, &l); }
void Button::RemoveActionEventListener(IActionEventListener& l) { RemoveFrom(__actionListeners, &l); }

// Marks the slot as set, so DescribeTo lists its color.
result Button::SetColor(ButtonStatus status, const Color& color) {
    __colors[Slot(status)] = color;
    __hasColor[Slot(status)] = true;
    return E_SUCCESS;
}
// Does not consult __hasColor, so it returns the stored value even for a status whose color was
// never set.
Color Button::GetColor(ButtonStatus status) const { return __colors[Slot(status)]; }
result Button::SetTextColor(const Color& c) {
    __textColor = c;
    return E_SUCCESS;
}
Color Button::GetTextColor() const { return __textColor; }
result Button::SetPressedTextColor(const Color& c) {
    __pressedTextColor = c;
    return E_SUCCESS;
}
Color Button::GetPressedTextColor() const { return __pressedTextColor; }
result Button::SetHighlightedTextColor(const Color& c) {
    __highlightedTextColor = c;
    return E_SUCCESS;
}
result Button::SetDisabledTextColor(const Color& c) {
    __disabledTextColor = c;
    return E_SUCCESS;
}
// The text size must be at least 1.
result Button::SetTextSize(int size) {
    if (size < 1) return E_INVALID_ARG;
    __textSize = size;
    return E_SUCCESS;
}
int Button::GetTextSize() const { return __textSize; }
result Button::SetTextHorizontalAlignment(HorizontalAlignment a) {
    __hAlign = a;
    return E_SUCCESS;
}
HorizontalAlignment Button::GetTextHorizontalAlignment() const { return __hAlign; }
result Button::SetTextVerticalAlignment(VerticalAlignment a) {
    __vAlign = a;
    return E_SUCCESS;
}
VerticalAlignment Button::GetTextVerticalAlignment() const { return __vAlign; }

namespace {
// Refuses a zero-width bitmap and keeps the slot's old bitmap in that case. A copy that comes back
// null gives E_OUT_OF_MEMORY; by then the slot has already been replaced and is empty.
result Keep(std::unique_ptr<Bitmap>& slot, const Bitmap& bitmap) {
    if (bitmap.GetWidth() <= 0) return E_INVALID_ARG;
    slot = CopyBitmap(&bitmap);
    return slot ? E_SUCCESS : E_OUT_OF_MEMORY;
}
}  // namespace

// These setters index with BUTTON_STATUS_* constants directly rather than through Slot.
result Button::SetNormalBackgroundBitmap(const Bitmap& b) { return Keep(__backgrounds[BUTTON_STATUS_NORMAL], b); }
result Button::SetPressedBackgroundBitmap(const Bitmap& b) { return Keep(__backgrounds[BUTTON_STATUS_PRESSED], b); }
result Button::SetHighlightedBackgroundBitmap(const Bitmap& b) {
    return Keep(__backgrounds[BUTTON_STATUS_HIGHLIGHTED], b);
}
result Button::SetDisabledBackgroundBitmap(const Bitmap& b) { return Keep(__backgrounds[BUTTON_STATUS_DISABLED], b); }
// The position is stored even when Keep refuses the bitmap.
result Button::SetNormalBitmap(const Point& p, const Bitmap& b) {
    __bitmapPositions[BUTTON_STATUS_NORMAL] = p;
    return Keep(__bitmaps[BUTTON_STATUS_NORMAL], b);
}
result Button::SetPressedBitmap(const Point& p, const Bitmap& b) {
    __bitmapPositions[BUTTON_STATUS_PRESSED] = p;
    return Keep(__bitmaps[BUTTON_STATUS_PRESSED], b);
}
result Button::SetHighlightedBitmap(const Point& p, const Bitmap& b) {
    __bitmapPositions[BUTTON_STATUS_HIGHLIGHTED] = p;
    return Keep(__bitmaps[BUTTON_STATUS_HIGHLIGHTED], b);
}
result Button::SetDisabledBitmap(const Point& p, const Bitmap& b) {
    __bitmapPositions[BUTTON_STATUS_DISABLED] = p;
    return Keep(__bitmaps[BUTTON_STATUS_DISABLED], b);
}
// The getters go through Slot, so an out-of-range status reads slot 0.
const Bitmap* Button::GetBackgroundBitmap(ButtonStatus s) const { return __backgrounds[Slot(s)].get(); }
const Bitmap* Button::GetBitmap(ButtonStatus s) const { return __bitmaps[Slot(s)].get(); }
Point Button::GetBitmapPosition(ButtonStatus s) const { return __bitmapPositions[Slot(s)]; }

// Copies the listener list and the action id first, so changes a listener makes during dispatch do
// not affect the current dispatch. The loop stops if a listener destroys the button.
void Button::_FireAction() {
    std::weak_ptr<char> alive = GetLifeToken();
    const std::vector<IActionEventListener*> listeners = __actionListeners;
    const int actionId = __actionId;
    for (IActionEventListener* l : listeners) {
        if (alive.expired()) return;
        l->OnActionPerformed(*this, actionId);
    }
}

// The tap point is ignored; a tap fires exactly like the select key.
void Button::_OnTapped(const Point&) { _FireAction(); }
void Button::_OnSelectKey() { _FireAction(); }

const char* Button::GetTypeName() const { return "Button"; }

// Both "textColor" and "textColors.normal" carry __textColor.
void Button::DescribeTo(nlohmann::json& node) const {
    Control::DescribeTo(node);
    node["text"] = __text.ToUtf8();
    node["actionId"] = __actionId;
    node["textColor"] = ColorText(__textColor);
    node["textColors"] = {{"normal", ColorText(__textColor)},
                          {"pressed", ColorText(__pressedTextColor)},
                          {"highlighted", ColorText(__highlightedTextColor)},
                          {"disabled", ColorText(__disabledTextColor)}};
    node["textSize"] = __textSize;
    node["textMargin"] = ButtonTextMargin();
    node["align"] = nlohmann::json::array({static_cast<int>(__hAlign), static_cast<int>(__vAlign)});
    // The array is indexed by slot, so its order must follow the values of ButtonStatus 0..4.
    static const char* kStatus[] = {"normal", "disabled", "pressed", "highlighted", "selected"};
    nlohmann::json colors = nlohmann::json::object();
    nlohmann::json bitmaps = nlohmann::json::object();
    // A background is keyed by status plus "Background", for example "pressedBackground". A
    // foreground bitmap is keyed by the status alone and also carries its position as [x, y].
    for (int i = 0; i < 5; ++i) {
        if (__hasColor[i]) colors[kStatus[i]] = ColorText(__colors[i]);
        if (__backgrounds[i]) bitmaps[std::string(kStatus[i]) + "Background"] = BitmapJson(__backgrounds[i].get());
        if (__bitmaps[i]) {
            nlohmann::json bitmap = BitmapJson(__bitmaps[i].get());
            bitmap["position"] = nlohmann::json::array({__bitmapPositions[i].x, __bitmapPositions[i].y});
            bitmaps[kStatus[i]] = bitmap;
        }
    }
    // An empty object is left out instead of being written as {}.
    if (!colors.empty()) node["colors"] = colors;
    if (!bitmaps.empty()) node["bitmaps"] = bitmaps;
}

}}}  // namespace Tizen::Ui::Controls
