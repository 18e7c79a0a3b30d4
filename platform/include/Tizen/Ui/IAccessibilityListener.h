/*
 * Declares the callback interface for screen-reader events. Each callback names both the control
 * that owns the accessibility container and the element concerned, so one listener can serve
 * several controls.
 */
#pragma once
#include <Tizen/Base/Runtime/IEventListener.h>
#include <Tizen/Ui/UiTypes.h>

namespace Tizen { namespace Ui {

class Control;
class AccessibilityElement;

// Screen-reader events on the elements of a control's accessibility container.
class IAccessibilityListener : public virtual Tizen::Base::Runtime::IEventListener {
public:
    ~IAccessibilityListener() override {}
    virtual void OnAccessibilityFocusIn(const Control& control, const AccessibilityElement& element) = 0;
    virtual void OnAccessibilityFocusOut(const Control& control, const AccessibilityElement& element) = 0;
    virtual void OnAccessibilityActionPerformed(const Control& control, const AccessibilityElement& element) = 0;
    // Unlike the other three callbacks, this one also passes the screen reader's new status.
    virtual void OnAccessibilityScreenReaderStatusChanged(const Control& control, const AccessibilityElement& element,
                                                          AccessibilityScreenReaderStatus status) = 0;
};

}}  // namespace Tizen::Ui
