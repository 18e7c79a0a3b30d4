/*
 * Reads a failure rule from JSON and writes it back. FromJson reads each member with its default,
 * fills in a missing status from the code or the body, and checks the ranges. It writes out only
 * after every check passes, so out is untouched on any failure. ToJson writes all eight members
 * under the keys FromJson reads.
 */
#include "FailureRule.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <stdexcept>

namespace Servers {

namespace {

// The whole-number member key of j (fallback when absent). A number that is not whole or does
// not fit an int is refused: converting it would be undefined.
int IntMember(const nlohmann::json& j, const char* key, int fallback) {
    const auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_number_integer()) throw std::invalid_argument(std::string(key) + " must be a whole number");
    // An unsigned value is only checked against INT_MAX and a signed one against both bounds, e.g.
    // 3000000000 is out of range.
    const bool fits = it->is_number_unsigned()
                          ? it->get<unsigned long long>() <= static_cast<unsigned long long>(INT_MAX)
                          : it->get<long long>() >= INT_MIN && it->get<long long>() <= INT_MAX;
    if (!fits) throw std::invalid_argument(std::string(key) + " is out of range");
    // The range check has already passed, so the cast is exact.
    return static_cast<int>(it->get<long long>());
}

}  // namespace

bool FailureRule::FromJson(const nlohmann::json& j, FailureRule& out, std::string& error) {
    if (!j.is_object()) {
        error = "a failure rule is a JSON object";
        return false;
    }
    FailureRule rule;
    try {
        // value() throws a type error when a key is present with the wrong type, e.g. "kind": 5;
        // it is caught below.
        rule.kind = j.value("kind", std::string());
        rule.status = IntMember(j, "status", 0);
        rule.code = j.value("code", std::string());
        rule.message = j.value("message", std::string());
        rule.delayMs = IntMember(j, "delayMs", 0);
        rule.drop = j.value("drop", false);
        rule.times = IntMember(j, "times", -1);
        rule.body = j.value("body", std::string());
    } catch (const nlohmann::json::exception& e) {
        error = std::string("bad failure rule: ") + e.what();
        return false;
    } catch (const std::invalid_argument& e) {
        error = std::string("bad failure rule: ") + e.what();
        return false;
    }
    if (rule.kind.empty()) {
        error = "a failure rule needs a kind";
        return false;
    }
    // The code is tested first, so a rule with a code and a body but no status gets 400.
    if (rule.status == 0 && !rule.code.empty()) {
        rule.status = 400;
    }
    if (rule.status == 0 && !rule.body.empty()) {
        rule.status = 200;
    }
    // 0 is allowed and means no error answer; any other status must lie in 100..599.
    if (rule.status != 0 && (rule.status < 100 || rule.status > 599)) {
        error = "status must be an HTTP status";
        return false;
    }
    // -1 means unlimited; 0 or anything below -1 is refused.
    if (rule.delayMs < 0 || rule.times == 0 || rule.times < -1) {
        error = "delayMs must be >= 0 and times -1 or > 0";
        return false;
    }
    out = rule;
    return true;
}

nlohmann::json FailureRule::ToJson() const {
    return {{"kind", kind},       {"status", status}, {"code", code},  {"message", message},
            {"delayMs", delayMs}, {"drop", drop},     {"times", times}, {"body", body}};
}

}  // namespace Servers
