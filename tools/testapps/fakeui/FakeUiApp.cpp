// varnek-fake-ui: a scripted stand-in for the UI program. For every AppControl request it
//   - appends one JSON line {"operation", "client", "extra": {...}} to
//     <data folder>/fakeui-requests.jsonl ("client" is the caller's app id as the platform
//     established it);
//   - answers with the script <data folder>/fakeui-answer.json, {"result": N, "extra": {...}}
//     (default: SUCCEEDED with {"resultCode": "0"}), then ends. With "hold": true in the script
//     it keeps the answer until a message arrives on its message port "FakeUiRelease" (a user
//     taking their time; the test sends the message when the user is to be done).
// It ends by itself 30 s after it started, answered or not.
#include <Sim/EventLoop.h>
#include <Tizen/App.h>
#include <Tizen/Base/Collection/HashMap.h>
#include <Tizen/Base/Collection/IMapEnumerator.h>
#include <Tizen/Io/IMessagePortListener.h>
#include <Tizen/Io/MessagePortManager.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <optional>
#include <utility>

using namespace Tizen::App;
using namespace Tizen::Base;
using namespace Tizen::Base::Collection;

namespace {

std::string DataFile(const char* pName) { return App::GetInstance()->GetAppDataPath().ToUtf8() + pName; }

// Sends the script's answer to the request, then ends.
void Answer(RequestId reqId, const nlohmann::json& script) {
    HashMap answer(SingleObjectDeleter);
    answer.Construct();
    if (script.contains("extra") && script["extra"].is_object()) {
        for (auto it = script["extra"].begin(); it != script["extra"].end(); ++it) {
            answer.Add(new String(it.key().c_str()), new String(it.value().get<std::string>().c_str()));
        }
    }
    AppControlProviderManager::GetInstance()->SendAppControlResult(
        reqId, static_cast<AppCtrlResult>(script.value("result", 0)), &answer);
    App::GetInstance()->Terminate();
}

class FakeUiApp : public ServiceApp, public IAppControlProviderEventListener, public Tizen::Io::IMessagePortListener {
public:
    static ServiceApp* CreateInstance() { return new FakeUiApp(); }

    bool OnAppInitializing(AppRegistry& /*appRegistry*/) override {
        AppControlProviderManager::GetInstance()->SetAppControlProviderEventListener(this);
        Tizen::Io::LocalMessagePort* pPort = Tizen::Io::MessagePortManager::RequestLocalMessagePort(L"FakeUiRelease");
        if (pPort == nullptr) return false;
        pPort->AddMessagePortListener(*this);
        Sim::EventLoop::Main().AddTimer(30000, [] { App::GetInstance()->Terminate(); });
        return true;
    }

    void OnAppControlRequestReceived(RequestId reqId, const String& operationId, const String* /*pUriData*/,
                                     const String* /*pMimeType*/, const IMap* pExtraData) override {
        nlohmann::json record = {{"operation", operationId.ToUtf8()},
                                 {"client", AppControlProviderManager::GetInstance()->GetClientAppId(reqId).ToUtf8()},
                                 {"extra", nlohmann::json::object()}};
        if (pExtraData != nullptr) {
            std::unique_ptr<IMapEnumerator> e(pExtraData->GetMapEnumeratorN());
            while (e->MoveNext() == E_SUCCESS) {
                const String* k = dynamic_cast<const String*>(e->GetKey());
                const String* v = dynamic_cast<const String*>(e->GetValue());
                if (k && v) record["extra"][k->ToUtf8()] = v->ToUtf8();
            }
        }
        std::ofstream(DataFile("fakeui-requests.jsonl"), std::ios::app) << record.dump() << "\n";

        nlohmann::json script = {{"result", 0}, {"extra", {{"resultCode", "0"}}}};
        std::ifstream in(DataFile("fakeui-answer.json"));
        if (in) {
            nlohmann::json loaded = nlohmann::json::parse(in, nullptr, false);
            if (loaded.is_object()) script = loaded;
        }
        if (script.value("hold", false) && !released_) {
            held_.emplace(reqId, script);
        } else {
            Answer(reqId, script);
        }
    }

    // Any message releases the held answer (or the next one, when none is held yet).
    void OnMessageReceivedN(Tizen::Io::RemoteMessagePort* /*pSender*/, IMap* pMessage) override {
        std::unique_ptr<IMap> owned(pMessage);
        released_ = true;
        if (!held_) return;
        const auto held = std::move(*held_);
        held_.reset();
        Answer(held.first, held.second);
    }

private:
    std::optional<std::pair<RequestId, nlohmann::json>> held_;
    bool released_ = false;
};

}  // namespace

int main() {
    const result r = ServiceApp::Execute(FakeUiApp::CreateInstance, nullptr);
    return static_cast<int>(r & 0xFFFF);
}
