#pragma once
// The base of every UI object. Headless: nothing is painted; each control keeps
// what a renderer and the tests need (name, bounds, state, colours, listeners).
//
// Coordinates: a control's bounds are relative to its parent's client area
// (a form's client area lies below its indicator and header; a popup's below
// its title; a scroll panel's children move with the scroll position).
//
// Focus: each window (form, popup) has at most one focused control. Disabled,
// hidden or non-focusable controls cannot take it.
//
// User events: SendUserEvent only queues; the event reaches OnUserEventReceivedN
// on the main loop after the current handler returns, in FIFO order, with the
// very list pointer given (never copied or deleted by the platform). An event
// for a control deleted in between is dropped.
#include <Tizen/Base/Collection/IList.h>
#include <Tizen/Base/Object.h>
#include <Tizen/Base/String.h>
#include <Tizen/Graphics/Color.h>
#include <Tizen/Graphics/Dimension.h>
#include <Tizen/Graphics/Point.h>
#include <Tizen/Graphics/Rectangle.h>
#include <Tizen/Ui/UiTypes.h>

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <vector>

namespace Tizen { namespace Graphics {
class Canvas;
struct CanvasOp;
}}  // namespace Tizen::Graphics

namespace Tizen { namespace Ui {

class Container;
class AccessibilityContainer;
class ITouchEventListener;
class IFocusEventListener;
class IKeyEventListener;
class IPropagatedKeyEventListener;

typedef int RequestId;

class Control : public Tizen::Base::Object {
public:
    ~Control() override;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    result SetName(const Tizen::Base::String& name);
    Tizen::Base::String GetName() const;

    // Geometry, relative to the parent's client area.
    Tizen::Graphics::Rectangle GetBounds() const;
    void GetBounds(int& x, int& y, int& width, int& height) const;
    Tizen::Graphics::Point GetPosition() const;
    Tizen::Graphics::Dimension GetSize() const;
    int GetX() const;
    int GetY() const;
    int GetWidth() const;
    int GetHeight() const;
    // E_INVALID_ARG for a negative width or height.
    virtual result SetBounds(const Tizen::Graphics::Rectangle& rect);
    result SetBounds(int x, int y, int width, int height);
    result SetPosition(const Tizen::Graphics::Point& position);
    result SetPosition(int x, int y);
    result SetSize(const Tizen::Graphics::Dimension& size);
    result SetSize(int width, int height);

    Container* GetParent() const;

    // State. IsEnabled/IsVisible also look at the ancestors.
    result SetEnabled(bool enable);
    bool IsEnabled() const;
    bool GetEnableState() const;  // this control's own flag
    virtual result SetShowState(bool state);
    bool GetShowState() const;
    bool IsVisible() const;
    result SetFocusable(bool focusable);
    bool IsFocusable() const;
    // E_INVALID_OPERATION when disabled, hidden, not focusable or not in a window.
    virtual result SetFocus();
    bool HasFocus() const;

    // Drawing: Draw runs OnDraw on this control and its visible children;
    // Invalidate and RequestRedraw queue one such draw on the main loop.
    result Draw();
    virtual result Show();
    void Invalidate(bool recursive);
    void RequestRedraw(bool show = true) const;
    // A canvas over the control (0, 0, width, height); what Canvas::Show draws is
    // kept on the control (GetShownCanvasOps). Null with E_INVALID_STATE on an
    // unconstructed control.
    Tizen::Graphics::Canvas* GetCanvasN() const;
    // A canvas over a part of the control: its (0, 0) is the part's top left corner, and
    // what it draws shows only inside the part (the kept ops are in control coordinates,
    // each with the part as its clip).
    Tizen::Graphics::Canvas* GetCanvasN(const Tizen::Graphics::Rectangle& bounds) const;

    virtual result SetBackgroundColor(const Tizen::Graphics::Color& color);
    Tizen::Graphics::Color GetBackgroundColor() const;

    // Listeners (not owned). Adding one twice keeps one entry.
    result AddTouchEventListener(ITouchEventListener& listener);
    result RemoveTouchEventListener(ITouchEventListener& listener);
    result AddFocusEventListener(IFocusEventListener& listener);
    result RemoveFocusEventListener(IFocusEventListener& listener);
    result AddKeyEventListener(IKeyEventListener& listener);
    result RemoveKeyEventListener(IKeyEventListener& listener);
    void SetPropagatedKeyEventListener(IPropagatedKeyEventListener* pListener);
    IPropagatedKeyEventListener* GetPropagatedKeyEventListener() const;

    // Created on first use; owned by the control.
    AccessibilityContainer* GetAccessibilityContainer();
    const AccessibilityContainer* GetAccessibilityContainer() const;

    void SendUserEvent(RequestId requestId, const Tizen::Base::Collection::IList* pArgs) const;
    virtual void OnUserEventReceivedN(RequestId requestId, Tizen::Base::Collection::IList* pArgs);

    // Life cycle: OnInitializing when added to a container (a failing result
    // makes AddControl fail; 1 and other values without the high bit are success),
    // OnTerminating before the container deletes it. OnDraw on every draw.
    virtual result OnInitializing();
    virtual result OnTerminating();
    virtual result OnDraw();

    // ---- Stand-in inspection (not on the device API) ----
    virtual const char* GetTypeName() const;
    bool IsConstructed() const { return __constructed; }
    // Position on the screen (frame coordinates).
    Tizen::Graphics::Rectangle GetAbsoluteBounds() const;
    // Children for finders and dumps: container children, header/footer, list items.
    virtual void GetInspectableChildren(std::vector<Control*>& out) const;
    // Adds this control's own properties to a JSON object (type, name, bounds, state, ...).
    virtual void DescribeTo(nlohmann::json& node) const;
    const std::vector<ITouchEventListener*>& GetTouchEventListeners() const { return __touchListeners; }
    const std::vector<IFocusEventListener*>& GetFocusEventListeners() const { return __focusListeners; }
    const std::vector<IKeyEventListener*>& GetKeyEventListeners() const { return __keyListeners; }
    int GetDrawCount() const { return __drawCount; }
    const std::vector<Tizen::Graphics::CanvasOp>& GetShownCanvasOps() const;
    // Expires when the control is deleted (for queued work that refers to it).
    std::weak_ptr<char> GetLifeToken() const { return __alive; }
    // The window (form or popup) this control belongs to, or null.
    Control* GetWindow() const;
    // The focused control of this window (null when none); only for windows.
    Control* GetFocusedControl() const;
    // Whether a control is this control or inside it.
    bool Contains(const Control& control) const;
    bool HasBackgroundColor() const { return __hasBackgroundColor; }

    // Input entry points used by the UI driver: raise the events a user's touch
    // would. Tapped runs after a released touch (buttons fire their action);
    // SelectKey runs for an unconsumed select key on the focused control.
    virtual void _OnTapped(const Tizen::Graphics::Point& position);
    virtual void _OnSelectKey();
    virtual bool _IsWindow() const { return false; }
    // Header and footer: placed in form coordinates, not in the client area.
    virtual bool _IsDecoration() const { return false; }
    // Keypad notifications for the control that owns the open keypad:
    // 0 will open, 1 opened, 2 closed, 3 bounds changed.
    virtual void _NotifyKeypad(int what);

    void _FireTouch(TouchStatus status, const Tizen::Graphics::Point& position);
    void _FireFocus(bool gained);

protected:
    Control();
    // Subclasses call this from a successful Construct.
    void _SetConstructed(const Tizen::Graphics::Rectangle& bounds);
    // Runs when this control gains or loses the focus of its window.
    virtual void _OnFocusChanged(bool gained);
    // Runs after the bounds changed.
    virtual void _OnBoundsChanged() {}
    // Runs when a descendant (or this control) leaves the tree: windows drop
    // their references to it.
    virtual void _ForgetControl(const Control& control);
    // Where the children's (0, 0) lies, relative to this control's top-left.
    virtual Tizen::Graphics::Point _GetClientOrigin() const;

    void _SetFocusedControl(Control* pControl);
    // Sets the show flag without checks or side effects.
    void _SetShowStateRaw(bool state) { __showState = state; }

private:
    friend class Container;
    void _DrawTree();

    std::shared_ptr<char> __alive;
    bool __constructed;
    Tizen::Base::String __name;
    Tizen::Graphics::Rectangle __bounds;
    Container* __pParent;
    bool __enabled;
    bool __showState;
    bool __focusable;
    bool __hasBackgroundColor;
    Tizen::Graphics::Color __backgroundColor;
    std::vector<ITouchEventListener*> __touchListeners;
    std::vector<IFocusEventListener*> __focusListeners;
    std::vector<IKeyEventListener*> __keyListeners;
    IPropagatedKeyEventListener* __pPropagatedKeyListener;
    std::unique_ptr<AccessibilityContainer> __pAccessibility;
    mutable bool __redrawPending;
    int __drawCount;
    // For windows: the focused control and its life token.
    Control* __pFocused;
    std::weak_ptr<char> __focusedAlive;
    std::shared_ptr<std::vector<Tizen::Graphics::CanvasOp>> __pShownOps;
};

}}  // namespace Tizen::Ui
