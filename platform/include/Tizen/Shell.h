#pragma once
// Tizen::Shell: notifications and badge numbers.
#include <Tizen/Shell/NotificationManager.h>
