#pragma once
// The accessibility elements of one control. The container owns the elements
// added to it (and the built-in ones of buttons and labels) and deletes them
// with the control.
#include <Tizen/Base/Object.h>
#include <Tizen/Base/String.h>

#include <memory>
#include <vector>

namespace Tizen { namespace Ui {

class Control;
class AccessibilityElement;
class IAccessibilityListener;

class AccessibilityContainer : public Tizen::Base::Object {
public:
    explicit AccessibilityContainer(Control& owner);
    ~AccessibilityContainer() override;
    AccessibilityContainer(const AccessibilityContainer&) = delete;
    AccessibilityContainer& operator=(const AccessibilityContainer&) = delete;

    const Control* GetOwner() const;
    Control* GetOwner();

    // Takes ownership of the element. E_INVALID_ARG for an unconstructed element;
    // E_OBJ_ALREADY_EXIST when it is in this container already.
    result AddElement(AccessibilityElement& element);
    // Removes and deletes it. E_OBJ_NOT_FOUND when it is not here.
    result RemoveElement(const AccessibilityElement& element);
    result RemoveAllElements();
    // The first element with that name; null (E_OBJ_NOT_FOUND) when none.
    AccessibilityElement* GetElement(const Tizen::Base::String& name) const;
    AccessibilityElement* GetElementAt(int index) const;
    int GetElementCount() const;

    result AddAccessibilityListener(IAccessibilityListener& listener);
    result RemoveAccessibilityListener(IAccessibilityListener& listener);
    const std::vector<IAccessibilityListener*>& GetListeners() const { return __listeners; }

    result SetEnabled(bool enable);
    bool IsEnabled() const;

private:
    Control& __owner;
    bool __enabled;
    std::vector<std::unique_ptr<AccessibilityElement>> __elements;
    std::vector<IAccessibilityListener*> __listeners;
};

}}  // namespace Tizen::Ui
