#pragma once
// A date shown with a title; the user picks a date in a picker (the driver's
// SetDate), which raises OnDateChanged. The title is given at construction and
// cannot be changed afterwards. Dates set by code raise no event.
#include <Tizen/Base/DateTime.h>
#include <Tizen/Ui/Control.h>

#include <vector>

namespace Tizen { namespace Ui {
class IDateChangeEventListener;
}}  // namespace Tizen::Ui

namespace Tizen { namespace Ui { namespace Controls {

class EditDate : public Control {
public:
    static constexpr int MIN_YEAR = 1900;
    static constexpr int MAX_YEAR = 2100;

    EditDate();
    ~EditDate() override;
    // Starts at the current date.
    result Construct(const Tizen::Graphics::Point& point, const Tizen::Base::String& title = L"");
    Tizen::Base::String GetTitle() const;

    // E_INVALID_ARG for a value outside its range (year within the year range,
    // month 1..12, day within the month); the date stays as it was.
    result SetDate(const Tizen::Base::DateTime& date);
    Tizen::Base::DateTime GetDate() const;
    void SetCurrentDate();
    result SetYear(int year);
    result SetMonth(int month);
    result SetDay(int day);
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    result SetYearRange(int minYear, int maxYear);
    result GetYearRange(int& minYear, int& maxYear) const;

    void AddDateChangeEventListener(IDateChangeEventListener& listener);
    void RemoveDateChangeEventListener(IDateChangeEventListener& listener);

    // ---- Stand-in ----
    const char* GetTypeName() const override;
    void DescribeTo(nlohmann::json& node) const override;
    // The user picked a date (E_INVALID_ARG for an impossible one) or cancelled.
    result _PickDate(int year, int month, int day);
    result _CancelPicker();

private:
    static bool Valid(int year, int month, int day);
    Tizen::Base::String __title;
    int __year;
    int __month;
    int __day;
    int __minYear;
    int __maxYear;
    std::vector<IDateChangeEventListener*> __listeners;
};

}}}  // namespace Tizen::Ui::Controls
