/*
 * Holds a value inside a range [min, max] with 0 ≤ min < max. Construction and SetRange enforce
 * that rule, SetValue refuses values outside the range, and the percentage comes from the value's
 * place in the range.
 */
#include <Tizen/Ui/Controls/Progress.h>

#include "UiInternal.h"

namespace Tizen { namespace Ui { namespace Controls {

using namespace Tizen::Graphics;

Progress::Progress() : __min(0), __max(100), __value(0) {}
Progress::~Progress() = default;

result Progress::Construct(const Rectangle& rect, int minValue, int maxValue) {
    if (IsConstructed()) return E_INVALID_STATE;
    // The minimum must be non-negative and strictly below the maximum; the value starts at the
    // minimum.
    if (rect.width < 0 || rect.height < 0 || minValue < 0 || minValue >= maxValue) return E_INVALID_ARG;
    const result r = Sim::UiDetail::Injected("Progress::Construct");
    if (r != E_SUCCESS) return r;
    _SetConstructed(rect);
    __min = minValue;
    __max = maxValue;
    __value = minValue;
    return E_SUCCESS;
}

result Progress::SetValue(int value) {
    if (value < __min || value > __max) return E_OUT_OF_RANGE;
    __value = value;
    return E_SUCCESS;
}
int Progress::GetValue() const { return __value; }
result Progress::SetRange(int minValue, int maxValue) {
    if (minValue < 0 || minValue >= maxValue) return E_INVALID_ARG;
    __min = minValue;
    __max = maxValue;
    // The current value is clamped into the new range: a value of 150 with range 0..100 becomes
    // 100, and a value of 5 with range 10..20 becomes 10.
    __value = std::min(std::max(__value, __min), __max);
    return E_SUCCESS;
}
void Progress::GetRange(int& minValue, int& maxValue) const {
    minValue = __min;
    maxValue = __max;
}
int Progress::GetMinValue() const { return __min; }
int Progress::GetMaxValue() const { return __max; }
// An integer percentage rounded down; min < max rules out division by zero. For example, range
// 20..220 and value 70 give 50 * 100 / 200 = 25.
int Progress::GetPercentComplete() const { return (__value - __min) * 100 / (__max - __min); }

const char* Progress::GetTypeName() const { return "Progress"; }

void Progress::DescribeTo(nlohmann::json& node) const {
    Control::DescribeTo(node);
    node["value"] = __value;
    node["range"] = nlohmann::json::array({__min, __max});
}

}}}  // namespace Tizen::Ui::Controls
