/*
 * Reads values out of the programs' XML reply files and in-memory replies. Each reader opens the
 * document through CVKXmlNodes into a DocPtr local to the call and walks it from the root.
 * Everything it needs is copied into Strings or the caller's list before returning, so no node
 * outlives the call. The readers differ in the shape they expect: a named element along a walk of
 * the tree, a root that is itself the value, values two levels down, error code and message pairs,
 * sign-up field lists, update-check lists and the terms checklist. Failures are logged under the
 * caller's tag and, where given, the reader's name.
 */
#include "CVKXmlReply.h"

#include "CVKXmlNodes.h"

#include <Tizen/Base/Log.h>
#include <Tizen/Io/File.h>

#include <new>
#include <string>

using Tizen::Base::String;
using Tizen::Base::Collection::IList;
using Tizen::Io::File;

using Xml = CVKXmlNodes;

// True only when the file exists and libxml2 finds a root element. A parse failure returns false
// without a log line.
bool CVKXmlReply::IsXmlFile(const char* pPath, const char* pTag) {
    if (pPath == nullptr || !File::IsFileExist(String(pPath))) {
        AppLog("%s IsXmlFile  Xml file is not exist", pTag);
        return false;
    }
    Xml::DocPtr doc = Xml::ParseXml(pPath);
    return doc && xmlDocGetRootElement(doc.get()) != nullptr;
}

// A plain, case-sensitive byte search: both "<HTML>" and "<HEAD>" must appear somewhere in the
// file, so lower-case tags do not count. ReadBytes' size bound applies, so an empty or oversized
// file is reported as not HTML.
bool CVKXmlReply::IsHtmlFile(const char* pPath, const char* pTag) {
    if (pPath == nullptr || !File::IsFileExist(String(pPath))) {
        AppLog("%s IsHtmlFile file is not exist", pTag);
        return false;
    }
    std::vector<char> bytes;
    if (!Xml::ReadBytes(String(pPath), bytes)) {
        AppLog("%s IsHtmlFile Fail to get File size", pTag);
        return false;
    }
    const std::string text(bytes.data(), bytes.size());
    return text.find("<HTML>") != std::string::npos && text.find("<HEAD>") != std::string::npos;
}

namespace {

// "<tag>" or "<tag> <reader>": the head of a reader's log lines.
std::string LogHead(const char* pTag, const char* pReader) {
    std::string head(pTag != nullptr ? pTag : "");
    if (pReader != nullptr) {
        head.append(" ").append(pReader);
    }
    return head;
}

}  // namespace

namespace {

// GetValueofXmlElement's walk from the root of a reply.
String ValueOfElement(xmlNode* pRoot, const String& name, const char* pTag, const char* pReader) {
    // Each visited element with content is compared to name, then its first element child. The
    // walk continues after that first child: its following siblings, then the following siblings
    // of its ancestors up to the root. Example: in <r><a><b>x</b><c>y</c></a></r> with name c, a
    // is checked, then b, then c (b's next sibling) matches and gives "y".
    xmlNode* pCurrent = pRoot->children;
    while (pCurrent != nullptr) {
        xmlNode* pContinueFrom = pCurrent;
        if (Xml::IsElementWithContent(pCurrent)) {
            if (Xml::NameIs(pCurrent, name)) {
                return Xml::NotAvailableAsEmpty(Xml::ElementText(pCurrent));
            }
            xmlNode* pFirst = Xml::FirstElementChild(pCurrent);
            if (pFirst != nullptr) {
                if (Xml::NameIs(pFirst, name)) {
                    return Xml::NotAvailableAsEmpty(Xml::ElementText(pFirst));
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
    // Reached when nothing matched. This empty result looks the same as a matched element whose
    // text is empty or N/A.
    AppLog("%s no searching..", LogHead(pTag, pReader).c_str());
    return String();
}

}  // namespace

String CVKXmlReply::GetValueofXmlElement(const char* pPath, const String& name, const char* pTag, const char* pReader) {
    Xml::DocPtr doc;
    // OpenXmlRoot logs and gives null for a missing, unparsable or childless document; doc keeps
    // the tree alive during the walk.
    xmlNode* pRoot = Xml::OpenXmlRoot(pPath, pTag, pReader, doc);
    if (pRoot == nullptr) {
        return String();
    }
    return ValueOfElement(pRoot, name, pTag, pReader);
}

String CVKXmlReply::GetValueofXmlElementOfReply(const std::string& reply, const String& name, const char* pTag,
                                                const char* pReader) {
    // Every failure here, unparsable bytes included, is logged as a null root.
    const Xml::DocPtr doc = Xml::ParseXmlBytes(reply);
    xmlNode* pRoot = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (pRoot == nullptr || pRoot->children == nullptr) {
        AppLogException("%s pRoot is null", LogHead(pTag, pReader).c_str());
        return String();
    }
    return ValueOfElement(pRoot, name, pTag, pReader);
}

namespace {

// The reply's text when its root is the one element of that name and holds only its text.
String StringElementOf(const xmlNode* pRoot, const String& name, const char* pTag) {
    // Matches only when the root has exactly one child node and the root itself carries name.
    // <name>text</name> gives "text"; <name>a<b/></name> has two children and gives empty.
    if (pRoot->children != nullptr && pRoot->children->next == nullptr && Xml::NameIs(pRoot, name)) {
        return Xml::NotAvailableAsEmpty(Xml::ElementText(pRoot));
    }
    AppLog("%s GetValueofXmlStringElement no searching..", pTag);
    return String();
}

}  // namespace

String CVKXmlReply::GetValueofXmlStringElement(const char* pPath, const String& name, const char* pTag) {
    Xml::DocPtr doc;
    // The reader name is fixed here, so these log lines name this reader whoever calls it.
    xmlNode* pRoot = Xml::OpenXmlRoot(pPath, pTag, "GetValueofXmlStringElement", doc);
    if (pRoot == nullptr) {
        return String();
    }
    return StringElementOf(pRoot, name, pTag);
}

String CVKXmlReply::GetValueofXmlStringElementOfReply(const std::string& reply, const String& name,
                                                      const char* pTag) {
    const Xml::DocPtr doc = Xml::ParseXmlBytes(reply);
    const xmlNode* pRoot = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (pRoot == nullptr || pRoot->children == nullptr) {
        AppLogException("%s GetValueofXmlStringElementOfReply pRoot is null", pTag);
        return String();
    }
    return StringElementOf(pRoot, name, pTag);
}

// Scans each root child element that has content. When that child itself carries name, its text is
// added and the scan ends. Otherwise, with no filter, the first grandchild of that name is added
// and the scan ends. With a filter, every grandchild of that name at or after a sibling whose text
// equals filter is added, and all groups are scanned. Example: group
// <g><id>7</id><v>a</v><v>b</v></g>, filter "7", name v adds "a" and "b".
result CVKXmlReply::GetValueofXmlElementFor2DepthNode(const char* pPath, const String& name, IList& out,
                                                      const String& filter, const char* pTag, const char* pReader) {
    AppLog("%s GetValueofXmlElementFor2DepthNode()", pTag);
    Xml::DocPtr doc;
    xmlNode* pRoot = Xml::OpenXmlRoot(pPath, pTag, pReader, doc);
    if (pRoot == nullptr) {
        return E_FAILURE;
    }
    for (xmlNode* pGroup = pRoot->children; pGroup != nullptr; pGroup = pGroup->next) {
        if (!Xml::IsElementWithContent(pGroup)) {
            continue;
        }
        if (Xml::NameIs(pGroup, name)) {
            out.Add(new (std::nothrow) String(Xml::ElementText(pGroup)));
            break;
        }
        // filterMatched starts false in each group, so a filter match in one group does not carry
        // into the next.
        bool filterMatched = false;
        bool found = false;
        for (xmlNode* pChild = pGroup->children; pChild != nullptr; pChild = pChild->next) {
            if (!Xml::IsElementWithContent(pChild)) {
                continue;
            }
            if (filter.IsEmpty()) {
                if (Xml::NameIs(pChild, name)) {
                    out.Add(new (std::nothrow) String(Xml::ElementText(pChild)));
                    found = true;
                    break;
                }
            } else {
                if (Xml::ElementText(pChild).Equals(filter, true)) {
                    filterMatched = true;
                }
                if (Xml::NameIs(pChild, name) && filterMatched) {
                    out.Add(new (std::nothrow) String(Xml::ElementText(pChild)));
                }
            }
        }
        if (found) {
            AppLog("%s GetValueofXmlElementFor2DepthNode Found!!", pTag);
            break;
        }
    }
    // Success only means the file opened; when nothing matched, out is left as it was.
    return E_SUCCESS;
}

result CVKXmlReply::GetValueofXmlElementForNetError(const char* pPath, String& code, String& message, ErrorNames names,
                                                    const char* pTag, const char* pReader) {
    Xml::DocPtr doc;
    xmlNode* pRoot = Xml::OpenXmlRoot(pPath, pTag, pReader, doc);
    if (pRoot == nullptr) {
        return E_FAILURE;
    }
    // Only the root's direct children are read. A later element of the same kind overwrites an
    // earlier one, and code or message stays untouched when its element is absent.
    for (xmlNode* pNode = pRoot->children; pNode != nullptr; pNode = pNode->next) {
        if (!Xml::IsElementWithContent(pNode)) {
            continue;
        }
        const bool alsoOtherNames = names == ERROR_NAMES_WITH_ERRORCODE_ERRORDESC;
        if (Xml::NameIs(pNode, L"code") || (alsoOtherNames && Xml::NameIs(pNode, L"ErrorCode"))) {
            code = Xml::ElementText(pNode);
        } else if (Xml::NameIs(pNode, L"message") || (alsoOtherNames && Xml::NameIs(pNode, L"ErrorDesc"))) {
            message = Xml::ElementText(pNode);
        }
    }
    AppLog("%s no searching..", LogHead(pTag, pReader).c_str());
    return E_SUCCESS;
}

// Counts and names every root child element with content, in document order; count is set only
// when the file opens. For prefixName, genderTypeCode and relationshepStatusCode, the first
// selectionElementList attribute goes to the sink under ListableField. That happens before the
// element's own text goes under Join. Without a sink, only the names and the count are filled.
result CVKXmlReply::ReadFieldList(const char* pPath, int& count, IList& names, const RegistryEntrySink& sink,
                                  const char* pTag, const char* pReader) {
    Xml::DocPtr doc;
    xmlNode* pRoot = Xml::OpenFieldReply(pPath, pTag, pReader, doc);
    if (pRoot == nullptr) {
        return E_FAILURE;
    }
    int total = 0;
    for (xmlNode* pNode = pRoot->children; pNode != nullptr; pNode = pNode->next) {
        if (!Xml::IsElementWithContent(pNode)) {
            continue;
        }
        ++total;
        const String name = Xml::NodeName(pNode);
        if (sink && pNode->properties != nullptr &&
            (name.Equals(L"prefixName", true) || name.Equals(L"genderTypeCode", true) ||
             name.Equals(L"relationshepStatusCode", true))) {
            for (xmlAttr* pAttr = pNode->properties; pAttr != nullptr; pAttr = pAttr->next) {
                if (Xml::NameIs(reinterpret_cast<xmlNode*>(pAttr), L"selectionElementList")) {
                    // xmlNodeListGetString joins the attribute's text nodes with entities resolved
                    // into a new string. That string is freed right after being copied into
                    // attrText, and null becomes empty.
                    xmlChar* pValue = xmlNodeListGetString(doc.get(), pAttr->children, 1);
                    const String attrText(pValue != nullptr ? reinterpret_cast<const char*>(pValue) : "");
                    xmlFree(pValue);
                    sink(L"ListableField", name, attrText);
                    break;
                }
            }
        }
        names.Add(new (std::nothrow) String(name));
        if (sink) {
            sink(L"Join", name, Xml::ElementText(pNode));
        }
    }
    count = total;
    return E_SUCCESS;
}

result CVKXmlReply::GetValueofXmlElementForUpdateCheck(const char* pPath, String& upgrade, String& version,
                                                       String& downloadUri, String& contentSize, const char* pTag,
                                                       const char* pReader) {
    Xml::DocPtr doc;
    // needRootChild is false because the lists sit under the root's first element, which is
    // checked right after.
    xmlNode* pRoot = Xml::OpenXmlRoot(pPath, pTag, pReader, doc, false);
    if (pRoot == nullptr) {
        return E_FAILURE;
    }
    // The lists are the children of the root's first element.
    xmlNode* pFirstElement = Xml::FirstElementChild(pRoot);
    xmlNode* pFirst = pFirstElement != nullptr ? pFirstElement->children : nullptr;
    if (pFirst == nullptr) {
        AppLogException("%s First element is null", LogHead(pTag, pReader).c_str());
        return E_FAILURE;
    }
    String values[4];
    const wchar_t* const kinds[4] = {L"upgrade", L"version", L"downLoadURI", L"contentSize"};
    // Every item of every list element is read. An attribute value equal to one of the four kinds
    // makes the item's text that kind's value, so a later item of a kind overwrites an earlier
    // one.
    for (xmlNode* pList = pFirst; pList != nullptr; pList = pList->next) {
        if (!Xml::IsElementWithContent(pList) || !Xml::NameIs(pList, L"list")) {
            continue;
        }
        for (xmlNode* pItem = pList->children; pItem != nullptr; pItem = pItem->next) {
            for (xmlAttr* pAttr = pItem->properties; pAttr != nullptr; pAttr = pAttr->next) {
                xmlChar* pText = xmlNodeListGetString(doc.get(), pAttr->children, 1);
                const String attrText(pText != nullptr ? reinterpret_cast<const char*>(pText) : "");
                xmlFree(pText);
                for (int k = 0; k < 4; ++k) {
                    // An item without children does not clear a value already found.
                    if (attrText.Equals(kinds[k], true) && pItem->children != nullptr) {
                        values[k] = Xml::ElementText(pItem);
                    }
                }
            }
            // Having all four ends only this list's item loop; later list elements are still read
            // and can overwrite.
            if (!values[0].IsEmpty() && !values[1].IsEmpty() && !values[2].IsEmpty() && !values[3].IsEmpty()) {
                break;
            }
        }
    }
    // Results are appended, not assigned, so text already in the caller's strings stays in front.
    upgrade.Append(values[0]);
    version.Append(values[1]);
    downloadUri.Append(values[2]);
    contentSize.Append(values[3]);
    return E_SUCCESS;
}

// Returns a new TncMandatoryParam owned by the caller. Null comes back when the file is missing or
// unparsable, its first element child is empty, allocation fails, or none of the four checklist
// fields appears. Fields come from the root's direct children, and a repeated field keeps its last
// value.
TncMandatoryParam* CVKXmlReply::ParseChecklistN(const char* pPath, const char* pTag) {
    if (pPath == nullptr || !File::IsFileExist(String(pPath))) {
        AppLogException("%s Xml file is not exist", pTag);
        return nullptr;
    }
    Xml::DocPtr doc = Xml::ParseXml(pPath);
    xmlNode* pRoot = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    // A reply without field elements is unreadable, not "nothing required".
    xmlNode* pFirstField = Xml::FirstElementChild(pRoot);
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
        if (!Xml::IsElementWithContent(pNode)) {
            continue;
        }
        const String name = Xml::NodeName(pNode);
        if (name.Equals(L"requireTncAccepted", true) || name.Equals(L"requireEmailValidation", true) ||
            name.Equals(L"privacyAccepted", true) || name.Equals(L"requireNameCheck", true)) {
            sawChecklistField = true;
        }
        if (name.Equals(L"mobileCountryCode", true)) {
            pParam->mobileCountryCode = Xml::ElementText(pNode);
        } else if (name.Equals(L"userCountryCode", true)) {
            pParam->userCountryCode = Xml::ElementText(pNode);
        } else if (name.Equals(L"requireTncAccepted", true)) {
            pParam->requireTncAccepted = Xml::ElementText(pNode);
        } else if (name.Equals(L"requireEmailValidation", true)) {
            pParam->requireEmailValidation = Xml::ElementText(pNode);
        } else if (name.Equals(L"privacyAccepted", true)) {
            pParam->privacyAccepted = Xml::ElementText(pNode);
        } else if (name.Equals(L"requireNameCheck", true)) {
            pParam->requireNameCheck = Xml::ElementText(pNode);
        }
        if (name.Equals(L"mandatoryCheckListVO", true)) {
            // The last field named by the checklist decides.
            xmlNode* pLast = Xml::LastElementChild(pNode);
            if (pLast != nullptr) {
                pParam->isAddInfomarion = !Xml::NameIs(pLast, L"prefixName") &&
                                          !Xml::NameIs(pLast, L"genderTypeCode") &&
                                          !Xml::NameIs(pLast, L"relationshepStatusCode");
            }
        } else {
            // isAddInfomarion is recomputed at every element with content, and any later element
            // resets it to false. It ends true only when mandatoryCheckListVO is the last such
            // element and its last element child is none of the three listable fields.
            pParam->isAddInfomarion = false;
        }
    }
    if (!sawChecklistField) {
        // Some other document (an error page, another reply): not a checklist.
        AppLogException("%s ParseXmlSetValues no checklist field", pTag);
        // The partly filled object is deleted here, so on failure the caller never receives one to
        // own.
        delete pParam;
        return nullptr;
    }
    return pParam;
}
