// The country list grouped by first letter and searched, as the country/region
// screen shows it.
#include "CVKCountryGroups.h"
#include "StringPrinter.h"

#include <Tizen/Base/Collection/ArrayList.h>
#include <Tizen/Base/Integer.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;

namespace {

// These tests fill CVKCountryGroups from two parallel lists, names and codes, and check its 26
// letter groups, its search and its answers to out-of-range indices. Lists builds the paired
// lists, and Items reads a result list back as UTF-8 strings for comparison. Build has to run
// before GetCount, GetName, GetCode or Search, and a later Build replaces what the groups held
// before.
std::vector<std::string> Items(const ArrayList& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.GetCount(); ++i) {
        out.push_back(static_cast<const String*>(list.GetAt(i))->ToUtf8());
    }
    return out;
}

// Both lists own their Strings through SingleObjectDeleter; each initializer pair is split so that
// names[i] and codes[i] stay paired.
struct Lists {
    ArrayList names{SingleObjectDeleter};
    ArrayList codes{SingleObjectDeleter};
    Lists(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> countries) {
        // A Tizen ArrayList needs Construct before Add.
        names.Construct();
        codes.Construct();
        for (const auto& c : countries) {
            names.Add(new String(c.first));
            codes.Add(new String(c.second));
        }
    }
};

TEST(CountryGroupsTest, GroupsByFirstCapitalLetterInListOrder) {
    Lists lists{{L"Korea", L"450"},    {L"Germany", L"262"}, {L"Kenya", L"639"},  {L"éire", L"272"},
                {L"kiribati", L"545"}, {L"", L"000"},        {L" Spain", L"214"}, {L"1Land", L"999"},
                {L"Zambia", L"645"},   {L"Andorra", L"213"}};
    CVKCountryGroups groups;
    groups.Build(&lists.names, &lists.codes);

    // Group index is letter position with A as 0, so K is 10; the lower-case "kiribati" does not
    // join it.
    EXPECT_EQ(2, groups.GetCount(10));  // K: Korea, then Kenya (not sorted)
    EXPECT_EQ("Korea", groups.GetName(10, 0).ToUtf8());
    EXPECT_EQ("Kenya", groups.GetName(10, 1).ToUtf8());
    EXPECT_EQ("639", groups.GetCode(10, 1).ToUtf8());
    // A holds Andorra only and Z (25) holds Zambia only.
    EXPECT_EQ(1, groups.GetCount(0));
    EXPECT_EQ(0, groups.GetCount(1));  // no "B": an empty group
    EXPECT_EQ(1, groups.GetCount(25));
    int total = 0;
    for (int g = 0; g < CVKCountryGroups::GROUP_COUNT; ++g) {
        total += groups.GetCount(g);
    }
    // The five grouped countries are Korea, Kenya, Germany, Zambia and Andorra.
    EXPECT_EQ(5, total);  // lower-case, accented, blank, digit and empty names are left out
    EXPECT_EQ("A", CVKCountryGroups::GetLetter(0).ToUtf8());
    EXPECT_EQ("Z", CVKCountryGroups::GetLetter(25).ToUtf8());
    EXPECT_EQ("", CVKCountryGroups::GetLetter(26).ToUtf8());
    // Indices outside 0..25 give a count of 0, and names and codes outside the groups come back
    // empty.
    EXPECT_EQ(0, groups.GetCount(-1));
    EXPECT_EQ(0, groups.GetCount(26));
    EXPECT_EQ("", groups.GetName(10, 2).ToUtf8());
    EXPECT_EQ("", groups.GetCode(-1, 0).ToUtf8());
}

TEST(CountryGroupsTest, ALetterHoldsAnyNumberOfCountries) {
    ArrayList names(SingleObjectDeleter);
    ArrayList codes(SingleObjectDeleter);
    names.Construct();
    codes.Construct();
    // All 45 names start with S, so all of them land in group 18.
    for (int i = 0; i < 45; ++i) {
        names.Add(new String(String(L"Sland ") + Integer::ToString(i)));
        codes.Add(new String(Integer::ToString(400 + i)));
    }
    // This leaves 46 names against 45 codes; the unmatched name is never grouped, so T (19) stays
    // empty.
    names.Add(new String(L"Tonga"));  // a name without a code: the pair is left out
    CVKCountryGroups groups;
    groups.Build(&names, &codes);
    EXPECT_EQ(45, groups.GetCount(18));
    EXPECT_EQ("Sland 44", groups.GetName(18, 44).ToUtf8());
    EXPECT_EQ("444", groups.GetCode(18, 44).ToUtf8());
    EXPECT_EQ(0, groups.GetCount(19));

    ArrayList foundNames(SingleObjectDeleter);
    ArrayList foundCodes(SingleObjectDeleter);
    // Case is ignored, so "LAND 4" matches "Sland 4" (code 404) first, then "Sland 40" to "Sland
    // 44", for 6 results.
    groups.Search(L"LAND 4", foundNames, foundCodes);
    EXPECT_EQ(6, foundNames.GetCount());  // 4, 40..44
    EXPECT_EQ("404", Items(foundCodes)[0]);
}

TEST(CountryGroupsTest, SearchFindsTheTextAnywhereIgnoringCaseInLetterOrder) {
    Lists lists{{L"Poland", L"260"}, {L"Finland", L"244"}, {L"Iceland", L"274"},
                {L"Landia", L"111"}, {L"France", L"208"},  {L"ireland", L"272"}};
    CVKCountryGroups groups;
    groups.Build(&lists.names, &lists.codes);

    ArrayList names(SingleObjectDeleter);
    ArrayList codes(SingleObjectDeleter);
    // Results come in group order F, I, L, P rather than list order; "ireland" was never grouped,
    // so it is not found.
    groups.Search(L"land", names, codes);
    EXPECT_EQ((std::vector<std::string>{"Finland", "Iceland", "Landia", "Poland"}), Items(names));
    EXPECT_EQ((std::vector<std::string>{"244", "274", "111", "260"}), Items(codes));

    // The lists are emptied so that the counts below see only the later searches.
    names.RemoveAll();
    codes.RemoveAll();
    groups.Search(L"xyz", names, codes);
    EXPECT_EQ(0, names.GetCount());
    groups.Search(L"", names, codes);
    EXPECT_EQ(0, names.GetCount());
}

TEST(CountryGroupsTest, EmptyOrMissingListsGiveEmptyGroups) {
    CVKCountryGroups groups;
    Lists lists{{L"Korea", L"450"}};
    groups.Build(&lists.names, &lists.codes);
    EXPECT_EQ(1, groups.GetCount(10));
    // A null names list leaves every group empty, even though the earlier Build had filled K.
    groups.Build(nullptr, &lists.codes);  // a rebuild starts afresh
    for (int g = 0; g < CVKCountryGroups::GROUP_COUNT; ++g) {
        EXPECT_EQ(0, groups.GetCount(g));
    }
}

}  // namespace
