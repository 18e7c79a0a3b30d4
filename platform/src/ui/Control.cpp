/*
 * Implements the base control: geometry, parent link, enable and show flags, focus, listener
 * dispatch, drawing and a JSON description. A control counts as enabled or visible only if it and
 * every ancestor are. Focus is held by the nearest window ancestor as a raw pointer paired with a
 * weak copy of the focused control's life token, so a deleted control reads as unfocused.
 * Callbacks and posted tasks keep weak copies of the life token and stop once it expires. Ops
 * shown through a canvas from GetCanvasN are stored on the control for DescribeTo.
 */
#include <Tizen/Ui/Control.h>

#include <Tizen/Graphics/Canvas.h>
#include <Tizen/Ui/AccessibilityContainer.h>
#include <Tizen/Ui/AccessibilityElement.h>
#include <Tizen/Ui/Container.h>
#include <Tizen/Ui/IFocusEventListener.h>
#include <Tizen/Ui/ITouchEventListener.h>
#include <Tizen/Ui/TouchEventInfo.h>

#include <Sim/EventLoop.h>
#include <Sim/UserEventTrace.h>

#include "UiInternal.h"

namespace Tizen { namespace Ui {

using namespace Tizen::Graphics;
using Sim::UiDetail::AddUnique;
using Sim::UiDetail::RemoveFrom;
using Tizen::Base::String;

Control::Control()
    : __alive(std::make_shared<char>(0)),
      __constructed(false),
      __pParent(nullptr),
      __enabled(true),
      __showState(true),
      __focusable(true),
      __hasBackgroundColor(false),
      __backgroundColor(0, 0, 0, 0),
      __pPropagatedKeyListener(nullptr),
      __redrawPending(false),
      __drawCount(0),
      __pFocused(nullptr),
      __pShownOps(std::make_shared<std::vector<CanvasOp>>()) {}

// Resetting the life token first makes every weak copy expire, so code checking a token after a
// callback sees the control as gone. A control still in a container removes itself from the
// parent's list directly, without OnTerminating.
Control::~Control() {
    __alive.reset();
    // A control deleted directly while still in a container leaves it first.
    if (__pParent != nullptr) {
        Container* pParent = __pParent;
        __pParent = nullptr;
        auto& kids = pParent->__children;
        kids.erase(std::remove(kids.begin(), kids.end(), this), kids.end());
    }
}

void Control::_SetConstructed(const Rectangle& bounds) {
    __constructed = true;
    __bounds = bounds;
}

result Control::SetName(const String& name) {
    __name = name;
    return E_SUCCESS;
}
String Control::GetName() const { return __name; }

Rectangle Control::GetBounds() const { return __bounds; }
void Control::GetBounds(int& x, int& y, int& width, int& height) const {
    x = __bounds.x;
    y = __bounds.y;
    width = __bounds.width;
    height = __bounds.height;
}
Point Control::GetPosition() const { return Point(__bounds.x, __bounds.y); }
Dimension Control::GetSize() const { return Dimension(__bounds.width, __bounds.height); }
int Control::GetX() const { return __bounds.x; }
int Control::GetY() const { return __bounds.y; }
int Control::GetWidth() const { return __bounds.width; }
int Control::GetHeight() const { return __bounds.height; }

// Zero sizes are accepted; only negative ones are rejected. All position and size setters go
// through here, so _OnBoundsChanged fires for each of them.
result Control::SetBounds(const Rectangle& rect) {
    if (rect.width < 0 || rect.height < 0) return E_INVALID_ARG;
    __bounds = rect;
    _OnBoundsChanged();
    return E_SUCCESS;
}
result Control::SetBounds(int x, int y, int width, int height) { return SetBounds(Rectangle(x, y, width, height)); }
result Control::SetPosition(const Point& p) { return SetBounds(Rectangle(p.x, p.y, __bounds.width, __bounds.height)); }
result Control::SetPosition(int x, int y) { return SetPosition(Point(x, y)); }
result Control::SetSize(const Dimension& d) { return SetBounds(Rectangle(__bounds.x, __bounds.y, d.width, d.height)); }
result Control::SetSize(int width, int height) { return SetSize(Dimension(width, height)); }

Container* Control::GetParent() const { return __pParent; }

// Disabling clears the window's focus when it rests on this control or a descendant; enabling does
// not restore it. A window disabling itself keeps its own focus record, because the check skips
// pWindow == this.
result Control::SetEnabled(bool enable) {
    __enabled = enable;
    if (!enable) {
        // A disabled control cannot keep the focus.
        Control* pWindow = GetWindow();
        if (pWindow != nullptr && pWindow != this) {
            Control* pFocused = pWindow->GetFocusedControl();
            if (pFocused != nullptr && Contains(*pFocused)) pWindow->_SetFocusedControl(nullptr);
        }
    }
    return E_SUCCESS;
}

// A disabled ancestor makes this control report false even when its own flag is true.
// GetEnableState reports the control's own flag alone.
bool Control::IsEnabled() const {
    for (const Control* p = this; p != nullptr; p = p->__pParent)
        if (!p->__enabled) return false;
    return true;
}
bool Control::GetEnableState() const { return __enabled; }

// A failing Injected result returns before the flag changes. Hiding clears focus inside the hidden
// subtree, just as SetEnabled(false) does.
result Control::SetShowState(bool state) {
    const result r = Sim::UiDetail::Injected("Control::SetShowState");
    if (r != E_SUCCESS) return r;
    __showState = state;
    if (!state) {
        Control* pWindow = GetWindow();
        if (pWindow != nullptr && pWindow != this) {
            Control* pFocused = pWindow->GetFocusedControl();
            if (pFocused != nullptr && Contains(*pFocused)) pWindow->_SetFocusedControl(nullptr);
        }
    }
    return E_SUCCESS;
}
bool Control::GetShowState() const { return __showState; }

bool Control::IsVisible() const {
    for (const Control* p = this; p != nullptr; p = p->__pParent)
        if (!p->__showState) return false;
    return true;
}

result Control::SetFocusable(bool focusable) {
    __focusable = focusable;
    return E_SUCCESS;
}
bool Control::IsFocusable() const { return __focusable; }

// Returns this control itself when it is a window, and null when no ancestor is one.
Control* Control::GetWindow() const {
    for (const Control* p = this; p != nullptr; p = p->__pParent)
        if (p->_IsWindow()) return const_cast<Control*>(p);
    return nullptr;
}

// After the focused control is deleted its raw pointer is still stored, but the expired token
// makes this return null.
Control* Control::GetFocusedControl() const {
    if (__pFocused == nullptr || __focusedAlive.expired()) return nullptr;
    return __pFocused;
}

// Walks up from the argument, so a control contains itself and every descendant.
bool Control::Contains(const Control& control) const {
    for (const Control* p = &control; p != nullptr; p = p->__pParent)
        if (p == this) return true;
    return false;
}

// The new focus is stored before any callback, so handlers already see it. The old control loses
// focus first, then the new one gains it, and each token is checked between steps because a
// handler may delete a control. newAlive is a local copy because a handler may refocus and
// overwrite __focusedAlive.
void Control::_SetFocusedControl(Control* pControl) {
    Control* pOld = GetFocusedControl();
    if (pOld == pControl) return;
    __pFocused = pControl;
    __focusedAlive = pControl != nullptr ? pControl->__alive : std::weak_ptr<char>();
    std::weak_ptr<char> newAlive = __focusedAlive;
    if (pOld != nullptr) {
        std::weak_ptr<char> oldAlive = pOld->__alive;
        pOld->_OnFocusChanged(false);
        if (!oldAlive.expired()) pOld->_FireFocus(false);
    }
    if (pControl != nullptr && !newAlive.expired()) {
        pControl->_OnFocusChanged(true);
        if (!newAlive.expired()) pControl->_FireFocus(true);
    }
}

// Fails with E_INVALID_OPERATION when the control is unconstructed, disabled or hidden through any
// ancestor, not focusable, or not inside a window.
result Control::SetFocus() {
    if (!__constructed || !IsEnabled() || !IsVisible() || !__focusable) return E_INVALID_OPERATION;
    Control* pWindow = GetWindow();
    if (pWindow == nullptr) return E_INVALID_OPERATION;
    pWindow->_SetFocusedControl(this);
    return E_SUCCESS;
}

bool Control::HasFocus() const {
    const Control* pWindow = GetWindow();
    return pWindow != nullptr && pWindow->GetFocusedControl() == this;
}

void Control::_OnFocusChanged(bool) {}

// Listeners are copied so that adding or removing one from a callback does not disturb the loop.
void Control::_FireFocus(bool gained) {
    const std::vector<IFocusEventListener*> listeners = __focusListeners;
    for (IFocusEventListener* l : listeners) {
        if (gained)
            l->OnFocusGained(*this);
        else
            l->OnFocusLost(*this);
    }
}

// Dispatch stops as soon as a listener deletes the control.
void Control::_FireTouch(TouchStatus status, const Point& position) {
    const TouchEventInfo info(position, position, status);
    const std::vector<ITouchEventListener*> listeners = __touchListeners;
    std::weak_ptr<char> alive = __alive;
    for (ITouchEventListener* l : listeners) {
        if (alive.expired()) return;
        switch (status) {
            case TOUCH_PRESSED: l->OnTouchPressed(*this, position, info); break;
            case TOUCH_RELEASED: l->OnTouchReleased(*this, position, info); break;
            case TOUCH_LONG_PRESSED: l->OnTouchLongPressed(*this, position, info); break;
            case TOUCH_MOVED: l->OnTouchMoved(*this, position, info); break;
            case TOUCH_DOUBLE_PRESSED: l->OnTouchDoublePressed(*this, position, info); break;
            case TOUCH_FOCUS_IN: l->OnTouchFocusIn(*this, position, info); break;
            case TOUCH_FOCUS_OUT: l->OnTouchFocusOut(*this, position, info); break;
            case TOUCH_CANCELED: l->OnTouchCanceled(*this, position, info); break;
        }
    }
}

void Control::_OnTapped(const Point&) {}
void Control::_NotifyKeypad(int) {}
void Control::_OnSelectKey() {}

// A hidden control skips itself and its whole subtree. Children's tokens are gathered before any
// child draws, so a child deleted by an earlier sibling's OnDraw is skipped.
void Control::_DrawTree() {
    if (!__showState) return;
    ++__drawCount;
    std::weak_ptr<char> alive = __alive;
    OnDraw();
    if (alive.expired()) return;
    std::vector<Control*> kids;
    GetInspectableChildren(kids);
    std::vector<std::weak_ptr<char>> tokens;
    for (Control* c : kids) tokens.push_back(c->__alive);
    for (std::size_t i = 0; i < kids.size(); ++i)
        if (!tokens[i].expired()) kids[i]->_DrawTree();
}

result Control::Draw() {
    if (!__constructed) return E_INVALID_STATE;
    _DrawTree();
    return E_SUCCESS;
}

result Control::Show() { return Draw(); }

// At most one redraw is queued per control, and later requests are ignored until the posted task
// runs. The flag is reset before Draw so drawing can queue the next redraw. A task for a deleted
// control does nothing.
void Control::RequestRedraw(bool) const {
    if (__redrawPending) return;
    __redrawPending = true;
    std::weak_ptr<char> alive = __alive;
    Control* self = const_cast<Control*>(this);
    Sim::EventLoop::Main().Post([alive, self] {
        if (alive.expired()) return;
        self->__redrawPending = false;
        self->Draw();
    });
}

void Control::Invalidate(bool) { RequestRedraw(true); }

const std::vector<CanvasOp>& Control::GetShownCanvasOps() const { return *__pShownOps; }

Canvas* Control::GetCanvasN() const { return GetCanvasN(Rectangle(0, 0, __bounds.width, __bounds.height)); }

// Returns a new canvas that the caller must delete. On failure it returns null, with
// E_INVALID_STATE if the control is unconstructed and E_INVALID_ARG for a zero or negative size.
Canvas* Control::GetCanvasN(const Rectangle& bounds) const {
    if (!__constructed || bounds.width <= 0 || bounds.height <= 0) {
        SetLastResult(__constructed ? E_INVALID_ARG : E_INVALID_STATE);
        return nullptr;
    }
    std::unique_ptr<Canvas> canvas(new Canvas());
    if (canvas->Construct(bounds) != E_SUCCESS) {
        SetLastResult(E_SYSTEM);
        return nullptr;
    }
    std::weak_ptr<std::vector<CanvasOp>> target = __pShownOps;
    // The canvas counts as a part when its rect differs from (0,0,width,height) of the control's
    // bounds at this moment.
    const bool part =
        bounds.x != 0 || bounds.y != 0 || bounds.width != __bounds.width || bounds.height != __bounds.height;
    canvas->SetShowHandler([target, bounds, part](const std::vector<CanvasOp>& ops) {
        // The handler holds only a weak reference to the shown ops, so showing after the control
        // is gone does nothing. Each Show replaces the shown ops entirely, so the last canvas
        // shown wins.
        auto p = target.lock();
        if (!p) return;
        *p = ops;
        if (!part) return;
        // From the part's coordinates to the control's, cut to the part.
        for (CanvasOp& op : *p) {
            // Example: a part at (10,20,50,30) turns an op rect at (5,0) into (15,20), with clip
            // (10,20,50,30).
            op.rect.x += bounds.x;
            op.rect.y += bounds.y;
            op.point.x += bounds.x;
            op.point.y += bounds.y;
            op.point2.x += bounds.x;
            op.point2.y += bounds.y;
            for (Tizen::Graphics::CanvasTextRun& run : op.runs) {
                run.x += bounds.x;
                run.y += bounds.y;
            }
            op.clipped = true;
            op.clip = bounds;
        }
    });
    SetLastResult(E_SUCCESS);
    return canvas.release();
}

result Control::SetBackgroundColor(const Color& color) {
    __backgroundColor = color;
    __hasBackgroundColor = true;
    return E_SUCCESS;
}
Color Control::GetBackgroundColor() const { return __backgroundColor; }

result Control::AddTouchEventListener(ITouchEventListener& l) {
    AddUnique(__touchListeners, &l);
    return E_SUCCESS;
}
result Control::RemoveTouchEventListener(ITouchEventListener& l) {
    RemoveFrom(__touchListeners, &l);
    return E_SUCCESS;
}
result Control::AddFocusEventListener(IFocusEventListener& l) {
    AddUnique(__focusListeners, &l);
    return E_SUCCESS;
}
result Control::RemoveFocusEventListener(IFocusEventListener& l) {
    RemoveFrom(__focusListeners, &l);
    return E_SUCCESS;
}
result Control::AddKeyEventListener(IKeyEventListener& l) {
    AddUnique(__keyListeners, &l);
    return E_SUCCESS;
}
result Control::RemoveKeyEventListener(IKeyEventListener& l) {
    RemoveFrom(__keyListeners, &l);
    return E_SUCCESS;
}
void Control::SetPropagatedKeyEventListener(IPropagatedKeyEventListener* p) { __pPropagatedKeyListener = p; }
IPropagatedKeyEventListener* Control::GetPropagatedKeyEventListener() const { return __pPropagatedKeyListener; }

// Created on first request and owned by the control; the const overload creates it too.
AccessibilityContainer* Control::GetAccessibilityContainer() {
    if (!__pAccessibility) __pAccessibility.reset(new AccessibilityContainer(*this));
    return __pAccessibility.get();
}
const AccessibilityContainer* Control::GetAccessibilityContainer() const {
    return const_cast<Control*>(this)->GetAccessibilityContainer();
}

// The trace is notified at once, while OnUserEventReceivedN runs later from the main event loop
// with the same args pointer.
void Control::SendUserEvent(RequestId requestId, const Tizen::Base::Collection::IList* pArgs) const {
    std::weak_ptr<char> alive = __alive;
    Control* self = const_cast<Control*>(this);
    auto* args = const_cast<Tizen::Base::Collection::IList*>(pArgs);
    Sim::NotifyUserEventSent(*this, requestId, pArgs);
    Sim::EventLoop::Main().Post([alive, self, requestId, args] {
        if (alive.expired()) return;  // the control was deleted: the event is dropped
        self->OnUserEventReceivedN(requestId, args);
    });
}

void Control::OnUserEventReceivedN(RequestId, Tizen::Base::Collection::IList*) {}
result Control::OnInitializing() { return E_SUCCESS; }
result Control::OnTerminating() { return E_SUCCESS; }
result Control::OnDraw() { return E_SUCCESS; }

const char* Control::GetTypeName() const { return "Control"; }

Point Control::_GetClientOrigin() const { return Point(0, 0); }

// Adds each ancestor's position plus its client origin, except where the child on that step is a
// decoration. Example: a child at (5,5) in a parent at (10,20) whose client origin is (0,40) ends
// at (15,65).
Rectangle Control::GetAbsoluteBounds() const {
    Rectangle r = __bounds;
    const Control* pChild = this;
    for (const Control* p = __pParent; p != nullptr; pChild = p, p = p->__pParent) {
        const Point o = pChild->_IsDecoration() ? Point(0, 0) : p->_GetClientOrigin();
        r.x += p->__bounds.x + o.x;
        r.y += p->__bounds.y + o.y;
    }
    return r;
}

void Control::GetInspectableChildren(std::vector<Control*>&) const {}

// Clears the stored focus when it is on control or inside it, since that subtree is leaving.
void Control::_ForgetControl(const Control& control) {
    if (__pFocused != nullptr && control.Contains(*__pFocused)) {
        __pFocused = nullptr;
        __focusedAlive.reset();
    }
}

// Writes type, name, bounds, screen bounds, the control's own show and enable flags, and focus.
// Background color, canvas ops and accessibility elements appear only when present.
void Control::DescribeTo(nlohmann::json& node) const {
    node["type"] = GetTypeName();
    node["name"] = __name.ToUtf8();
    node["bounds"] = Sim::UiDetail::RectJson(__bounds);
    node["screenBounds"] = Sim::UiDetail::RectJson(GetAbsoluteBounds());
    node["visible"] = __showState;
    node["enabled"] = __enabled;
    node["focused"] = HasFocus();
    if (__hasBackgroundColor) node["backgroundColor"] = Sim::UiDetail::ColorText(__backgroundColor);
    if (!__pShownOps->empty()) {
        nlohmann::json ops = nlohmann::json::array();
        for (const CanvasOp& op : *__pShownOps) {
            nlohmann::json o;
            // kinds is indexed by op.kind, so its order must follow CanvasOp's kinds.
            static const char* kinds[] = {"clear", "text", "fillRectangle", "drawRectangle", "drawLine", "drawBitmap"};
            o["op"] = kinds[op.kind];
            if (op.kind == CanvasOp::TEXT) {
                o["text"] = op.text.ToUtf8();
                o["at"] = nlohmann::json::array({op.point.x, op.point.y});
                // Where each styled run lies on the control (a link can be found and touched).
                nlohmann::json runs = nlohmann::json::array();
                for (const Tizen::Graphics::CanvasTextRun& run : op.runs) {
                    nlohmann::json r = {{"text", run.text.ToUtf8()},
                                        {"rect", {run.x, run.y, run.width, run.height}},
                                        {"color", Sim::UiDetail::ColorText(Tizen::Graphics::Color(run.color, true))},
                                        {"size", run.fontSize}};
                    // Ascent, bold, underline and link are written only when set.
                    if (run.ascent > 0) r["ascent"] = run.ascent;
                    if (run.bold) r["bold"] = true;
                    if (run.underline) r["underline"] = true;
                    if (!run.link.IsEmpty()) r["link"] = run.link.ToUtf8();
                    runs.push_back(r);
                }
                o["runs"] = runs;
            } else {
                // Non-text ops report only their rect, so line end points are not written.
                o["rect"] = Sim::UiDetail::RectJson(op.rect);
            }
            if (op.clipped) o["clip"] = Sim::UiDetail::RectJson(op.clip);
            ops.push_back(o);
        }
        node["canvas"] = ops;
    }
    if (__pAccessibility && __pAccessibility->GetElementCount() > 0) {
        nlohmann::json els = nlohmann::json::array();
        for (int i = 0; i < __pAccessibility->GetElementCount(); ++i) {
            const AccessibilityElement* e = __pAccessibility->GetElementAt(i);
            els.push_back({{"name", e->GetName().ToUtf8()}, {"label", e->GetLabel().ToUtf8()}});
        }
        node["accessibility"] = els;
    }
}

}}  // namespace Tizen::Ui
