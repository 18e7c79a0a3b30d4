#pragma once
// The libxml2 steps under both programs' XML reply readers. Files are read
// through the platform's file class (device paths are mapped) and parsed
// without network access or error output; whitespace text nodes stay in the
// tree, so the helpers decide on element nodes.
#include <Tizen/Base/String.h>

#include <libxml/tree.h>

#include <memory>
#include <string>
#include <vector>

class CVKXmlNodes {
public:
    struct DocFree {
        void operator()(xmlDoc* p) const { xmlFreeDoc(p); }
    };
    using DocPtr = std::unique_ptr<xmlDoc, DocFree>;

    // The file's bytes (at most 16 MiB, at least one). False when it cannot be read.
    static bool ReadBytes(const Tizen::Base::String& path, std::vector<char>& bytes);
    // The parsed file; null when pPath is null or the file is unreadable or not XML.
    static DocPtr ParseXml(const char* pPath);
    // The parsed bytes of a reply held in memory; null when empty, larger than a reply
    // file may be, or not XML.
    static DocPtr ParseXmlBytes(const std::string& bytes);
    // The common opening of the path readers: the file exists and parses, has
    // a root and (when needRootChild) the root has a child node. Null otherwise,
    // with the failing step logged after pTag and, when given, pReader.
    static xmlNode* OpenXmlRoot(const char* pPath, const char* pTag, const char* pReader, DocPtr& doc,
                                bool needRootChild = true);
    // The opening of a field reply (sign-up fields, checklist): the root when the file
    // exists, parses and the root's first element child has content; null otherwise (a
    // missing file is logged "<tag> <reader> Xml file is not exist").
    static xmlNode* OpenFieldReply(const char* pPath, const char* pTag, const char* pReader, DocPtr& doc);

    static bool NameIs(const xmlNode* pNode, const Tizen::Base::String& name);
    static Tizen::Base::String NodeName(const xmlNode* pNode);
    static bool IsElementWithContent(const xmlNode* pNode);
    static xmlNode* FirstElementChild(const xmlNode* pNode);
    static xmlNode* LastElementChild(const xmlNode* pNode);
    // The content of the element's first child node, as text; empty when none.
    static Tizen::Base::String ElementText(const xmlNode* pNode);
    // "N/A" and "N/A N/A" read as empty.
    static Tizen::Base::String NotAvailableAsEmpty(const Tizen::Base::String& text);

    CVKXmlNodes() = delete;
};
