#pragma once
// A container whose content scrolls. The content extends to the lowest child;
// the scroll position runs from 0 to (content height - panel height).
// Every change of the position is reported through OnScrollPositionChanged.
//
// The overlay keypad of a field inside the panel: while it is open, a panel made with
// autoResizingEnable ends where the keypad begins (it gets its height back when the
// keypad closes, unless the form has sized it since), and the panel scrolls the field
// into the part of the screen the keypad leaves (the owning form does this when the
// keypad opens, when the form turns and when the field is typed in).
#include <Tizen/Ui/Controls/Panel.h>

#include <vector>

namespace Tizen { namespace Ui {
class IScrollEventListener;
class IScrollPanelEventListener;
}}  // namespace Tizen::Ui

namespace Tizen { namespace Ui { namespace Controls {

class ScrollPanel : public Panel {
public:
    ScrollPanel();
    ~ScrollPanel() override;
    result Construct(const Tizen::Graphics::Rectangle& rect,
                     ScrollPanelScrollDirection direction = SCROLL_PANEL_SCROLL_DIRECTION_VERTICAL,
                     bool autoResizingEnable = true);

    void AddScrollEventListener(IScrollEventListener& listener);
    void RemoveScrollEventListener(IScrollEventListener& listener);
    void AddScrollPanelEventListener(IScrollPanelEventListener& listener);
    void RemoveScrollPanelEventListener(IScrollPanelEventListener& listener);

    // Clamped to the content. E_INVALID_ARG for a negative position.
    result SetScrollPosition(int position, bool withAnimation = false);
    int GetScrollPosition() const;
    void ScrollToTop();
    void ScrollToBottom();
    Tizen::Graphics::Rectangle GetClientAreaBounds() const;
    int GetContentHeight() const;  // stand-in: the lowest child's bottom

    const char* GetTypeName() const override;
    void DescribeTo(nlohmann::json& node) const override;
    // ---- Stand-in: the overlay keypad (keypadTop: its top edge on the screen) ----
    void _FitAboveKeypad(int keypadTop);
    void _ScrollIntoView(const Control& control, int keypadTop);
    void _KeypadClosed();

protected:
    Tizen::Graphics::Point _GetClientOrigin() const override;

private:
    ScrollPanelScrollDirection __direction;
    bool __autoResizing;
    int __position;
    int __heightBeforeKeypad;  // -1 unless the keypad took part of the panel
    int __heightForKeypad;
    std::vector<IScrollEventListener*> __scrollListeners;
    std::vector<IScrollPanelEventListener*> __panelListeners;
};

}}}  // namespace Tizen::Ui::Controls
