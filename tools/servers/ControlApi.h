#pragma once

#include "Reply.h"

#include <string>

namespace Servers {

class AccountServers;

// The control endpoints under "/__control/" through which another process (the device tool, a
// script) reads the record of requests, resets the servers, sets failure rules and seeds state.
// Bodies and replies are JSON; README.md lists the endpoints.
class ControlApi {
public:
    static constexpr const char* kPrefix = "/__control/";

    explicit ControlApi(AccountServers& servers);

    // path starts with kPrefix; query is the text after "?".
    Reply Handle(const std::string& method, const std::string& path, const std::string& query, const std::string& body);

private:
    AccountServers& servers_;
};

}  // namespace Servers
