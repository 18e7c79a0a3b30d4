/*
 * Implements a date editor that keeps year, month and day as separate fields within a configurable
 * year range, checked against real month lengths. Setters return E_INVALID_ARG on bad input and
 * leave the date unchanged. _PickDate and _CancelPicker notify date change listeners from a copied
 * list and stop if a listener deletes the control.
 */
#include <Tizen/Ui/Controls/EditDate.h>

#include <Tizen/System/SystemTime.h>
#include <Tizen/Ui/IDateChangeEventListener.h>

#include "UiInternal.h"

namespace Tizen { namespace Ui { namespace Controls {

using Tizen::Base::DateTime;
using Tizen::Base::String;
using namespace Tizen::Graphics;
using namespace Sim::UiDetail;

namespace {
// month must be 1 to 12. Leap years follow the Gregorian rule: 2024 and 2000 give February 29
// days, 1900 gives 28.
int DaysIn(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) return 29;
    return days[month - 1];
}
}  // namespace

EditDate::EditDate() : __year(2000), __month(1), __day(1), __minYear(MIN_YEAR), __maxYear(MAX_YEAR) {}
EditDate::~EditDate() = default;

result EditDate::Construct(const Point& point, const String& title) {
    if (IsConstructed()) return E_INVALID_STATE;
    const result r = Injected("EditDate::Construct");
    if (r != E_SUCCESS) return r;
    // Example: ScreenWidth() 720 and x 10 give width 700; the width never drops below 1.
    _SetConstructed(Rectangle(point.x, point.y, std::max(1, ScreenWidth() - 2 * point.x), Scaled(112)));
    __title = title;
    SetCurrentDate();
    return E_SUCCESS;
}

String EditDate::GetTitle() const { return __title; }

bool EditDate::Valid(int year, int month, int day) {
    return month >= 1 && month <= 12 && day >= 1 && day <= DaysIn(year, month);
}

// Keeps the previous date when the system time is unavailable or its year lies outside the range.
void EditDate::SetCurrentDate() {
    DateTime now;
    if (Tizen::System::SystemTime::GetCurrentTime(now) == E_SUCCESS && now.GetYear() >= __minYear &&
        now.GetYear() <= __maxYear) {
        __year = now.GetYear();
        __month = now.GetMonth();
        __day = now.GetDay();
    }
}

// Only the year is checked against the range; month and day are taken from the DateTime as they
// are.
result EditDate::SetDate(const DateTime& date) {
    if (date.GetYear() < __minYear || date.GetYear() > __maxYear) return E_INVALID_ARG;
    __year = date.GetYear();
    __month = date.GetMonth();
    __day = date.GetDay();
    return E_SUCCESS;
}

DateTime EditDate::GetDate() const {
    DateTime d;
    d.SetValue(__year, __month, __day);
    return d;
}

// The whole date is checked under the new year, so from 29 February 2024, SetYear(2023) fails.
result EditDate::SetYear(int year) {
    if (year < __minYear || year > __maxYear || !Valid(year, __month, __day)) return E_INVALID_ARG;
    __year = year;
    return E_SUCCESS;
}
// The day is clamped to the new month's length: 31 January 2023 with SetMonth(2) becomes 28
// February 2023.
result EditDate::SetMonth(int month) {
    if (month < 1 || month > 12 || !Valid(__year, month, std::min(__day, DaysIn(__year, month)))) return E_INVALID_ARG;
    __month = month;
    __day = std::min(__day, DaysIn(__year, month));
    return E_SUCCESS;
}
result EditDate::SetDay(int day) {
    if (!Valid(__year, __month, day)) return E_INVALID_ARG;
    __day = day;
    return E_SUCCESS;
}
int EditDate::GetYear() const { return __year; }
int EditDate::GetMonth() const { return __month; }
int EditDate::GetDay() const { return __day; }

// The stored date is not moved into the new range.
result EditDate::SetYearRange(int minYear, int maxYear) {
    if (minYear > maxYear || minYear < MIN_YEAR || maxYear > MAX_YEAR) return E_INVALID_ARG;
    __minYear = minYear;
    __maxYear = maxYear;
    return E_SUCCESS;
}
result EditDate::GetYearRange(int& minYear, int& maxYear) const {
    minYear = __minYear;
    maxYear = __maxYear;
    return E_SUCCESS;
}

void EditDate::AddDateChangeEventListener(IDateChangeEventListener& l) { AddUnique(__listeners, &l); }
void EditDate::RemoveDateChangeEventListener(IDateChangeEventListener& l) { RemoveFrom(__listeners, &l); }

// Listeners are called even when the picked date equals the stored one.
result EditDate::_PickDate(int year, int month, int day) {
    if (!IsEnabled() || !IsVisible()) return E_INVALID_STATE;
    if (year < __minYear || year > __maxYear || !Valid(year, month, day)) return E_INVALID_ARG;
    __year = year;
    __month = month;
    __day = day;
    std::weak_ptr<char> alive = GetLifeToken();
    const std::vector<IDateChangeEventListener*> listeners = __listeners;
    for (IDateChangeEventListener* l : listeners) {
        if (alive.expired()) break;
        l->OnDateChanged(*this, year, month, day);
    }
    return E_SUCCESS;
}

// The date stays unchanged, and listeners hear only of the cancel.
result EditDate::_CancelPicker() {
    if (!IsEnabled() || !IsVisible()) return E_INVALID_STATE;
    std::weak_ptr<char> alive = GetLifeToken();
    const std::vector<IDateChangeEventListener*> listeners = __listeners;
    for (IDateChangeEventListener* l : listeners) {
        if (alive.expired()) break;
        l->OnDateChangeCanceled(*this);
    }
    return E_SUCCESS;
}

const char* EditDate::GetTypeName() const { return "EditDate"; }

void EditDate::DescribeTo(nlohmann::json& node) const {
    Control::DescribeTo(node);
    node["title"] = __title.ToUtf8();
    node["date"] = nlohmann::json::array({__year, __month, __day});
}

}}}  // namespace Tizen::Ui::Controls
