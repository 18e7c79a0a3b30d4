#pragma once
// Sends AppControl requests as the current app (Sim::Device::SetCurrentAppId) the way a
// calling application does, and collects the answers on this process's main loop.
#include <Tizen/App/IAppControlResponseListener.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace VarnekTest {

// One answer as the caller saw it.
struct CallAnswer {
    bool arrived = false;
    int result = -1;  // AppCtrlResult
    std::string responder;
    std::map<std::string, std::string> extra;
    std::string Get(const std::string& key) const {
        auto it = extra.find(key);
        return it == extra.end() ? std::string("<absent>") : it->second;
    }
    bool Has(const std::string& key) const { return extra.count(key) != 0; }
};

class AppCaller {
public:
    // A request on its way; answer fills in while the main loop runs.
    struct SentRequest {
        CallAnswer answer;
        std::unique_ptr<Tizen::App::IAppControlResponseListener> listener;
    };

    // Sends operation with extra to appId and returns at once (a failure to send is a test
    // failure; the answer then never arrives). The request stays until the caller goes.
    SentRequest& Send(const std::string& appId, const std::string& operation,
                      const std::map<std::string, std::string>& extra);
    // Runs the main loop until the answer arrived (or timeoutMs passed).
    static CallAnswer Wait(SentRequest& request, int timeoutMs = 20000);
    CallAnswer Call(const std::string& appId, const std::string& operation,
                    const std::map<std::string, std::string>& extra, int timeoutMs = 20000) {
        return Wait(Send(appId, operation, extra), timeoutMs);
    }

private:
    std::vector<std::unique_ptr<SentRequest>> __sent;  // the listeners live as long as the caller
};

}  // namespace VarnekTest
