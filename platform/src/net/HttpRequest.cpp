/*
 * Holds a request's URI, method, header and body. SetUri, SetMethod and WriteBody each return
 * E_INVALID_STATE once the submitted flag is set. The request owns the header it creates at
 * construction.
 */
#include <Tizen/Net/Http/HttpRequest.h>

using namespace Tizen::Base;

namespace Tizen { namespace Net { namespace Http {

HttpRequest::HttpRequest() : __pHeader(new HttpHeader()) {}

HttpRequest::~HttpRequest() { delete __pHeader; }

result HttpRequest::SetUri(const String& uri) {
    if (__submitted) return E_INVALID_STATE;
    std::string text = uri.ToUtf8();
    // An empty URI is refused. Bytes above DEL, such as UTF-8 multibyte characters, pass the loop
    // below.
    if (text.empty()) return E_INVALID_ARG;
    for (unsigned char c : text) {
        if (c <= 0x20 || c == 0x7F) return E_INVALID_ARG;  // no blanks or control characters
    }
    __uri = std::move(text);
    return E_SUCCESS;
}

String HttpRequest::GetUri() const { return String(__uri.c_str()); }

result HttpRequest::SetMethod(NetHttpMethod method) {
    if (__submitted) return E_INVALID_STATE;
    // The range check relies on the enum order from GET through CONNECT.
    if (method < NET_HTTP_METHOD_GET || method > NET_HTTP_METHOD_CONNECT) return E_INVALID_ARG;
    __method = method;
    return E_SUCCESS;
}

HttpHeader* HttpRequest::GetHeader() const { return __pHeader; }

result HttpRequest::WriteBody(const ByteBuffer& body) {
    if (__submitted) return E_INVALID_STATE;
    const byte* p = body.GetPointer();
    int n = body.GetRemaining();
    // Appends the bytes from the buffer's position to its limit, without moving the position.
    // Repeated calls add to the body, and even an empty write marks the request as having a body.
    if (p != nullptr && n > 0) {
        __body.append(reinterpret_cast<const char*>(p) + body.GetPosition(), static_cast<std::size_t>(n));
    }
    __hasBody = true;
    return E_SUCCESS;
}

}}}  // namespace Tizen::Net::Http
