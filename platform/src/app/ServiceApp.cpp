/*
 * Execute builds the app through the factory and runs it through the shared life cycle;
 * GetInstance yields null unless the running app is a ServiceApp.
 */
#include <Tizen/App/ServiceApp.h>

#include "AppLifeCycle.h"

namespace Tizen { namespace App {

ServiceApp::ServiceApp() = default;
ServiceApp::~ServiceApp() = default;

result ServiceApp::Execute(ServiceAppInstanceFactory pFactory, const Tizen::Base::Collection::IList* /*pArguments*/) {
    if (pFactory == nullptr) return E_INVALID_ARG;
    return Sim::AppLifeCycle::Run(pFactory(), false);
}

ServiceApp* ServiceApp::GetInstance() { return dynamic_cast<ServiceApp*>(App::GetInstance()); }

}}  // namespace Tizen::App
