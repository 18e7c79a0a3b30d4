// The service program's entry: the platform calls OspMain with the program's
// arguments; main hands them over.
#include "VarnekService.h"

#include "PrefixSqelog.h"

#include <Sim/Device.h>
#include <Tizen/Base/Collection/ArrayList.h>
#include <Tizen/Base/Log.h>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;

extern "C" int OspMain(int argc, char* pArgv[]);

int OspMain(int argc, char* pArgv[]) {
    AppLog("[VKService][VKSE]Application started.");
    ArrayList args(SingleObjectDeleter);
    args.Construct(10);
    for (int i = 0; i < argc; ++i) args.Add(new String(pArgv[i]));

    LoadServiceTestId();

    int exitCode = 0;
    const result r = Tizen::App::ServiceApp::Execute(VarnekService::CreateInstance, &args);
    if (IsFailed(r)) {
        AppLogException("[VKService][VKSE]Application execution failed-[%s].", GetErrorMessage(r));
        exitCode = static_cast<int>(r & 0xFFFF);
    }
    args.RemoveAll();
    AppLog("[VKService][VKSE]Application finished.");
    return exitCode;
}

int main(int argc, char* argv[]) {
    // Absolute device paths handed to libxml2 (the test property file) map into the device.
    Sim::Device::RegisterXmlPathMapping();
    return OspMain(argc, argv);
}
