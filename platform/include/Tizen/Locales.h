#pragma once
#include <Tizen/Locales/DateTimeFormatter.h>
#include <Tizen/Locales/DateTimeStyle.h>
#include <Tizen/Locales/Locale.h>
#include <Tizen/Locales/LocaleManager.h>
