/*
 * A named accessibility item with bounds, holding string attributes (label, hint, trait, value)
 * and an enabled flag. Only Construct checks its input; the setters store their values as given.
 */
#include <Tizen/Ui/AccessibilityElement.h>

namespace Tizen { namespace Ui {

using Tizen::Base::String;
using Tizen::Graphics::Rectangle;

AccessibilityElement::AccessibilityElement() : __constructed(false), __enabled(true) {}
AccessibilityElement::~AccessibilityElement() = default;

// Construct can succeed only once; any later call returns E_INVALID_STATE. An empty name returns
// E_INVALID_ARG and leaves the element unconstructed, so it can be retried. The name is set
// nowhere else, and AccessibilityContainer::AddElement refuses an empty name.
result AccessibilityElement::Construct(const Rectangle& bounds, const String& name) {
    if (__constructed) return E_INVALID_STATE;
    if (name.IsEmpty()) return E_INVALID_ARG;
    __constructed = true;
    __bounds = bounds;
    __name = name;
    return E_SUCCESS;
}

String AccessibilityElement::GetName() const { return __name; }
// The setters do not check __constructed, so they work before Construct.
result AccessibilityElement::SetBounds(const Rectangle& bounds) {
    __bounds = bounds;
    return E_SUCCESS;
}
Rectangle AccessibilityElement::GetBounds() const { return __bounds; }
result AccessibilityElement::SetLabel(const String& label) {
    __label = label;
    return E_SUCCESS;
}
String AccessibilityElement::GetLabel() const { return __label; }
result AccessibilityElement::SetHint(const String& hint) {
    __hint = hint;
    return E_SUCCESS;
}
String AccessibilityElement::GetHint() const { return __hint; }
result AccessibilityElement::SetTrait(const String& trait) {
    __trait = trait;
    return E_SUCCESS;
}
String AccessibilityElement::GetTraitString() const { return __trait; }
result AccessibilityElement::SetValue(const String& value) {
    __value = value;
    return E_SUCCESS;
}
String AccessibilityElement::GetValue() const { return __value; }
result AccessibilityElement::SetEnabled(bool enable) {
    __enabled = enable;
    return E_SUCCESS;
}
bool AccessibilityElement::IsEnabled() const { return __enabled; }

}}  // namespace Tizen::Ui
