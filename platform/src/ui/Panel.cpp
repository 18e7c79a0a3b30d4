/*
 * A container with a group style set at construction and a stored composite flag; only the group
 * style is added to the container's JSON description.
 */
#include <Tizen/Ui/Controls/Panel.h>

#include "UiInternal.h"

namespace Tizen { namespace Ui { namespace Controls {

using Tizen::Graphics::Rectangle;

Panel::Panel() : __groupStyle(GROUP_STYLE_NONE), __composite(false) {}
Panel::~Panel() = default;

result Panel::Construct(const Rectangle& rect, GroupStyle groupStyle) {
    if (IsConstructed()) return E_INVALID_STATE;
    // Zero-size rectangles are accepted; a negative width or height is not.
    if (rect.width < 0 || rect.height < 0) return E_INVALID_ARG;
    const result r = Sim::UiDetail::Injected("Panel::Construct");
    if (r != E_SUCCESS) return r;
    _SetConstructed(rect);
    __groupStyle = groupStyle;
    return E_SUCCESS;
}

GroupStyle Panel::GetGroupStyle() const { return __groupStyle; }
result Panel::SetCompositeEnabled(bool enable) {
    __composite = enable;
    return E_SUCCESS;
}
bool Panel::IsCompositeEnabled() const { return __composite; }

const char* Panel::GetTypeName() const { return "Panel"; }

void Panel::DescribeTo(nlohmann::json& node) const {
    Container::DescribeTo(node);
    node["groupStyle"] = static_cast<int>(__groupStyle);
}

}}}  // namespace Tizen::Ui::Controls
