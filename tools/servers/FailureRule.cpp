#include "FailureRule.h"

#include <nlohmann/json.hpp>

namespace Servers {

bool FailureRule::FromJson(const nlohmann::json& j, FailureRule& out, std::string& error) {
    if (!j.is_object()) {
        error = "a failure rule is a JSON object";
        return false;
    }
    FailureRule rule;
    try {
        rule.kind = j.value("kind", std::string());
        rule.status = j.value("status", 0);
        rule.code = j.value("code", std::string());
        rule.message = j.value("message", std::string());
        rule.delayMs = j.value("delayMs", 0);
        rule.drop = j.value("drop", false);
        rule.times = j.value("times", -1);
    } catch (const nlohmann::json::exception& e) {
        error = std::string("bad failure rule: ") + e.what();
        return false;
    }
    if (rule.kind.empty()) {
        error = "a failure rule needs a kind";
        return false;
    }
    if (rule.status == 0 && !rule.code.empty()) {
        rule.status = 400;
    }
    if (rule.status != 0 && (rule.status < 100 || rule.status > 599)) {
        error = "status must be an HTTP status";
        return false;
    }
    if (rule.delayMs < 0 || rule.times == 0 || rule.times < -1) {
        error = "delayMs must be >= 0 and times -1 or > 0";
        return false;
    }
    out = rule;
    return true;
}

nlohmann::json FailureRule::ToJson() const {
    return {{"kind", kind}, {"status", status}, {"code", code}, {"message", message},
            {"delayMs", delayMs}, {"drop", drop}, {"times", times}};
}

}  // namespace Servers
