#pragma once
// A progress bar with a value between a minimum and a maximum.
#include <Tizen/Ui/Control.h>

namespace Tizen { namespace Ui { namespace Controls {

class Progress : public Control {
public:
    Progress();
    ~Progress() override;
    // E_INVALID_ARG when minValue >= maxValue or a value is negative.
    result Construct(const Tizen::Graphics::Rectangle& rect, int minValue, int maxValue);
    result SetValue(int value);  // E_OUT_OF_RANGE outside the range
    int GetValue() const;
    result SetRange(int minValue, int maxValue);
    void GetRange(int& minValue, int& maxValue) const;
    int GetMinValue() const;
    int GetMaxValue() const;
    int GetPercentComplete() const;

    const char* GetTypeName() const override;
    void DescribeTo(nlohmann::json& node) const override;

private:
    int __min;
    int __max;
    int __value;
};

}}}  // namespace Tizen::Ui::Controls
