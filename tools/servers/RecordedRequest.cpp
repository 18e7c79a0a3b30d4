/*
 * Header lookups on a recorded request, and its JSON form for the control API.
 */
#include "RecordedRequest.h"

#include "Text.h"

#include <nlohmann/json.hpp>

#include <strings.h>

namespace Servers {

// Names match case-insensitively and the first match wins; a missing header and an empty one both
// give "", and HasHeader tells them apart.
std::string RecordedRequest::Header(const std::string& name) const {
    for (const auto& h : headers) {
        if (::strcasecmp(h.first.c_str(), name.c_str()) == 0) {
            return h.second;
        }
    }
    return std::string();
}

bool RecordedRequest::HasHeader(const std::string& name) const {
    for (const auto& h : headers) {
        if (::strcasecmp(h.first.c_str(), name.c_str()) == 0) {
            return true;
        }
    }
    return false;
}

// Names come in recorded order with their original case, and duplicates are kept.
std::vector<std::string> RecordedRequest::HeaderNames() const {
    std::vector<std::string> names;
    names.reserve(headers.size());
    for (const auto& h : headers) {
        names.push_back(h.first);
    }
    return names;
}

nlohmann::json RecordedRequest::ToJson() const {
    nlohmann::json j;
    j["sequence"] = sequence;
    j["role"] = role;
    j["kind"] = kind;
    j["method"] = Text::ValidUtf8(method);
    j["target"] = Text::ValidUtf8(target);
    j["path"] = Text::ValidUtf8(path);
    j["query"] = Text::ValidUtf8(query);
    nlohmann::json hs = nlohmann::json::array();
    for (const auto& h : headers) {
        hs.push_back({Text::ValidUtf8(h.first), Text::ValidUtf8(h.second)});
    }
    j["headers"] = std::move(hs);
    j["body"] = Text::ValidUtf8(body);
    // bodyBase64 carries the exact bytes, which a JSON string cannot hold when the body is not
    // UTF-8.
    j["bodyBase64"] = Text::Base64Encode(body);
    return j;
}

}  // namespace Servers
