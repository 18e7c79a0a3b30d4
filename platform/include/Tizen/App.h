#pragma once
// Tizen::App: the application, its resources and its peers.
#include <Tizen/App/App.h>
#include <Tizen/App/AppResource.h>
