#pragma once
// What a request sends besides its request line: its header fields and its body, as the
// program gave them (see HttpTransaction::Submit).
#include <Tizen/Base/Result.h>
#include <string>
#include <utility>
#include <vector>

namespace Tizen { namespace Net { namespace Http {

struct _HttpRequestContent {
    using Fields = std::vector<std::pair<std::string, std::string>>;

    Fields fields;  // the session's common ones, then the request's, in order
    std::string body;
    bool hasBody = false;

    // Takes the fields and the written body. The body is exactly "Content-Length" bytes when the
    // program gave that field, otherwise the written bytes without a terminating zero byte.
    // E_INVALID_ARG when two Content-Length fields disagree, or one is no count or more than
    // was written.
    result Take(const Fields& common, const Fields& own, const std::string& written, bool bodyWritten);
    // Whether a field of that name (letter case aside) is among them.
    bool Has(const char* name) const;
};

}}}  // namespace Tizen::Net::Http
