#pragma once
// The profile editor's field table and the key lists read with it.
//
// kProfileFieldTable has one row per profile value, in display order; the row
// index is the row's identity (UINFO_LOGINID .. UINFO_NEWSLETTER). A row is
// {fieldKey, typeKey, typeValue, labelId}: the element of the user-info reply
// that holds the value (for the phone number: the element that follows a
// typeKey element whose text is typeValue), and the string id of its title.
// Empty cells are empty strings.
#include <Tizen/Base/String.h>

enum ProfileFieldIndex {
    UINFO_LOGINID = 0,
    UINFO_GIVENNAME = 1,
    UINFO_FAMILYNAME = 2,
    UINFO_BIRTHDATE = 3,
    UINFO_STREET = 4,
    UINFO_POSTALCODE = 5,
    UINFO_PHONENUMBER = 6,
    UINFO_NEWSLETTER = 7,
};

struct ProfileField {
    Tizen::Base::String fieldKey;
    Tizen::Base::String typeKey;
    Tizen::Base::String typeValue;
    Tizen::Base::String labelId;
};

constexpr int PROFILE_FIELD_COUNT = 8;
extern const ProfileField kProfileFieldTable[PROFILE_FIELD_COUNT];

// The phone number's two names: the sign-up field list calls it
// "receiveSMSPhoneNumberText", the user record "contactMethodValueText".
enum ProfilePhoneNumberKey {
    PHONENUMBER_RECEIVESMSPHONENUMBERTEXT = 0,
    PHONENUMBER_CONTACTMETHODVALUETEXT = 1,
};
extern const Tizen::Base::String kProfilePhoneNumberKeys[2];

// The address and contact-method elements of the user record that a profile
// save sends back unchanged, in this order.
constexpr int PROFILE_ADDRESS_CONTACT_KEY_COUNT = 9;
extern const Tizen::Base::String kProfileAddressContactKeys[PROFILE_ADDRESS_CONTACT_KEY_COUNT];
