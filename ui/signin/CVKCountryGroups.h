#pragma once
// The server's country list grouped by first letter, "A" to "Z", for the
// country/region screen: group g holds, in list order, every country whose name
// starts with that upper-case ASCII letter, however many there are. A name that
// starts with anything else is left out (of the groups and of the search).
#include <Tizen/Base/String.h>

#include <vector>

namespace Tizen { namespace Base { namespace Collection {
class IList;
}}}  // namespace Tizen::Base::Collection

class CVKCountryGroups {
public:
    static const int GROUP_COUNT = 26;

    CVKCountryGroups();

    // Replaces the groups with the countries of the two lists (String items;
    // name i belongs to code i). Pairs beyond the shorter list are left out.
    void Build(const Tizen::Base::Collection::IList* pNames, const Tizen::Base::Collection::IList* pCodes);

    // "A" to "Z".
    static Tizen::Base::String GetLetter(int group);
    // 0 for an index outside 0..25.
    int GetCount(int group) const;
    // Empty outside the group's range.
    Tizen::Base::String GetName(int group, int index) const;
    Tizen::Base::String GetCode(int group, int index) const;

    // Appends (new String items, owned by the lists) every country whose name
    // holds text, ignoring case, anywhere: in group order, list order inside a
    // group. An empty text matches nothing.
    void Search(const Tizen::Base::String& text, Tizen::Base::Collection::IList& names,
                Tizen::Base::Collection::IList& codes) const;

private:
    struct Country {
        Tizen::Base::String name;
        Tizen::Base::String code;
        Tizen::Base::String lowerName;
    };
    std::vector<Country> __groups[GROUP_COUNT];
};
