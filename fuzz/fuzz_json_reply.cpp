// A JSON reply of the account servers as both programs read it: the reply file, the
// platform's JSON parser, the flattening walk and the lookups the programs make.
// Property: for a reply that is an object (as every reply is), the walk pairs every
// name with one value. (A bare scalar at the top adds a value without a name.)
#include "FuzzDevice.h"

#include "CVKJsonReply.h"

#include <Tizen/Base/Collection/ArrayList.h>
#include <Tizen/Base/Collection/LinkedList.h>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = Fuzz::FuzzDevice::DataPath() + "Result.json";
    if (!Fuzz::FuzzDevice::WriteFile(path, data, size)) return 0;
    ArrayList names(SingleObjectDeleter);
    names.Construct(10);
    LinkedList values(SingleObjectDeleter);
    if (!CVKJsonReply::FlattenFile(String(path.c_str()), names, values, "[fuzz] ", "reply")) {
        if (names.GetCount() != 0 || values.GetCount() != 0) Fuzz::FuzzDevice::Fail("a failed read left values");
        return 0;
    }
    std::size_t first = 0;
    while (first < size && (data[first] == ' ' || data[first] == '\t' || data[first] == '\r' || data[first] == '\n'))
        ++first;
    const bool object = first < size && data[first] == '{';
    if (object && names.GetCount() != values.GetCount()) Fuzz::FuzzDevice::Fail("names and values do not pair up");
    for (const wchar_t* name : {L"access_token", L"userauth_token", L"userId", L"deviceID", L"result"})
        CVKJsonReply::ValueOf(names, values, String(name));
    String code(L"unset"), description(L"unset");
    CVKJsonReply::ReadNetError(names, values, code, description);
    return 0;
}
