#pragma once
// The answer a benchmark's calling application receives for its AppControl request: whether
// it arrived, whether it succeeded, and the text values of its result map.
#include <Tizen/App.h>
#include <Tizen/Base/Collection/IMapEnumerator.h>

#include <map>
#include <memory>
#include <string>

namespace Bench {

class CallerAnswer : public Tizen::App::IAppControlResponseListener {
public:
    void OnAppControlCompleteResponseReceived(const Tizen::App::AppId&, const Tizen::Base::String&,
                                              Tizen::App::AppCtrlResult code,
                                              const Tizen::Base::Collection::IMap* pExtraData) override {
        arrived = true;
        succeeded = code == Tizen::App::APP_CTRL_RESULT_SUCCEEDED;
        if (pExtraData == nullptr) return;
        std::unique_ptr<Tizen::Base::Collection::IMapEnumerator> pEntries(pExtraData->GetMapEnumeratorN());
        while (pEntries && pEntries->MoveNext() == E_SUCCESS) {
            const auto* pKey = dynamic_cast<const Tizen::Base::String*>(pEntries->GetKey());
            const auto* pValue = dynamic_cast<const Tizen::Base::String*>(pEntries->GetValue());
            if (pKey != nullptr && pValue != nullptr) values[pKey->ToUtf8()] = pValue->ToUtf8();
        }
    }
    // The value of key in the result map; empty when it is not there.
    std::string Get(const std::string& key) const {
        const auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    }
    bool arrived = false;
    bool succeeded = false;
    std::map<std::string, std::string> values;
};

}  // namespace Bench
