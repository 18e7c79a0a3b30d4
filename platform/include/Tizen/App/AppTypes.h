#pragma once
// Small types shared by the application classes.
#include <Tizen/Base/String.h>

namespace Tizen { namespace App {

typedef Tizen::Base::String AppId;
typedef Tizen::Base::String PackageId;

// Identifies one AppControl request within the providing app.
typedef int RequestId;

// The answer of a provider, as its caller receives it.
enum AppCtrlResult {
    APP_CTRL_RESULT_SUCCEEDED = 0,
    APP_CTRL_RESULT_FAILED = 1,
    APP_CTRL_RESULT_CANCELED = 2,
    APP_CTRL_RESULT_TERMINATED = 4,  // the provider ended without answering
};

// How much of a UI app is visible.
enum AppUiState {
    APP_UI_STATE_FOREGROUND = 1,
    APP_UI_STATE_PARTIAL_BACKGROUND = 2,
    APP_UI_STATE_BACKGROUND = 4,
};

}}  // namespace Tizen::App
