#pragma once
// A control that holds child controls and owns them once added.
#include <Tizen/Ui/Control.h>

namespace Tizen { namespace Ui {

class Container : public Control {
public:
    ~Container() override;  // children get OnTerminating, then are deleted

    // Takes ownership on success; a failed call leaves the control the caller's.
    // E_INVALID_ARG: null, unconstructed, already in a container, this container
    // or one of its ancestors, or a window (form, popup) outside a frame.
    // A failing OnInitializing of the child fails the call with its result.
    result AddControl(Control* pControl);
    result AddControl(const Control& control);
    // Removes the child, runs its OnTerminating and deletes it. E_OBJ_NOT_FOUND when not a child.
    result RemoveControl(Control* pControl);
    result RemoveControl(const Control& control);
    result RemoveControl(int index);
    void RemoveAllControls();

    // A child by name: the direct children, or depth-first through child containers.
    Control* GetControl(const Tizen::Base::String& name, bool recursive = false) const;
    Control* GetControl(int index) const;  // null (E_OUT_OF_RANGE) outside 0..count-1
    int GetControlCount() const;
    bool IsAncestorOf(const Control& control) const;

    // Stand-in inspection.
    const char* GetTypeName() const override;
    void GetInspectableChildren(std::vector<Control*>& out) const override;
    const std::vector<Control*>& GetChildren() const { return __children; }

protected:
    Container();
    // Whether this container accepts the control (windows only go into frames).
    virtual result _CheckChild(const Control& control) const;
    // Runs before the child's OnInitializing (the frame turns a form to its orientation).
    virtual void _OnChildAttaching(Control&) {}
    // Runs after a child was added (the frame makes its first form current).
    virtual void _OnChildAdded(Control&) {}
    // Runs before a child is removed.
    virtual void _OnChildRemoving(Control&) {}
    // Detaches pChild from every window reference, then deletes it after OnTerminating.
    void _DestroyChild(Control* pChild);
    // Makes pParent the parent of a control that is not one of its children
    // (header, footer, list items, search-bar content).
    static void _SetParentOf(Control& control, Container* pParent) { control.__pParent = pParent; }
    // For such a control: every window from this container up forgets it, and it
    // loses its parent. The caller then deletes it (or hands it to its owner).
    void _ReleaseDetached(Control& control);

private:
    friend class Control;
    std::vector<Control*> __children;
};

}}  // namespace Tizen::Ui
