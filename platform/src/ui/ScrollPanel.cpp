/*
 * A panel whose children are shown shifted up by a vertical scroll offset, with the content height
 * taken as the lowest child's bottom edge. SetScrollPosition clamps the offset to that content and
 * tells the scroll listeners; ScrollToTop and ScrollToBottom go through it. While a keypad is
 * open, _FitAboveKeypad shrinks the panel to the room above the keypad and remembers its former
 * height. _ScrollIntoView scrolls a child into the visible part, and _KeypadClosed restores the
 * height and clamps the offset again. DescribeTo adds the offset and content height to the screen
 * dump.
 */
#include <Tizen/Ui/Controls/ScrollPanel.h>

#include <Tizen/Ui/IScrollEventListener.h>
#include <Tizen/Ui/IScrollPanelEventListener.h>

#include "UiInternal.h"

namespace Tizen { namespace Ui { namespace Controls {

using namespace Tizen::Graphics;
using namespace Sim::UiDetail;

// A keypad height of -1 means no keypad resize is in effect; the offset starts at the top.
ScrollPanel::ScrollPanel()
    : __direction(SCROLL_PANEL_SCROLL_DIRECTION_VERTICAL),
      __autoResizing(true),
      __position(0),
      __heightBeforeKeypad(-1),
      __heightForKeypad(-1) {}
ScrollPanel::~ScrollPanel() = default;

// A second call gives E_INVALID_STATE, and a failure from Injected returns before the panel is
// built. Direction and auto-resizing are stored only once Panel::Construct has succeeded.
result ScrollPanel::Construct(const Rectangle& rect, ScrollPanelScrollDirection direction, bool autoResizingEnable) {
    if (IsConstructed()) return E_INVALID_STATE;
    const result injected = Injected("ScrollPanel::Construct");
    if (injected != E_SUCCESS) return injected;
    const result r = Panel::Construct(rect, GROUP_STYLE_NONE);
    if (r != E_SUCCESS) return r;
    __direction = direction;
    __autoResizing = autoResizingEnable;
    return E_SUCCESS;
}

void ScrollPanel::AddScrollEventListener(IScrollEventListener& l) { AddUnique(__scrollListeners, &l); }
void ScrollPanel::RemoveScrollEventListener(IScrollEventListener& l) { RemoveFrom(__scrollListeners, &l); }
void ScrollPanel::AddScrollPanelEventListener(IScrollPanelEventListener& l) { AddUnique(__panelListeners, &l); }
void ScrollPanel::RemoveScrollPanelEventListener(IScrollPanelEventListener& l) { RemoveFrom(__panelListeners, &l); }

// Uses the children's client coordinates and gives 0 with no children. For example, children at
// y=0 h=100 and y=150 h=200 give 350.
int ScrollPanel::GetContentHeight() const {
    int bottom = 0;
    for (Control* c : GetChildren()) bottom = std::max(bottom, c->GetY() + c->GetHeight());
    return bottom;
}

// The second argument is ignored. With content 350 and panel height 200, the maximum is 150, so a
// request of 400 becomes 150. An unchanged offset notifies no one. Listeners are copied and the
// life token is checked, so a listener that removes itself or destroys the panel does not break
// the loop.
result ScrollPanel::SetScrollPosition(int position, bool) {
    if (position < 0) return E_INVALID_ARG;
    const int maxPos = std::max(0, GetContentHeight() - GetHeight());
    position = std::min(position, maxPos);
    if (position == __position) return E_SUCCESS;
    __position = position;
    std::weak_ptr<char> alive = GetLifeToken();
    const std::vector<IScrollEventListener*> listeners = __scrollListeners;
    for (IScrollEventListener* l : listeners) {
        if (alive.expired()) break;
        l->OnScrollPositionChanged(*this, position);
    }
    return E_SUCCESS;
}

int ScrollPanel::GetScrollPosition() const { return __position; }
void ScrollPanel::ScrollToTop() { SetScrollPosition(0); }
void ScrollPanel::ScrollToBottom() { SetScrollPosition(std::max(0, GetContentHeight() - GetHeight())); }
Rectangle ScrollPanel::GetClientAreaBounds() const { return Rectangle(0, 0, GetWidth(), GetHeight()); }
// Children are drawn from this origin, so a larger offset moves the content up.
Point ScrollPanel::_GetClientOrigin() const { return Point(0, -__position); }

void ScrollPanel::_FitAboveKeypad(int keypadTop) {
    if (!__autoResizing) return;
    // Sized by its form since the keypad took its part: the form's size stays.
    if (__heightForKeypad >= 0 && GetHeight() != __heightForKeypad) __heightBeforeKeypad = __heightForKeypad = -1;
    const Rectangle r = GetAbsoluteBounds();
    const int room = std::max(0, keypadTop - r.y);
    // The panel already fits above the keypad, so nothing changes.
    if (r.height <= room) return;
    // Only the first shrink records the height to restore, so a later call with a higher keypad
    // keeps the panel's real height. Example: y=100, height 600, keypadTop 500 gives room 400,
    // saved 600.
    if (__heightForKeypad < 0) __heightBeforeKeypad = r.height;
    __heightForKeypad = room;
    SetSize(GetWidth(), room);
}

// Example: panel at y=100 with view 400, offset 0, and a control at absolute y=550 h=50. Its top
// is 450, and since 500 > 400 the offset becomes 100. A control above the view scrolls to its top
// instead.
void ScrollPanel::_ScrollIntoView(const Control& control, int keypadTop) {
    if (!Contains(control)) return;
    const Rectangle panel = GetAbsoluteBounds();
    const Rectangle c = control.GetAbsoluteBounds();
    const int view = std::max(0, std::min(panel.height, keypadTop - panel.y));
    // The control's place in the content; its top shows when it is taller than the view.
    const int top = c.y - panel.y + __position;
    int position = __position;
    if (top + c.height > position + view) position = top + c.height - view;
    if (top < position) position = top;
    SetScrollPosition(std::max(0, position));
}

// The saved height is restored only if the panel still has the height this code gave it. The
// re-clamp matters because a taller panel lowers the maximum offset.
void ScrollPanel::_KeypadClosed() {
    if (__heightForKeypad >= 0 && GetHeight() == __heightForKeypad) SetSize(GetWidth(), __heightBeforeKeypad);
    __heightBeforeKeypad = __heightForKeypad = -1;
    SetScrollPosition(__position);  // within the content again
}

const char* ScrollPanel::GetTypeName() const { return "ScrollPanel"; }

// Adds the scroll state to the panel's own dump fields.
void ScrollPanel::DescribeTo(nlohmann::json& node) const {
    Panel::DescribeTo(node);
    node["scrollPosition"] = __position;
    node["contentHeight"] = GetContentHeight();
}

}}}  // namespace Tizen::Ui::Controls
