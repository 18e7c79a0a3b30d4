#pragma once
// The sign-up screen's field table: the twelve fields the screen knows, in
// their order on screen, and the file "signUpField.ini" in which the account
// server's sign-up field list ("SignUpField.xml") says which of them are asked
// for. Section "Join" holds one key per field of the reply: "1" shown and
// mandatory, "0" shown and optional, anything else (or no key) not shown.
//
// The form refreshes the file each time it builds its controls; the layout,
// the completeness check and the sign-up list all read the rows through here.
#include <Tizen/Base/String.h>
#include <Tizen/Base/Collection/ArrayList.h>
#include <Tizen/Ui/Controls/ControlsTypes.h>

#include <vector>

// One row of the table. key: the element of the server reply, the key in
// section "Join" and the name of the row's control; labelId: the string id of
// the row's title; value: always empty.
struct SignUpField {
    Tizen::Base::String key;
    Tizen::Base::String labelId;
    Tizen::Base::String value;
};

// Row indices, in table order.
enum SignUpFieldIndex {
    SIGN_UP_FIELD_LOGIN_ID = 0,
    SIGN_UP_FIELD_PASSWORD,
    SIGN_UP_FIELD_GIVEN_NAME,
    SIGN_UP_FIELD_FAMILY_NAME,
    SIGN_UP_FIELD_BIRTH_DATE,
    SIGN_UP_FIELD_STREET,
    SIGN_UP_FIELD_POSTAL_CODE,
    SIGN_UP_FIELD_PHONE_NUMBER,
    SIGN_UP_FIELD_LOCALITY,
    SIGN_UP_FIELD_NEWS_LETTER,
    SIGN_UP_FIELD_EXTENDED,
    SIGN_UP_FIELD_REGION,
    SIGN_UP_FIELD_COUNT
};

// Built before any form exists and destroyed at exit.
extern const SignUpField SIGN_UP_FIELDS[SIGN_UP_FIELD_COUNT];
// "signUpField.ini", in the application data folder.
extern const Tizen::Base::String SIGN_UP_FIELD_FILE;

class CVKSignUpFieldTable {
public:
    // One row the screen builds, with the group style its control gets.
    struct Row {
        int index;
        Tizen::Ui::Controls::GroupStyle groupStyle;
    };
    // What the screen builds from the file: the shown rows except the
    // news-letter row, in table order; whether any of them is optional; and
    // whether the news-letter check box is wanted.
    struct Layout {
        std::vector<Row> rows;
        bool hasOptionalFields = false;
        bool newsLetterShown = false;
    };

    // Removes "signUpField.ini" and writes it again from the reply file
    // "SignUpField.xml" of the data folder; names receives one text per key
    // written to "Join" and count their number. The first failing step's
    // result (a missing or unreadable reply fails).
    static result Refresh(Tizen::Base::Collection::ArrayList& names, int& count);

    // The "Join" value of a key (empty when the file or the key is missing).
    static Tizen::Base::String GetJoinValue(const Tizen::Base::String& key);
    // "1" or "0", exactly.
    static bool IsShownValue(const Tizen::Base::String& value);
    static bool IsShown(int index);
    static bool IsMandatory(const Tizen::Base::String& key);

    // The index of the row with that key, -1 for none.
    static int IndexOf(const Tizen::Base::String& key);

    // The rows as the screen lays them out from the file: a pre-scan finds
    // the last shown row (the news-letter row does not count) and whether one
    // is optional; then the group styles run top, middle..., the last shown
    // row closing its group (single when it would open one), and a new group
    // opening after "password" and after "birthDate".
    static Layout MakeLayout();

private:
    CVKSignUpFieldTable() = delete;
};
