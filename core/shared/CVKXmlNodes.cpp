/*
 * Wraps libxml2 for the reply readers. ReadBytes loads a file within a size bound. ParseXml and
 * ParseXmlBytes hand bytes to xmlReadMemory and return a DocPtr that frees the document.
 * OpenXmlRoot and OpenFieldReply are the two checked ways from a path to a root. The node helpers
 * accept null and look only at what they need, so readers chain them without testing each step.
 * Every xmlNode they return points into the DocPtr's document and is valid only while that DocPtr
 * lives.
 */
#include "CVKXmlNodes.h"

#include <Sim/ReplyLimit.h>
#include <Tizen/Base/Log.h>
#include <Tizen/Base/Utility/StringUtil.h>
#include <Tizen/Io/File.h>
#include <Tizen/Io/FileAttributes.h>

#include <libxml/parser.h>

#include <string>

using Tizen::Base::String;
using Tizen::Base::Utility::StringUtil;
using Tizen::Io::File;
using Tizen::Io::FileAttributes;

bool CVKXmlNodes::ReadBytes(const String& path, std::vector<char>& bytes) {
    FileAttributes attributes;
    if (IsFailed(File::GetAttributes(path, attributes))) {
        return false;
    }
    const long long size = attributes.GetFileSize();
    // Empty files and files over Sim::kMaxReplyBytes are refused before the file is opened.
    if (size <= 0 || size > Sim::kMaxReplyBytes) {
        return false;
    }
    File file;
    if (IsFailed(file.Construct(path, "r"))) {
        return false;
    }
    bytes.assign(static_cast<size_t>(size), '\0');
    const int read = file.Read(bytes.data(), static_cast<int>(size));
    // A read of zero or less fails; a short read keeps only the bytes actually read.
    if (read <= 0) {
        return false;
    }
    bytes.resize(static_cast<size_t>(read));
    return true;
}

CVKXmlNodes::DocPtr CVKXmlNodes::ParseXml(const char* pPath) {
    std::vector<char> bytes;
    if (pPath == nullptr || !ReadBytes(String(pPath), bytes)) {
        return DocPtr();
    }
    // XML_PARSE_NONET keeps the parser from fetching anything over the network, and NOERROR and
    // NOWARNING silence libxml2's own output. A failed parse gives null, held as an empty DocPtr.
    return DocPtr(xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
}

CVKXmlNodes::DocPtr CVKXmlNodes::ParseXmlBytes(const std::string& bytes) {
    // Same bound as ReadBytes, so a reply held in memory is no larger than a reply file could be.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(Sim::kMaxReplyBytes)) {
        return DocPtr();
    }
    return DocPtr(xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
}

xmlNode* CVKXmlNodes::OpenFieldReply(const char* pPath, const char* pTag, const char* pReader, DocPtr& doc) {
    // Only a missing file is logged. A parse failure, a missing root or an empty first element
    // child returns null silently.
    if (pPath == nullptr || !File::IsFileExist(String(pPath))) {
        std::string prefix(pTag != nullptr ? pTag : "");
        if (pReader != nullptr) {
            prefix.append(" ").append(pReader);
        }
        AppLogException("%s Xml file is not exist", prefix.c_str());
        return nullptr;
    }
    doc = ParseXml(pPath);
    xmlNode* pRoot = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    // Whitespace between elements does not count either way.
    const xmlNode* pFirst = FirstElementChild(pRoot);
    // pRoot may be null here; FirstElementChild then gives null, and so does this.
    return pFirst != nullptr && pFirst->children != nullptr ? pRoot : nullptr;
}

// Unlike OpenFieldReply, every failing step is logged. needRootChild accepts any child node, a
// whitespace text node included.
xmlNode* CVKXmlNodes::OpenXmlRoot(const char* pPath, const char* pTag, const char* pReader, DocPtr& doc,
                                  bool needRootChild) {
    std::string prefix(pTag != nullptr ? pTag : "");
    if (pReader != nullptr) {
        prefix.append(" ").append(pReader);
    }
    if (pPath == nullptr || !File::IsFileExist(String(pPath))) {
        AppLogException("%s Xml file is not exist", prefix.c_str());
        return nullptr;
    }
    doc = ParseXml(pPath);
    if (!doc) {
        AppLogException("%s pDocument is null", prefix.c_str());
        return nullptr;
    }
    xmlNode* pRoot = xmlDocGetRootElement(doc.get());
    if (pRoot == nullptr) {
        AppLogException("%s pRoot is null", prefix.c_str());
        return nullptr;
    }
    if (needRootChild && pRoot->children == nullptr) {
        AppLogException("%s pCurrentElement is null", prefix.c_str());
        return nullptr;
    }
    return pRoot;
}

bool CVKXmlNodes::NameIs(const xmlNode* pNode, const String& name) {
    if (pNode == nullptr || pNode->name == nullptr) {
        return false;
    }
    return String(reinterpret_cast<const char*>(pNode->name)).Equals(name, true);
}

String CVKXmlNodes::NodeName(const xmlNode* pNode) {
    if (pNode == nullptr || pNode->name == nullptr) {
        return String();
    }
    return String(reinterpret_cast<const char*>(pNode->name));
}

bool CVKXmlNodes::IsElementWithContent(const xmlNode* pNode) {
    // Any child node counts, so <a/> is excluded but <a> </a> with a whitespace text child passes.
    return pNode != nullptr && pNode->type == XML_ELEMENT_NODE && pNode->children != nullptr;
}

xmlNode* CVKXmlNodes::FirstElementChild(const xmlNode* pNode) {
    for (xmlNode* p = pNode != nullptr ? pNode->children : nullptr; p != nullptr; p = p->next) {
        if (p->type == XML_ELEMENT_NODE) {
            return p;
        }
    }
    return nullptr;
}

// Walks all siblings, keeping the last element node and skipping any text or comments after it.
xmlNode* CVKXmlNodes::LastElementChild(const xmlNode* pNode) {
    xmlNode* pLast = nullptr;
    for (xmlNode* p = pNode != nullptr ? pNode->children : nullptr; p != nullptr; p = p->next) {
        if (p->type == XML_ELEMENT_NODE) {
            pLast = p;
        }
    }
    return pLast;
}

String CVKXmlNodes::ElementText(const xmlNode* pNode) {
    // Reads only the first child's content. <a>x<b/>y</a> gives "x", and <a><b>x</b></a> gives
    // empty, because an element child has no content of its own.
    if (pNode == nullptr || pNode->children == nullptr || pNode->children->content == nullptr) {
        return String();
    }
    String text;
    if (IsFailed(StringUtil::Utf8ToString(reinterpret_cast<const char*>(pNode->children->content), text))) {
        return String();
    }
    return text;
}

String CVKXmlNodes::NotAvailableAsEmpty(const String& text) {
    // Whole-text, case-sensitive match: "n/a" and "N/A " come back unchanged.
    if (text.Equals(L"N/A", true) || text.Equals(L"N/A N/A", true)) {
        return String();
    }
    return text;
}
