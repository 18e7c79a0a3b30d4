#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Servers {

// One request as the server received it.
struct RecordedRequest {
    std::uint64_t sequence = 0;  // 1, 2, 3 ... in arrival order since the last reset
    std::string role;            // "auth", "profile", "account", "license", "legal"; "" when unknown
    std::string kind;            // request kind name (RequestCatalogue); "unknown" when none matched
    std::string method;          // as on the request line
    std::string target;          // request target as on the request line (path and query, not decoded)
    std::string path;            // target up to "?"
    std::string query;           // target after "?", without it; "" when none
    std::vector<std::pair<std::string, std::string>> headers;  // in order, names verbatim
    std::string body;                                          // body bytes exactly as received

    // The first header of that name (compared without regard to case), or "" when none.
    std::string Header(const std::string& name) const;
    bool HasHeader(const std::string& name) const;
    // The header names in order.
    std::vector<std::string> HeaderNames() const;

    // {"sequence", "role", "kind", "method", "target", "path", "query",
    //  "headers": [[name, value], ...], "body": text (invalid UTF-8 replaced), "bodyBase64": bytes}
    nlohmann::json ToJson() const;
};

}  // namespace Servers
