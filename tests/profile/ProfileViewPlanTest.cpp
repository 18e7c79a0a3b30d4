// Which profile rows are shown, in which group style and under which
// sub-title, from the user record's values and the server's field list.
#include <CVKProfileViewPlan.h>
#include <ProfileFieldTable.h>

#include <StringPrinter.h>

#include <Tizen/Base/Collection/ArrayList.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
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
    ServerList(std::initializer_list<const wchar_t*> keys) {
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

TEST(ProfileViewPlan, FullRecordGroupsEverything) {
    Values values;
    values.Set(UINFO_LOGINID, L"jane@example.com")
        .Set(UINFO_GIVENNAME, L"Jane")
        .Set(UINFO_FAMILYNAME, L"Doe")
        .Set(UINFO_BIRTHDATE, L"19840229")
        .Set(UINFO_STREET, L"1 High St")
        .Set(UINFO_POSTALCODE, L"AB1 2CD")
        .Set(UINFO_PHONENUMBER, L"0123")
        .Set(UINFO_NEWSLETTER, L"Y");
    ServerList none({});
    const auto rows = Plan::Plan(values.v, none.list);
    EXPECT_EQ(Describe(rows), "0:T:S 1:T:U 2:M:. 3:B:. 4:T:A 5:M:. 6:B:. 7:-:.");
    EXPECT_TRUE(Plan::IsNewsletterChecked(rows));
    EXPECT_EQ(rows[3].value, String(L"19840229"));
}

TEST(ProfileViewPlan, BirthDateAloneIsSingleUnderItsOwnSubTitle) {
    Values values;
    values.Set(UINFO_LOGINID, L"jane@example.com").Set(UINFO_BIRTHDATE, L"19900101").Set(UINFO_NEWSLETTER, L"N");
    ServerList list({L"loginID", L"password"});
    const auto rows = Plan::Plan(values.v, list.list);
    EXPECT_EQ(Describe(rows), "0:T:S 3:1:U 7:-:.");
    EXPECT_FALSE(Plan::IsNewsletterChecked(rows));
}

TEST(ProfileViewPlan, NamesWithoutBirthDateHaveNoBottomRow) {
    Values values;
    values.Set(UINFO_LOGINID, L"a@b.c").Set(UINFO_GIVENNAME, L"A").Set(UINFO_FAMILYNAME, L"B");
    ServerList none({});
    EXPECT_EQ(Describe(Plan::Plan(values.v, none.list)), "0:T:S 1:T:U 2:M:.");
}

TEST(ProfileViewPlan, LastNameAloneOpensTheGroup) {
    Values values;
    values.Set(UINFO_LOGINID, L"a@b.c").Set(UINFO_FAMILYNAME, L"B").Set(UINFO_BIRTHDATE, L"19900101");
    ServerList none({});
    EXPECT_EQ(Describe(Plan::Plan(values.v, none.list)), "0:T:S 2:T:U 3:B:.");
}

TEST(ProfileViewPlan, OneAdditionalRowBeforeTheNewsletterIsSingle) {
    Values values;
    values.Set(UINFO_LOGINID, L"a@b.c")
        .Set(UINFO_GIVENNAME, L"A")
        .Set(UINFO_FAMILYNAME, L"B")
        .Set(UINFO_BIRTHDATE, L"19900101")
        .Set(UINFO_POSTALCODE, L"12345")
        .Set(UINFO_NEWSLETTER, L"Y");
    ServerList none({});
    EXPECT_EQ(Describe(Plan::Plan(values.v, none.list)), "0:T:S 1:T:U 2:M:. 3:B:. 5:1:A 7:-:.");
}

TEST(ProfileViewPlan, ListedKeysShowEmptyRows) {
    Values values;
    values.Set(UINFO_LOGINID, L"a@b.c").Set(UINFO_GIVENNAME, L"A");
    // The server's default list: names and birth date mandatory, the phone under its sign-up name.
    ServerList list({L"loginID", L"password", L"givenName", L"familyName", L"birthDate", L"receiveSMSPhoneNumberText",
                     L"emailReceiveYNFlag"});
    const auto rows = Plan::Plan(values.v, list.list);
    EXPECT_EQ(Describe(rows), "0:T:S 1:T:U 2:M:. 3:B:. 6:1:A 7:-:.");
    EXPECT_TRUE(rows[2].value.IsEmpty());
    EXPECT_TRUE(rows[4].value.IsEmpty());
    EXPECT_TRUE(Plan::IsNewsletterChecked(rows));
}

TEST(ProfileViewPlan, PhoneRowByEitherNameInTheList) {
    ServerList smsName({L"receiveSMSPhoneNumberText"});
    ServerList recordName({L"contactMethodValueText"});
    ServerList both({L"receiveSMSPhoneNumberText", L"contactMethodValueText"});
    ServerList other({L"streetText"});
    EXPECT_TRUE(Plan::IsListedByServer(L"contactMethodValueText", smsName.list));
    EXPECT_TRUE(Plan::IsListedByServer(L"contactMethodValueText", recordName.list));
    EXPECT_TRUE(Plan::IsListedByServer(L"contactMethodValueText", both.list));
    EXPECT_FALSE(Plan::IsListedByServer(L"contactMethodValueText", other.list));
    // The stand-in name counts only for the phone row.
    EXPECT_FALSE(Plan::IsListedByServer(L"streetText", smsName.list));
}

TEST(ProfileViewPlan, NothingShownLeavesTheNewsletterChecked) {
    Values values;
    ServerList none({});
    const auto rows = Plan::Plan(values.v, none.list);
    EXPECT_TRUE(rows.empty());
    EXPECT_TRUE(Plan::IsNewsletterChecked(rows));
}

}  // namespace
