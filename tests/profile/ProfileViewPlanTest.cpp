// Which profile rows are shown, in which group style and under which
// sub-title, from the user record's values and the server's field list.
#include <CVKProfileViewPlan.h>
#include <ProfileFieldTable.h>

#include <StringPrinter.h>

#include <Tizen/Base/Collection/ArrayList.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;
using namespace Tizen::Ui::Controls;
using Plan = CVKProfileViewPlan;

namespace {

struct Values {
    String v[PROFILE_FIELD_COUNT];
    Values& Set(int index, const wchar_t* value) {
        v[index] = value;
        return *this;
    }
};

struct ServerList {
    ArrayList list{SingleObjectDeleter};
    explicit ServerList(const std::vector<const wchar_t*>& keys) {
        list.Construct(10);
        for (const wchar_t* key : keys) list.Add(new String(key));
    }
};

// "index:style:subtitle" per row, e.g. "0:T:S" (T top, M middle, B bottom, 1 single, - none;
// S sign-in, U user information, A additional, . none).
std::string Describe(const std::vector<Plan::Row>& rows) {
    std::string out;
    for (const Plan::Row& row : rows) {
        if (!out.empty()) out += ' ';
        out += std::to_string(row.index) + ':';
        switch (row.groupStyle) {
            case GROUP_STYLE_TOP: out += 'T'; break;
            case GROUP_STYLE_MIDDLE: out += 'M'; break;
            case GROUP_STYLE_BOTTOM: out += 'B'; break;
            case GROUP_STYLE_SINGLE: out += '1'; break;
            default: out += '-'; break;
        }
        out += ':';
        switch (row.subTitleBefore) {
            case Plan::PLAN_SUBTITLE_SIGN_IN: out += 'S'; break;
            case Plan::PLAN_SUBTITLE_USER_INFO: out += 'U'; break;
            case Plan::PLAN_SUBTITLE_ADDITIONAL: out += 'A'; break;
            default: out += '.'; break;
        }
    }
    return out;
}

// One record and field list, and the view planned from them.
struct PlanCase {
    const char* name;
    std::vector<std::pair<int, const wchar_t*>> values;  // row index, value; the others empty
    std::vector<const wchar_t*> serverKeys;              // the server's sign-up field list
    const char* plan;                                    // as Describe writes it
    bool newsletterChecked;
};

void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.name; }

class ProfileViewPlanTest : public ::testing::TestWithParam<PlanCase> {};

// The rows, their grouping and sub-titles, the newsletter flag, and each row carrying the
// record's own value (empty for a row shown only because the server lists it).
TEST_P(ProfileViewPlanTest, RowsGroupsAndValues) {
    const PlanCase& c = GetParam();
    Values values;
    for (const auto& value : c.values) values.Set(value.first, value.second);
    ServerList list(c.serverKeys);

    const auto rows = Plan::Plan(values.v, list.list);
    EXPECT_EQ(Describe(rows), c.plan);
    EXPECT_EQ(Plan::IsNewsletterChecked(rows), c.newsletterChecked);
    for (const Plan::Row& row : rows) {
        ASSERT_GE(row.index, 0);
        ASSERT_LT(row.index, PROFILE_FIELD_COUNT);
        EXPECT_EQ(row.value, values.v[row.index]) << "row " << row.index;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Records, ProfileViewPlanTest,
    ::testing::Values(
        PlanCase{"FullRecordGroupsEverything",
                 {{UINFO_LOGINID, L"jane@example.com"},
                  {UINFO_GIVENNAME, L"Jane"},
                  {UINFO_FAMILYNAME, L"Doe"},
                  {UINFO_BIRTHDATE, L"19840229"},
                  {UINFO_STREET, L"1 High St"},
                  {UINFO_POSTALCODE, L"AB1 2CD"},
                  {UINFO_PHONENUMBER, L"0123"},
                  {UINFO_NEWSLETTER, L"Y"}},
                 {},
                 "0:T:S 1:T:U 2:M:. 3:B:. 4:T:A 5:M:. 6:B:. 7:-:.",
                 true},
        PlanCase{"BirthDateAloneIsSingleUnderItsOwnSubTitle",
                 {{UINFO_LOGINID, L"jane@example.com"}, {UINFO_BIRTHDATE, L"19900101"}, {UINFO_NEWSLETTER, L"N"}},
                 {L"loginID", L"password"},
                 "0:T:S 3:1:U 7:-:.",
                 false},
        PlanCase{"NamesWithoutBirthDateHaveNoBottomRow",
                 {{UINFO_LOGINID, L"a@b.c"}, {UINFO_GIVENNAME, L"A"}, {UINFO_FAMILYNAME, L"B"}},
                 {},
                 "0:T:S 1:T:U 2:M:.",
                 true},
        PlanCase{"LastNameAloneOpensTheGroup",
                 {{UINFO_LOGINID, L"a@b.c"}, {UINFO_FAMILYNAME, L"B"}, {UINFO_BIRTHDATE, L"19900101"}},
                 {},
                 "0:T:S 2:T:U 3:B:.",
                 true},
        PlanCase{"OneAdditionalRowBeforeTheNewsletterIsSingle",
                 {{UINFO_LOGINID, L"a@b.c"},
                  {UINFO_GIVENNAME, L"A"},
                  {UINFO_FAMILYNAME, L"B"},
                  {UINFO_BIRTHDATE, L"19900101"},
                  {UINFO_POSTALCODE, L"12345"},
                  {UINFO_NEWSLETTER, L"Y"}},
                 {},
                 "0:T:S 1:T:U 2:M:. 3:B:. 5:1:A 7:-:.",
                 true},
        // The server's default list: names and birth date mandatory, the phone under its
        // sign-up name; the rows it alone calls for are shown empty.
        PlanCase{"ListedKeysShowEmptyRows",
                 {{UINFO_LOGINID, L"a@b.c"}, {UINFO_GIVENNAME, L"A"}},
                 {L"loginID", L"password", L"givenName", L"familyName", L"birthDate", L"receiveSMSPhoneNumberText",
                  L"emailReceiveYNFlag"},
                 "0:T:S 1:T:U 2:M:. 3:B:. 6:1:A 7:-:.",
                 true},
        PlanCase{"NothingShownLeavesTheNewsletterChecked", {}, {}, "", true}),
    [](const ::testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.name); });

// Whether the server's list calls for a row: the phone row by either of its names, the
// stand-in name for no other row.
TEST(ProfileViewPlan, PhoneRowByEitherNameInTheList) {
    struct Case {
        const wchar_t* fieldKey;
        std::vector<const wchar_t*> serverKeys;
        bool listed;
    };
    const Case cases[] = {
        {L"contactMethodValueText", {L"receiveSMSPhoneNumberText"}, true},
        {L"contactMethodValueText", {L"contactMethodValueText"}, true},
        {L"contactMethodValueText", {L"receiveSMSPhoneNumberText", L"contactMethodValueText"}, true},
        {L"contactMethodValueText", {L"streetText"}, false},
        {L"streetText", {L"receiveSMSPhoneNumberText"}, false},
    };
    for (const Case& c : cases) {
        ServerList list(c.serverKeys);
        EXPECT_EQ(Plan::IsListedByServer(c.fieldKey, list.list), c.listed)
            << String(c.fieldKey).ToUtf8() << " in a list of " << c.serverKeys.size();
    }
}

}  // namespace
