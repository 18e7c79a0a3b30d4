#pragma once
// Handed to OnAppInitializing and OnAppTerminating; the programs keep nothing in it.
#include <Tizen/Base/Object.h>

namespace Tizen { namespace App {

class AppRegistry : public Tizen::Base::Object {
public:
    AppRegistry() = default;
    AppRegistry(const AppRegistry&) = delete;
    AppRegistry& operator=(const AppRegistry&) = delete;
};

}}  // namespace Tizen::App
