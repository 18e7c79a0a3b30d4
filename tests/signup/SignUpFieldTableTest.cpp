// The sign-up field table: "signUpField.ini" rewritten from the server's
// field list, and the rows, group styles and flags the screen builds from it.
#include "SignUpUnitFixture.h"

#include "CVKSignUpFieldTable.h"

#include <Tizen/Base/Collection/ArrayList.h>

#include <string>
#include <utility>
#include <vector>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;
using namespace Tizen::Ui::Controls;

namespace SignUpTest { namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// A reply as the account server writes it: compact, one element per field.
std::string Reply(const Fields& fields, const std::string& extra = "") {
    // The reply is one line with no whitespace between elements; extra is spliced in after the
    // generated fields and before the closing root tag, so a test can add elements that carry
    // attributes.
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><UserCreateFieldVO>";
    for (const auto& f : fields) {
        xml += "<" + f.first + ">" + f.second + "</" + f.first + ">";
    }
    return xml + extra + "</UserCreateFieldVO>";
}

// Renders a layout as one comparable string, "key:groupStyle " for each row and then the two flag
// words; e.g. a layout with only loginID as a single row and neither flag gives "loginID:1 - -".
std::string Describe(const CVKSignUpFieldTable::Layout& layout) {
    std::string out;
    for (const auto& row : layout.rows) {
        const String& key = SIGN_UP_FIELDS[row.index].key;
        // Narrows the key one character at a time by a plain cast, which keeps the table's keys as
        // written because they are ASCII.
        for (int i = 0; i < key.GetLength(); ++i) out.push_back(static_cast<char>(key[i]));
        out += ":" + std::to_string(row.groupStyle) + " ";
    }
    out += layout.hasOptionalFields ? "optional" : "-";
    out += layout.newsLetterShown ? " newsletter" : " -";
    return out;
}

class SignUpFieldTableTest : public SignUpUnitTest {
protected:
    // Writes the reply where Refresh reads it, then runs Refresh against whatever signUpField.ini
    // the test left on the device.
    result Refresh(const std::string& reply, int* pCount = nullptr) {
        device.WriteDataFile("SignUpField.xml", reply);
        ArrayList names(SingleObjectDeleter);
        // Starts at -1 so that a Refresh which never sets the count shows up through pCount.
        int count = -1;
        const result r = CVKSignUpFieldTable::Refresh(names, count);
        if (pCount != nullptr) *pCount = count;
        if (!IsFailed(r)) {
            // Checked only on success, where the reported count must equal the number of names
            // Refresh collected.
            EXPECT_EQ(count, names.GetCount());
        }
        return r;
    }
};

TEST_F(SignUpFieldTableTest, TableHoldsTheTwelveFieldsInScreenOrder) {
    const char* const keys[] = {"loginID",      "password",           "givenName",      "familyName",
                                "birthDate",    "streetText",         "postalCodeText", "receiveSMSPhoneNumberText",
                                "localityText", "emailReceiveYNFlag", "extendedText",   "regionText"};
    // Each key sits at its screen position, starts with an empty value and maps back to the same
    // index through IndexOf.
    for (int i = 0; i < SIGN_UP_FIELD_COUNT; ++i) {
        EXPECT_EQ(String(keys[i]), SIGN_UP_FIELDS[i].key) << i;
        EXPECT_TRUE(SIGN_UP_FIELDS[i].value.IsEmpty());
        EXPECT_EQ(i, CVKSignUpFieldTable::IndexOf(SIGN_UP_FIELDS[i].key));
    }
    // The two address rows share one title; there is no row for the confirmation.
    EXPECT_EQ(SIGN_UP_FIELDS[SIGN_UP_FIELD_STREET].labelId, SIGN_UP_FIELDS[SIGN_UP_FIELD_EXTENDED].labelId);
    // IndexOf answers -1 for a key the table does not hold.
    EXPECT_EQ(-1, CVKSignUpFieldTable::IndexOf(L"confirmPassword"));
    EXPECT_EQ(String(L"signUpField.ini"), SIGN_UP_FIELD_FILE);
}

// Each server list gives the rows in table order with their group styles
// (1 single, 2 top, 3 middle, 4 bottom), whether a shown row is optional and
// whether the news-letter box is wanted.
TEST_F(SignUpFieldTableTest, LayoutFollowsTheServersFieldList) {
    // All twelve table keys marked "1"; the order here is the table's own.
    const Fields all = {
        {"loginID", "1"},      {"password", "1"},           {"givenName", "1"},      {"familyName", "1"},
        {"birthDate", "1"},    {"streetText", "1"},         {"postalCodeText", "1"}, {"receiveSMSPhoneNumberText", "1"},
        {"localityText", "1"}, {"emailReceiveYNFlag", "1"}, {"extendedText", "1"},   {"regionText", "1"}};
    // The expected rows leave out emailReceiveYNFlag, which only sets the news-letter flag. In
    // these cases password is 3 when another row follows it and 4 when it is the last row.
    const struct {
        const char* name;
        Fields fields;
        const char* expected;
    } cases[] = {
        {"e-mail only", {{"loginID", "1"}}, "loginID:1 - -"},
        {"every field mandatory", all,
         "loginID:2 password:3 givenName:2 familyName:3 birthDate:3 streetText:2 postalCodeText:3 "
         "receiveSMSPhoneNumberText:3 localityText:3 extendedText:3 regionText:4 - newsletter"},
        {"the servers' default list",
         {{"loginID", "1"},
          {"password", "1"},
          {"givenName", "1"},
          {"familyName", "1"},
          {"birthDate", "1"},
          {"receiveSMSPhoneNumberText", "0"},
          {"emailReceiveYNFlag", "0"}},
         "loginID:2 password:3 givenName:2 familyName:3 birthDate:3 receiveSMSPhoneNumberText:1 optional newsletter"},
        {"reply order does not matter",
         {{"regionText", "0"}, {"password", "1"}, {"loginID", "1"}},
         "loginID:2 password:3 regionText:1 optional -"},
        {"password last closes its group",
         {{"loginID", "1"}, {"password", "1"}, {"emailReceiveYNFlag", "1"}},
         "loginID:2 password:4 - newsletter"},
        {"an optional news-letter row alone is not an optional field",
         {{"loginID", "1"}, {"password", "1"}, {"emailReceiveYNFlag", "0"}},
         "loginID:2 password:4 - newsletter"},
        {"values other than 1 and 0 hide the row",
         {{"loginID", "1"},
          {"password", "Y"},
          {"givenName", "2"},
          {"familyName", "10"},
          {"birthDate", " 1"},
          {"emailReceiveYNFlag", "N"}},
         "loginID:1 - -"},
        {"fields the screen does not know are ignored",
         {{"loginID", "1"}, {"prefixName", "1"}, {"genderTypeCode", "0"}, {"nickName", "1"}},
         "loginID:1 - -"},
    };
    // Each case writes its own reply and refreshes, so no case depends on the file left by the one
    // before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(E_SUCCESS, Refresh(Reply(c.fields)));
        // MakeLayout reads the state that the preceding Refresh wrote.
        EXPECT_EQ(c.expected, Describe(CVKSignUpFieldTable::MakeLayout()));
    }
}

TEST_F(SignUpFieldTableTest, RefreshWritesJoinAndListableFieldAndDropsTheOldFile) {
    // A stale file of an earlier sign-up.
    device.WriteDataFile("signUpField.ini", "[Join]\nregionText=1\nstreetText=1\n");
    int count = 0;
    // Two table fields and two elements the table does not know, one of them carrying
    // selectionElementList.
    ASSERT_EQ(E_SUCCESS, Refresh(Reply({{"loginID", "1"}, {"givenName", "0"}},
                                       "<prefixName selectionElementList=\"Mr,Ms\">0</prefixName>"
                                       "<genderTypeCode>1</genderTypeCode>"),
                                 &count));
    // Four names: unknown elements are written and counted too, even though the layout ignores
    // them.
    EXPECT_EQ(4, count);
    CJXUtil* pUtil = CJXUtil::GetInstance();
    EXPECT_EQ(String(L"1"), pUtil->RegistryGetValue(L"signUpField.ini", L"Join", L"loginID"));
    EXPECT_EQ(String(L"0"), pUtil->RegistryGetValue(L"signUpField.ini", L"Join", L"givenName"));
    // An element with the attribute lands in both sections: its value under Join and the
    // attribute's text under ListableField.
    EXPECT_EQ(String(L"0"), pUtil->RegistryGetValue(L"signUpField.ini", L"Join", L"prefixName"));
    EXPECT_EQ(String(L"Mr,Ms"), pUtil->RegistryGetValue(L"signUpField.ini", L"ListableField", L"prefixName"));
    // An element without the attribute has no listable entry.
    EXPECT_TRUE(pUtil->RegistryGetValue(L"signUpField.ini", L"ListableField", L"genderTypeCode").IsEmpty());
    // The stale file's regionText is gone, so Refresh replaces the file instead of merging into
    // it.
    EXPECT_TRUE(pUtil->RegistryGetValue(L"signUpField.ini", L"Join", L"regionText").IsEmpty());
    // IsShown reads the rewritten file, so a row named only in the stale file is not shown.
    EXPECT_FALSE(CVKSignUpFieldTable::IsShown(SIGN_UP_FIELD_REGION));
    EXPECT_TRUE(CVKSignUpFieldTable::IsMandatory(L"loginID"));
    // "0" shows a row without making it mandatory; only "1" is mandatory.
    EXPECT_FALSE(CVKSignUpFieldTable::IsMandatory(L"givenName"));
}

TEST_F(SignUpFieldTableTest, UnusableReplyFailsAndLeavesNoStaleFields) {
    const struct {
        const char* name;
        bool write;
        std::string reply;
    } cases[] = {
        {"no reply file", false, ""},
        {"not XML", true, "<html><body>Service unavailable"},
        {"root without fields", true, "<?xml version=\"1.0\"?><UserCreateFieldVO></UserCreateFieldVO>"},
        {"first field empty", true, "<?xml version=\"1.0\"?><UserCreateFieldVO><loginID/></UserCreateFieldVO>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a stale file that would show loginID if it survived.
        device.WriteDataFile("signUpField.ini", "[Join]\nloginID=1\n");
        // Removes the previous case's reply, so "no reply file" really finds none.
        std::remove((device.DataPath() + "SignUpField.xml").c_str());
        if (c.write) device.WriteDataFile("SignUpField.xml", c.reply);
        ArrayList names(SingleObjectDeleter);
        int count = 0;
        // Every unusable reply makes Refresh fail.
        EXPECT_TRUE(IsFailed(CVKSignUpFieldTable::Refresh(names, count)));
        // The layout is empty although the seeded file named loginID, so a failed Refresh leaves
        // none of the old fields behind.
        const CVKSignUpFieldTable::Layout layout = CVKSignUpFieldTable::MakeLayout();
        EXPECT_TRUE(layout.rows.empty());
        EXPECT_FALSE(layout.newsLetterShown);
    }
}

}}  // namespace SignUpTest
