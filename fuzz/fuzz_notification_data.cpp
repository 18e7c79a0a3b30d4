// The launch data of a notification ("NOTICASE2;noticase:noti_tnc;KEY:...;"): the
// notification carries it, and whoever can post a notification on the device chooses
// it. Read as the UI program's core reads it into its field map.
// Property: a label holds neither ';' nor ':', a value no ';'.
#include "FuzzDevice.h"

#include "CJXUtil.h"

#include <Tizen/Base/Collection/HashMap.h>
#include <Tizen/Base/Collection/IMapEnumerator.h>

#include <memory>
#include <string>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CJXUtil* pUtil = (CJXUtil::CreateInstance(), CJXUtil::GetInstance());
    // The platform hands the data over as text: bytes that are not UTF-8 become U+FFFD.
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.find('\0') != std::string::npos) return 0;
    HashMap fields(SingleObjectDeleter);
    fields.Construct();
    pUtil->GetTagFieldList(String(bytes.c_str()), fields);
    std::unique_ptr<IMapEnumerator> e(fields.GetMapEnumeratorN());
    while (e && e->MoveNext() == E_SUCCESS) {
        const String* pLabel = static_cast<const String*>(e->GetKey());
        const String* pValue = static_cast<const String*>(e->GetValue());
        if (pLabel->Contains(L";") || pLabel->Contains(L":") || pLabel->IsEmpty() || pValue->Contains(L";"))
            Fuzz::FuzzDevice::Fail("a field that crosses a separator");
    }
    return 0;
}
