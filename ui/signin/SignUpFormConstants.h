#pragma once
// The names, texts, colours and small helpers that the sign-up screen
// (CVKSignUpForm) shares with the parts that build its rows, check its input
// and make its sign-up list.
#include "CJXSizeRepository.h"
#include "CJXUtil.h"
#include "TextIds.h"

#include <Tizen/Base/Log.h>
#include <Tizen/Base/String.h>
#include <Tizen/Graphics/Dimension.h>

#include <cstddef>

namespace SignUpFormConstants {

inline const char* const TAG = "[VKApp][VKSUF]";

// The device model of one carrier's edition, whose users mostly sign up with
// that carrier's mail domain: its e-mail field starts with the domain.
inline const wchar_t* const CARRIER_MODEL = L"VK-C100K";
inline const wchar_t* const CARRIER_DOMAIN = L"@carrier-mail.example";

inline const wchar_t* const TITLE_VARNEK = TextId::IDS_QELMAC_BODY_VARNEK;
inline const wchar_t* const BUTTON_OK = TextId::IDS_QELMAC_BUTTON_OK;
inline const wchar_t* const CHECK_TEXT = TextId::IDS_QELIMAC_SCREEN_READER_CHECK;
inline const wchar_t* const UNCHECK_TEXT = TextId::IDS_QELIMAC_SCREEN_READER_UNCHECK;
inline const wchar_t* const SHOW_PASSWORD_TEXT = TextId::IDS_QELMAC_BODY_SHOW_PASSWORD;
inline const wchar_t* const NEWS_LETTER_TEXT = TextId::IDS_QELMAC_BODY_RECEIVE_NEWSLETTER;
inline const wchar_t* const REQUIRED_FIELDS_TEXT = TextId::IDS_QELMAC_BODY_REQUIRED_FIELDS_ABB;

inline const wchar_t* const NAME_LOGIN_ID = L"loginID";
inline const wchar_t* const NAME_PASSWORD = L"password";
inline const wchar_t* const NAME_CONFIRM_PASSWORD = L"confirmPassword";
inline const wchar_t* const NAME_GIVEN_NAME = L"givenName";
inline const wchar_t* const NAME_FAMILY_NAME = L"familyName";
inline const wchar_t* const NAME_BIRTH_DATE = L"birthDate";
inline const wchar_t* const NAME_BIRTH_DATE_PANEL = L"birthdatePanel";
inline const wchar_t* const NAME_NEWS_LETTER = L"emailReceiveYNFlag";
inline const wchar_t* const NAME_NEWS_LETTER_LABEL = L"emailReceiveYNFlagLabel";
inline const wchar_t* const NAME_NEWS_LETTER_BUTTON = L"CheckButton_NewLetter";
inline const wchar_t* const NAME_NEWS_LETTER_HELP = L"Button_Question";
inline const wchar_t* const NAME_BIRTH_DATE_HELP = L"Button_Birthdate_Question";
inline const wchar_t* const NAME_SHOW_PASSWORD_PANEL = L"ViewPassword";
inline const wchar_t* const NAME_SHOW_PASSWORD_BUTTON = L"Checkbutton_PasswordView";
inline const wchar_t* const NAME_SHOW_PASSWORD_LABEL = L"PasswordView";
inline const wchar_t* const NAME_PASSWORD_COMMENT = L"PwComment";
inline const wchar_t* const NAME_SUB_TITLE = L"LabelVarnekSubtitle1";
inline const wchar_t* const NAME_USER_INFO_SUB_TITLE = L"LabelVarnekSubtitle2";
inline const wchar_t* const NAME_ADDITIONAL_SUB_TITLE = L"LabelAdditionalSubTitle";
inline const wchar_t* const ELEMENT_UP_TITLE = L"TextElementUpTitle";
inline const wchar_t* const ELEMENT_USER_INFO_TITLE = L"TextElementUserInfoTitle";

inline const unsigned int COLOR_TEXT = 0xFFFAFAFA;
inline const unsigned int COLOR_REQUIRED = 0xFF5D83FF;
inline const int SUB_TITLE_FONT_SIZE = 32;

// Children of the scroll panel that never take the keypad's focus, and that
// the completeness check and the re-sizing pass over.
inline const wchar_t* const SKIPPED_NAMES[] = {
    L"ViewPassword",          L"emailReceiveYNFlag",   L"PwComment",
    L"LabelVarnekSubtitle1",  L"LabelVarnekSubtitle2", L"LabelAdditionalSubTitle",
    L"LabelUserInfoSubTitle", L"countryCode",          L"LabelCountryCodeSub",
    L"birthdatePanel",
};

// The input fields whose name the focus restore accepts.
inline const wchar_t* const INPUT_FIELD_NAMES[] = {
    L"loginID",    L"password",     L"confirmPassword", L"givenName",
    L"familyName", L"localityText", L"postalCodeText",  L"receiveSMSPhoneNumberText",
    L"streetText", L"extendedText", L"regionText",
};

// Children that AllFieldHideKeypad passes over.
inline const wchar_t* const NO_KEYPAD_NAMES[] = {
    L"countryCode",
    L"LabelVarnekSubtitle1",
    L"LabelVarnekSubtitle2",
    L"LabelAdditionalSubTitle",
    L"LabelUserInfoSubTitle",
    L"birthDate",
    L"prefixName",
    L"emailReceiveYNFlag",
    L"genderTypeCode",
    L"relationshepStatusCode",
    L"ViewPassword",
    L"LabelFrom",
    L"LabelCountryCodeSub",
    L"PwComment",
    L"birthdatePanel",
};

template <std::size_t N>
inline bool IsOneOf(const Tizen::Base::String& name, const wchar_t* const (&names)[N]) {
    for (const wchar_t* pName : names) {
        if (name.Equals(Tizen::Base::String(pName), true)) {
            return true;
        }
    }
    return false;
}

inline Tizen::Base::String Local(const wchar_t* pId) { return CJXUtil::GetLocalLanguage(Tizen::Base::String(pId)); }

inline void LogFailure(result r) { AppLogException("[VKApp] Failed: %s", GetErrorMessage(r)); }

// Width of a check box's label: the room beside the box, or the text's own
// width plus a margin when the text is narrower.
inline int CheckLabelWidth(int room, const Tizen::Base::String& text) {
    Tizen::Graphics::Dimension extent;
    CJXUtil* pUtil = CJXUtil::GetInstance();
    if (pUtil != nullptr) {
        pUtil->GetHelpTextExtent(extent, text, CJXSizeRepository::FONT_HELP_TEXT);
    }
    if (extent.width < room) {
        return extent.width + CJXSizeRepository::JX_SIGNIN_DEFAULT_LABEL_MARGIN;
    }
    return room;
}

}  // namespace SignUpFormConstants
