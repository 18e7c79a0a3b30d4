/*
 * Checks the validators against fixed inputs. A parameter table of e-mail addresses gives each
 * address, whether local names are allowed, and whether it must pass. Direct tests cover the
 * regex, domain and dotted-quad validators. Every validator that needs Construct has it asserted
 * to succeed before any result is checked, except where construction failure is the point.
 * CaseName names the table rows, and PrintTo prints a failing one.
 */
#include "CaseName.h"
#include "DomainValidator.h"
#include "EmailValidator.h"
#include "InetAddressValidator.h"
#include "RegexValidator.h"

#include <Tizen/Base/Collection/ArrayList.h>

#include "StringPrinter.h"

#include <gtest/gtest.h>

#include <string>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;

namespace {

// One row of the e-mail table: the text, the flag given to the validator's constructor, and the
// expected answer.
struct AddressCase {
    const wchar_t* address;
    bool allowLocal;
    bool valid;
};

// gtest finds this through argument lookup and prints a parameter as its UTF-8 address, adding "
// local" when allowLocal is set.
void PrintTo(const AddressCase& c, std::ostream* os) {
    *os << Tizen::Base::String(c.address).ToUtf8() << (c.allowLocal ? " local" : "");
}

class EmailAddresses : public ::testing::TestWithParam<AddressCase> {};

TEST_P(EmailAddresses, AcceptOrRefuse) {
    const AddressCase& c = GetParam();
    EmailValidator validator(c.allowLocal);
    ASSERT_EQ(E_SUCCESS, validator.Construct());
    // The message names the address and flag, so a failing row can be told apart from the others.
    EXPECT_EQ(c.valid, validator.isValid(c.address)) << std::wstring(c.address) << " allowLocal=" << c.allowLocal;
}

// A label of 100 letters, longer than DNS allows for one label.
const std::wstring kLongLabel(100, L'a');

// The localhost and localdomain addresses each appear with both flag values, so the flag alone is
// shown to flip the answer.
INSTANTIATE_TEST_SUITE_P(
    Table, EmailAddresses,
    ::testing::Values(AddressCase{L"user@example.com", false, true},
                      AddressCase{L"user@example.CoM", false, true},  // the table lookup ignores case
                      AddressCase{L"user@mail.example.co.uk", false, true},
                      AddressCase{L"first.last@example.kr", false, true},
                      AddressCase{L"user@example.com.", false, false},      // trailing dot
                      AddressCase{L"user@example.c", false, false},         // one-letter top label
                      AddressCase{L"user@example.xyz", false, false},       // three letters, in no table
                      AddressCase{L"user@host.in-addr.arpa", false, true},  // infrastructure domain
                      AddressCase{L"user@localhost", false, false}, AddressCase{L"user@localhost", true, true},
                      AddressCase{L"user@box.localdomain", false, false},
                      AddressCase{L"user@box.localdomain", true, true}, AddressCase{L"user@[192.168.0.1]", false, true},
                      AddressCase{L"user@[010.001.000.255]", false, true},  // leading zeros count by value
                      AddressCase{L"user@[192.168.0.256]", false, false},
                      AddressCase{L"user@[192.168.0]", false, false}, AddressCase{L"user@[a.b.c.d]", false, false},
                      AddressCase{L"a@b@example.com", false, true},    // split at the last "@"
                      AddressCase{L"user@my_host.com", false, false},  // underscore in a label
                      AddressCase{L"user@-host.com", false, false},    // label starting with a hyphen
                      AddressCase{L"", false, false},
                      AddressCase{L"  user@example.com  ", false, true},  // blanks around
                      AddressCase{L"no-at-sign.example.com", false, false}),
    VarnekTest::CaseName());

TEST(EmailAddressesLongLabel, NoLengthLimitOnLabels) {
    EmailValidator validator(false);
    ASSERT_EQ(E_SUCCESS, validator.Construct());
    // The whole address is user@, then 100 a's, then .com. It passes, so the label length is not
    // checked.
    EXPECT_TRUE(validator.isValid(String((L"user@" + kLongLabel + L".com").c_str())));
}

// Returns "<null>" when the slot is null or holds no String, so a wrong element shows in the
// failure message instead of crashing.
std::wstring Item(const ArrayList& list, int i) {
    const String* p = dynamic_cast<const String*>(list.GetAt(i));
    return p != nullptr ? p->GetPointer() : L"<null>";
}

// With capture groups, match lists each group. Without them, it lists the whole match. When
// nothing matches, the list stays empty.
TEST(RegexValidator, MatchKeepsOnlyGroupsOrTheWholeMatch) {
    RegexValidator withGroups(LR"re(^(\d+)-(\d+)$)re");
    ASSERT_EQ(E_SUCCESS, withGroups.Construct());
    // SingleObjectDeleter makes the list delete the String objects that match adds to it.
    ArrayList groups(SingleObjectDeleter);
    ASSERT_TRUE(withGroups.match(L"12-345", groups));
    ASSERT_EQ(2, groups.GetCount());
    EXPECT_EQ(L"12", Item(groups, 0));
    EXPECT_EQ(L"345", Item(groups, 1));

    RegexValidator noGroups(L"^[a-z]+$");
    ASSERT_EQ(E_SUCCESS, noGroups.Construct());
    ArrayList whole(SingleObjectDeleter);
    ASSERT_TRUE(noGroups.match(L"abc", whole));
    ASSERT_EQ(1, whole.GetCount());
    EXPECT_EQ(L"abc", Item(whole, 0));

    ArrayList none(SingleObjectDeleter);
    EXPECT_FALSE(noGroups.match(L"ABC1", none));
    EXPECT_EQ(0, none.GetCount());

    // validate joins the whole match and then the groups: "12-345" + "12" + "345" gives
    // "12-34512345". A miss gives the empty string.
    EXPECT_EQ(String(L"12-34512345"), withGroups.validate(L"12-345"));
    EXPECT_EQ(String(L""), withGroups.validate(L"x"));
}

TEST(RegexValidator, ConstructFailures) {
    // Without a pattern, Construct reports E_FAILURE.
    RegexValidator empty;
    EXPECT_EQ(E_FAILURE, empty.Construct());
    RegexValidator broken(L"([a-z");
    // Only failure is checked, not which code. After a failed Construct, isValid refuses the
    // input.
    EXPECT_TRUE(IsFailed(broken.Construct()));
    EXPECT_FALSE(broken.isValid(L"abc"));
    // With false as the second argument, "ABC" matches ^abc$. The empty input still fails the
    // anchored pattern.
    RegexValidator caseless(L"^abc$", false);
    ASSERT_EQ(E_SUCCESS, caseless.Construct());
    EXPECT_TRUE(caseless.isValid(L"ABC"));
    EXPECT_FALSE(caseless.isValid(L""));
}

// Table lookups ignore case, so "KR" and "zw" both match. The first row "ac" and the last row "zw"
// show that the search reaches both ends.
TEST(DomainValidator, TablesAndLeadingDot) {
    DomainValidator strict(false);
    EXPECT_TRUE(strict.isValidCountryCodeTld(L"KR"));
    EXPECT_TRUE(strict.isValidGenericTld(L"museum"));
    EXPECT_FALSE(strict.isValidGenericTld(L".com"));  // a leading dot is not removed
    EXPECT_FALSE(strict.isValidTld(L"localhost"));
    // Only the constructor flag decides whether localhost counts as a top-level domain.
    EXPECT_TRUE(DomainValidator(true).isValidTld(L"localhost"));
    EXPECT_TRUE(strict.isValidCountryCodeTld(L"zw"));  // last row
    EXPECT_TRUE(strict.isValidCountryCodeTld(L"ac"));  // first row
    // Exactly one leading dot is removed: "..com" keeps one, and "com" comes back unchanged.
    EXPECT_EQ(String(L"com"), strict.chompLeadingDot(L".com"));
    EXPECT_EQ(String(L".com"), strict.chompLeadingDot(L"..com"));
    EXPECT_EQ(String(L"com"), strict.chompLeadingDot(L"com"));
}

// Needs four dot-separated decimal parts of 0 to 255. It refuses 256, three or five parts, a
// letter, and a four-digit part.
TEST(InetAddressValidator, DottedQuads) {
    InetAddressValidator v;
    EXPECT_TRUE(v.isValid(L"0.0.0.0"));
    EXPECT_TRUE(v.isValid(L"255.255.255.255"));
    EXPECT_FALSE(v.isValid(L"255.255.255.256"));
    EXPECT_FALSE(v.isValid(L"1.2.3"));
    EXPECT_FALSE(v.isValid(L"1.2.3.4.5"));
    EXPECT_FALSE(v.isValid(L"1.2.3.x"));
    EXPECT_FALSE(v.isValid(L"1234.2.3.4"));
}

}  // namespace
