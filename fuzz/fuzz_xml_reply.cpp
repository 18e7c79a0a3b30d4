// An XML reply of the account servers (and the test property file, read the same way):
// the readers both programs use on it, one per execution.
#include "FuzzDevice.h"

#include "CVKXmlReply.h"

#include <Tizen/Base/Collection/ArrayList.h>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = Fuzz::FuzzDevice::DataPath() + "Result.xml";
    if (!Fuzz::FuzzDevice::WriteFile(path, data, size)) return 0;
    const char* file = path.c_str();
    // One reader per execution (each parses the file anew), chosen by the input's size so that
    // every input stays a plain file and mutations reach every reader.
    switch (size % 7) {
        case 0:
            CVKXmlReply::IsXmlFile(file, "[fuzz]");
            CVKXmlReply::IsHtmlFile(file, "[fuzz]");
            break;
        case 1: CVKXmlReply::GetValueofXmlElement(file, L"countryCode", "[fuzz]", "reader"); break;
        case 2: CVKXmlReply::GetValueofXmlElement(file, L"string", "[fuzz]"); break;
        case 3: {
            ArrayList values(SingleObjectDeleter);
            values.Construct();
            CVKXmlReply::GetValueofXmlElementFor2DepthNode(file, L"testid", values, String(), "[fuzz]");
            break;
        }
        case 4: {
            ArrayList values(SingleObjectDeleter);
            values.Construct();
            CVKXmlReply::GetValueofXmlElementFor2DepthNode(file, L"host", values, L"Varnek", "[fuzz]");
            break;
        }
        case 5: {
            String code, message;
            CVKXmlReply::GetValueofXmlElementForNetError(file, code, message,
                                                         CVKXmlReply::ERROR_NAMES_WITH_ERRORCODE_ERRORDESC, "[fuzz]");
            break;
        }
        default: delete CVKXmlReply::ParseChecklistN(file, "[fuzz]"); break;
    }
    return 0;
}
