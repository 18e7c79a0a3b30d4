/*
 * The constants are inline variables, so every file that includes this header shares one
 * definition of each. The helpers are inline as well. The name arrays are searched only through
 * IsOneOf, which works out each array's length. The remaining helpers build texts, set
 * accessibility labels and load the question button's images.
 */
#pragma once
// The control names, colours and small helpers that the profile screen
// (CVKProfileForm) shares with the part that builds its rows.
#include "CJXUtil.h"
#include "CVKReplyFolder.h"
#include "TextIds.h"

#include <Tizen/Base/String.h>
#include <Tizen/Graphics/Bitmap.h>
#include <Tizen/Graphics/Point.h>
#include <Tizen/Ui/AccessibilityContainer.h>
#include <Tizen/Ui/AccessibilityElement.h>
#include <Tizen/Ui/Control.h>
#include <Tizen/Ui/Controls/Button.h>

#include <cstddef>
#include <memory>
#include <string>

namespace ProfileFormConstants {

using Tizen::Base::String;
using Tizen::Graphics::Bitmap;
using Tizen::Graphics::Point;
using Tizen::Ui::AccessibilityElement;
using Tizen::Ui::Control;
using Tizen::Ui::Controls::Button;

inline const wchar_t* const BIRTH_DATE_PANEL_NAME = L"birthdatePanel";
inline const wchar_t* const BIRTH_DATE_NAME = L"birthDate";
inline const wchar_t* const NEWSLETTER_PANEL_NAME = L"emailReceiveYNFlag";
inline const wchar_t* const RECEIVE_BUTTON_NAME = L"ButtonReceive";
inline const wchar_t* const NEWSLETTER_LABEL_NAME = L"ViewNewsLetter";
inline const wchar_t* const NEWSLETTER_QUESTION_NAME = L"ButtonQuestion";
inline const wchar_t* const BIRTHDAY_QUESTION_NAME = L"ButtonQuestion_Birthday";
inline const wchar_t* const CHANGE_PASSWORD_BUTTON_NAME = L"ChangePasswordButton";
inline const wchar_t* const SIGN_IN_ANCHOR_NAME = L"SubTitle_Label_Signin";
inline const wchar_t* const USER_INFO_ANCHOR_NAME = L"SubTitle_Label_UserInfo";
inline const wchar_t* const ADDITIONAL_SUBTITLE_NAME = L"SubTitle_Label_Additional";
inline const wchar_t* const SIGN_IN_ELEMENT_NAME = L"TextElementUpTitle";
inline const wchar_t* const USER_INFO_ELEMENT_NAME = L"TextElementUserInfoTitle";
inline const unsigned int TITLE_TEXT_COLOR = 0xFFFAFAFA;
inline const unsigned int REQUIRED_TEXT_COLOR = 0xFF5D83FF;
inline const int SUBTITLE_FONT_SIZE = 32;
// Joins the words of the sub-titles' bracketed note, so that it wraps as one word.
inline const wchar_t NO_BREAK_SPACE = 0x00A0;
inline const int FIRST_CONTROL_Y = 32;

// The fields whose keypad Save and back close.
inline const wchar_t* const KEYPAD_FIELD_NAMES[] = {
    L"givenName",
    L"familyName",
    L"localityText",
    L"postalCodeText",
    L"streetText",
    L"extendedText",
    L"postOfficeBoxNumberText",
    L"regionText",
};

// The fields that get the focus back when the form does.
inline const wchar_t* const REFOCUS_FIELD_NAMES[] = {
    L"givenName",  L"familyName",     L"streetText",      L"extendedText",           L"localityText",
    L"regionText", L"postalCodeText", L"userDisplayName", L"contactMethodValueText", L"companyName",
};

// The edit fields re-titled on a language change.
inline const wchar_t* const RETITLED_FIELD_NAMES[] = {
    L"loginID",        L"givenName",  L"familyName",      L"localityText",
    L"postalCodeText", L"streetText", L"extendedAddress", L"postOfficeBoxNumberText",
    L"regionText",
};

// N is deduced from the array, so names can be added without changing a count. Each name is
// compared in turn with String equality. Example: "streetText" is in KEYPAD_FIELD_NAMES, but
// "loginID" is not.
template <size_t N>
inline bool IsOneOf(const String& name, const wchar_t* const (&names)[N]) {
    for (const wchar_t* pName : names) {
        if (name == String(pName)) {
            return true;
        }
    }
    return false;
}

// A reply file of this instance (CVKReplyFolder).
inline std::string ReplyFilePath(const char* pFileName) {
    // Asks CVKReplyFolder for the file's path and converts it to UTF-8 for std::string file APIs.
    return CVKReplyFolder::PathOf(String(pFileName)).ToUtf8();
}

inline String TwoDigits(int value) {
    String text;
    // Values below 10 get a leading zero: 7 gives "07", while 12 and 123 stay "12" and "123".
    text.Format(8, value < 10 ? L"0%d" : L"%d", value);
    return text;
}

inline String NewsletterAccessibilityLabel(bool checked, const wchar_t* pCheckId, const wchar_t* pUncheckId) {
    // Joins the localized newsletter title, a space, and the localized check or uncheck word
    // chosen by checked.
    return CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_RECEIVE_NEWSLETTER) + L" " +
           CJXUtil::GetLocalLanguage(checked ? pCheckId : pUncheckId);
}

inline void SetElement(Control* pControl, const wchar_t* pElementName, const String& label, bool clearOthers) {
    // This does nothing when the control, its accessibility container or the named element is
    // missing.
    if (pControl == nullptr || pControl->GetAccessibilityContainer() == nullptr) {
        return;
    }
    AccessibilityElement* pElement = pControl->GetAccessibilityContainer()->GetElement(pElementName);
    if (pElement == nullptr) {
        return;
    }
    pElement->SetLabel(label);
    // Clearing the hint, trait and value leaves the label as the only thing the element speaks.
    if (clearOthers) {
        pElement->SetHint(String());
        pElement->SetTrait(String());
        pElement->SetValue(String());
    }
}

inline void SetQuestionBitmaps(Button& button) {
    CJXUtil* pUtil = CJXUtil::GetInstance();
    // Each bitmap from GetBitmapN is owned by a unique_ptr and freed on return. Any bitmap that
    // fails to load is skipped below, and the button keeps whatever it had for that state.
    std::unique_ptr<Bitmap> pBackground(pUtil->GetBitmapN(L"00_circle_button.png", 2));
    std::unique_ptr<Bitmap> pIcon(pUtil->GetBitmapN(L"A01-14_icon_advice.png", 2));
    std::unique_ptr<Bitmap> pBackgroundPressed(pUtil->GetBitmapN(L"00_circle_button_press.png", 2));
    std::unique_ptr<Bitmap> pIconPressed(pUtil->GetBitmapN(L"A01-14_icon_advice_press.png", 2));
    if (pBackground) {
        button.SetNormalBackgroundBitmap(*pBackground);
    }
    // The "?" in the middle of the ring (the ring is stretched over the whole button), as on
    // the sign-up screen.
    const auto centred = [&button](const Bitmap& icon) {
        // This puts the icon's top-left corner so the icon sits in the middle. Example: an 80x80
        // button with a 40x40 icon gives (20, 20).
        return Point((button.GetWidth() - icon.GetWidth()) / 2, (button.GetHeight() - icon.GetHeight()) / 2);
    };
    if (pIcon) {
        button.SetNormalBitmap(centred(*pIcon), *pIcon);
    }
    if (pBackgroundPressed) {
        button.SetPressedBackgroundBitmap(*pBackgroundPressed);
    }
    if (pIconPressed) {
        button.SetPressedBitmap(centred(*pIconPressed), *pIconPressed);
    }
}

}  // namespace ProfileFormConstants
