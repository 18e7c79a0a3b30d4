#pragma once

#include "RequestKind.h"

#include <string>
#include <vector>

namespace Servers {

// Every request kind the two programs send to the account servers.
//
// All five host roles are served on one port: no two roles share a method and path, so the path
// alone says which role a request is for.
class RequestCatalogue {
public:
    static const std::vector<RequestKind>& All();

    // The kind of a request; captures receives the path's variable parts (percent-decoded), e.g.
    // the user id of "/profile/user/{userId}/devices". Null when no kind matches.
    static const RequestKind* Identify(const std::string& method, const std::string& path,
                                       std::vector<std::string>* captures);
    static const RequestKind* ByName(const std::string& name);
    static const char* FormatName(ReplyFormat format);
};

}  // namespace Servers
