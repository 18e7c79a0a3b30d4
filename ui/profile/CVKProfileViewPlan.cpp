/*
 * Decides which profile rows the editor shows and how they are grouped. Plan works in two passes:
 * it first keeps, in table order, each row that has a value or that IsListedByServer finds in the
 * server's list, then walks the kept rows once and sets each row's group style and sub-title from
 * its index, the number of rows after it, and flags carried from earlier rows. IsNewsletterChecked
 * reads a finished plan and does not change it.
 */
#include "CVKProfileViewPlan.h"

#include "ProfileFieldTable.h"

#include <PrefixSqelog.h>

#include <Tizen/Base/Log.h>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;
using namespace Tizen::Ui::Controls;

// Only the phone row gets the first pass, which looks for the record's own key in the list. In the
// second pass an exact key match returns true. For the phone row, the sign-up list's name also
// counts when the record's name is absent. List items that are not String are skipped. Example:
// list {"givenName", "receiveSMSPhoneNumberText"} with key "contactMethodValueText" has no record
// name, so the second entry returns true.
bool CVKProfileViewPlan::IsListedByServer(const String& fieldKey, const IList& serverFields) {
    const String& phoneInRecord = kProfilePhoneNumberKeys[PHONENUMBER_CONTACTMETHODVALUETEXT];
    const String& phoneInList = kProfilePhoneNumberKeys[PHONENUMBER_RECEIVESMSPHONENUMBERTEXT];
    const bool phoneRow = fieldKey == phoneInRecord;
    bool listHasRecordName = false;
    if (phoneRow) {
        for (int i = 0; i < serverFields.GetCount(); ++i) {
            const String* pEntry = dynamic_cast<const String*>(serverFields.GetAt(i));
            if (pEntry != nullptr && *pEntry == phoneInRecord) {
                listHasRecordName = true;
                break;
            }
        }
    }
    for (int i = 0; i < serverFields.GetCount(); ++i) {
        const String* pEntry = dynamic_cast<const String*>(serverFields.GetAt(i));
        if (pEntry == nullptr) {
            continue;
        }
        if (*pEntry == fieldKey) {
            return true;
        }
        if (phoneRow && !listHasRecordName && *pEntry == phoneInList) {
            AppLog("[VKApp][VKPF] PHONENUMBER_RECEIVESMSPHONENUMBERTEXT].Equals");
            return true;
        }
    }
    return false;
}

// values must hold PROFILE_FIELD_COUNT entries indexed by ProfileFieldIndex, and each kept row
// copies its value.
std::vector<CVKProfileViewPlan::Row> CVKProfileViewPlan::Plan(const String values[], const IList& serverFields) {
    std::vector<Row> shown;
    for (int i = 0; i < PROFILE_FIELD_COUNT; ++i) {
        // Kept rows stay in table order, so the indexes grow along the vector, which the grouping
        // pass below relies on.
        if (!values[i].IsEmpty() || IsListedByServer(kProfileFieldTable[i].fieldKey, serverFields)) {
            shown.push_back(Row{i, values[i], GROUP_STYLE_NONE, PLAN_SUBTITLE_NONE});
        }
    }

    const int count = static_cast<int>(shown.size());
    bool userInfoGroupOpen = false;
    bool firstAdditional = true;
    int rowsAfterUserInfo = 0;
    for (int k = 0; k < count; ++k) {
        Row& row = shown[k];
        // The number of kept rows after this one. Example: with 5 kept rows, the row at k = 1 has
        // after = 3.
        const int after = count - 1 - k;
        switch (row.index) {
            case UINFO_LOGINID:
                row.subTitleBefore = PLAN_SUBTITLE_SIGN_IN;
                row.groupStyle = GROUP_STYLE_TOP;
                // The e-mail, name and birth-date rows come first in the table, so this ends as
                // the count after the last of them, or stays 0 when none is kept.
                rowsAfterUserInfo = after;
                break;
            case UINFO_GIVENNAME:
                row.subTitleBefore = PLAN_SUBTITLE_USER_INFO;
                row.groupStyle = GROUP_STYLE_TOP;
                rowsAfterUserInfo = after;
                userInfoGroupOpen = true;
                break;
            case UINFO_FAMILYNAME:
                if (!userInfoGroupOpen) {
                    row.subTitleBefore = PLAN_SUBTITLE_USER_INFO;
                    row.groupStyle = GROUP_STYLE_TOP;
                } else {
                    row.groupStyle = GROUP_STYLE_MIDDLE;
                }
                rowsAfterUserInfo = after;
                userInfoGroupOpen = true;
                break;
            case UINFO_BIRTHDATE:
                if (userInfoGroupOpen) {
                    row.groupStyle = GROUP_STYLE_BOTTOM;
                } else {
                    row.subTitleBefore = PLAN_SUBTITLE_USER_INFO;
                    row.groupStyle = GROUP_STYLE_SINGLE;
                }
                rowsAfterUserInfo = after;
                break;
            case UINFO_STREET:
            case UINFO_POSTALCODE:
            case UINFO_PHONENUMBER:
                // Example: kept rows e-mail, first name, birth date, address, newsletter: the
                // birth date has after = 2, so the address gets the additional sub-title and
                // SINGLE.
                if (rowsAfterUserInfo == 2) {
                    row.subTitleBefore = PLAN_SUBTITLE_ADDITIONAL;
                    row.groupStyle = GROUP_STYLE_SINGLE;
                } else if (firstAdditional) {
                    row.subTitleBefore = PLAN_SUBTITLE_ADDITIONAL;
                    row.groupStyle = GROUP_STYLE_TOP;
                    firstAdditional = false;
                } else {
                    // Example: address, postcode and phone then newsletter: address TOP, postcode
                    // MIDDLE (after 2), phone BOTTOM (after 1).
                    row.groupStyle = after == 1 ? GROUP_STYLE_BOTTOM : GROUP_STYLE_MIDDLE;
                    firstAdditional = false;
                }
                break;
            default:  // the newsletter row has no control of its own
                break;
        }
    }
    return shown;
}

// The first newsletter row decides, and a plan without one counts as checked. Any value but "N",
// the empty value included, counts as checked.
bool CVKProfileViewPlan::IsNewsletterChecked(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        if (row.index == UINFO_NEWSLETTER) {
            return row.value != String(L"N");
        }
    }
    return true;
}
