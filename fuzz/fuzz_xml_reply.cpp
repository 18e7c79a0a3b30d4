// An XML reply of the account servers (and the test property file, read the same way):
// every reader both programs use on it.
#include "FuzzDevice.h"

#include "CVKXmlReply.h"

#include <Tizen/Base/Collection/ArrayList.h>

#include <memory>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = Fuzz::FuzzDevice::DataPath() + "Result.xml";
    if (!Fuzz::FuzzDevice::WriteFile(path, data, size)) return 0;
    const char* file = path.c_str();
    CVKXmlReply::IsXmlFile(file, "[fuzz]");
    CVKXmlReply::IsHtmlFile(file, "[fuzz]");
    for (const wchar_t* name : {L"countryCode", L"userID", L"string", L"boolean", L"url"})
        CVKXmlReply::GetValueofXmlElement(file, String(name), "[fuzz]", "reader");
    ArrayList values(SingleObjectDeleter);
    values.Construct();
    CVKXmlReply::GetValueofXmlElementFor2DepthNode(file, L"testid", values, String(), "[fuzz]");
    CVKXmlReply::GetValueofXmlElementFor2DepthNode(file, L"host", values, L"Varnek", "[fuzz]");
    String code, message;
    CVKXmlReply::GetValueofXmlElementForNetError(file, code, message,
                                                 CVKXmlReply::ERROR_NAMES_WITH_ERRORCODE_ERRORDESC, "[fuzz]");
    std::unique_ptr<TncMandatoryParam> checklist(CVKXmlReply::ParseChecklistN(file, "[fuzz]"));
    return 0;
}
