#pragma once
#include <Tizen/System/BatteryLevel.h>
#include <Tizen/System/IScreenEventListener.h>
#include <Tizen/System/ISettingEventListener.h>
#include <Tizen/System/SettingInfo.h>
#include <Tizen/System/SystemInfo.h>
#include <Tizen/System/SystemTime.h>
