/*
 * Declares an accessibility element that is built in two steps: the default constructor, then
 * Construct with bounds and a non-empty name. AccessibilityContainer::AddElement rejects an
 * element whose Construct has not succeeded, and once it is added, the container owns and deletes
 * it.
 */
#pragma once
// A named region a screen reader can read: label, hint, trait and value.
#include <Tizen/Base/Object.h>
#include <Tizen/Base/String.h>
#include <Tizen/Graphics/Rectangle.h>

namespace Tizen { namespace Ui {

class AccessibilityElement : public Tizen::Base::Object {
public:
    AccessibilityElement();
    ~AccessibilityElement() override;
    AccessibilityElement(const AccessibilityElement&) = delete;
    AccessibilityElement& operator=(const AccessibilityElement&) = delete;

    // E_INVALID_ARG for an empty name; E_INVALID_STATE when constructed already.
    result Construct(const Tizen::Graphics::Rectangle& bounds, const Tizen::Base::String& name);

    Tizen::Base::String GetName() const;
    result SetBounds(const Tizen::Graphics::Rectangle& bounds);
    Tizen::Graphics::Rectangle GetBounds() const;
    result SetLabel(const Tizen::Base::String& label);
    Tizen::Base::String GetLabel() const;
    result SetHint(const Tizen::Base::String& hint);
    Tizen::Base::String GetHint() const;
    result SetTrait(const Tizen::Base::String& trait);
    Tizen::Base::String GetTraitString() const;
    result SetValue(const Tizen::Base::String& value);
    Tizen::Base::String GetValue() const;
    result SetEnabled(bool enable);
    bool IsEnabled() const;

private:
    // Set by a successful Construct, so a second Construct gives E_INVALID_STATE.
    bool __constructed;
    bool __enabled;
    // AccessibilityContainer::GetElement matches this name and returns the first element that has
    // it.
    Tizen::Base::String __name;
    Tizen::Graphics::Rectangle __bounds;
    Tizen::Base::String __label;
    Tizen::Base::String __hint;
    Tizen::Base::String __trait;
    Tizen::Base::String __value;
};

}}  // namespace Tizen::Ui
