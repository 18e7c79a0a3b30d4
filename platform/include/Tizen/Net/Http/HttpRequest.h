#pragma once
// The request of one transaction: method, URI, header fields and body.
// Owned by its transaction (HttpTransaction::GetRequest).
#include <Tizen/Base/ByteBuffer.h>
#include <Tizen/Base/String.h>
#include <Tizen/Net/Http/HttpHeader.h>
#include <Tizen/Net/Http/HttpTypes.h>
#include <string>

namespace Tizen { namespace Net { namespace Http {

class HttpTransaction;
class _HttpEngine;

class HttpRequest : public Tizen::Base::Object {
public:
    ~HttpRequest() override;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // The full URL, query included; sent as given. E_INVALID_ARG when empty
    // or not an absolute http(s) URL. E_INVALID_STATE after submission.
    result SetUri(const Tizen::Base::String& uri);
    Tizen::Base::String GetUri() const;
    // E_INVALID_ARG for a method outside NetHttpMethod, E_INVALID_STATE after submission.
    result SetMethod(NetHttpMethod method);
    NetHttpMethod GetMethod() const { return __method; }

    // The request's fields; the program adds to them. Never null.
    HttpHeader* GetHeader() const;

    // Appends the bytes between the buffer's position and limit to the body
    // (the buffer itself is left as it was). E_INVALID_STATE after submission.
    result WriteBody(const Tizen::Base::ByteBuffer& body);
    // True once WriteBody was called (even with nothing to write).
    bool HasBody() const { return __hasBody; }
    const std::string& GetBodyBytes() const { return __body; }

private:
    friend class HttpTransaction;
    friend class _HttpEngine;
    HttpRequest();
    void SetSubmitted() { __submitted = true; }

    std::string __uri;
    NetHttpMethod __method = NET_HTTP_METHOD_GET;
    HttpHeader* __pHeader;
    std::string __body;
    bool __hasBody = false;
    bool __submitted = false;
};

}}}  // namespace Tizen::Net::Http
