#pragma once
// Which rows of the profile field table the profile editor shows, in which
// group style and under which sub-title. Pure: the editor reads the row values
// from the user-info reply and the keys of the server's sign-up field list,
// and builds one control row per planned row, in order.
//
// A row is shown when its value is not empty, or when the server's field list
// names its field key (for the phone row, "receiveSMSPhoneNumberText" stands
// for "contactMethodValueText" when the list has no entry of that name).
//
// Grouping, with "after" = the number of shown rows that follow a row:
// - e-mail: sign-in sub-title, TOP;
// - first name: user-information sub-title, TOP; last name: MIDDLE after a
//   first name, else under its own user-information sub-title, TOP; birth date:
//   BOTTOM after a name, else SINGLE under its own user-information sub-title;
// - address, postcode, phone: SINGLE under the additional-information sub-title
//   when two rows followed the last of the rows above; else the first of them
//   is TOP under that sub-title, and the others BOTTOM when one row follows,
//   MIDDLE otherwise (the newsletter row, shown last, closes the group);
// - newsletter: no row control; checked unless its value is "N".
#include <Tizen/Base/String.h>
#include <Tizen/Base/Collection/IList.h>
#include <Tizen/Ui/Controls/ControlsTypes.h>

#include <vector>

class CVKProfileViewPlan {
public:
    enum SubTitle {
        PLAN_SUBTITLE_NONE = 0,
        PLAN_SUBTITLE_SIGN_IN,
        PLAN_SUBTITLE_USER_INFO,
        PLAN_SUBTITLE_ADDITIONAL,
    };

    struct Row {
        int index;                                   // row of kProfileFieldTable
        Tizen::Base::String value;                   // the user record's value, maybe empty
        Tizen::Ui::Controls::GroupStyle groupStyle;  // GROUP_STYLE_NONE for the newsletter row
        SubTitle subTitleBefore;                     // sub-title placed just above the row
    };

    // values: the eight row values in table order (empty when absent);
    // serverFields: the field keys of the server's sign-up field list (String items).
    static std::vector<Row> Plan(const Tizen::Base::String values[],
                                 const Tizen::Base::Collection::IList& serverFields);

    // Whether the server's field list calls for the row of that field key.
    static bool IsListedByServer(const Tizen::Base::String& fieldKey,
                                 const Tizen::Base::Collection::IList& serverFields);

    // The newsletter flag of a planned view: false only for a shown newsletter
    // row whose value is "N".
    static bool IsNewsletterChecked(const std::vector<Row>& rows);

private:
    CVKProfileViewPlan() = delete;
};
