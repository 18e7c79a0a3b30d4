/*
 * Checks whether the sign-up form is complete enough to submit, and builds the list of "key:value"
 * texts sent for sign-up. CheckFillField walks the form's scroll panel and sets the form's
 * signUpEnabled and missingFieldName. It then enables or disables footer item 1 to match.
 * MakeSignupParmList takes fixed entries from the app repository and the form, then adds one entry
 * for each shown row of SIGN_UP_FIELDS, read from its edit field, its date editor or the
 * newsletter flag. Both methods work only through the form reference given to the constructor, so
 * that form must outlive this object.
 */
#include "CVKSignUpRequestList.h"

#include "CJXSizeRepository.h"
#include "CJXUtil.h"
#include "CVKAccountInputRules.h"
#include "CVKAppRepository.h"
#include "CVKSignUpFieldTable.h"
#include "CVKSignUpForm.h"
#include "CVKTextInputGuard.h"
#include "JXInfoPopupMode.h"
#include "PrefixSqelog.h"
#include "SignUpFormConstants.h"
#include "TextIds.h"

#include <Tizen/Base/Collection/ArrayList.h>
#include <Tizen/Base/Log.h>
#include <Tizen/Graphics/Bitmap.h>
#include <Tizen/Graphics/Canvas.h>
#include <Tizen/Graphics/Color.h>
#include <Tizen/Graphics/EnrichedText.h>
#include <Tizen/Graphics/Font.h>
#include <Tizen/Graphics/TextElement.h>
#include <Tizen/System/SystemTime.h>
#include <Tizen/Ui/AccessibilityContainer.h>
#include <Tizen/Ui/AccessibilityElement.h>
#include <Tizen/Ui/Controls/Button.h>
#include <Tizen/Ui/Controls/EditDate.h>
#include <Tizen/Ui/Controls/EditField.h>
#include <Tizen/Ui/Controls/Footer.h>
#include <Tizen/Ui/Controls/Label.h>
#include <Tizen/Ui/Controls/Panel.h>
#include <Tizen/Ui/Controls/ScrollPanel.h>

#include <memory>
#include <new>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;
using namespace Tizen::Graphics;
using namespace Tizen::Ui;
using namespace Tizen::Ui::Controls;
using namespace SignUpFormConstants;

void CVKSignUpRequestList::CheckFillField(const Control& source) {
    VK_LOG_ENTRY();
    (void)source;
    if (__form.__pScrollPanel == nullptr) {
        return;
    }
    // The flag starts true on each call and any empty required field turns it off, so it reflects
    // the current panel and nothing from earlier calls.
    __form.signUpEnabled = true;
    for (int i = 0; i < __form.__pScrollPanel->GetControlCount(); ++i) {
        Control* pControl = __form.__pScrollPanel->GetControl(i);
        if (pControl == nullptr) {
            continue;
        }
        const String name = pControl->GetName();
        // Controls whose names the form marks as skipped by the keypad are left out of the check,
        // even when the table marks them mandatory.
        if (__form.IsSkippedByKeypad(name)) {
            continue;
        }
        // Only edit fields are checked; other controls on the panel, such as the birth-date
        // editor, never block the sign-up item.
        EditField* pField = dynamic_cast<EditField*>(pControl);
        if (pField == nullptr) {
            continue;
        }
        // Every shown mandatory field, and the confirmation whatever the list says.
        const bool required = name.Equals(NAME_CONFIRM_PASSWORD, true) || CVKSignUpFieldTable::IsMandatory(name);
        if (required && pField->GetTextLength() == 0) {
            // This is overwritten on each empty field, so after the loop it names the last empty
            // required field in panel order. It is not cleared when every field is filled.
            __form.missingFieldName = name;
            __form.signUpEnabled = false;
        }
    }
    if (__form.__pFooter != nullptr) {
        // Item 1 of the footer is the sign-up item that this check drives.
        __form.__pFooter->SetItemEnabled(1, __form.signUpEnabled);
    }
    __form.RequestRedraw(true);
}

IList* CVKSignUpRequestList::MakeSignupParmList() {
    VK_LOG_ENTRY();
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    if (pRepository == nullptr || __form.__pScrollPanel == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return nullptr;
    }
    // Until it is handed over, the list deletes its texts with itself.
    std::unique_ptr<ArrayList> pList(new (std::nothrow) ArrayList(SingleObjectDeleter));
    if (pList == nullptr || IsFailed(pList->Construct())) {
        AppLogException("[VKApp] Failed: null");
        return nullptr;
    }
    // The lambda copies the text into a new String owned by the list and deletes the copy itself
    // if Add fails. A false result makes every caller return null, and pList's deleter then frees
    // the entries added so far.
    const auto add = [&pList](const String& text) {
        String* pItem = new (std::nothrow) String(text);
        if (pItem == nullptr) {
            return false;
        }
        if (IsFailed(pList->Add(pItem))) {
            delete pItem;
            return false;
        }
        return true;
    };

    const String mcc = pRepository->GetMcc();
    // Short-circuiting && stops at the first failed add, so later entries are not attempted.
    bool ok = add(String(L"mobileCountryCode:") + mcc) && add(L"tncAccepted:Y");
    // The privacy entry is added only when the repository's MCC equals "450", compared
    // case-insensitively.
    if (ok && mcc.Equals(L"450", true)) {
        ok = add(L"privacyAccepted:Y");
    }
    ok = ok && add(L"tncTypeCode:2") && add(L"checkEmailValidation:Y") &&
         add(String(L"nameCheckResultKey:") + pRepository->GetNameCheckResultKey()) &&
         add(String(L"appId:") + __form.callerAppId);
    if (!ok) {
        AppLogException("[VKApp] Failed: null");
        return nullptr;
    }

    for (int i = 0; i < SIGN_UP_FIELD_COUNT; ++i) {
        const String& key = SIGN_UP_FIELDS[i].key;
        const String value = CVKSignUpFieldTable::GetJoinValue(key);
        // Rows that the field table does not mark as shown add no entry. The same value decides
        // further down whether an empty text is allowed.
        if (!CVKSignUpFieldTable::IsShownValue(value)) {
            continue;
        }
        if (i == SIGN_UP_FIELD_NEWS_LETTER) {
            ok = add(key + L":" + (__form.newsLetterChecked ? L"Y" : L"N"));
        } else if (i == SIGN_UP_FIELD_BIRTH_DATE) {
            EditDate* pDate = __form.GetBirthDateEditor();
            if (pDate == nullptr) {
                AppLogException("%s no birth-date field", TAG);
                return nullptr;
            }
            String text;
            // The text is the year followed by a zero-padded month and day; for example, 1990, 3,
            // 7 gives "1990" + "03" + "07" = "19900307". It is stored on the form before it is
            // added, even if a later row fails.
            text.Format(5, L"%d", pDate->GetYear());
            String month;
            month.Format(3, pDate->GetMonth() < 10 ? L"0%d" : L"%d", pDate->GetMonth());
            String day;
            day.Format(3, pDate->GetDay() < 10 ? L"0%d" : L"%d", pDate->GetDay());
            text.Append(month);
            text.Append(day);
            __form.__birthDateText = text;
            ok = add(key + L":" + text);
        } else {
            EditField* pField = __form.GetEditField(key);
            if (pField == nullptr) {
                AppLogException("%s no field for a shown row", TAG);
                return nullptr;
            }
            const String text = pField->GetText();
            // A mandatory row must be filled; an optional one may stay empty.
            if (text.IsEmpty() && value.Equals(L"1", true)) {
                __form.StartInfoPopup(TextId::IDS_QELMAC_BODY_ALL_THE_REQUIRED_FIELDS_MUST_BE_FILLED_IN,
                                      JX_INFO_POPUP_MODE_DEFAULT, TITLE_VARNEK, BUTTON_OK, false);
                return nullptr;
            }
            ok = add((i == SIGN_UP_FIELD_LOGIN_ID ? String(L"loginId") : key) + L":" + text);
        }
        if (!ok) {
            AppLogException("[VKApp] Failed: null");
            return nullptr;
        }
    }
    // Handed over: whoever keeps the list deletes the texts explicitly.
    pList->SetDeleter(NoOpDeleter);
    return pList.release();
}
