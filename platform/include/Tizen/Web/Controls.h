#pragma once
// Tizen::Web::Controls: the headless web control, its setting and listeners.
#include <Tizen/Web/Controls/AuthenticationChallenge.h>
#include <Tizen/Web/Controls/IJavaScriptBridge.h>
#include <Tizen/Web/Controls/ILoadingListener.h>
#include <Tizen/Web/Controls/IWebKeypadEventListener.h>
#include <Tizen/Web/Controls/IWebUiEventListener.h>
#include <Tizen/Web/Controls/Web.h>
#include <Tizen/Web/Controls/WebSetting.h>
#include <Tizen/Web/Controls/WebTypes.h>
