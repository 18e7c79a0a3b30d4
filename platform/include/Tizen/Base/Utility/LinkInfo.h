/*
 * Holds a link's type, shown text and link string, set by a constructor or assignment and read
 * through getters. Equals compares all three fields, while the hash mixes only the link string and
 * type.
 */
#pragma once
// A link found in a text: its type, the text shown and the link string.
// EnrichedText::GetLinkInfoFromPosition fills it. Header-only.
#include <Tizen/Base/Object.h>
#include <Tizen/Base/String.h>

namespace Tizen { namespace Base { namespace Utility {

// Each value is a separate bit, NONE being zero.
enum LinkType {
    LINK_TYPE_NONE = 0x00,
    LINK_TYPE_URL = 0x01,
    LINK_TYPE_EMAIL = 0x02,
    LINK_TYPE_TEL_NUM = 0x04,
    LINK_TYPE_APPCONTROL = 0x08,
    LINK_TYPE_MIME = 0x10
};

class LinkInfo : public Tizen::Base::Object {
public:
    // Texts stay empty and the type is NONE.
    LinkInfo() : __type(LINK_TYPE_NONE) {}
    LinkInfo(const String& text, LinkType type, const String& link) : __text(text), __type(type), __link(link) {}
    LinkInfo(const LinkInfo& rhs) = default;
    LinkInfo& operator=(const LinkInfo& rhs) = default;
    ~LinkInfo() override = default;

    String GetText() const { return __text; }
    LinkType GetLinkType() const { return __type; }
    String GetLink() const { return __link; }

    bool Equals(const Object& rhs) const override {
        // Any Object that is not a LinkInfo compares unequal.
        const LinkInfo* p = dynamic_cast<const LinkInfo*>(&rhs);
        return p != nullptr && p->__type == __type && p->__text == __text && p->__link == __link;
    }
    // Fields that Equals checks, so equal links hash alike.
    int GetHashCode() const override { return __link.GetHashCode() ^ static_cast<int>(__type); }

private:
    String __text;
    LinkType __type;
    String __link;
};

}}}  // namespace Tizen::Base::Utility
