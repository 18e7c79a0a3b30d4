/*
 * Keeps a container's child controls in an ordered list and ties their lifetime to it. Added
 * controls get this container as parent and are deleted when removed or when the container is
 * destroyed. Adding runs the child's OnInitializing and undoes the attach if it fails. Removal
 * clears focus records up the parent chain, runs OnTerminating and deletes the child. Life tokens
 * are checked around these callbacks because a callback may delete the child itself.
 */
#include <Tizen/Ui/Container.h>

#include "UiInternal.h"

namespace Tizen { namespace Ui {

using Tizen::Base::String;

Container::Container() = default;

// Parent links are cleared before any child is deleted, so Control's destructor does not try to
// erase children from the list being walked.
Container::~Container() {
    // Children leave first: each gets OnTerminating, then is deleted.
    std::vector<Control*> kids;
    kids.swap(__children);
    for (Control* c : kids) c->__pParent = nullptr;
    for (Control* c : kids) {
        c->OnTerminating();
        delete c;
    }
}

result Container::_CheckChild(const Control& control) const {
    if (control._IsWindow()) return E_INVALID_ARG;
    return E_SUCCESS;
}

result Container::AddControl(const Control& control) { return AddControl(const_cast<Control*>(&control)); }

// Rejects null or unconstructed controls and controls that already have a parent. It also rejects
// this container itself or any of its ancestors, which would form a cycle.
result Container::AddControl(Control* pControl) {
    if (pControl == nullptr || !pControl->IsConstructed()) return E_INVALID_ARG;
    if (pControl->__pParent != nullptr || pControl->Contains(*this)) return E_INVALID_ARG;
    result r = _CheckChild(*pControl);
    if (r != E_SUCCESS) return r;
    r = Sim::UiDetail::Injected("Container::AddControl");
    if (r != E_SUCCESS) return r;
    // The parent is set before OnInitializing so the child can reach its container there. If
    // OnInitializing deleted the child, its destructor already took it off the list, so success is
    // returned with nothing to undo.
    __children.push_back(pControl);
    pControl->__pParent = this;
    _OnChildAttaching(*pControl);
    std::weak_ptr<char> alive = pControl->GetLifeToken();
    r = pControl->OnInitializing();
    if (alive.expired()) return E_SUCCESS;
    if (IsFailed(r)) {
        __children.erase(std::remove(__children.begin(), __children.end(), pControl), __children.end());
        pControl->__pParent = nullptr;
        return r;
    }
    _OnChildAdded(*pControl);
    return E_SUCCESS;
}

// __pParent is cleared before OnTerminating and delete so the destructor does not erase the child
// a second time. delete is skipped if OnTerminating already destroyed it.
void Container::_DestroyChild(Control* pChild) {
    _OnChildRemoving(*pChild);
    // Every window up the tree forgets what it knew about the leaving subtree.
    for (Control* p = this; p != nullptr; p = p->GetParent()) p->_ForgetControl(*pChild);
    __children.erase(std::remove(__children.begin(), __children.end(), pChild), __children.end());
    pChild->__pParent = nullptr;
    std::weak_ptr<char> alive = pChild->GetLifeToken();
    pChild->OnTerminating();
    if (!alive.expired()) delete pChild;
}

// Drops only the parent link and the focus records. The entry in __children and deleting the
// control are left to the caller.
void Container::_ReleaseDetached(Control& control) {
    for (Control* p = this; p != nullptr; p = p->GetParent()) p->_ForgetControl(control);
    control.__pParent = nullptr;
}

result Container::RemoveControl(const Control& control) { return RemoveControl(const_cast<Control*>(&control)); }

result Container::RemoveControl(Control* pControl) {
    if (pControl == nullptr) return E_INVALID_ARG;
    if (std::find(__children.begin(), __children.end(), pControl) == __children.end()) return E_OBJ_NOT_FOUND;
    _DestroyChild(pControl);
    return E_SUCCESS;
}

result Container::RemoveControl(int index) {
    if (index < 0 || index >= static_cast<int>(__children.size())) return E_OUT_OF_RANGE;
    _DestroyChild(__children[index]);
    return E_SUCCESS;
}

// Each _DestroyChild erases the front entry, so the loop ends once every child is deleted.
void Container::RemoveAllControls() {
    while (!__children.empty()) _DestroyChild(__children.front());
}

// Direct children are searched first, then each child that is a Container is searched depth-first.
// With duplicate names, the first match in that order wins.
Control* Container::GetControl(const String& name, bool recursive) const {
    for (Control* c : __children)
        if (c->GetName() == name) return c;
    if (recursive) {
        for (Control* c : __children) {
            const Container* pSub = dynamic_cast<const Container*>(c);
            if (pSub == nullptr) continue;
            if (Control* found = pSub->GetControl(name, true)) return found;
        }
    }
    return nullptr;
}

Control* Container::GetControl(int index) const {
    if (index < 0 || index >= static_cast<int>(__children.size())) {
        SetLastResult(E_OUT_OF_RANGE);
        return nullptr;
    }
    return __children[index];
}

int Container::GetControlCount() const { return static_cast<int>(__children.size()); }

// Contains is true for the control itself, so that case is excluded here.
bool Container::IsAncestorOf(const Control& control) const { return &control != this && Contains(control); }

const char* Container::GetTypeName() const { return "Container"; }

void Container::GetInspectableChildren(std::vector<Control*>& out) const {
    out.insert(out.end(), __children.begin(), __children.end());
}

}}  // namespace Tizen::Ui
