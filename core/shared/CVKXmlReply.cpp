#include "CVKXmlReply.h"

#include <Tizen/Base/Log.h>
#include <Tizen/Base/Utility/StringUtil.h>
#include <Tizen/Io/File.h>
#include <Tizen/Io/FileAttributes.h>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

using Tizen::Base::String;
using Tizen::Base::Collection::IList;
using Tizen::Base::Utility::StringUtil;
using Tizen::Io::File;
using Tizen::Io::FileAttributes;

namespace {

const long long MAX_REPLY_SIZE = 16 * 1024 * 1024;

struct XmlDocFree {
    void operator()(xmlDoc* p) const { xmlFreeDoc(p); }
};
using XmlDocPtr = std::unique_ptr<xmlDoc, XmlDocFree>;

// The file's bytes through the platform's file class (device paths mapped).
bool ReadBytes(const String& path, std::vector<char>& bytes)
{
    FileAttributes attributes;
    if (IsFailed(File::GetAttributes(path, attributes))) {
        return false;
    }
    const long long size = attributes.GetFileSize();
    if (size <= 0 || size > MAX_REPLY_SIZE) {
        return false;
    }
    File file;
    if (IsFailed(file.Construct(path, "r"))) {
        return false;
    }
    bytes.assign(static_cast<size_t>(size), '\0');
    const int read = file.Read(bytes.data(), static_cast<int>(size));
    if (read <= 0) {
        return false;
    }
    bytes.resize(static_cast<size_t>(read));
    return true;
}

XmlDocPtr ParseXml(const char* pPath)
{
    std::vector<char> bytes;
    if (pPath == nullptr || !ReadBytes(String(pPath), bytes)) {
        return XmlDocPtr();
    }
    return XmlDocPtr(xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                                   XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
}

bool NameIs(const xmlNode* pNode, const String& name)
{
    if (pNode == nullptr || pNode->name == nullptr) {
        return false;
    }
    return String(reinterpret_cast<const char*>(pNode->name)).Equals(name, true);
}

String NodeName(const xmlNode* pNode)
{
    if (pNode == nullptr || pNode->name == nullptr) {
        return String();
    }
    return String(reinterpret_cast<const char*>(pNode->name));
}

bool IsElementWithContent(const xmlNode* pNode)
{
    return pNode != nullptr && pNode->type == XML_ELEMENT_NODE && pNode->children != nullptr;
}

xmlNode* FirstElementChild(const xmlNode* pNode)
{
    for (xmlNode* p = pNode != nullptr ? pNode->children : nullptr; p != nullptr; p = p->next) {
        if (p->type == XML_ELEMENT_NODE) {
            return p;
        }
    }
    return nullptr;
}

xmlNode* LastElementChild(const xmlNode* pNode)
{
    xmlNode* pLast = nullptr;
    for (xmlNode* p = pNode != nullptr ? pNode->children : nullptr; p != nullptr; p = p->next) {
        if (p->type == XML_ELEMENT_NODE) {
            pLast = p;
        }
    }
    return pLast;
}

String ElementText(const xmlNode* pNode)
{
    if (pNode == nullptr || pNode->children == nullptr || pNode->children->content == nullptr) {
        return String();
    }
    String text;
    if (IsFailed(StringUtil::Utf8ToString(reinterpret_cast<const char*>(pNode->children->content), text))) {
        return String();
    }
    return text;
}

String NotAvailableAsEmpty(const String& text)
{
    if (text.Equals(L"N/A", true) || text.Equals(L"N/A N/A", true)) {
        return String();
    }
    return text;
}

// The common opening: the file exists and parses, has a root, and the root
// has a child node.
xmlNode* OpenXmlRoot(const char* pPath, const char* pTag, XmlDocPtr& doc)
{
    if (pPath == nullptr || !File::IsFileExist(String(pPath))) {
        AppLogException("%s Xml file is not exist", pTag);
        return nullptr;
    }
    doc = ParseXml(pPath);
    if (!doc) {
        AppLogException("%s pDocument is null", pTag);
        return nullptr;
    }
    xmlNode* pRoot = xmlDocGetRootElement(doc.get());
    if (pRoot == nullptr) {
        AppLogException("%s pRoot is null", pTag);
        return nullptr;
    }
    if (pRoot->children == nullptr) {
        AppLogException("%s pCurrentElement is null", pTag);
        return nullptr;
    }
    return pRoot;
}

}  // namespace

bool CVKXmlReply::IsXmlFile(const char* pPath, const char* pTag)
{
    if (pPath == nullptr || !File::IsFileExist(String(pPath))) {
        AppLog("%s IsXmlFile  Xml file is not exist", pTag);
        return false;
    }
    XmlDocPtr doc = ParseXml(pPath);
    return doc && xmlDocGetRootElement(doc.get()) != nullptr;
}

bool CVKXmlReply::IsHtmlFile(const char* pPath, const char* pTag)
{
    if (pPath == nullptr || !File::IsFileExist(String(pPath))) {
        AppLog("%s IsHtmlFile file is not exist", pTag);
        return false;
    }
    std::vector<char> bytes;
    if (!ReadBytes(String(pPath), bytes)) {
        return false;
    }
    const std::string text(bytes.data(), bytes.size());
    return text.find("<HTML>") != std::string::npos && text.find("<HEAD>") != std::string::npos;
}

String CVKXmlReply::GetValueofXmlElement(const char* pPath, const String& name, const char* pTag)
{
    XmlDocPtr doc;
    xmlNode* pRoot = OpenXmlRoot(pPath, pTag, doc);
    if (pRoot == nullptr) {
        return String();
    }
    xmlNode* pCurrent = pRoot->children;
    while (pCurrent != nullptr) {
        xmlNode* pContinueFrom = pCurrent;
        if (IsElementWithContent(pCurrent)) {
            if (NameIs(pCurrent, name)) {
                return NotAvailableAsEmpty(ElementText(pCurrent));
            }
            xmlNode* pFirst = FirstElementChild(pCurrent);
            if (pFirst != nullptr) {
                if (NameIs(pFirst, name)) {
                    return NotAvailableAsEmpty(ElementText(pFirst));
                }
                pContinueFrom = pFirst;
            }
        }
        // Next sibling, else the next sibling of the nearest ancestor below the root.
        pCurrent = nullptr;
        for (xmlNode* p = pContinueFrom; p != nullptr && p != pRoot; p = p->parent) {
            if (p->next != nullptr) {
                pCurrent = p->next;
                break;
            }
        }
    }
    AppLog("%s no searching..", pTag);
    return String();
}

result CVKXmlReply::GetValueofXmlElementFor2DepthNode(const char* pPath, const String& name, IList& out,
                                                      const String& filter, const char* pTag)
{
    AppLog("%s GetValueofXmlElementFor2DepthNode()", pTag);
    XmlDocPtr doc;
    xmlNode* pRoot = OpenXmlRoot(pPath, pTag, doc);
    if (pRoot == nullptr) {
        return E_FAILURE;
    }
    for (xmlNode* pGroup = pRoot->children; pGroup != nullptr; pGroup = pGroup->next) {
        if (!IsElementWithContent(pGroup)) {
            continue;
        }
        if (NameIs(pGroup, name)) {
            out.Add(new (std::nothrow) String(ElementText(pGroup)));
            break;
        }
        bool filterMatched = false;
        bool found = false;
        for (xmlNode* pChild = pGroup->children; pChild != nullptr; pChild = pChild->next) {
            if (!IsElementWithContent(pChild)) {
                continue;
            }
            if (filter.IsEmpty()) {
                if (NameIs(pChild, name)) {
                    out.Add(new (std::nothrow) String(ElementText(pChild)));
                    found = true;
                    break;
                }
            } else {
                if (ElementText(pChild).Equals(filter, true)) {
                    filterMatched = true;
                }
                if (NameIs(pChild, name) && filterMatched) {
                    out.Add(new (std::nothrow) String(ElementText(pChild)));
                }
            }
        }
        if (found) {
            AppLog("%s GetValueofXmlElementFor2DepthNode Found!!", pTag);
            break;
        }
    }
    return E_SUCCESS;
}

result CVKXmlReply::GetValueofXmlElementForNetError(const char* pPath, String& code, String& message,
                                                    const char* pTag)
{
    XmlDocPtr doc;
    xmlNode* pRoot = OpenXmlRoot(pPath, pTag, doc);
    if (pRoot == nullptr) {
        return E_FAILURE;
    }
    for (xmlNode* pNode = pRoot->children; pNode != nullptr; pNode = pNode->next) {
        if (!IsElementWithContent(pNode)) {
            continue;
        }
        if (NameIs(pNode, L"code") || NameIs(pNode, L"ErrorCode")) {
            code = ElementText(pNode);
        } else if (NameIs(pNode, L"message") || NameIs(pNode, L"ErrorDesc")) {
            message = ElementText(pNode);
        }
    }
    AppLog("%s no searching..", pTag);
    return E_SUCCESS;
}

TncMandatoryParam* CVKXmlReply::ParseChecklistN(const char* pPath, const char* pTag)
{
    if (pPath == nullptr || !File::IsFileExist(String(pPath))) {
        AppLogException("%s Xml file is not exist", pTag);
        return nullptr;
    }
    XmlDocPtr doc = ParseXml(pPath);
    xmlNode* pRoot = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    // A reply without field elements is unreadable, not "nothing required".
    xmlNode* pFirstField = FirstElementChild(pRoot);
    if (pRoot == nullptr || pFirstField == nullptr || pFirstField->children == nullptr) {
        AppLogException("%s ParseXmlSetValues unreadable checklist reply", pTag);
        return nullptr;
    }
    TncMandatoryParam* pParam = new (std::nothrow) TncMandatoryParam();
    if (pParam == nullptr) {
        return nullptr;
    }
    bool sawChecklistField = false;
    for (xmlNode* pNode = pRoot->children; pNode != nullptr; pNode = pNode->next) {
        if (!IsElementWithContent(pNode)) {
            continue;
        }
        const String name = NodeName(pNode);
        if (name.Equals(L"requireTncAccepted", true) || name.Equals(L"requireEmailValidation", true) ||
            name.Equals(L"privacyAccepted", true) || name.Equals(L"requireNameCheck", true)) {
            sawChecklistField = true;
        }
        if (name.Equals(L"mobileCountryCode", true)) {
            pParam->mobileCountryCode = ElementText(pNode);
        } else if (name.Equals(L"userCountryCode", true)) {
            pParam->userCountryCode = ElementText(pNode);
        } else if (name.Equals(L"requireTncAccepted", true)) {
            pParam->requireTncAccepted = ElementText(pNode);
        } else if (name.Equals(L"requireEmailValidation", true)) {
            pParam->requireEmailValidation = ElementText(pNode);
        } else if (name.Equals(L"privacyAccepted", true)) {
            pParam->privacyAccepted = ElementText(pNode);
        } else if (name.Equals(L"requireNameCheck", true)) {
            pParam->requireNameCheck = ElementText(pNode);
        }
        if (name.Equals(L"mandatoryCheckListVO", true)) {
            // The last field named by the checklist decides.
            xmlNode* pLast = LastElementChild(pNode);
            if (pLast != nullptr) {
                pParam->isAddInfomarion = !NameIs(pLast, L"prefixName") && !NameIs(pLast, L"genderTypeCode") &&
                                          !NameIs(pLast, L"relationshepStatusCode");
            }
        } else {
            pParam->isAddInfomarion = false;
        }
    }
    if (!sawChecklistField) {
        // Some other document (an error page, another reply): not a checklist.
        AppLogException("%s ParseXmlSetValues no checklist field", pTag);
        delete pParam;
        return nullptr;
    }
    return pParam;
}
