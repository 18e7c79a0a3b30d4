/*
 * Defines the tables declared in the header. The rows of kProfileFieldTable must stay in
 * ProfileFieldIndex order, because Plan and the editor look rows up by index.
 */
#include "ProfileFieldTable.h"
#include "TextIds.h"

using Tizen::Base::String;

// Built by the static initialisation before any form exists; destroyed at exit.
const ProfileField kProfileFieldTable[PROFILE_FIELD_COUNT] = {
    {String(L"loginID"), String(), String(), String(TextId::IDS_QELMAC_BODY_EMAIL_ADDRESS)},
    {String(L"givenName"), String(), String(), String(TextId::IDS_QELMAC_BODY_FIRST_NAME)},
    {String(L"familyName"), String(), String(), String(TextId::IDS_QELMAC_BODY_LAST_NAME)},
    {String(L"birthDate"), String(), String(), String(TextId::IDS_QELMAC_BODY_DATE_OF_BIRTH)},
    {String(L"streetText"), String(), String(), String(TextId::IDS_QELMAC_BODY_ADDRESS)},
    {String(L"postalCodeText"), String(), String(), String(TextId::IDS_QELMAC_BODY_POSTCODE)},
    {String(L"contactMethodValueText"), String(L"contactMethodTypeText"), String(L"TEL"),
     String(TextId::IDS_QELMAC_BODY_PHONE_NUMBER)},
    {String(L"emailReceiveYNFlag"), String(), String(), String(TextId::IDS_QELMAC_BODY_RECEIVE_NEWSLETTER)},
};

// The order must match ProfilePhoneNumberKey: index 0 is the sign-up list's name and index 1 is
// the record's name. IsListedByServer reads both.
const String kProfilePhoneNumberKeys[2] = {
    String(L"receiveSMSPhoneNumberText"),
    String(L"contactMethodValueText"),
};

// The element count must equal PROFILE_ADDRESS_CONTACT_KEY_COUNT, and readers rely on this order.
const String kProfileAddressContactKeys[PROFILE_ADDRESS_CONTACT_KEY_COUNT] = {
    String(L"addressTypeText"),
    String(L"addressLocationTypeText"),
    String(L"preferenceAddressTypeYNFlag"),
    String(L"addressTypeSequence"),
    String(L"contactMethodTypeText"),
    String(L"contactMethodTypeSequence"),
    String(L"contactMethodLocationTypeText"),
    String(L"contactMethodTypeDetailText"),
    String(L"preferenceContactMethodYNFlag"),
};
