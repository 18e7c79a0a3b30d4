#pragma once
// A container whose content scrolls. The content extends to the lowest child;
// the scroll position runs from 0 to (content height - panel height).
// Every change of the position is reported through OnScrollPositionChanged.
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

protected:
    Tizen::Graphics::Point _GetClientOrigin() const override;

private:
    ScrollPanelScrollDirection __direction;
    int __position;
    std::vector<IScrollEventListener*> __scrollListeners;
    std::vector<IScrollPanelEventListener*> __panelListeners;
};

}}}  // namespace Tizen::Ui::Controls
