#pragma once

#include <string>

namespace Servers {

// A request body read as XML (libxml2, no network, no entity expansion). Lookups search the whole
// document for the first element of a name, depth first.
class XmlBody {
public:
    explicit XmlBody(const std::string& bytes);
    ~XmlBody();
    XmlBody(const XmlBody&) = delete;
    XmlBody& operator=(const XmlBody&) = delete;

    bool Ok() const { return doc_ != nullptr; }
    std::string RootName() const;
    bool Has(const std::string& element) const;
    // The text of the first element of that name (CDATA included); "" when absent.
    std::string Text(const std::string& element) const;

private:
    void* doc_ = nullptr;  // xmlDocPtr
};

}  // namespace Servers
