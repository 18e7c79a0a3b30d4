// The UI program's entry: the platform calls OspMain with the program's
// arguments; main hands them over.
#include "CJXUtil.h"
#include "PrefixSqelog.h"
#include "VarnekApp.h"

#include <Sim/Device.h>
#include <Tizen/Base/Collection/ArrayList.h>
#include <Tizen/Base/Log.h>
#include <Tizen/System/SettingInfo.h>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;

extern "C" int OspMain(int argc, char* pArgv[]);

namespace {

const char* const TEST_PROPERTY_FILE = "/opt/usr/media/Others/zud_service.prop";

// The test id of the test property file names this run in the log prefix; the
// file counts only on a device in developer mode.
void LoadTestId() {
    bool developerMode = false;
    if (IsFailed(Tizen::System::SettingInfo::GetValue(L"http://tizen.org/setting/developer_mode", developerMode)) ||
        !developerMode) {
        return;
    }
    ArrayList values(SingleObjectDeleter);
    values.Construct();
    if (IsFailed(CJXUtil::GetValueofXmlElementFor2DepthNode(TEST_PROPERTY_FILE, L"testid", values, String()))) return;
    String testId;
    if (values.GetCount() > 0) {
        const String* pLast = dynamic_cast<const String*>(values.GetAt(values.GetCount() - 1));
        if (pLast != nullptr) testId = *pLast;
    }
    PREFIX_SQELOG.Clear();
    if (testId.IsEmpty()) return;
    AppLog("[VKApp][VKAE]TEST SQELOG not null");
    PREFIX_SQELOG_TESTID = testId;
    PREFIX_SQELOG = String(L"[") + PREFIX_SQELOG_STRING + L"] [" + testId + L"]";
}

}  // namespace

int OspMain(int argc, char* pArgv[]) {
    AppLog("[VKApp][VKAE] Application started.");
    LoadTestId();
    ArrayList args(SingleObjectDeleter);
    args.Construct(10);
    for (int i = 0; i < argc; ++i) args.Add(new String(pArgv[i]));

    int exitCode = 0;
    const result r = Tizen::App::UiApp::Execute(VarnekApp::CreateInstance, &args);
    if (IsFailed(r)) {
        AppLogException("[VKApp][VKAE] Application execution failed-[%s].", GetErrorMessage(r));
        exitCode = static_cast<int>(r & 0xFFFF);
    }
    args.RemoveAll();
    AppLog("[VKApp][VKAE] Application finished.");
    return exitCode;
}

int main(int argc, char* argv[]) {
    // Absolute device paths handed to libxml2 (the test property file) map into the device.
    Sim::Device::RegisterXmlPathMapping();
    return OspMain(argc, argv);
}
