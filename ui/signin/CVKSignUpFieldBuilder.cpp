/*
 * Builds the rows of the sign-up screen on a CVKSignUpForm by reaching into the form's members:
 * each creator adds controls to the form's scroll panel at the form's running layoutY, then moves
 * layoutY down by the row's height. CreateSelectionField drives the build. It refreshes the field
 * table, adds the sign-in information sub-title, then adds one field per layout row. After the
 * password row it adds the confirm field, the show-password row and the user information
 * sub-title. After the birth date row it adds the help button and, when there are optional fields,
 * the additional sub-title. The newsletter row ends the build. Controls are allocated with nothrow
 * into unique_ptr and released into form pointers only once the parent has accepted them. A
 * failure is logged and returned, stopping the build at that step.
 */
#include "CVKSignUpFieldBuilder.h"

#include "CJXSizeRepository.h"
#include "CJXUtil.h"
#include "CVKPasswordRules.h"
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
#include <utility>
#include <new>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;
using namespace Tizen::Graphics;
using namespace Tizen::Ui;
using namespace Tizen::Ui::Controls;
using namespace SignUpFormConstants;

namespace {

// U+00A0: a blank the sub-titles' line breaking keeps words together at.
const wchar_t NO_BREAK_SPACE = 0x00A0;

}  // namespace

// Rows must be made in layout order, because every creator takes layoutY as its own y. On the
// first failure it returns at once, and rows already added stay on the panel.
result CVKSignUpFieldBuilder::CreateSelectionField() {
    VK_LOG_ENTRY();
    int count = 0;
    // Refreshes the field table with the form's field-name list before MakeLayout reads the table.
    result r = CVKSignUpFieldTable::Refresh(__form.__fieldNames, count);
    if (IsFailed(r)) {
        return r;
    }
    r = CreateSubTitle();
    if (IsFailed(r)) {
        return r;
    }
    const CVKSignUpFieldTable::Layout layout = CVKSignUpFieldTable::MakeLayout();
    // Stored on the form before the loop because the birth date branch below reads it.
    __form.hasOptionalFields = layout.hasOptionalFields;
    for (const CVKSignUpFieldTable::Row& row : layout.rows) {
        const SignUpField& field = SIGN_UP_FIELDS[row.index];
        r = AddEditField(row.groupStyle, field.key, field.labelId);
        if (IsFailed(r)) {
            return r;
        }
        // The confirm field goes straight under the password with GROUP_STYLE_BOTTOM, closing that
        // group. The show-password row follows, then the user information sub-title that opens the
        // next group. The first of the three to fail ends the build.
        if (row.index == SIGN_UP_FIELD_PASSWORD) {
            r = CreatePasswordField(GROUP_STYLE_BOTTOM, NAME_CONFIRM_PASSWORD,
                                    TextId::IDS_QELMAC_BODY_CONFIRM_PASSWORD);
            if (!IsFailed(r)) r = CreateViewPasswordCheckBox();
            if (!IsFailed(r)) r = CreateUserInfoSubTitle();
            if (IsFailed(r)) {
                return r;
            }
        } else if (row.index == SIGN_UP_FIELD_BIRTH_DATE) {
            // The help button sits inside the birth date panel, so it does not move layoutY.
            CreateAskBirthdateButton();
            if (__form.hasOptionalFields) {
                r = CreateAdditionalSubTitle();
                if (IsFailed(r)) {
                    return r;
                }
            }
        }
    }
    // The newsletter row comes last, and its result becomes the build's result.
    if (layout.newsLetterShown) {
        return CreateAcceptCheckBox();
    }
    return E_SUCCESS;
}

// Fills one two-part sub-title: the localized title plus a bracketed "required" note in its own
// colour. The EnrichedText is made on the first call and emptied and refilled on later calls, so
// the caller's pointer stays the same across refills, such as after a change of language.
result CVKSignUpFieldBuilder::FillSubTitle(EnrichedText*& pText, TextElement*& pTitle, TextElement*& pRequired,
                                           const String& titleId, const String& elementName) {
    VK_LOG_ENTRY();
    if (pText == nullptr) {
        std::unique_ptr<EnrichedText> pNew(new (std::nothrow) EnrichedText());
        if (pNew == nullptr) {
            AppLogException("[VKApp] Failed: null");
            return E_FAILURE;
        }
        // The temporary size is only a starting size; ResizeSubTitle sets the real size after this
        // returns.
        result r =
            pNew->Construct(Dimension(CJXSizeRepository::DEFAULT_TEMP_WIDTH, CJXSizeRepository::DEFAULT_TEMP_HEIGHT));
        if (IsFailed(r)) {
            LogFailure(r);
            return r;
        }
        pNew->SetVerticalAlignment(TEXT_ALIGNMENT_MIDDLE);
        pNew->SetHorizontalAlignment(TEXT_ALIGNMENT_LEFT);
        pNew->SetTextWrapStyle(TEXT_WRAP_WORD_WRAP);
        pNew->SetTextAbbreviationEnabled(true);
        pText = pNew.release();
    } else {
        // Re-texting: the old elements go with their texts.
        pText->RemoveAll(true);
    }
    // The old elements were deleted with RemoveAll(true), so the out pointers are cleared before
    // any step below can fail and leave them pointing at freed elements.
    pTitle = nullptr;
    pRequired = nullptr;

    const String title = CJXUtil::GetLocalLanguage(titleId);
    const String required = Local(REQUIRED_FIELDS_TEXT);
    std::unique_ptr<TextElement> pTitleElement(new (std::nothrow) TextElement());
    std::unique_ptr<TextElement> pRequiredElement(new (std::nothrow) TextElement());
    if (pTitleElement == nullptr || pRequiredElement == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    // The trailing space keeps the title and the note one word apart.
    result r = pTitleElement->Construct(title + L" ");
    // The bracketed note wraps as one word: on a narrow screen it goes whole under the title.
    String note = String(L"(") + required + L")";
    // Every ordinary space in the note becomes a no-break space, so a two-word note such as "(a
    // b)" can only wrap as a whole.
    note.Replace(L' ', NO_BREAK_SPACE);
    if (!IsFailed(r)) r = pRequiredElement->Construct(note);
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    // The sub-title font size is set only at form widths 480 and 720; at any other width the
    // elements keep their default font.
    if (CJXSizeRepository::DEFAULT_FORM_W == 480 || CJXSizeRepository::DEFAULT_FORM_W == 720) {
        Font font;
        if (!IsFailed(font.Construct(FONT_STYLE_PLAIN, SUB_TITLE_FONT_SIZE))) {
            pTitleElement->SetFont(font);
            pRequiredElement->SetFont(font);
        }
    }
    pTitleElement->SetTextColor(Color(COLOR_TEXT, true));
    pRequiredElement->SetTextColor(Color(COLOR_REQUIRED, true));
    // Ownership passes to pText only after Add succeeds; on failure the unique_ptr deletes the
    // element. If the second Add fails, pTitle is already set and pRequired stays null.
    r = pText->Add(*pTitleElement);
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    pTitle = pTitleElement.release();
    r = pText->Add(*pRequiredElement);
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    pRequired = pRequiredElement.release();

    // Screen readers get the title and the note as one label, separated by blanks, instead of two
    // pieces.
    AccessibilityElement* pElement = GetOrAddTitleElement(elementName);
    if (pElement != nullptr) {
        pElement->SetLabel(title + L"       " + required);
    }
    return E_SUCCESS;
}

// Returns null when there is no scroll panel, no container, or construction fails. Otherwise it
// returns the element named name, which the container then holds.
AccessibilityElement* CVKSignUpFieldBuilder::GetOrAddTitleElement(const String& name) {
    if (__form.__pScrollPanel == nullptr) {
        return nullptr;
    }
    AccessibilityContainer* pContainer = __form.__pScrollPanel->GetAccessibilityContainer();
    if (pContainer == nullptr) {
        return nullptr;
    }
    // Made once; later calls relabel the same element.
    AccessibilityElement* pElement = pContainer->GetElement(name);
    if (pElement != nullptr) {
        return pElement;
    }
    std::unique_ptr<AccessibilityElement> pNew(new (std::nothrow) AccessibilityElement());
    if (pNew == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return nullptr;
    }
    result r = pNew->Construct(Rectangle(CJXSizeRepository::JX_EMAIL_VERIFICATION_CANVAS_DEFAULT_X,
                                         CJXSizeRepository::JX_EMAIL_VERIFICATION_CANVAS_UPPER_Y,
                                         CJXSizeRepository::JX_EMAIL_VERIFICATION_CANVAS_DEFAULT_W,
                                         CJXSizeRepository::JX_EMAIL_VERIFICATION_CANVAS_DEFAULT_H),
                               name);
    // The new element is released only once the container has taken it.
    if (!IsFailed(r)) r = pContainer->AddElement(*pNew);
    if (IsFailed(r)) {
        LogFailure(r);
        return nullptr;
    }
    return pNew.release();
}

// The text is refilled on every call, but the 1x1 empty placeholder is made, and layoutY advanced,
// only the first time. Calling it again therefore does not push the rows down.
result CVKSignUpFieldBuilder::CreateSubTitle() {
    VK_LOG_ENTRY();
    result r = FillSubTitle(__form.__pSubTitle, __form.__pTextElementSubTitle, __form.__pTextElementSubTitleRequired,
                            TextId::IDS_QELMAC_HEADER_SIGN_IN_INFORMATION_ABB, ELEMENT_UP_TITLE);
    if (IsFailed(r)) {
        return r;
    }
    __form.ResizeSubTitle(RESIZE_SUBTITLE_SIGN_IN_INFORMATION);
    if (__form.__pSubTitlePlaceholder == nullptr) {
        std::unique_ptr<Label> pLabel(new (std::nothrow) Label());
        if (pLabel == nullptr) {
            AppLogException("[VKApp] Failed: null");
            return E_FAILURE;
        }
        // Its y is absolute, not based on layoutY, so this sub-title assumes it is the panel's
        // first row.
        r = pLabel->Construct(Rectangle(0, CJXSizeRepository::JX_SIGNUPFORM_LABEL_TITLE_Y, 1, 1), L"");
        if (!IsFailed(r)) r = pLabel->SetName(NAME_SUB_TITLE);
        if (!IsFailed(r)) r = __form.__pScrollPanel->AddControl(pLabel.get());
        if (IsFailed(r)) {
            LogFailure(r);
            return r;
        }
        __form.__pSubTitlePlaceholder = pLabel.release();
        // For example, with TITLE_Y 10 and TITLE_H 40, layoutY moves from 0 to 50.
        __form.layoutY +=
            CJXSizeRepository::JX_SIGNUPFORM_LABEL_TITLE_Y + CJXSizeRepository::JX_SIGNUPFORM_LABEL_TITLE_H;
    }
    return E_SUCCESS;
}

// Same once-only pattern as CreateSubTitle, but the placeholder is placed relative to the current
// layoutY, since this sub-title comes after the password rows.
result CVKSignUpFieldBuilder::CreateUserInfoSubTitle() {
    VK_LOG_ENTRY();
    result r =
        FillSubTitle(__form.__pUserInfoSubTitle, __form.__pTextElementUserInfo, __form.__pTextElementUserInfoRequired,
                     TextId::IDS_QELMAC_HEADER_USER_INFORMATION_ABB, ELEMENT_USER_INFO_TITLE);
    if (IsFailed(r)) {
        return r;
    }
    __form.ResizeSubTitle(RESIZE_SUBTITLE_USER_INFORMATION);
    if (__form.__pUserInfoSubTitlePlaceholder == nullptr) {
        std::unique_ptr<Label> pLabel(new (std::nothrow) Label());
        if (pLabel == nullptr) {
            AppLogException("[VKApp] Failed: null");
            return E_FAILURE;
        }
        // The drawn title sits where this placeholder is.
        r = pLabel->Construct(Rectangle(0, __form.layoutY + CJXSizeRepository::JX_SIGNUPFORM_LABEL_TITLE_Y, 1, 1), L"");
        if (!IsFailed(r)) r = pLabel->SetName(NAME_USER_INFO_SUB_TITLE);
        if (!IsFailed(r)) r = __form.__pScrollPanel->AddControl(pLabel.get());
        if (IsFailed(r)) {
            LogFailure(r);
            return r;
        }
        __form.__pUserInfoSubTitlePlaceholder = pLabel.release();
        // Under the title its group's first field keeps the margin the sign-in group's first
        // field has under its own (the rows start that far down the panel).
        __form.layoutY += CJXSizeRepository::JX_SIGNUPFORM_LABEL_TITLE_Y +
                          CJXSizeRepository::JX_SIGNUPFORM_LABEL_TITLE_H +
                          CJXSizeRepository::JX_SIGNUPFORM_LABEL_DEFAULT_Y;
        // The drawn title's rectangle uses a fixed y and is indented by DEFAULT_X on both sides.
        // It is set once, together with the placeholder.
        __form.__userInfoSubTitleRect = Rectangle(
            CJXSizeRepository::JX_SIGNUPFORM_LABEL_DEFAULT_X, CJXSizeRepository::JX_SIGNUPFORM_USER_INFO_SUB_TITLE_Y,
            CJXSizeRepository::JX_SIGNUPFORM_LABEL_DEFAULT_W - 2 * CJXSizeRepository::JX_SIGNUPFORM_LABEL_DEFAULT_X,
            CJXSizeRepository::JX_SIGNUPFORM_USER_INFO_SUB_TITLE_H);
    }
    return E_SUCCESS;
}

// Key matching ignores case. Password keys and the birth date key go to their own builders. Any
// other key gets a normal field with a 50-character limit, a clear button and the default width.
// The login id gets an e-mail keypad. The SMS number and postal code get a phone-number keypad
// with no clear button, and the postal code is limited to 20. All three special keys use the
// narrower MARGIN_W width.
result CVKSignUpFieldBuilder::AddEditField(GroupStyle groupStyle, const String& key, const String& labelId) {
    VK_LOG_ENTRY();
    if (key.Equals(NAME_PASSWORD, true) || key.Equals(NAME_CONFIRM_PASSWORD, true)) {
        return CreatePasswordField(groupStyle, key, labelId);
    }
    if (key.Equals(NAME_BIRTH_DATE, true)) {
        return CreateBirthDateField(labelId);
    }

    EditFieldStyle style = EDIT_FIELD_STYLE_NORMAL;
    // Default width is the label width less the left offset and a 26-unit right margin.
    int width = CJXSizeRepository::JX_SIGNUPFORM_LABEL_DEFAULT_W - CJXSizeRepository::JX_SIGNUPFORM_LABEL_DEFAULT_X -
                CJXSizeRepository::JX_SIGNUPFORM_DEFAULT_MARGIN_26;
    int limit = 50;
    bool clear = true;
    if (key.Equals(NAME_LOGIN_ID, true)) {
        style = EDIT_FIELD_STYLE_EMAIL;
        width = CJXSizeRepository::JX_SIGNUPFORM_LABEL_MARGIN_W;
    } else if (key.Equals(L"receiveSMSPhoneNumberText", true)) {
        style = EDIT_FIELD_STYLE_PHONE_NUMBER;
        width = CJXSizeRepository::JX_SIGNUPFORM_LABEL_MARGIN_W;
        clear = false;
    } else if (key.Equals(L"postalCodeText", true)) {
        style = EDIT_FIELD_STYLE_PHONE_NUMBER;
        width = CJXSizeRepository::JX_SIGNUPFORM_LABEL_MARGIN_W;
        limit = 20;
        clear = false;
    }

    std::unique_ptr<EditField> pField(new (std::nothrow) EditField());
    if (pField == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    result r = pField->Construct(Rectangle(CJXSizeRepository::JX_SIGNUPFORM_LABEL_DEFAULT_X, __form.layoutY, width,
                                           CJXSizeRepository::JX_SIGNUPFORM_EDITFIELD_H),
                                 style, INPUT_STYLE_OVERLAY, EDIT_FIELD_TITLE_STYLE_TOP, clear, limit, groupStyle);
    // A failure here returns before the field is placed; the unique_ptr then deletes it.
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    pField->AddTouchEventListener(__form);
    pField->SetTitleText(CJXUtil::GetLocalLanguage(labelId));
    pField->SetOverlayKeypadCommandButtonVisible(false);
    // The keypad's action key reads Next; the form's keypad listener receives it.
    r = pField->SetKeypadAction(KEYPAD_ACTION_NEXT);
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    // Lower-case mode is on for every field here, and only the two name fields turn it off again
    // below.
    pField->SetLowerCaseModeEnabled(true);
    pField->AddActionEventListener(__form);
    pField->AddKeypadEventListener(__form);
    CVKTextInputGuard::Watch(*pField);
    pField->AddTextEventListener(__form);
    pField->SetName(key);

    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    if (key.Equals(NAME_LOGIN_ID, true)) {
        // The login field is prefilled with the carrier domain only when the device model matches
        // CARRIER_MODEL, ignoring case.
        if (pRepository != nullptr && pRepository->GetModel().Equals(String(CARRIER_MODEL), true)) {
            pField->SetText(CARRIER_DOMAIN);
        }
    } else if (key.Equals(NAME_GIVEN_NAME, true) || key.Equals(NAME_FAMILY_NAME, true)) {
        pField->SetLowerCaseModeEnabled(false);
        String checked;
        if (pRepository != nullptr) {
            // Names from the real-name check response fill the field and lock it. With an empty
            // response the field stays empty and editable.
            checked = key.Equals(NAME_GIVEN_NAME, true) ? pRepository->GetRealNameResponseGivenName()
                                                        : pRepository->GetRealNameResponseFamilyName();
        }
        if (!checked.IsEmpty()) {
            if (IsFailed(pField->SetText(checked))) {
                // Longer than the field takes: cut to the field's limit.
                String cut;
                // Example: a 60-character name fails SetText and is cut to its first 50
                // characters.
                checked.SubString(0, limit, cut);
                pField->SetText(cut);
            }
            pField->SetEnabled(false);
        }
    }
    return PlaceEditField(std::move(pField));
}

// The password field builder, also used for the confirm field: password style, MAX_LENGTH limit
// and MARGIN_W width. Lower-case mode stays on.
result CVKSignUpFieldBuilder::CreatePasswordField(GroupStyle groupStyle, const String& key, const String& labelId) {
    VK_LOG_ENTRY();
    std::unique_ptr<EditField> pField(new (std::nothrow) EditField());
    if (pField == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    result r = pField->Construct(
        Rectangle(CJXSizeRepository::JX_SIGNUPFORM_LABEL_DEFAULT_X, __form.layoutY,
                  CJXSizeRepository::JX_SIGNUPFORM_LABEL_MARGIN_W, CJXSizeRepository::JX_SIGNUPFORM_EDITFIELD_H),
        EDIT_FIELD_STYLE_PASSWORD, INPUT_STYLE_OVERLAY, EDIT_FIELD_TITLE_STYLE_TOP, true,
        CVKPasswordRules::MAX_LENGTH, groupStyle);
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    pField->SetOverlayKeypadCommandButtonVisible(false);
    r = pField->SetKeypadAction(KEYPAD_ACTION_NEXT);
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    pField->SetName(key);
    pField->SetTitleText(CJXUtil::GetLocalLanguage(labelId));
    pField->SetLowerCaseModeEnabled(true);
    // The field is handed to the show-password row before it is placed.
    __form.__showPasswordRow.ApplyTo({pField.get()});
    pField->AddTouchEventListener(__form);
    pField->AddActionEventListener(__form);
    pField->AddKeypadEventListener(__form);
    CVKTextInputGuard::Watch(*pField);
    pField->AddTextEventListener(__form);
    return PlaceEditField(std::move(pField));
}

// Shared last step of the edit-field builders.
result CVKSignUpFieldBuilder::PlaceEditField(std::unique_ptr<EditField> pField) {
    const result r = __form.__pScrollPanel->AddControl(pField.get());
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    // __pEditField is overwritten by each placed field, so it holds only the most recent one.
    // layoutY moves only on success.
    __form.__pEditField = pField.release();
    __form.layoutY += CJXSizeRepository::JX_SIGNUPFORM_EDITFIELD_H;
    return E_SUCCESS;
}

// The panel goes onto the scroll panel first, then the EditDate into the panel. When birthInput
// succeeds, the stored date is shown and the editor is locked. If SetValue or SetDate fails, the
// editor stays enabled and empty.
result CVKSignUpFieldBuilder::CreateBirthDateField(const String& labelId) {
    VK_LOG_ENTRY();
    std::unique_ptr<Panel> pPanel(new (std::nothrow) Panel());
    std::unique_ptr<EditDate> pDate(new (std::nothrow) EditDate());
    if (pPanel == nullptr || pDate == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    result r = pPanel->Construct(
        Rectangle(CJXSizeRepository::JX_SIGNUPFORM_LABEL_DEFAULT_X, __form.layoutY,
                  CJXSizeRepository::JX_SIGNUPFORM_LABEL_MARGIN_W, CJXSizeRepository::JX_PROFILE_DEFAULT_EDIT_FIELD_H),
        GROUP_STYLE_BOTTOM);
    if (!IsFailed(r)) r = pPanel->SetName(NAME_BIRTH_DATE_PANEL);
    if (!IsFailed(r)) r = __form.__pScrollPanel->AddControl(pPanel.get());
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    // The panel pointer is kept from here on, even if adding the editor below fails.
    __form.__pBirthDatePanel = pPanel.release();

    pDate->Construct(Point(0, 0), CJXUtil::GetLocalLanguage(labelId));
    pDate->SetName(NAME_BIRTH_DATE);
    pDate->AddDateChangeEventListener(__form);
    if (!IsFailed(__form.birthInput())) {
        DateTime date;
        if (!IsFailed(date.SetValue(__form.birthYear, __form.birthMonth, __form.birthDay)) &&
            !IsFailed(pDate->SetDate(date))) {
            pDate->SetEnabled(false);
        }
    }
    r = __form.__pBirthDatePanel->AddControl(pDate.get());
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    __form.__pBirthDateEditor = pDate.release();
    // Runs only after the editor is inside the panel. The row then adds the profile edit height,
    // not the edit field height.
    __form.FitBirthDateEditor();
    __form.layoutY += CJXSizeRepository::JX_PROFILE_DEFAULT_EDIT_FIELD_H;
    return E_SUCCESS;
}

// The check button at the left of a check-box row, centred in the row's height; pAdded is
// set once the row holds it.
result CVKSignUpFieldBuilder::AddCheckButton(Panel& row, std::unique_ptr<Button> pButton, int boxHeight,
                                             const wchar_t* name, int actionId, bool checked, Button*& pAdded) {
    // Records the bitmap width on the form; the label x positions and widths of the check rows
    // read it.
    const int bitmapWidth = __form.__checkBoxBitmaps.GetBackgroundWidth();
    const int bitmapHeight = __form.__checkBoxBitmaps.GetBackgroundHeight();
    __form.checkBitmapWidth = bitmapWidth;
    // Centres the box vertically: with boxHeight 80 and a bitmap height of 40, y = 20.
    result r = pButton->Construct(Rectangle(0, (boxHeight - bitmapHeight) / 2, bitmapWidth, bitmapHeight), L"");
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    pButton->SetName(name);
    __form.__checkBoxBitmaps.SetBackgrounds(*pButton);
    __form.__checkBoxBitmaps.SetMark(*pButton, checked, true, false);
    pButton->SetActionId(actionId);
    pButton->AddActionEventListener(__form);
    r = row.AddControl(pButton.get());
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    pAdded = pButton.release();
    return E_SUCCESS;
}

// Builds the show-password row: a panel at layoutY, then a check button and label added through
// the form's CVKShowPasswordRow. The button starts unchecked (false).
result CVKSignUpFieldBuilder::CreateViewPasswordCheckBox() {
    VK_LOG_ENTRY();
    const int x = CJXSizeRepository::JX_SIGNUPFORM_LABEL_DEFAULT_X;
    const int boxHeight = CJXSizeRepository::JX_SIGNUPFORM_CHECKBOX_H;
    std::unique_ptr<Panel> pPanel(new (std::nothrow) Panel());
    if (pPanel == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    result r = pPanel->Construct(
        Rectangle(x, __form.layoutY, CJXSizeRepository::JX_SIGNUPFORM_LABEL_MARGIN_W, boxHeight), GROUP_STYLE_NONE);
    if (!IsFailed(r)) r = pPanel->SetName(NAME_SHOW_PASSWORD_PANEL);
    if (!IsFailed(r)) r = __form.__pScrollPanel->AddControl(pPanel.get());
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    __form.__pShowPasswordPanel = pPanel.release();

    // The screen's check rows read with the trait " ".
    CVKShowPasswordRow& row = __form.__showPasswordRow;
    row.SetTrait(L" ");
    const int bitmapWidth = __form.__checkBoxBitmaps.GetBackgroundWidth();
    const int bitmapHeight = __form.__checkBoxBitmaps.GetBackgroundHeight();
    __form.checkBitmapWidth = bitmapWidth;
    r = row.AddButton(
        *__form.__pShowPasswordPanel, Rectangle(0, (boxHeight - bitmapHeight) / 2, bitmapWidth, bitmapHeight),
        NAME_SHOW_PASSWORD_BUTTON, CVKSignUpForm::ACTION_SHOW_PASSWORD, __form,
        [&bitmaps = __form.__checkBoxBitmaps](Button& button, bool shown) {
            bitmaps.SetBackgrounds(button);
            bitmaps.SetMark(button, shown, true, false);
        },
        false);
    if (IsFailed(r)) return r;

    const String text = Local(SHOW_PASSWORD_TEXT);
    const int textHeight = CJXSizeRepository::JX_SIGNIN_PASSWORD_TEXT_H;
    // The label takes the list-item width left after the box and its margin, as worked out by
    // CheckLabelWidth.
    __form.showPasswordLabelSize.width =
        CheckLabelWidth(CJXSizeRepository::STYLE_DEFAULT_LIST_ITEM_W - __form.checkBitmapWidth -
                            CJXSizeRepository::STYLE_DEFAULT_LIST_ITEM_MARGIN_W,
                        text);
    __form.showPasswordLabelSize.height = textHeight;
    r = row.AddLabel(*__form.__pShowPasswordPanel,
                     Rectangle(CJXSizeRepository::JX_CHANGEPASSWORD_SHOWPASSWORD_MARGIN + __form.checkBitmapWidth,
                               (boxHeight - textHeight) / 2, __form.showPasswordLabelSize.width, textHeight),
                     text, NAME_SHOW_PASSWORD_LABEL, COLOR_TEXT, __form, false);
    if (IsFailed(r)) return r;
    // layoutY moves only after both the button and the label were added.
    __form.layoutY += boxHeight;
    return E_SUCCESS;
}

// Adds a round help button with a centred icon. All four bitmaps must load, otherwise no button is
// made. The unique_ptrs free the loaded bitmaps when this returns.
result CVKSignUpFieldBuilder::AddQuestionButton(Panel& panel, const wchar_t* name, int actionId, bool centred,
                                                Button*& pAdded) {
    CJXUtil* pUtil = CJXUtil::GetInstance();
    if (pUtil == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    std::unique_ptr<Bitmap> pCircle(pUtil->GetBitmapN(L"00_circle_button.png", 2));
    std::unique_ptr<Bitmap> pCirclePressed(pUtil->GetBitmapN(L"00_circle_button_press.png", 2));
    std::unique_ptr<Bitmap> pIcon(pUtil->GetBitmapN(L"A01-14_icon_advice.png", 2));
    std::unique_ptr<Bitmap> pIconPressed(pUtil->GetBitmapN(L"A01-14_icon_advice_press.png", 2));
    std::unique_ptr<Button> pButton(new (std::nothrow) Button());
    if (pButton == nullptr || pCircle == nullptr || pCirclePressed == nullptr || pIcon == nullptr ||
        pIconPressed == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    const int w = CJXSizeRepository::JX_SIGNUPFORM_QUESTION_BUTTON_W;
    const int h = CJXSizeRepository::JX_SIGNUPFORM_QUESTION_BUTTON_H;
    // When centred, y uses the circle bitmap's height, not h. Otherwise a fixed y is used.
    const int y =
        centred ? (panel.GetHeight() - pCircle->GetHeight()) / 2 : CJXSizeRepository::JX_SIGNUPFORM_QUESTION_BUTTON_Y;
    result r = pButton->Construct(Rectangle(CJXSizeRepository::JX_SIGNUPFORM_QUESTION_BUTTON_X, y, w, h), L"");
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    pButton->SetName(name);
    pButton->SetActionId(actionId);
    pButton->SetNormalBackgroundBitmap(*pCircle);
    pButton->SetPressedBackgroundBitmap(*pCirclePressed);
    // The icon is centred in the w×h button: with w 60 and an icon width of 30, x = 15.
    pButton->SetNormalBitmap(Point((w - pIcon->GetWidth()) / 2, (h - pIcon->GetHeight()) / 2), *pIcon);
    pButton->SetPressedBitmap(Point((w - pIconPressed->GetWidth()) / 2, (h - pIconPressed->GetHeight()) / 2),
                              *pIconPressed);
    pButton->AddActionEventListener(__form);
    r = panel.AddControl(pButton.get());
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    pAdded = pButton.release();
    return E_SUCCESS;
}

result CVKSignUpFieldBuilder::CreateAskBirthdateButton() {
    VK_LOG_ENTRY();
    // Needs the birth date panel to exist; the button is centred in that panel's height.
    if (__form.__pBirthDatePanel == nullptr) {
        return E_FAILURE;
    }
    return AddQuestionButton(*__form.__pBirthDatePanel, NAME_BIRTH_DATE_HELP, CVKSignUpForm::ACTION_BIRTH_DATE_HELP,
                             true, __form.__pBirthDateHelpButton);
}

// A plain Label, unlike the enriched sub-titles. At form widths 480 and 720 it also takes the
// smaller font and the required colour.
result CVKSignUpFieldBuilder::CreateAdditionalSubTitle() {
    VK_LOG_ENTRY();
    const int x = CJXSizeRepository::JX_SIGNUPFORM_LABEL_DEFAULT_X;
    std::unique_ptr<Label> pLabel(new (std::nothrow) Label());
    if (pLabel == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    result r = pLabel->Construct(Rectangle(x, __form.layoutY + CJXSizeRepository::JX_SIGNUPFORM_LABEL_TITLE_Y,
                                           CJXSizeRepository::JX_SIGNUPFORM_LABEL_DEFAULT_W - 2 * x,
                                           CJXSizeRepository::JX_SIGNUPFORM_LABEL_TITLE_H),
                                 Local(TextId::IDS_QELMAC_BODY_ADDITIONAL_INFORMATION));
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    pLabel->SetName(NAME_ADDITIONAL_SUB_TITLE);
    pLabel->SetTextHorizontalAlignment(ALIGNMENT_LEFT);
    pLabel->SetTextVerticalAlignment(ALIGNMENT_MIDDLE);
    pLabel->SetTextColor(Color(COLOR_TEXT, true));
    pLabel->SetMargin(0, 0);
    if (CJXSizeRepository::DEFAULT_FORM_W == 480 || CJXSizeRepository::DEFAULT_FORM_W == 720) {
        pLabel->SetTextConfig(SUB_TITLE_FONT_SIZE, LABEL_TEXT_STYLE_NORMAL);
        pLabel->SetTextColor(Color(COLOR_REQUIRED, true));
    }
    r = __form.__pScrollPanel->AddControl(pLabel.get());
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    __form.__pAdditionalSubTitleLabel = pLabel.release();
    __form.layoutY += CJXSizeRepository::JX_SIGNUPFORM_LABEL_TITLE_Y + CJXSizeRepository::JX_SIGNUPFORM_LABEL_TITLE_H;
    return E_SUCCESS;
}

// Builds the newsletter row: a panel, a check button whose state comes from newsLetterChecked, a
// label, and a help button at the right.
result CVKSignUpFieldBuilder::CreateAcceptCheckBox() {
    VK_LOG_ENTRY();
    const int x = CJXSizeRepository::JX_SIGNUPFORM_LABEL_DEFAULT_X;
    const int boxHeight = CJXSizeRepository::JX_SIGNUPFORM_CHECKBOX_H;
    std::unique_ptr<Panel> pPanel(new (std::nothrow) Panel());
    std::unique_ptr<Button> pButton(new (std::nothrow) Button());
    std::unique_ptr<Label> pLabel(new (std::nothrow) Label());
    if (pPanel == nullptr || pButton == nullptr || pLabel == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    result r = pPanel->Construct(Rectangle(x, __form.layoutY,
                                           CJXSizeRepository::JX_SIGNUPFORM_LABEL_DEFAULT_W - x -
                                               CJXSizeRepository::JX_SIGNUPFORM_DEFAULT_MARGIN_26,
                                           boxHeight),
                                 GROUP_STYLE_NONE);
    if (!IsFailed(r)) r = pPanel->SetName(NAME_NEWS_LETTER);
    if (!IsFailed(r)) r = __form.__pScrollPanel->AddControl(pPanel.get());
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    __form.__pNewsLetterPanel = pPanel.release();

    r = AddCheckButton(*__form.__pNewsLetterPanel, std::move(pButton), boxHeight, NAME_NEWS_LETTER_BUTTON,
                       CVKSignUpForm::ACTION_NEWS_LETTER, __form.newsLetterChecked, __form.__pNewsLetterButton);
    if (IsFailed(r)) return r;

    const String text = Local(NEWS_LETTER_TEXT);
    const int textHeight = CJXSizeRepository::JX_SIGNIN_PASSWORD_TEXT_H;
    // The label is also narrowed by the question button width, to leave room for the help button.
    const int width = CheckLabelWidth(CJXSizeRepository::STYLE_DEFAULT_LIST_ITEM_W - __form.checkBitmapWidth -
                                          CJXSizeRepository::STYLE_DEFAULT_LIST_ITEM_MARGIN_W -
                                          CJXSizeRepository::JX_SIGNUPFORM_QUESTION_BUTTON_W,
                                      text);
    r = pLabel->Construct(Rectangle(CJXSizeRepository::JX_CHANGEPASSWORD_SHOWPASSWORD_MARGIN + __form.checkBitmapWidth,
                                    (boxHeight - textHeight) / 2, width, textHeight),
                          text);
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    pLabel->SetName(NAME_NEWS_LETTER_LABEL);
    pLabel->SetTextHorizontalAlignment(ALIGNMENT_LEFT);
    pLabel->SetTextVerticalAlignment(ALIGNMENT_MIDDLE);
    pLabel->SetTextColor(Color(COLOR_TEXT, true));
    pLabel->SetMargin(0, 0);
    // Taps on the label text reach the form's touch listener.
    pLabel->AddTouchEventListener(__form);
    r = __form.__pNewsLetterPanel->AddControl(pLabel.get());
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    __form.__pNewsLetterLabel = pLabel.release();

    r = AddQuestionButton(*__form.__pNewsLetterPanel, NAME_NEWS_LETTER_HELP, CVKSignUpForm::ACTION_NEWS_LETTER_HELP,
                          false, __form.__pNewsLetterHelpButton);
    if (IsFailed(r)) return r;

    // Reached only when every step above succeeded, so all three pointers are set.
    __form.CreateAccessibility(L"emailCheckButton", __form.__pNewsLetterButton->GetAccessibilityContainer());
    __form.CreateAccessibility(L"emailCheckLabel", __form.__pNewsLetterLabel->GetAccessibilityContainer());
    __form.CreateAccessibility(L"emailQuestionButton", __form.__pNewsLetterHelpButton->GetAccessibilityContainer());
    return E_SUCCESS;
}
