/*
 * Starts an app control. The request goes to the target app through the launcher, and when a
 * descriptor comes back, the answer is awaited on the main event loop without blocking. The
 * descriptor is watched once: when it becomes readable, one result frame is read, the descriptor
 * is closed and the listener is called.
 */
#include <Tizen/App/AppControl.h>

#include "AppLauncher.h"
#include "Wire.h"

#include <Sim/Device.h>
#include <Sim/EventLoop.h>
#include <Sim/Faults.h>

#include <poll.h>
#include <unistd.h>

#include <memory>

namespace Tizen { namespace App {

using Tizen::Base::String;

namespace {

constexpr int kResultFrameTimeoutMs = 5000;

// Waits on the caller's loop for the answer on fd and hands it to pListener: the
// provider's result, or TERMINATED with no data when the provider ended first.
void AwaitResult(int fd, const AppId& appId, const String& operationId, IAppControlResponseListener* pListener) {
    // The watch id sits in a shared int because the callback needs it to remove itself, and the id
    // is known only after AddFd returns.
    auto watch = std::make_shared<int>(0);
    *watch = Sim::EventLoop::Main().AddFd(fd, POLLIN, [fd, watch, appId, operationId, pListener](short) {
        Sim::EventLoop::Main().RemoveFd(*watch);
        nlohmann::json frame;
        // Starts as TERMINATED so that a closed connection, a timeout or a malformed frame still
        // reaches the listener.
        AppCtrlResult code = APP_CTRL_RESULT_TERMINATED;
        std::unique_ptr<Tizen::Base::Collection::IMap> extra;
        int value = 0;
        nlohmann::json data;
        // Once the descriptor is readable, the rest of the frame is awaited for at most 5000 ms.
        if (Sim::Wire::ReadFrame(fd, frame, kResultFrameTimeoutMs) && Sim::Wire::ResultOfFrame(frame, value, data)) {
            code = static_cast<AppCtrlResult>(value);
            extra.reset(Sim::Wire::JsonToMapN(data));
        }
        ::close(fd);
        // The extra map is deleted when this callback ends, so the listener must copy anything it
        // keeps.
        pListener->OnAppControlCompleteResponseReceived(appId, operationId, code, extra.get());
    });
}

}  // namespace

AppControl::AppControl(const AppId& appId, const String& operationId) : __appId(appId), __operationId(operationId) {}

AppControl::~AppControl() = default;

result AppControl::Start(const String* pUriData, const String* pMimeType,
                         const Tizen::Base::Collection::IMap* pExtraData, IAppControlResponseListener* pListener) {
    const result injected = Sim::TakeInjectedFailure("AppControl::Start");
    if (injected != E_SUCCESS) return injected;
    const std::string uri = pUriData ? pUriData->ToUtf8() : std::string();
    const std::string mime = pMimeType ? pMimeType->ToUtf8() : std::string();
    int fd = -1;
    const result r = Sim::AppLauncher::SendRequest(
        Sim::Device::CurrentAppId(), __appId.ToUtf8(), __operationId.ToUtf8(), pUriData ? &uri : nullptr,
        pMimeType ? &mime : nullptr, Sim::Wire::MapToJson(pExtraData), pListener != nullptr, fd);
    // The answer is awaited only when the launcher handed back a descriptor.
    if (r == E_SUCCESS && fd >= 0) AwaitResult(fd, __appId, __operationId, pListener);
    return r;
}

}}  // namespace Tizen::App
