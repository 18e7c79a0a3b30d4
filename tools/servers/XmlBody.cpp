/*
 * Parses a request body with libxml2 and keeps the document as an opaque pointer, which the
 * destructor frees. RootName, Has and Text all do nothing useful when parsing failed or the body
 * was empty. The name lookups share FindElement's depth-first search.
 */
#include "XmlBody.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>

namespace Servers {
namespace {

// Pre-order search: an element is tested, then its whole subtree, then its next sibling. In
// <a><b><c/></b><c/></a>, searching for c finds the one inside b.
xmlNodePtr FindElement(xmlNodePtr node, const char* name) {
    for (xmlNodePtr n = node; n != nullptr; n = n->next) {
        if (n->type == XML_ELEMENT_NODE) {
            if (std::strcmp(reinterpret_cast<const char*>(n->name), name) == 0) {
                return n;
            }
            if (xmlNodePtr found = FindElement(n->children, name)) {
                return found;
            }
        }
    }
    return nullptr;
}

}  // namespace

XmlBody::XmlBody(const std::string& bytes) {
    // An empty body skips parsing and leaves doc_ null, so Ok() is false. A parse failure also
    // leaves it null. NOERROR and NOWARNING keep libxml2 from printing diagnostics.
    if (!bytes.empty()) {
        doc_ = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "body.xml", nullptr,
                             XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    }
}

XmlBody::~XmlBody() {
    if (doc_ != nullptr) {
        xmlFreeDoc(static_cast<xmlDocPtr>(doc_));
    }
}

std::string XmlBody::RootName() const {
    if (doc_ == nullptr) {
        return std::string();
    }
    xmlNodePtr root = xmlDocGetRootElement(static_cast<xmlDocPtr>(doc_));
    // Empty when the document has no root element.
    return root != nullptr ? reinterpret_cast<const char*>(root->name) : std::string();
}

bool XmlBody::Has(const std::string& element) const {
    return doc_ != nullptr &&
           FindElement(xmlDocGetRootElement(static_cast<xmlDocPtr>(doc_)), element.c_str()) != nullptr;
}

std::string XmlBody::Text(const std::string& element) const {
    if (doc_ == nullptr) {
        return std::string();
    }
    xmlNodePtr n = FindElement(xmlDocGetRootElement(static_cast<xmlDocPtr>(doc_)), element.c_str());
    if (n == nullptr) {
        return std::string();
    }
    // xmlNodeGetContent joins the text of all descendants, so <a>x<b>y</b></a> yields "xy". The
    // buffer is copied into text before xmlFree releases it.
    xmlChar* content = xmlNodeGetContent(n);
    std::string text = content != nullptr ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return text;
}

}  // namespace Servers
