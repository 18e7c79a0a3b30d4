#pragma once
// An application without a user interface. Execute runs its whole life:
//   factory -> OnAppInitializing -> OnAppInitialized -> the AppControl request of this
//   start -> main loop -> OnAppWillTerminate -> OnAppTerminating -> return.
#include <Tizen/App/App.h>
#include <Tizen/Base/Collection/IList.h>

namespace Tizen { namespace App {

class ServiceApp;
typedef ServiceApp* (*ServiceAppInstanceFactory)();

class ServiceApp : public App {
public:
    ~ServiceApp() override;

    static result Execute(ServiceAppInstanceFactory pFactory, const Tizen::Base::Collection::IList* pArguments);
    static ServiceApp* GetInstance();

protected:
    ServiceApp();
};

}}  // namespace Tizen::App
