/*
 * Keeps the accessibility elements of one Control in insertion order, together with a listener
 * list and an enabled flag. Elements are stored by pointer and looked up either by address (add
 * and remove) or by name (GetElement). Button hands over a released pointer, so the container
 * holds added elements from then on.
 */
#include <Tizen/Ui/AccessibilityContainer.h>

#include <Tizen/Ui/AccessibilityElement.h>

#include "UiInternal.h"

namespace Tizen { namespace Ui {

using Tizen::Base::String;

AccessibilityContainer::AccessibilityContainer(Control& owner) : __owner(owner), __enabled(true) {}
AccessibilityContainer::~AccessibilityContainer() = default;

const Control* AccessibilityContainer::GetOwner() const { return &__owner; }
Control* AccessibilityContainer::GetOwner() { return &__owner; }

// An unnamed element is refused because GetElement finds elements by name. Duplicates are detected
// by address, so two distinct elements with the same name are both accepted.
result AccessibilityContainer::AddElement(AccessibilityElement& element) {
    if (element.GetName().IsEmpty()) return E_INVALID_ARG;
    for (const auto& e : __elements)
        if (e.get() == &element) return E_OBJ_ALREADY_EXIST;
    __elements.emplace_back(&element);
    return E_SUCCESS;
}

// Matches by address. AddElement allows at most one entry per object, so one erase is enough.
result AccessibilityContainer::RemoveElement(const AccessibilityElement& element) {
    for (auto it = __elements.begin(); it != __elements.end(); ++it) {
        if (it->get() == &element) {
            __elements.erase(it);
            return E_SUCCESS;
        }
    }
    return E_OBJ_NOT_FOUND;
}

result AccessibilityContainer::RemoveAllElements() {
    __elements.clear();
    return E_SUCCESS;
}

// Searches linearly and returns the first name match in insertion order. The last result is set
// only on a miss.
AccessibilityElement* AccessibilityContainer::GetElement(const String& name) const {
    for (const auto& e : __elements)
        if (e->GetName() == name) return e.get();
    SetLastResult(E_OBJ_NOT_FOUND);
    return nullptr;
}

// An out-of-range index returns null without setting the last result, unlike GetElement.
AccessibilityElement* AccessibilityContainer::GetElementAt(int index) const {
    if (index < 0 || index >= static_cast<int>(__elements.size())) return nullptr;
    return __elements[index].get();
}

int AccessibilityContainer::GetElementCount() const { return static_cast<int>(__elements.size()); }

result AccessibilityContainer::AddAccessibilityListener(IAccessibilityListener& listener) {
    Sim::UiDetail::AddUnique(__listeners, &listener);
    return E_SUCCESS;
}
result AccessibilityContainer::RemoveAccessibilityListener(IAccessibilityListener& listener) {
    Sim::UiDetail::RemoveFrom(__listeners, &listener);
    return E_SUCCESS;
}

result AccessibilityContainer::SetEnabled(bool enable) {
    __enabled = enable;
    return E_SUCCESS;
}
bool AccessibilityContainer::IsEnabled() const { return __enabled; }

}}  // namespace Tizen::Ui
