// The header block of an HTTP answer as the client reads it from the network: line by
// line into the transfer, then into the response's header that the programs query.
// Properties: a field name never holds a colon; a value has no blank at either end;
// the status is a number below 1000.
#include "FuzzDevice.h"

#include "_HttpEngine.h"

#include <Tizen/Base/Collection/IList.h>
#include <Tizen/Net/Http/HttpHeader.h>

#include <memory>
#include <string>

using namespace Tizen::Net::Http;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    _HttpTransfer transfer;
    std::size_t pos = 0;
    while (pos < input.size()) {  // curl hands over one line at a time, its end included
        std::size_t end = input.find('\n', pos);
        end = end == std::string::npos ? input.size() : end + 1;
        _HttpEngine::ReadHeaderLine(transfer, input.data() + pos, end - pos);
        pos = end;
    }
    if (transfer.status < 0 || transfer.status >= 1000) Fuzz::FuzzDevice::Fail("status out of range");
    HttpHeader header;
    for (const auto& field : transfer.headerFields) {
        if (field.first.find(':') != std::string::npos) Fuzz::FuzzDevice::Fail("a colon in a field name");
        const std::string& v = field.second;
        if (!v.empty() && (v.front() == ' ' || v.front() == '\t' || v.back() == ' ' || v.back() == '\t'))
            Fuzz::FuzzDevice::Fail("an untrimmed field value");
        header.AddRawField(field.first, field.second);
    }
    std::unique_ptr<Tizen::Base::String> raw(header.GetRawHeaderN());
    std::unique_ptr<Tizen::Base::Collection::IList> names(header.GetFieldNamesN());
    for (const wchar_t* name : {L"Location", L"Set-Cookie", L"Content-Type", L"Content-Length"})
        std::unique_ptr<Tizen::Base::Collection::IList>(header.GetFieldValuesN(name));
    return 0;
}
