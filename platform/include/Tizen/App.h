#pragma once
// Tizen::App: the application, its life cycle, resources, launches and packages.
#include <Tizen/App/App.h>
#include <Tizen/App/AppControl.h>
#include <Tizen/App/AppControlIds.h>
#include <Tizen/App/AppControlProviderManager.h>
#include <Tizen/App/AppManager.h>
#include <Tizen/App/AppRegistry.h>
#include <Tizen/App/AppResource.h>
#include <Tizen/App/AppTypes.h>
#include <Tizen/App/IAppControlProviderEventListener.h>
#include <Tizen/App/IAppControlResponseListener.h>
#include <Tizen/App/IAppFrame.h>
#include <Tizen/App/Package/PackageInfo.h>
#include <Tizen/App/Package/PackageManager.h>
#include <Tizen/App/ServiceApp.h>
#include <Tizen/App/UiApp.h>
