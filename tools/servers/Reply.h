#pragma once

#include "RequestKind.h"

#include <string>

namespace Servers {

// What the server answers to one request.
struct Reply {
    int status = 200;
    std::string contentType;
    std::string body;
    std::string location;  // a redirection's "Location" header

    static Reply Xml(const std::string& body, int status = 200);
    static Reply Json(const std::string& body, int status = 200);
    static Reply Text(const std::string& body, int status = 200);
    static Reply Html(const std::string& body, int status = 200);
    // 302 to location (an HTML body that names it).
    static Reply Redirect(const std::string& location);
    // An error answer in the format a kind's error reader expects:
    //   XML  <?xml version="1.0" encoding="UTF-8"?><error><code>C</code><message>M</message></error>
    //   JSON {"error":"server_error","error_code":"C","error_description":"M"}
    //   HTML / text: a small HTML page naming the code and message
    static Reply Error(ReplyFormat format, int status, const std::string& code, const std::string& message);
};

}  // namespace Servers
