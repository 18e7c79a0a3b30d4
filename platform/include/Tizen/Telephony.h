#pragma once
#include <Tizen/Telephony/SimInfo.h>
#include <Tizen/Telephony/SimStateManager.h>
