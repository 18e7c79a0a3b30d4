/*
 * Builds and drives the change-password screen: a scroll panel with a subtitle, three password
 * fields and a show-password row, plus Cancel and Save in the header. Save, reached from the
 * header, the footer or keypad Done, runs CVKChangePasswordCheck over the fields, the sign-in try
 * password and the registry login id, then either shows the first failure's popup or stores the
 * new password as the change attempt and posts JX_RM_CPW. Focus callbacks track which field the
 * user entered, and OnDraw focuses it again; __requestStarted, __ignoreFocus and __oldRefused
 * decide which focus events are skipped or send the mark back to the old field.
 */
#include "CVKChangePasswordForm.h"

#include "CJXSizeRepository.h"
#include "CJXUtil.h"
#include "CVKRegistryAccess.h"
#include "CVKAppRepository.h"
#include "CVKChangePasswordCheck.h"
#include "CVKFlowLink.h"
#include "CVKPasswordRules.h"
#include "CVKRuleVerdictPopup.h"
#include "CVKTextInputGuard.h"
#include "CommonFormConstants.h"
#include "PrefixSqelog.h"
#include "TextIds.h"

#include <Tizen/Base/Log.h>
#include <Tizen/Graphics/Dimension.h>
#include <Tizen/Ui/AccessibilityContainer.h>
#include <Tizen/Ui/AccessibilityElement.h>
#include <Tizen/Ui/Controls/Button.h>
#include <Tizen/Ui/Controls/ButtonItem.h>
#include <Tizen/Ui/Controls/EditField.h>
#include <Tizen/Ui/Controls/Footer.h>
#include <Tizen/Ui/Controls/FooterItem.h>
#include <Tizen/Ui/Controls/Header.h>
#include <Tizen/Ui/Controls/Label.h>
#include <Tizen/Ui/Controls/ScrollPanel.h>
#include <Tizen/Ui/KeyEventInfo.h>
#include <Tizen/Ui/Scenes/BackwardSceneTransition.h>
#include <Tizen/Ui/Scenes/SceneManager.h>

#include <memory>
#include <new>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;
using namespace Tizen::Graphics;
using namespace Tizen::Ui;
using namespace Tizen::Ui::Controls;
using namespace Tizen::Ui::Scenes;

namespace {

// Control names. OnFocusGained and OnTouchReleased tell event sources apart by comparing against
// these, so each must stay distinct.
const wchar_t* const FORM_NAME = L"CHANGE_PASSWORD_FORM";
const wchar_t* const OLD_FIELD_NAME = L"OLD_PASSWD_FIELD";
const wchar_t* const NEW_FIELD_NAME = L"NEW_PASSWD_FIELD";
const wchar_t* const CONFIRM_FIELD_NAME = L"CONFIRM_PASSWD_FIELD";
const wchar_t* const SHOW_PASSWORD_BUTTON_NAME = L"ShowPasswordBtn";
const wchar_t* const SHOW_PASSWORD_LABEL_NAME = L"ShowPassword";
const unsigned int ACCENT_COLOR = 0xFF5D83FF;
const unsigned int LABEL_TEXT_COLOR = 0xFFFAFAFA;

// The predefined grey every source of this screen carries beside the common colours.
const Color CHANGE_PASSWORD_GREY = Color::GetColor(COLOR_ID_GREY);

}  // namespace

// Field and label pointers start null; the callbacks that read the fields test them for null, so
// events arriving before CreateItem has built a field skip it.
CVKChangePasswordForm::CVKChangePasswordForm()
    : __requestStarted(false),
      __ignoreFocus(false),
      __oldRefused(false),
      __markedField(MARKED_NONE),
      __pOldField(nullptr),
      __pNewField(nullptr),
      __pConfirmField(nullptr),
      __pSubTitle(nullptr),
      __showPasswordLabelWidth(0),
      __showPasswordLabelHeight(0),
      __pScrollPanel(nullptr) {
    VK_LOG_ENTRY();
    (void)CHANGE_PASSWORD_GREY;
}

CVKChangePasswordForm::~CVKChangePasswordForm() { VK_LOG_ENTRY(); }

// Construct creates the header and indicator that MakeHeader relies on later. If it fails, false
// is returned before any listener is registered.
bool CVKChangePasswordForm::Initialize() {
    VK_LOG_ENTRY();
    const result r = Construct(FORM_STYLE_INDICATOR | FORM_STYLE_HEADER | FORM_STYLE_LANDSCAPE_INDICATOR_AUTO_HIDE);
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return false;
    }
    SetName(FORM_NAME);
    SetFormBackEventListener(this);
    SetPropagatedKeyEventListener(this);
    SetOrientation(ORIENTATION_AUTOMATIC);
    AddOrientationEventListener(*this);
    return true;
}

// Order matters: the scroll panel must exist before CreateView, which returns E_FAILURE without
// it. The steps' results are not checked, and initialization reports E_SUCCESS regardless.
result CVKChangePasswordForm::OnInitializing() {
    VK_LOG_ENTRY();
    CreateScrollPanel();
    CreateDB();
    MakeHeader();
    CreateView();
    AddFocusEventListener(*this);
    return E_SUCCESS;
}

result CVKChangePasswordForm::CreateScrollPanel() {
    VK_LOG_ENTRY();
    result r = E_SUCCESS;
    // The panel takes the base form's scroll-panel bounds; r carries any error back to the caller.
    __pScrollPanel = AddScrollPanel(GetScrollPanelBounds(), nullptr, r);
    return r;
}

void CVKChangePasswordForm::CreateDB() { VK_LOG_ENTRY(); }

// Cancel goes on the left and Save on the right, with action ids that OnActionPerformed handles;
// the returned result is that of the last SetButton only.
result CVKChangePasswordForm::MakeHeader() {
    VK_LOG_ENTRY();
    Header* pHeader = GetHeader();
    if (pHeader == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    pHeader->AddActionEventListener(*this);
    pHeader->SetStyle(HEADER_STYLE_TITLE);
    pHeader->SetTitleText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_VARNEK));
    ButtonItem cancel;
    cancel.Construct(BUTTON_ITEM_STYLE_TEXT, ACTION_ID_CANCEL);
    cancel.SetText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_SK2_CANCEL));
    ButtonItem save;
    save.Construct(BUTTON_ITEM_STYLE_TEXT, ACTION_ID_SAVE);
    save.SetText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BUTTON_SAVE));
    pHeader->SetButton(BUTTON_POSITION_LEFT, cancel);
    return pHeader->SetButton(BUTTON_POSITION_RIGHT, save);
}

// Adds one Save item whose action id OnActionPerformed routes to Save, like the header button; it
// is called from ControlsLanguageChange.
result CVKChangePasswordForm::CreateFooter() {
    VK_LOG_ENTRY();
    Footer* pFooter = GetFooter();
    if (pFooter == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    FooterItem save;
    save.Construct(ACTION_ID_FOOTER_SAVE);
    save.SetText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BUTTON_SAVE));
    pFooter->SetStyle(FOOTER_STYLE_BUTTON_TEXT);
    pFooter->SetName(L"Footer");
    pFooter->AddItem(save);
    pFooter->AddActionEventListener(*this);
    return E_SUCCESS;
}

result CVKChangePasswordForm::CreateView() {
    VK_LOG_ENTRY();
    if (__pScrollPanel == nullptr) {
        return E_FAILURE;
    }
    // The check-box bitmaps are loaded first because the button and the label are placed and sized
    // from their background size; OnTerminating releases them.
    __bitmaps.Load();
    CreateCheckButton();
    CreateShowPasswordLabel();
    CreateItem();
    CreateSubTitle();
    return E_SUCCESS;
}

result CVKChangePasswordForm::CreateCheckButton() {
    // The box sits at the list's right margin, centred vertically in a text-label row: y is the
    // row top plus half the height difference, e.g. a 36-high box in a 50-high row is offset by 7.
    const Dimension box = __bitmaps.GetBackgroundSize();
    const Rectangle bounds(CJXSizeRepository::STYLE_DEFAULT_LIST_ITEM_RIGHT_MARGIN,
                           CJXSizeRepository::JX_CHANGEPASSWORDFORM_CHECK_BUTTON_Y +
                               (CJXSizeRepository::STYLE_DEFAULT_TEXT_LABEL_H - box.height) / 2,
                           box.width, box.height);
    // The callback sets the button's backgrounds and its mark from the shown flag it receives.
    return __showPasswordRow.AddButton(
        *__pScrollPanel, bounds, SHOW_PASSWORD_BUTTON_NAME, ACTION_ID_SHOW_PASSWORD, *this,
        [this](Button& button, bool shown) {
            __bitmaps.SetBackgrounds(button);
            __bitmaps.SetMark(button, shown, true, false);
        },
        true);
}

// Returns the measured text width plus a label margin when the text fits, otherwise the full
// available width. For example, text 200 wide with 300 available gives 200 plus the margin, while
// text 350 wide gives 300.
int CVKChangePasswordForm::MeasureShowPasswordLabel(int availableWidth) const {
    Dimension extent;
    CJXUtil::GetInstance()->GetHelpTextExtent(extent, CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_SHOW_PASSWORD));
    if (extent.width < availableWidth) {
        return extent.width + CJXSizeRepository::JX_SIGNIN_DEFAULT_LABEL_MARGIN;
    }
    return availableWidth;
}

result CVKChangePasswordForm::CreateShowPasswordLabel() {
    const int boxWidth = __bitmaps.GetBackgroundWidth();
    // The label starts after the check box, its margin and an extra gap, and is centred vertically
    // in the same row as the box.
    const int x = boxWidth + CJXSizeRepository::STYLE_DEFAULT_LIST_ITEM_RIGHT_MARGIN +
                  CJXSizeRepository::JX_CHANGEPASSWORD_SHOWPASSWORD_MARGIN;
    const int y =
        CJXSizeRepository::JX_CHANGEPASSWORDFORM_CHECK_BUTTON_Y +
        (CJXSizeRepository::STYLE_DEFAULT_TEXT_LABEL_H - CJXSizeRepository::JX_CHANGEPASSWORD_SHOWPASSWORD_TEXT_H) / 2;
    // The stored width starts as the room the label may take, and ControlsLanguageChange replaces
    // it with the measured width. The stored height is reused there when resizing.
    __showPasswordLabelWidth = CJXSizeRepository::STYLE_DEFAULT_LIST_ITEM_W - boxWidth;
    __showPasswordLabelHeight = CJXSizeRepository::JX_CHANGEPASSWORD_SHOWPASSWORD_TEXT_H;
    const int width = MeasureShowPasswordLabel(__showPasswordLabelWidth);

    return __showPasswordRow.AddLabel(*__pScrollPanel, Rectangle(x, y, width, __showPasswordLabelHeight),
                                      CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_SHOW_PASSWORD),
                                      SHOW_PASSWORD_LABEL_NAME, LABEL_TEXT_COLOR, *this, true);
}

result CVKChangePasswordForm::CreateItem() {
    // One row per password field. ppField lets the loop store each created control in its member.
    // The keypad action chains the old and new fields to the next one and gives the confirm field
    // Done.
    struct FieldRow {
        EditField** ppField;
        const wchar_t* name;
        const wchar_t* titleId;
        GroupStyle groupStyle;
        KeypadAction keypadAction;
    };
    const FieldRow rows[] = {
        {&__pOldField, OLD_FIELD_NAME, TextId::IDS_QELMAC_BODY_OLD_PASSWORD, GROUP_STYLE_TOP, KEYPAD_ACTION_NEXT},
        {&__pNewField, NEW_FIELD_NAME, TextId::IDS_QELMAC_BODY_NEW_PASSWORD, GROUP_STYLE_MIDDLE, KEYPAD_ACTION_NEXT},
        {&__pConfirmField, CONFIRM_FIELD_NAME, TextId::IDS_QELMAC_BODY_CONFIRM_PASSWORD, GROUP_STYLE_BOTTOM,
         KEYPAD_ACTION_DONE},
    };
    // Fields start below the subtitle label and stack one small two-line item height apart; the
    // top, middle and bottom group styles draw them as one group.
    int y = CJXSizeRepository::STYLE_DEFAULT_LIST_ITEM_TOP_MARGIN +
            CJXSizeRepository::JX_CHANGEPASSWORDFORM_DEFAULT_LABEL_H;
    for (const FieldRow& row : rows) {
        // The unique_ptr owns the field until AddControl succeeds. On any earlier failure the
        // field is deleted, its member stays null and the remaining rows are not built.
        std::unique_ptr<EditField> pField(new (std::nothrow) EditField());
        if (!pField) {
            AppLogException("[VKApp] Failed: null");
            return E_FAILURE;
        }
        result r = pField->Construct(Rectangle(CJXSizeRepository::STYLE_DEFAULT_GROUPED_TABLE_VIEW_X, y,
                                               CJXSizeRepository::STYLE_DEFAULT_2LINE_LIST_ITEM_W,
                                               CJXSizeRepository::STYLE_DEFAULT_2LINE_LIST_ITEM_SMALL_H),
                                     EDIT_FIELD_STYLE_PASSWORD, INPUT_STYLE_OVERLAY, EDIT_FIELD_TITLE_STYLE_TOP, true,
                                     CVKPasswordRules::MAX_LENGTH, row.groupStyle);
        if (IsFailed(r)) {
            AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
            return r;
        }
        pField->SetName(row.name);
        pField->SetTitleText(CJXUtil::GetLocalLanguage(row.titleId));
        pField->SetOverlayKeypadCommandButtonVisible(false);
        pField->SetLowerCaseModeEnabled(true);
        pField->SetKeypadAction(row.keypadAction);
        pField->AddActionEventListener(*this);
        pField->AddFocusEventListener(*this);
        pField->AddTouchEventListener(*this);
        pField->AddKeypadEventListener(*this);
        CVKTextInputGuard::Watch(*pField);
        r = __pScrollPanel->AddControl(pField.get());
        if (IsFailed(r)) {
            AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
            return r;
        }
        *row.ppField = pField.release();
        y += CJXSizeRepository::STYLE_DEFAULT_2LINE_LIST_ITEM_SMALL_H;
    }
    return E_SUCCESS;
}

result CVKChangePasswordForm::CreateSubTitle() {
    const int x = CJXSizeRepository::JX_CHANGEPASSWORDFORM_DEFAULT_LABEL_X;
    std::unique_ptr<Label> pLabel(new (std::nothrow) Label());
    if (!pLabel) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    result r = pLabel->Construct(Rectangle(x, CJXSizeRepository::JX_CHANGEPASSWORDFORM_DEFAULT_LABEL_Y,
                                           CJXSizeRepository::JX_CHANGEPASSWORDFORM_DEFAULT_LABEL_W - x -
                                               CJXSizeRepository::JX_CHANGEPASSWORDFORM_DEFAULT_LABEL_MARGIN,
                                           CJXSizeRepository::JX_CHANGEPASSWORDFORM_DEFAULT_LABEL_H),
                                 CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_VARNEK));
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return r;
    }
    pLabel->SetTextHorizontalAlignment(ALIGNMENT_LEFT);
    pLabel->SetTextVerticalAlignment(ALIGNMENT_MIDDLE);
    // The size 32 bold accent style applies only at these two form widths; other widths keep the
    // label's default text style.
    if (CJXSizeRepository::DEFAULT_FORM_W == 480 || CJXSizeRepository::DEFAULT_FORM_W == 720) {
        pLabel->SetTextConfig(32, LABEL_TEXT_STYLE_BOLD);
        pLabel->SetTextColor(Color(ACCENT_COLOR, true));
    }
    r = __pScrollPanel->AddControl(pLabel.get());
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return r;
    }
    __pSubTitle = pLabel.release();
    return E_SUCCESS;
}

// Header Save, keypad Done and footer Save all lead to Save; unknown ids are ignored.
void CVKChangePasswordForm::OnActionPerformed(const Control& /*source*/, int actionId) {
    VK_LOG_ENTRY();
    switch (actionId) {
        case ACTION_ID_SHOW_PASSWORD: ToggleShowPassword(); break;
        case ACTION_ID_SAVE:
        case ACTION_ID_KEYPAD_SAVE:
        case ACTION_ID_FOOTER_SAVE: Save(); break;
        case ACTION_ID_CANCEL: GoBackward(); break;
        default: break;
    }
}

// Does nothing when no scene manager instance is available.
void CVKChangePasswordForm::GoBackward() {
    SceneManager* pSceneManager = SceneManager::GetInstance();
    if (pSceneManager != nullptr) {
        pSceneManager->GoBackward(BackwardSceneTransition());
    }
}

void CVKChangePasswordForm::HideKeyPad() {
    // Raised before the keypads are hidden, so the next focus event OnFocusGained receives is
    // swallowed instead of being treated as the user entering a field.
    __ignoreFocus = true;
    for (EditField* pField : {__pOldField, __pNewField, __pConfirmField}) {
        if (pField != nullptr) {
            pField->HideKeypad();
        }
    }
}

bool CVKChangePasswordForm::CheckOldPassword() const {
    // A missing old field is checked as empty text, which CVKChangePasswordCheck refuses.
    const String oldText = __pOldField != nullptr ? __pOldField->GetText() : String();
    return CVKChangePasswordCheck::CheckOldPassword(oldText, CVKAppRepository::GetInstance()->GetSignInTryPw());
}

void CVKChangePasswordForm::ShowCheckPopup(int step) {
    // The int is cast back to a Step; a value outside the enum gets PopupOf's silent verdict.
    CVKRuleVerdictPopup::Show(*this, CVKChangePasswordCheck::PopupOf(static_cast<CVKChangePasswordCheck::Step>(step)));
}

void CVKChangePasswordForm::Save() {
    VK_LOG_ENTRY();
    // Keypads are hidden first, which also raises __ignoreFocus, even when a field is missing and
    // nothing is checked.
    HideKeyPad();
    if (__pOldField == nullptr || __pNewField == nullptr || __pConfirmField == nullptr) {
        return;
    }
    const String newText = __pNewField->GetText();
    // The login id is read from the registry on each Save; the e-mail part check compares the new
    // password with it.
    const String loginId = CJXUtil::GetInstance()->RegistryGetValue(CVKRegistryAccess::FILE_NAME, L"UserInfo", L"loginId");
    const CVKChangePasswordCheck::Step step =
        CVKChangePasswordCheck::Check(__pOldField->GetText(), newText, __pConfirmField->GetText(),
                                      CVKAppRepository::GetInstance()->GetSignInTryPw(), loginId);
    if (step != CVKChangePasswordCheck::CPW_CHECK_PASSED) {
        // Only a wrong old password sets __oldRefused, so when focus next lands on the form the
        // mark returns to the old field; other failures leave the mark where it was.
        if (step == CVKChangePasswordCheck::CPW_CHECK_OLD_PASSWORD) {
            __oldRefused = true;
            __ignoreFocus = true;
        }
        ShowCheckPopup(step);
        return;
    }
    // __requestStarted keeps OnDraw from refocusing or relabelling until the next focus event
    // clears it in OnFocusGained.
    __requestStarted = true;
    __ignoreFocus = true;
    StartWaitingPopup(TextId::IDS_QELMAC_POP_CONNECTING_ING_ABB2);
    // The confirmed password stays the sign-in password until the server has taken the new one.
    CVKAppRepository::GetInstance()->SetChangePasswordTryPw(newText);
    // No arguments are passed; the new password goes only through the change-try password stored
    // just before.
    CVKFlowLink::GetFormFlow()->SendUserEvent(JX_RM_CPW, nullptr);
}

void CVKChangePasswordForm::ToggleShowPassword() {
    VK_LOG_ENTRY();
    // The row's toggle is given all three fields, and the form is redrawn only when it succeeds.
    if (IsFailed(__showPasswordRow.Toggle({__pOldField, __pNewField, __pConfirmField}))) {
        return;
    }
    Invalidate(true);
}

void CVKChangePasswordForm::OnSceneActivatedN(const SceneId& /*previousSceneId*/, const SceneId& /*currentSceneId*/,
                                              IList* /*pArgs*/) {
    VK_LOG_ENTRY();
    // Each activation puts focus and the keypad on the old field.
    if (__pOldField != nullptr) {
        __pOldField->SetFocus();
        __pOldField->ShowKeypad();
    }
}

void CVKChangePasswordForm::OnSceneDeactivated(const SceneId& /*currentSceneId*/, const SceneId& /*nextSceneId*/) {
    VK_LOG_ENTRY();
    // Leaving the scene raises __ignoreFocus, so the next OnFocusGained only clears it.
    __ignoreFocus = true;
}

void CVKChangePasswordForm::OnFocusGained(const Control& source) {
    VK_LOG_ENTRY();
    // Order matters. A pending request takes precedence, and when it swallows an event
    // __ignoreFocus stays set and swallows the following one too: with both flags raised, two
    // focus events pass before a field is marked.
    if (__requestStarted) {
        __requestStarted = false;
        return;
    }
    if (__ignoreFocus) {
        __ignoreFocus = false;
        return;
    }
    // The mark records which field the user last entered; OnDraw focuses it again.
    const String name = source.GetName();
    if (name == String(OLD_FIELD_NAME)) {
        __markedField = MARKED_OLD;
    } else if (name == String(NEW_FIELD_NAME) || name == String(CONFIRM_FIELD_NAME)) {
        __markedField = name == String(NEW_FIELD_NAME) ? MARKED_NEW : MARKED_CONFIRM;
        // Entering the new or confirm field checks the old field at once. On refusal the popup is
        // shown and __oldRefused is set, but the mark still points at the entered field until
        // focus lands on the form.
        if (!CheckOldPassword()) {
            __oldRefused = true;
            StartInfoPopup(TextId::IDS_QELMAC_POP_INCORRECT_PASSWORD, JX_INFO_POPUP_MODE_DEFAULT,
                           TextId::IDS_QELMAC_BODY_VARNEK, TextId::IDS_QELMAC_BUTTON_OK, false);
        }
    } else if (name == String(FORM_NAME)) {
        // Focus on the form itself sends the mark back to the old field, once per refusal.
        if (__oldRefused) {
            __oldRefused = false;
            __markedField = MARKED_OLD;
        }
    }
}

void CVKChangePasswordForm::FocusMarkedField() {
    EditField* pField = nullptr;
    switch (__markedField) {
        case MARKED_OLD: pField = __pOldField; break;
        case MARKED_NEW: pField = __pNewField; break;
        case MARKED_CONFIRM: pField = __pConfirmField; break;
        default: break;
    }
    // MARKED_NONE selects no field. Focus is set only when the marked field lacks it, so repeated
    // draws do not keep refocusing.
    if (pField != nullptr && !pField->HasFocus()) {
        pField->SetFocus();
    }
}

result CVKChangePasswordForm::OnDraw() {
    // Nothing is refreshed or refocused while a request is pending.
    if (__requestStarted) {
        return E_SUCCESS;
    }
    CheckLanguageChanged();
    // The marked field is focused again only while the show-password row reports not shown.
    if (!__showPasswordRow.IsShown()) {
        FocusMarkedField();
    }
    return E_SUCCESS;
}

void CVKChangePasswordForm::OnTouchReleased(const Control& source, const Point& /*currentPosition*/,
                                            const TouchEventInfo& /*touchInfo*/) {
    VK_LOG_ENTRY();
    // Touching the label toggles the same way as pressing the box, with a touch effect played
    // first.
    if (source.GetName() == String(SHOW_PASSWORD_LABEL_NAME)) {
        CJXUtil::GetInstance()->PlayTouchEffect();
        ToggleShowPassword();
    }
}

void CVKChangePasswordForm::OnKeypadActionPerformed(Control& source, KeypadAction keypadAction) {
    VK_LOG_ENTRY();
    // While passwords are shown, every keypad action is ignored, Done included, so Save cannot be
    // reached from the keypad then.
    if (__showPasswordRow.IsShown()) {
        return;
    }
    // Next moves old to new and new to confirm; any other action, such as the confirm field's
    // Done, is treated as Save.
    if (keypadAction == KEYPAD_ACTION_NEXT) {
        if (&source == __pOldField && __pNewField != nullptr) {
            __pNewField->SetFocus();
        } else if (&source == __pNewField && __pConfirmField != nullptr) {
            __pConfirmField->SetFocus();
        }
        return;
    }
    OnActionPerformed(source, ACTION_ID_KEYPAD_SAVE);
}

void CVKChangePasswordForm::OnKeypadBoundsChanged(Control& /*source*/) {
    VK_LOG_ENTRY();
    // The scroll panel is refitted whenever the keypad changes the client area; OnKeypadClosed
    // routes here too.
    FitScrollPanelToClientArea(__pScrollPanel);
}

void CVKChangePasswordForm::OnKeypadClosed(Control& source) {
    VK_LOG_ENTRY();
    OnKeypadBoundsChanged(source);
}

void CVKChangePasswordForm::OnKeypadOpened(Control& /*source*/) { VK_LOG_ENTRY(); }

void CVKChangePasswordForm::OnKeypadWillOpen(Control& /*source*/) { VK_LOG_ENTRY(); }

bool CVKChangePasswordForm::OnKeyPressed(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) { return false; }

// Back leaves the scene and Select is consumed; other keys are passed on.
bool CVKChangePasswordForm::OnKeyReleased(Control& /*source*/, const KeyEventInfo& keyEventInfo) {
    VK_LOG_ENTRY();
    switch (keyEventInfo.GetKeyCode()) {
        case KEY_BACK: GoBackward(); return true;
        case KEY_SELECT: return true;
        default: return false;
    }
}

bool CVKChangePasswordForm::OnPreviewKeyPressed(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) {
    return false;
}

bool CVKChangePasswordForm::OnPreviewKeyReleased(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) {
    return false;
}

bool CVKChangePasswordForm::TranslateKeyEventInfo(Control& /*source*/, KeyEventInfo& /*keyEventInfo*/) { return false; }

void CVKChangePasswordForm::OnOrientationChanged(const Control& source, OrientationStatus orientationStatus) {
    VK_LOG_ENTRY();
    CVKBaseForm::OnOrientationChanged(source, orientationStatus);
    if (__pScrollPanel == nullptr) {
        return;
    }
    FitScrollPanelToClientArea(__pScrollPanel);
    const Rectangle client = GetClientAreaBounds();
    // Fields span the client width less the grouped-table inset on both sides; for example, 720
    // wide with a 16 inset gives 688.
    const int fieldWidth = client.width - 2 * CJXSizeRepository::STYLE_DEFAULT_GROUPED_TABLE_VIEW_X;
    for (EditField* pField : {__pOldField, __pNewField, __pConfirmField}) {
        if (pField != nullptr) {
            pField->SetSize(fieldWidth, CJXSizeRepository::STYLE_DEFAULT_2LINE_LIST_ITEM_SMALL_H);
        }
    }
    __pScrollPanel->Invalidate(true);
}

void CVKChangePasswordForm::CheckLanguageChanged() {
    // Texts are rebuilt only when the display language differs from the one compared against in
    // __language.
    if (HasDisplayLanguageChanged(__language)) {
        ControlsLanguageChange();
    }
}

void CVKChangePasswordForm::ControlsLanguageChange() {
    VK_LOG_ENTRY();
    Header* pHeader = GetHeader();
    if (pHeader != nullptr) {
        pHeader->SetTitleText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_CHANGE_PASSWORD));
        ButtonItem cancel;
        cancel.Construct(BUTTON_ITEM_STYLE_TEXT, ACTION_ID_CANCEL);
        cancel.SetText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_SK2_CANCEL));
        ButtonItem save;
        save.Construct(BUTTON_ITEM_STYLE_TEXT, ACTION_ID_SAVE);
        save.SetText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BUTTON_SAVE));
        pHeader->SetButton(BUTTON_POSITION_LEFT, cancel);
        pHeader->SetButton(BUTTON_POSITION_RIGHT, save);
    }
    CreateFooter();
    if (__pSubTitle != nullptr) {
        __pSubTitle->SetText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_VARNEK));
    }
    if (__pOldField != nullptr) {
        __pOldField->SetTitleText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_OLD_PASSWORD));
    }
    if (__pNewField != nullptr) {
        __pNewField->SetTitleText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_NEW_PASSWORD));
    }
    if (__pConfirmField != nullptr) {
        __pConfirmField->SetTitleText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_CONFIRM_PASSWORD));
    }
    if (Label* pShowPasswordLabel = __showPasswordRow.GetLabel();
        pShowPasswordLabel != nullptr && __pScrollPanel != nullptr) {
        // The room for the label is the panel width less the check box, its margin and a label
        // margin on each side; the label takes the measured text width when that fits.
        const int available = __pScrollPanel->GetWidth() - __bitmaps.GetBackgroundWidth() -
                              CJXSizeRepository::STYLE_DEFAULT_LIST_ITEM_RIGHT_MARGIN -
                              2 * CJXSizeRepository::JX_SIGNIN_DEFAULT_LABEL_MARGIN;
        __showPasswordLabelWidth = MeasureShowPasswordLabel(available);
        pShowPasswordLabel->SetSize(__showPasswordLabelWidth, __showPasswordLabelHeight);
        pShowPasswordLabel->SetText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_SHOW_PASSWORD));
        __showPasswordRow.UpdateLabelAccessibility(true);
    }
    // Relaid out through OnOrientationChanged so the panel and field widths match the current
    // orientation after the texts change.
    OnOrientationChanged(*this, GetOrientationStatus());
    Invalidate(true);
}

result CVKChangePasswordForm::OnTerminating() {
    VK_LOG_ENTRY();
    // Releases the bitmaps loaded in CreateView.
    __bitmaps.Release();
    return E_SUCCESS;
}
