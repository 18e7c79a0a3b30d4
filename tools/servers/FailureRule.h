#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace Servers {

// How the server is told to fail one request kind.
//
// A rule that matches a request acts in this order: wait delayMs (a slow answer), then either drop
// the connection without any reply (drop), or answer the HTTP status with body as it stands (a
// reply cut short, or one that is not what the kind answers), or answer the HTTP status with the
// server error code and message in the reply format of the kind (status > 0), or, with none of
// these, give the normal answer late. A rule applies to `times` requests and is then used up; -1
// means every request.
struct FailureRule {
    std::string kind;     // request kind name, or "*" for every kind
    int status = 0;       // HTTP status of the error answer; 0: no error answer
    std::string code;     // server error code, e.g. "AUT_1302"
    std::string message;  // error message / description
    int delayMs = 0;      // wait before answering (or before dropping)
    bool drop = false;    // close the connection without a reply
    int times = -1;       // how many requests it applies to; -1 = all
    std::string body = "";  // the answer's body as it stands, in the kind's content type; "": none

    // Reads {"kind", "status", "code", "message", "delayMs", "drop", "times", "body"}; a rule with
    // a code and no status gets status 400, one with a body and no status 200. Returns false (with
    // a reason) when the object is unusable.
    static bool FromJson(const nlohmann::json& j, FailureRule& out, std::string& error);
    nlohmann::json ToJson() const;
};

}  // namespace Servers
