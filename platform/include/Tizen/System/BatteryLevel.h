#pragma once

namespace Tizen { namespace System {

// The charge band of the battery, as reported to OnBatteryLevelChanged.
enum BatteryLevel {
    BATTERY_FULL,
    BATTERY_HIGH,
    BATTERY_LOW,
    BATTERY_CRITICAL,
    BATTERY_EMPTY,
};

}}  // namespace Tizen::System
