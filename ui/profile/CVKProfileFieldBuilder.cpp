/*
 * Builds the profile screen's rows inside the owning form's scroll panel. CreateField reads the
 * server's sign-up field list and the user's record and takes one value for each entry of the
 * field table. CVKProfileViewPlan then decides which entries become rows, in what order, with
 * which group style and after which sub-title. Every builder places its controls at the form's
 * running __controlY and then moves it down, so rows must be built in plan order. A unique_ptr
 * owns each control until AddControl succeeds and the panel takes it over. The form keeps raw
 * pointers to the anchors, the newsletter controls and the birthday question button for later
 * relayout, painting and events.
 */
#include "CVKProfileFieldBuilder.h"

#include "CJXRequestCatalogue.h"
#include "CJXSizeRepository.h"
#include "CJXUtil.h"
#include "CVKAppRepository.h"
#include "CVKBirthDateRule.h"
#include "CVKFlowLink.h"
#include "CVKProfileForm.h"
#include "CVKProfileViewPlan.h"
#include "CVKTextInputGuard.h"
#include "CommonFormConstants.h"
#include "PrefixSqelog.h"
#include "ProfileFieldTable.h"
#include "ProfileFormConstants.h"
#include "SceneIds.h"
#include "TextIds.h"

#include <Tizen/App/App.h>
#include <Tizen/Base/DateTime.h>
#include <Tizen/Base/Integer.h>
#include <Tizen/Base/Log.h>
#include <Tizen/Graphics/Bitmap.h>
#include <Tizen/Graphics/Canvas.h>
#include <Tizen/Graphics/Dimension.h>
#include <Tizen/Graphics/EnrichedText.h>
#include <Tizen/Graphics/Font.h>
#include <Tizen/Graphics/TextElement.h>
#include <Tizen/System/SystemTime.h>
#include <Tizen/Ui/AccessibilityContainer.h>
#include <Tizen/Ui/AccessibilityElement.h>
#include <Tizen/Ui/Controls/Button.h>
#include <Tizen/Ui/Controls/ButtonItem.h>
#include <Tizen/Ui/Controls/EditDate.h>
#include <Tizen/Ui/Controls/EditField.h>
#include <Tizen/Ui/Controls/Footer.h>
#include <Tizen/Ui/Controls/FooterItem.h>
#include <Tizen/Ui/Controls/Header.h>
#include <Tizen/Ui/Controls/Label.h>
#include <Tizen/Ui/Controls/Panel.h>
#include <Tizen/Ui/Controls/ScrollPanel.h>
#include <Tizen/Ui/KeyEventInfo.h>
#include <Tizen/Ui/Scenes/BackwardSceneTransition.h>
#include <Tizen/Ui/Scenes/SceneManager.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;
using namespace Tizen::Graphics;
using namespace Tizen::Ui;
using namespace Tizen::Ui::Controls;
using namespace Tizen::Ui::Scenes;
using namespace ProfileFormConstants;

// Only a failed AddViewField stops the build: its error is returned and the rows already added
// stay on the panel. The sub-title and check-box results do not stop the loop.
result CVKProfileFieldBuilder::CreateField() {
    VK_LOG_ENTRY();
    CJXUtil* pUtil = CJXUtil::GetInstance();
    int count = 0;
    // Fills the form's __serverFieldList from the sign-in reply file. The view plan uses this list
    // to decide which fields the server expects.
    pUtil->XmlParsingToModify(ReplyFilePath(JX_XML_FILE_PATH_FOR_SIGNUP_BY_SIGNIN).c_str(), count,
                              __form.__serverFieldList);

    // The user's record, kept in memory by the flow once its reply file was read.
    const std::string& record = CVKAppRepository::GetInstance()->GetUserRecord();
    // Holds one value per field-table entry, at the same index, so the plan's row.index points
    // into both this array and kProfileFieldTable.
    String values[PROFILE_FIELD_COUNT];
    for (int i = 0; i < PROFILE_FIELD_COUNT; ++i) {
        const ProfileField& field = kProfileFieldTable[i];
        // Looks the field up by its type key and value pair and its field key. A field that is
        // missing from the record gives an empty string.
        values[i] = CJXUtil::GetValueofXmlTypeNElementOfReply(record, field.typeKey, field.typeValue, field.fieldKey);
        // Phone fallback: when the contact-method value text is empty, the SMS receive number is
        // read instead, with no type filter.
        if (values[i].IsEmpty() && field.fieldKey == kProfilePhoneNumberKeys[PHONENUMBER_CONTACTMETHODVALUETEXT]) {
            values[i] = CJXUtil::GetValueofXmlTypeNElementOfReply(
                record, String(), String(), kProfilePhoneNumberKeys[PHONENUMBER_RECEIVESMSPHONENUMBERTEXT]);
        }
    }

    for (const CVKProfileViewPlan::Row& row : CVKProfileViewPlan::Plan(values, __form.__serverFieldList)) {
        const ProfileField& field = kProfileFieldTable[row.index];
        // The sub-title is built before its row, at the current y, so it sits directly above the
        // first row of its group.
        switch (row.subTitleBefore) {
            case CVKProfileViewPlan::PLAN_SUBTITLE_SIGN_IN: CreateSubTitle(); break;
            case CVKProfileViewPlan::PLAN_SUBTITLE_USER_INFO: CreateUserInfoSubTitle(); break;
            case CVKProfileViewPlan::PLAN_SUBTITLE_ADDITIONAL: CreateAdditionalSubTitle(); break;
            default: break;
        }
        // The newsletter entry becomes a check state, not an edit row. Any value other than "N"
        // checks it: "Y" or an empty value gives checked, and "N" gives unchecked. The check box
        // itself is built after the loop with this state.
        if (row.index == UINFO_NEWSLETTER) {
            __form.__isNewsletterChecked = row.value != String(L"N");
            continue;
        }
        // Splits the stored date into the form's year, month and day before AddBirthDateRow reads
        // them.
        if (row.index == UINFO_BIRTHDATE) {
            __form.ChangeBirthDateFormat(row.value);
        }
        const result r =
            AddViewField(row.groupStyle, field.fieldKey, CJXUtil::GetLocalLanguage(field.labelId), row.value);
        if (IsFailed(r)) {
            AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
            return r;
        }
    }
    // The check box always comes last, below every planned row.
    CreateAcceptCheckBox();
    return E_SUCCESS;
}

// Dispatches on the field key. loginID and the birth date get their own row builders, and every
// other key becomes a single EditField.
result CVKProfileFieldBuilder::AddViewField(GroupStyle groupStyle, const String& fieldKey, const String& label,
                                            const String& value) {
    if (fieldKey == String(L"loginID")) {
        return AddLoginIdRow(groupStyle, label, value);
    }
    if (fieldKey == String(BIRTH_DATE_NAME)) {
        return AddBirthDateRow(groupStyle, label);
    }
    const bool name = fieldKey == String(L"givenName") || fieldKey == String(L"familyName");
    // The character limit passed to Construct: postalCodeText allows 20 characters, and every
    // other key, for example givenName, allows 50.
    const int limit = fieldKey == String(L"postalCodeText") ? 20 : 50;
    std::unique_ptr<EditField> pField(new (std::nothrow) EditField());
    if (!pField) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    // Placed at the fixed x and the form's current y, one standard row high. The group style gives
    // its place (top, middle or bottom) in the rounded group.
    result r = pField->Construct(Rectangle(CJXSizeRepository::JX_PROFILE_DEFAULT_EDIT_FIELD_X, __form.__controlY,
                                           CJXSizeRepository::JX_PROFILE_DEFAULT_EDIT_FIELD_W,
                                           CJXSizeRepository::JX_PROFILE_DEFAULT_EDIT_FIELD_H),
                                 EDIT_FIELD_STYLE_EMAIL, INPUT_STYLE_OVERLAY, EDIT_FIELD_TITLE_STYLE_TOP, false, limit,
                                 groupStyle);
    if (IsFailed(r)) {
        return r;
    }
    // The field key becomes the control name. Save, focus, relayout and language change all find
    // the field by this name through GetControl.
    pField->SetName(fieldKey);
    pField->SetOverlayKeypadCommandButtonVisible(false);
    pField->SetTitleText(label);
    pField->SetText(value);
    pField->AddTouchEventListener(__form);
    CVKTextInputGuard::Watch(*pField);
    pField->AddTextEventListener(__form);
    pField->AddKeypadEventListener(__form);
    // Given and family names are read-only for Korean accounts. Every other field stays editable.
    pField->SetEnabled(!(name && __form.IsKoreanAccount()));
    // If the panel refuses the control, the unique_ptr still owns the field and deletes it on
    // return. It is released only after the panel has taken it.
    r = __form.__pScrollPanel->AddControl(pField.get());
    if (IsFailed(r)) {
        return r;
    }
    pField.release();
    // The next row starts directly below this one with no margin, so the rows of one group touch.
    __form.__controlY += CJXSizeRepository::JX_PROFILE_DEFAULT_EDIT_FIELD_H;
    return E_SUCCESS;
}

// Builds two rows: the disabled e-mail field, then the change-password button that closes the
// group, followed by the group margin. In total __controlY moves by 2h plus the margin.
result CVKProfileFieldBuilder::AddLoginIdRow(GroupStyle groupStyle, const String& label, const String& value) {
    AppLog("[VKApp][VKPF]AddViewField UINFO_LOGINID ");
    const int x = CJXSizeRepository::JX_PROFILE_DEFAULT_EDIT_FIELD_X;
    const int w = CJXSizeRepository::JX_PROFILE_DEFAULT_EDIT_FIELD_W;
    const int h = CJXSizeRepository::JX_PROFILE_DEFAULT_EDIT_FIELD_H;
    std::unique_ptr<EditField> pEmail(new (std::nothrow) EditField());
    if (!pEmail) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    result r = pEmail->Construct(Rectangle(x, __form.__controlY, w, h), EDIT_FIELD_STYLE_EMAIL, INPUT_STYLE_OVERLAY,
                                 EDIT_FIELD_TITLE_STYLE_TOP, false, 50, groupStyle);
    if (IsFailed(r)) {
        return r;
    }
    pEmail->SetName(L"loginID");
    pEmail->SetOverlayKeypadCommandButtonVisible(false);
    pEmail->SetTitleText(label);
    pEmail->SetText(value);
    pEmail->AddTouchEventListener(__form);
    pEmail->AddTextEventListener(__form);
    pEmail->AddKeypadEventListener(__form);
    // The login ID is shown but can never be edited here.
    pEmail->SetEnabled(false);
    r = __form.__pScrollPanel->AddControl(pEmail.get());
    if (IsFailed(r)) {
        return r;
    }
    pEmail.release();
    __form.__controlY += h;

    // The bottom of the group, the password's row: the change-password button, whose own
    // rounded background ends the group (nothing is built under it, or its corners would show it).
    std::unique_ptr<Button> pButton(new (std::nothrow) Button());
    if (!pButton) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    r = pButton->Construct(Rectangle(x, __form.__controlY, w, h),
                           CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_CHANGE_PASSWORD));
    if (IsFailed(r)) {
        return r;
    }
    pButton->SetName(CHANGE_PASSWORD_BUTTON_NAME);
    pButton->SetTextHorizontalAlignment(ALIGNMENT_LEFT);
    pButton->SetTextVerticalAlignment(ALIGNMENT_MIDDLE);
    // A bitmap that fails to load is skipped, and the button then keeps its default background for
    // that state.
    std::unique_ptr<Bitmap> pNormal(CJXUtil::GetInstance()->GetBitmapN(L"00_list_group_bg_bottom_ef.#.png", 2));
    std::unique_ptr<Bitmap> pPressed(CJXUtil::GetInstance()->GetBitmapN(L"00_list_group_bg_bottom.#.png", 2));
    if (pNormal) {
        pButton->SetNormalBackgroundBitmap(*pNormal);
    }
    if (pPressed) {
        pButton->SetPressedBackgroundBitmap(*pPressed);
    }
    // A press reaches the form's OnActionPerformed, which opens the change-password scene.
    pButton->SetActionId(CVKProfileForm::ACTION_ID_CHANGE_PASSWORD);
    pButton->AddActionEventListener(__form);
    r = __form.__pScrollPanel->AddControl(pButton.get());
    if (IsFailed(r)) {
        return r;
    }
    pButton.release();
    __form.__controlY += h + CJXSizeRepository::JX_PROFILE_DEFAULT_EDIT_FIELD_MARGIN_Y;
    return E_SUCCESS;
}

// Builds a panel that holds the form-built date picker and, only once per form, the birthday
// question button.
result CVKProfileFieldBuilder::AddBirthDateRow(GroupStyle groupStyle, const String& label) {
    std::unique_ptr<Panel> pPanel(new (std::nothrow) Panel());
    if (!pPanel) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    result r = pPanel->Construct(Rectangle(CJXSizeRepository::JX_PROFILE_DEFAULT_EDIT_FIELD_X, __form.__controlY,
                                           CJXSizeRepository::JX_PROFILE_DEFAULT_EDIT_FIELD_W,
                                           CJXSizeRepository::JX_PROFILE_DEFAULT_EDIT_FIELD_H),
                                 groupStyle);
    if (IsFailed(r)) {
        return r;
    }
    pPanel->SetName(BIRTH_DATE_PANEL_NAME);
    // CreateBirthDateControl returns null if allocation or construction fails. The panel is then
    // freed by its unique_ptr.
    std::unique_ptr<EditDate> pDate(__form.CreateBirthDateControl(label));
    if (!pDate) {
        return E_FAILURE;
    }
    // A record without a (readable) birth date leaves the picker on its own date.
    DateTime birth;
    // For example, "19850712" gives 1985, 7 and 12, which are set on the picker. An empty value
    // leaves 0, 0 and 0, and SetValue fails on that.
    if (birth.SetValue(__form.__birthYear, __form.__birthMonth, __form.__birthDay) == E_SUCCESS) {
        pDate->SetDate(birth);
    }
    r = pPanel->AddControl(pDate.get());
    if (IsFailed(r)) {
        return r;
    }
    pDate.release();

    // Skipped when the form already has the button, so the form never holds more than one. The y
    // offset of +8 matches the position OnOrientationChanged gives it.
    if (__form.__pBirthdayQuestionButton == nullptr) {
        std::unique_ptr<Button> pQuestion(new (std::nothrow) Button());
        if (!pQuestion) {
            AppLogException("[VKApp] Failed: null");
            return E_FAILURE;
        }
        r = pQuestion->Construct(Rectangle(CJXSizeRepository::JX_SIGNUPFORM_QUESTION_BUTTON_X,
                                           CJXSizeRepository::JX_SIGNUPFORM_QUESTION_BUTTON_Y + 8,
                                           CJXSizeRepository::JX_SIGNUPFORM_QUESTION_BUTTON_W,
                                           CJXSizeRepository::JX_SIGNUPFORM_QUESTION_BUTTON_H),
                                 String());
        if (IsFailed(r)) {
            return r;
        }
        pQuestion->SetName(BIRTHDAY_QUESTION_NAME);
        pQuestion->SetActionId(CVKProfileForm::ACTION_ID_BIRTHDAY_QUESTION);
        pQuestion->AddActionEventListener(__form);
        SetQuestionBitmaps(*pQuestion);
        r = pPanel->AddControl(pQuestion.get());
        if (IsFailed(r)) {
            return r;
        }
        // The panel owns the button. The form only keeps a pointer to it for repositioning.
        __form.__pBirthdayQuestionButton = pQuestion.release();
    }
    // If the scroll panel refuses the row, the unique_ptr discards the panel and its children, so
    // the stored button pointer is cleared.
    r = __form.__pScrollPanel->AddControl(pPanel.get());
    if (IsFailed(r)) {
        __form.__pBirthdayQuestionButton = nullptr;
        return r;
    }
    pPanel.release();
    __form.__controlY +=
        CJXSizeRepository::JX_PROFILE_DEFAULT_EDIT_FIELD_H + CJXSizeRepository::JX_PROFILE_DEFAULT_EDIT_FIELD_MARGIN_Y;
    return E_SUCCESS;
}

// Draws the sign-in sub-title.
result CVKProfileFieldBuilder::CreateSubTitle() {
    VK_LOG_ENTRY();
    return CreateDrawnSubTitle(PROFILE_SUBTITLE_SIGNIN);
}

// Draws the user-info sub-title.
result CVKProfileFieldBuilder::CreateUserInfoSubTitle() {
    VK_LOG_ENTRY();
    return CreateDrawnSubTitle(PROFILE_SUBTITLE_USERINFO);
}

// This sub-title is not a control. The form paints the EnrichedText that BuildSubTitleText makes.
// This method adds only a screen-reader element and a 1×1 anchor label whose y tells
// PaintSubTitles where to draw the text while scrolling.
result CVKProfileFieldBuilder::CreateDrawnSubTitle(ResizeProfileSubtitleStatus which) {
    const bool signIn = which == PROFILE_SUBTITLE_SIGNIN;
    __form.BuildSubTitleText(which);
    const String titleText = CJXUtil::GetLocalLanguage(signIn ? TextId::IDS_QELMAC_HEADER_SIGN_IN_INFORMATION_ABB
                                                              : TextId::IDS_QELMAC_HEADER_USER_INFORMATION_ABB);

    AccessibilityContainer* pContainer = __form.__pScrollPanel->GetAccessibilityContainer();
    std::unique_ptr<AccessibilityElement> pElement(new (std::nothrow) AccessibilityElement());
    // The screen-reader element is optional: a missing container or a failed construct just leaves
    // it out. PaintSubTitles later finds it by name and moves its bounds onto the painted text.
    if (pContainer != nullptr && pElement &&
        !IsFailed(pElement->Construct(Rectangle(CJXSizeRepository::JX_EMAIL_VERIFICATION_CANVAS_DEFAULT_X,
                                                CJXSizeRepository::JX_EMAIL_VERIFICATION_CANVAS_UPPER_Y,
                                                CJXSizeRepository::JX_EMAIL_VERIFICATION_CANVAS_DEFAULT_W,
                                                CJXSizeRepository::JX_EMAIL_VERIFICATION_CANVAS_DEFAULT_H),
                                      signIn ? SIGN_IN_ELEMENT_NAME : USER_INFO_ELEMENT_NAME))) {
        // The reader speaks the title, then the required-fields note.
        pElement->SetLabel(titleText + L"       " +
                           CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_REQUIRED_FIELDS_ABB));
        // Released only once the container has accepted the element; otherwise the unique_ptr
        // deletes it.
        if (!IsFailed(pContainer->AddElement(*pElement))) {
            pElement.release();
        }
    }

    std::unique_ptr<Label> pAnchor(new (std::nothrow) Label());
    if (!pAnchor) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    // An empty 1×1 label at the current y. It is invisible and serves only as a scrolling position
    // mark.
    result r = pAnchor->Construct(Rectangle(0, __form.__controlY, 1, 1), String());
    if (!IsFailed(r)) {
        pAnchor->SetName(signIn ? SIGN_IN_ANCHOR_NAME : USER_INFO_ANCHOR_NAME);
        r = __form.__pScrollPanel->AddControl(pAnchor.get());
    }
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return r;
    }
    (signIn ? __form.__pSignInSubTitleLabel : __form.__pUserInfoSubTitleLabel) = pAnchor.release();
    // Reserves a band of MARGIN_H height for the painted text above the following rows.
    __form.__controlY += CJXSizeRepository::JX_PROFILE_DEFAULT_EDIT_FIELD_MARGIN_H;
    if (!signIn) {
        // The starting rectangle for the user-info band. PaintSubTitles recomputes both rectangles
        // from the anchors on every paint.
        __form.__userInfoSubTitleRect = Rectangle(
            CJXSizeRepository::JX_PROFILE_DEFAULT_EDIT_FIELD_X, __form.__controlY,
            CJXSizeRepository::JX_PROFILE_DEFAULT_EDIT_FIELD_W - 2 * CJXSizeRepository::JX_PROFILE_DEFAULT_EDIT_FIELD_X,
            CJXSizeRepository::JX_PROFILE_DEFAULT_EDIT_FIELD_MARGIN_H);
    }
    return E_SUCCESS;
}

// Unlike the two drawn sub-titles, this one is a real label. It spans the field width less both
// side margins and is one band high.
result CVKProfileFieldBuilder::CreateAdditionalSubTitle() {
    VK_LOG_ENTRY();
    const int x = CJXSizeRepository::JX_PROFILE_DEFAULT_EDIT_FIELD_X;
    std::unique_ptr<Label> pLabel(new (std::nothrow) Label());
    if (!pLabel) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    result r =
        pLabel->Construct(Rectangle(x, __form.__controlY, CJXSizeRepository::JX_PROFILE_DEFAULT_EDIT_FIELD_W - 2 * x,
                                    CJXSizeRepository::JX_PROFILE_DEFAULT_EDIT_FIELD_MARGIN_H),
                          CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_ADDITIONAL_INFORMATION));
    if (!IsFailed(r)) {
        pLabel->SetName(ADDITIONAL_SUBTITLE_NAME);
        pLabel->SetTextHorizontalAlignment(ALIGNMENT_LEFT);
        pLabel->SetTextVerticalAlignment(ALIGNMENT_MIDDLE);
        pLabel->SetTextColor(Color(TITLE_TEXT_COLOR, true));
        pLabel->SetMargin(0, 0);
        r = __form.__pScrollPanel->AddControl(pLabel.get());
    }
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return r;
    }
    __form.__pAdditionalSubTitleLabel = pLabel.release();
    __form.__controlY += CJXSizeRepository::JX_PROFILE_DEFAULT_EDIT_FIELD_MARGIN_H;
    return E_SUCCESS;
}

// Builds the newsletter row: a check button, a touchable label and a question button inside one
// panel. It relies on CreateField having already set __isNewsletterChecked.
result CVKProfileFieldBuilder::CreateAcceptCheckBox() {
    VK_LOG_ENTRY();
    // The bitmaps must be loaded before GetBackgroundSize can give the check box's size.
    __form.__bitmaps.Load();
    const Dimension box = __form.__bitmaps.GetBackgroundSize();
    const int rowHeight = CJXSizeRepository::JX_PROFILE_DEFAULT_NEWSLETTER_H;
    std::unique_ptr<Panel> pPanel(new (std::nothrow) Panel());
    std::unique_ptr<Button> pReceive(new (std::nothrow) Button());
    std::unique_ptr<Label> pLabel(new (std::nothrow) Label());
    std::unique_ptr<Button> pQuestion(new (std::nothrow) Button());
    // All four controls are allocated first, so a failed allocation returns before anything is
    // added.
    if (!pPanel || !pReceive || !pLabel || !pQuestion) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    result r = pPanel->Construct(Rectangle(CJXSizeRepository::JX_PROFILE_DEFAULT_EDIT_FIELD_X, __form.__controlY,
                                           CJXSizeRepository::JX_PROFILE_DEFAULT_EDIT_FIELD_W, rowHeight));
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return r;
    }
    pPanel->SetName(NEWSLETTER_PANEL_NAME);

    // Centred vertically in the row. For example, a row 80 high and a box 40 high gives y = (80 −
    // 40) / 2 = 20.
    pReceive->Construct(Rectangle(0, (rowHeight - box.height) / 2, box.width, box.height), String());
    pReceive->SetName(RECEIVE_BUTTON_NAME);
    __form.__bitmaps.SetBackgrounds(*pReceive);
    __form.__bitmaps.SetMark(*pReceive, __form.__isNewsletterChecked, true, true);
    pReceive->SetActionId(CVKProfileForm::ACTION_ID_NEWSLETTER);
    pReceive->AddActionEventListener(__form);
    pReceive->SetEnabled(true);

    Rectangle labelRect;
    // The label starts after the box's width. GetNewsLetterLabelRect sets its width.
    __form.GetNewsLetterLabelRect(box.width, labelRect);
    pLabel->Construct(labelRect, CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_RECEIVE_NEWSLETTER));
    pLabel->SetTextHorizontalAlignment(ALIGNMENT_LEFT);
    pLabel->SetTextVerticalAlignment(ALIGNMENT_MIDDLE);
    pLabel->SetTextColor(Color(TITLE_TEXT_COLOR, true));
    pLabel->SetMargin(0, 0);
    pLabel->SetName(NEWSLETTER_LABEL_NAME);
    // Touching the label toggles the box: OnTouchReleased matches the label by this name.
    pLabel->AddTouchEventListener(__form);

    pQuestion->Construct(Rectangle(CJXSizeRepository::JX_SIGNUPFORM_QUESTION_BUTTON_X,
                                   CJXSizeRepository::JX_SIGNUPFORM_QUESTION_BUTTON_Y,
                                   CJXSizeRepository::JX_SIGNUPFORM_QUESTION_BUTTON_W,
                                   CJXSizeRepository::JX_SIGNUPFORM_QUESTION_BUTTON_H),
                         String());
    pQuestion->SetName(NEWSLETTER_QUESTION_NAME);
    pQuestion->SetActionId(CVKProfileForm::ACTION_ID_NEWSLETTER_QUESTION);
    pQuestion->AddActionEventListener(__form);
    SetQuestionBitmaps(*pQuestion);

    // If either the button or the label cannot be added, the row is abandoned and the panel goes
    // with its unique_ptr.
    if (IsFailed(pPanel->AddControl(pReceive.get())) || IsFailed(pPanel->AddControl(pLabel.get()))) {
        return E_FAILURE;
    }
    // The panel now owns both controls. Their pointers stay local until the panel itself is on the
    // scroll panel.
    Button* pReceiveButton = pReceive.release();
    Label* pNewsletterLabel = pLabel.release();
    // The question button is optional. If it cannot be added, the row works without it and the
    // form keeps no pointer to it.
    if (!IsFailed(pPanel->AddControl(pQuestion.get()))) {
        __form.__pNewsletterQuestionButton = pQuestion.release();
    }
    // On failure the panel is discarded along with the question button, so that pointer is
    // cleared. The button and label pointers have not been stored yet.
    r = __form.__pScrollPanel->AddControl(pPanel.get());
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        __form.__pNewsletterQuestionButton = nullptr;
        return r;
    }
    // The row's pointers are published only once the whole row is on screen.
    __form.__pNewsletterPanel = pPanel.release();
    __form.__pReceiveButton = pReceiveButton;
    __form.__pNewsletterLabel = pNewsletterLabel;
    // The button and the label get the same screen-reader text, which reflects the current check
    // state.
    const String label =
        NewsletterAccessibilityLabel(__form.__isNewsletterChecked, TextId::IDS_QELIMAC_SCREEN_READER_CHECK,
                                     TextId::IDS_QELIMAC_SCREEN_READER_UNCHECK);
    SetElement(__form.__pReceiveButton, L"ButtonText", label, true);
    SetElement(__form.__pNewsletterLabel, L"LabelText", label, true);
    return E_SUCCESS;
}
