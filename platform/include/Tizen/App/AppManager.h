#pragma once
// What is installed and what runs on the device.
#include <Tizen/App/AppControl.h>
#include <Tizen/App/AppTypes.h>
#include <Tizen/Base/Collection/IList.h>
#include <Tizen/Base/Object.h>

namespace Tizen { namespace App {

class AppManager : public Tizen::Base::Object {
public:
    static AppManager* GetInstance();  // platform-owned

    // A new AppControl for operationId of appId; null with E_OBJ_NOT_FOUND (last result)
    // when the app is not installed or does not declare the operation. An empty
    // operation is a plain launch, which every installed app accepts.
    static AppControl* FindAppControlN(const AppId& appId, const Tizen::Base::String& operationId);

    // A new list (owning its items) of the String ids of the running apps, this one
    // included when it runs as an app.
    Tizen::Base::Collection::IList* GetRunningAppListN() const;
    bool IsRunning(const AppId& appId) const;

private:
    AppManager() = default;
};

}}  // namespace Tizen::App
