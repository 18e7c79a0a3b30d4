/*
 * Reads out a response's status code, status text, version, header and body; the response owns its
 * header.
 */
#include <Tizen/Net/Http/HttpResponse.h>

using namespace Tizen::Base;

namespace Tizen { namespace Net { namespace Http {

HttpResponse::HttpResponse() : __pHeader(new HttpHeader()) {}

HttpResponse::~HttpResponse() { delete __pHeader; }

NetHttpStatusCode HttpResponse::GetStatusCode() const { return static_cast<NetHttpStatusCode>(__status); }

String HttpResponse::GetStatusText() const { return String(__statusText.c_str()); }

String HttpResponse::GetVersion() const { return String(__version.c_str()); }

HttpHeader* HttpResponse::GetHeader() const { return __pHeader; }

ByteBuffer* HttpResponse::ReadBodyN() {
    // The body can be read once: it is cleared after copying, so a second call gets null with
    // E_OBJ_NOT_FOUND.
    if (__body.empty()) {
        SetLastResult(E_OBJ_NOT_FOUND);
        return nullptr;
    }
    auto* pBuffer = new ByteBuffer();
    result r = pBuffer->Construct(static_cast<int>(__body.size()));
    if (IsFailed(r)) {
        delete pBuffer;
        SetLastResult(r);
        return nullptr;
    }
    pBuffer->SetArray(reinterpret_cast<const byte*>(__body.data()), 0, static_cast<int>(__body.size()));
    // SetArray leaves the position after the copied bytes; Flip sets the limit there and the
    // position to zero, so the caller reads from the start.
    pBuffer->Flip();
    __body.clear();
    SetLastResult(E_SUCCESS);
    return pBuffer;
}

}}}  // namespace Tizen::Net::Http
