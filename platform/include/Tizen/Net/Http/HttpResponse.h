#pragma once
// The response of one transaction: status, header fields and the body bytes
// that have arrived and were not read yet. Owned by its transaction; exists
// once the header is complete (HttpTransaction::GetResponse is null before).
#include <Tizen/Base/ByteBuffer.h>
#include <Tizen/Base/String.h>
#include <Tizen/Net/Http/HttpHeader.h>
#include <Tizen/Net/Http/HttpTypes.h>
#include <string>

namespace Tizen { namespace Net { namespace Http {

class HttpTransaction;
class _HttpEngine;

class HttpResponse : public Tizen::Base::Object {
public:
    ~HttpResponse() override;
    HttpResponse(const HttpResponse&) = delete;
    HttpResponse& operator=(const HttpResponse&) = delete;

    NetHttpStatusCode GetStatusCode() const;
    int GetHttpStatusCode() const { return __status; }
    Tizen::Base::String GetStatusText() const;
    // "1.1" (the version of the status line, without "HTTP/").
    Tizen::Base::String GetVersion() const;
    // The response's fields, in the order received. Never null.
    HttpHeader* GetHeader() const;

    // The body bytes available now (position 0, limit = capacity = count);
    // they are consumed. Null with E_OBJ_NOT_FOUND (last result) when none.
    Tizen::Base::ByteBuffer* ReadBodyN();
    // The count of body bytes available now.
    int GetAvailableBodyLength() const { return static_cast<int>(__body.size()); }

private:
    friend class HttpTransaction;
    friend class _HttpEngine;
    HttpResponse();

    int __status = 0;
    std::string __statusText;
    std::string __version;
    HttpHeader* __pHeader;
    std::string __body;
};

}}}  // namespace Tizen::Net::Http
