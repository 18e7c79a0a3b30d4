// The header fields and body of a request (see _HttpRequestContent.h).
#include "_HttpRequestContent.h"

#include "_HttpTransfer.h"

#include <algorithm>

namespace Tizen { namespace Net { namespace Http {

// The fields are replaced before any check, so on E_INVALID_ARG the object already holds the new
// fields and the untrimmed body.
result _HttpRequestContent::Take(const Fields& common, const Fields& own, const std::string& written,
                                 bool bodyWritten) {
    fields = common;
    fields.insert(fields.end(), own.begin(), own.end());
    body = written;
    hasBody = bodyWritten;
    const std::string* pLength = nullptr;
    for (const auto& f : fields) {
        if (_HttpTransfer::FieldNameIs(f.first, "Content-Length")) {
            // Repeated Content-Length fields pass only with identical text: "5" and "5" pass,
            // while "5" and "05" fail.
            if (pLength != nullptr && *pLength != f.second) return E_INVALID_ARG;
            pLength = &f.second;
        }
    }
    if (pLength != nullptr) {
        long long n = 0;
        if (!_HttpTransfer::ParseCount(*pLength, n) || n > static_cast<long long>(body.size())) return E_INVALID_ARG;
        // Written "abcd" with Content-Length 2 keeps "ab", while a count of 5 fails above.
        body.resize(static_cast<std::size_t>(n));
        hasBody = hasBody || n > 0;
    } else if (!body.empty() && body.back() == '\0') {
        body.pop_back();
    }
    return E_SUCCESS;
}

bool _HttpRequestContent::Has(const char* name) const {
    return std::any_of(fields.begin(), fields.end(), [name](const std::pair<std::string, std::string>& f) {
        return _HttpTransfer::FieldNameIs(f.first, name);
    });
}

}}}  // namespace Tizen::Net::Http
