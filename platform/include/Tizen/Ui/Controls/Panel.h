/*
 * Declares a Container whose group style is chosen at Construct (GROUP_STYLE_NONE by default) and
 * has no setter afterwards. Its composite flag can be switched at any time through
 * SetCompositeEnabled and read back with IsCompositeEnabled.
 */
#pragma once
// A plain container with an optional group look.
#include <Tizen/Ui/Container.h>
#include <Tizen/Ui/Controls/ControlsTypes.h>

namespace Tizen { namespace Ui { namespace Controls {

class Panel : public Container {
public:
    Panel();
    ~Panel() override;
    result Construct(const Tizen::Graphics::Rectangle& rect, GroupStyle groupStyle = GROUP_STYLE_NONE);
    GroupStyle GetGroupStyle() const;
    result SetCompositeEnabled(bool enable);
    bool IsCompositeEnabled() const;

    const char* GetTypeName() const override;
    void DescribeTo(nlohmann::json& node) const override;

private:
    GroupStyle __groupStyle;
    bool __composite;
};

}}}  // namespace Tizen::Ui::Controls
