/*
 * Builds and runs a Tizen form that asks for the account password. A scroll panel holds a
 * subtitle, a disabled e-mail field filled from the registry, a password field, a panel row with a
 * show-password button and label, and an underlined help text box. OnInitializing builds the
 * header, the footer and the scroll panel, then calls CreateView. Each Create step skips a control
 * that already exists, so UpdateView can remove just the row's button and label and the help link,
 * then call CreateView again. Footer, keypad and key events all end in OnActionPerformed, and
 * touch releases are routed by control name.
 */
#include "CVKProfileCheckPassForm.h"

#include "CJXSizeRepository.h"
#include "CJXUtil.h"
#include "CVKRegistryAccess.h"
#include "CVKFlowLink.h"
#include "CVKAppRepository.h"
#include "CVKPasswordRules.h"
#include "SceneIds.h"
#include "CVKTextInputGuard.h"
#include "CommonFormConstants.h"
#include "PrefixSqelog.h"
#include "TextIds.h"

#include <Tizen/Base/Log.h>
#include <Tizen/Graphics/Dimension.h>
#include <Tizen/Graphics/Font.h>
#include <Tizen/Ui/AccessibilityContainer.h>
#include <Tizen/Ui/AccessibilityElement.h>
#include <Tizen/Ui/Controls/Button.h>
#include <Tizen/Ui/Controls/EditField.h>
#include <Tizen/Ui/Controls/Footer.h>
#include <Tizen/Ui/Controls/FooterItem.h>
#include <Tizen/Ui/Controls/Header.h>
#include <Tizen/Ui/Controls/Label.h>
#include <Tizen/Ui/Controls/Panel.h>
#include <Tizen/Ui/Controls/ScrollPanel.h>
#include <Tizen/Ui/Controls/TextBox.h>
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

// Control names are the only link between a control and the handlers: SetFocusEditField looks the
// password field up by this name, and OnTouchReleased and OnKeyReleased compare source names
// against these strings.
const wchar_t* const PASSWORD_FIELD_NAME = L"PasswordEditField";
const wchar_t* const CHECK_BUTTON_NAME = L"PasswordCheckButton";
const wchar_t* const ROW_PANEL_NAME = L"PasswordView";
const wchar_t* const SHOW_PASSWORD_LABEL_NAME = L"ShowPassword";
const wchar_t* const HELP_LINK_NAME = L"FindEmailPassword";
// Key of the accessibility element for the help link; CreateHelpLink looks it up by this name to
// drop the previous element before adding a new one.
const wchar_t* const HELP_LINK_ELEMENT_NAME = L"Varnek Image";
const unsigned int ACCENT_COLOR = 0xFF5D83FF;
const unsigned int LABEL_TEXT_COLOR = 0xFFFAFAFA;

// True only when DEFAULT_FORM_W is 480 or 720; at any other width the subtitle, the e-mail title
// and the help link keep the control's default text style and color.
bool IsStandardWidth() { return CJXSizeRepository::DEFAULT_FORM_W == 480 || CJXSizeRepository::DEFAULT_FORM_W == 720; }

}  // namespace

// Every control pointer starts null because each Create step treats a non-null pointer as "already
// built" and returns at once.
CVKProfileCheckPassForm::CVKProfileCheckPassForm()
    : __skipFocus(false),
      __pEmailField(nullptr),
      __pPasswordField(nullptr),
      __pSubTitle(nullptr),
      __pPasswordRow(nullptr),
      __pScrollPanel(nullptr),
      __pHelpLink(nullptr) {
    VK_LOG_ENTRY();
}

CVKProfileCheckPassForm::~CVKProfileCheckPassForm() { VK_LOG_ENTRY(); }

bool CVKProfileCheckPassForm::Initialize() {
    VK_LOG_ENTRY();
    // Construct has to succeed before any listener is registered; on failure the caller gets false
    // and the form is left without listeners.
    const result r = Construct(FORM_STYLE_INDICATOR | FORM_STYLE_HEADER | FORM_STYLE_FOOTER |
                               FORM_STYLE_LANDSCAPE_INDICATOR_AUTO_HIDE);
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return false;
    }
    AddOrientationEventListener(*this);
    SetOrientation(ORIENTATION_AUTOMATIC);
    SetFormBackEventListener(this);
    AddTouchEventListener(*this);
    // The form registers itself for key events, so OnKeyReleased sees the back key as well as the
    // footer's Cancel.
    SetPropagatedKeyEventListener(this);
    AddFocusEventListener(*this);
    return true;
}

result CVKProfileCheckPassForm::OnInitializing() {
    VK_LOG_ENTRY();
    CVKBaseForm::OnInitializing();
    // If the header or the footer fails, the body is never built, yet initialization still reports
    // E_SUCCESS to the framework.
    if (IsFailed(MakeHeader()) || IsFailed(CreateFooter())) {
        return E_SUCCESS;
    }
    // CreateView places every control on __pScrollPanel, so it runs only once the scroll panel
    // exists.
    if (!IsFailed(CreateMainScrollPanel())) {
        CreateView();
    }
    return E_SUCCESS;
}

result CVKProfileCheckPassForm::MakeHeader() {
    return CVKBaseForm::CreateHeader(TITLE_STYLE_ICON, TextId::IDS_QELMAC_BODY_VARNEK, true);
}

result CVKProfileCheckPassForm::CreateFooter() {
    VK_LOG_ENTRY();
    // With no footer, the method returns success without adding buttons; UpdateHeaderFooter calls
    // it again after removing all items, so a language change rebuilds both items with fresh text.
    Footer* pFooter = GetFooter();
    if (pFooter == nullptr) {
        return E_SUCCESS;
    }
    pFooter->SetStyle(FOOTER_STYLE_BUTTON_TEXT);
    FooterItem cancel;
    cancel.Construct(ACTION_ID_CANCEL);
    cancel.SetText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_SK2_CANCEL));
    FooterItem ok;
    ok.Construct(ACTION_ID_OK);
    ok.SetText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BUTTON_OK));
    // Items are added Cancel first, then OK, and both action ids reach OnActionPerformed through
    // the listener added last.
    pFooter->AddItem(cancel);
    pFooter->AddItem(ok);
    pFooter->AddActionEventListener(*this);
    return E_SUCCESS;
}

result CVKProfileCheckPassForm::CreateMainScrollPanel() {
    VK_LOG_ENTRY();
    const Rectangle client = GetClientAreaBounds();
    result r = E_SUCCESS;
    // The scroll panel covers the whole client area from its origin; AddScrollPanel reports its
    // result through r, which becomes this method's result.
    __pScrollPanel = AddScrollPanel(Rectangle(0, 0, client.width, client.height), nullptr, r);
    return r;
}

result CVKProfileCheckPassForm::CreateView() {
    VK_LOG_ENTRY();
    // Only a subtitle failure stops the build; the result of each later step is not checked, so
    // those steps run even when one of them fails.
    result r = CreateSubTitle();
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return r;
    }
    // The e-mail field's width is the label width minus the left inset and the right margin; for
    // example a width of 480, x of 20 and margin of 20 give 440.
    const Rectangle fieldRect(
        CJXSizeRepository::JX_SIGNIN_DEFAULT_LABEL_X, CJXSizeRepository::JX_SIGNIN_EMAIL_EDITFIELD_Y,
        CJXSizeRepository::JX_SIGNIN_DEFAULT_LABEL_W - CJXSizeRepository::JX_SIGNIN_DEFAULT_LABEL_X -
            CJXSizeRepository::JX_SIGNIN_DEFAULT_LABEL_MARGIN,
        CJXSizeRepository::JX_SIGNIN_EDITFIELD_H);
    CreateEmailAddressEditField(fieldRect);
    CreatePasswordEditField();
    CreateViewPasswordPanel();
    // The checkbox bitmaps must be loaded before CreateCheckButton and CreateShowPasswordLabel,
    // which both take sizes from them; OnTerminating releases them.
    __bitmaps.Load();
    CreateCheckButton();
    CreateShowPasswordLabel();
    CreateHelpLink();
    return E_SUCCESS;
}

result CVKProfileCheckPassForm::CreateSubTitle() {
    // After a language change UpdateView sets the new text on the existing label, so this return
    // keeps the label instead of stacking a second one.
    if (__pSubTitle != nullptr) {
        return E_SUCCESS;
    }
    std::unique_ptr<Label> pLabel(new (std::nothrow) Label());
    if (!pLabel) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    const result r = pLabel->Construct(
        Rectangle(CJXSizeRepository::JX_SIGNIN_DEFAULT_LABEL_X, CJXSizeRepository::JX_SIGNIN_DEFAULT_LABEL_Y,
                  CJXSizeRepository::JX_SIGNIN_DEFAULT_LABEL_W - CJXSizeRepository::JX_SIGNIN_DEFAULT_LABEL_X -
                      CJXSizeRepository::JX_SIGNIN_DEFAULT_LABEL_MARGIN,
                  CJXSizeRepository::JX_SIGNIN_DEFAULT_LABEL_H - CJXSizeRepository::JX_SIGNIN_DEFAULT_LABEL_MARGIN_Y),
        CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_VARNEK));
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return r;
    }
    pLabel->SetTextHorizontalAlignment(ALIGNMENT_LEFT);
    pLabel->SetTextVerticalAlignment(ALIGNMENT_MIDDLE);
    if (IsStandardWidth()) {
        pLabel->SetTextConfig(32, LABEL_TEXT_STYLE_NORMAL);
        pLabel->SetTextColor(Color(ACCENT_COLOR, true));
    }
    // If the panel refuses the label, the unique_ptr deletes it and __pSubTitle stays null; a
    // later CreateView then tries again, and this method still returns E_SUCCESS.
    if (!IsFailed(__pScrollPanel->AddControl(pLabel.get()))) {
        __pSubTitle = pLabel.release();
    }
    return E_SUCCESS;
}

result CVKProfileCheckPassForm::CreateEmailAddressEditField(const Rectangle& rect) {
    if (__pEmailField != nullptr) {
        return E_SUCCESS;
    }
    // The address comes from the "loginId" value under "UserInfo" in the app's registry file;
    // Confirm later sends this field's text as the sign-in id.
    const String loginId = CJXUtil::GetInstance()->RegistryGetValue(CVKRegistryAccess::FILE_NAME, L"UserInfo", L"loginId");
    std::unique_ptr<EditField> pField(new (std::nothrow) EditField());
    if (!pField) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    // Limit of 50 characters; GROUP_STYLE_TOP here and GROUP_STYLE_BOTTOM on the password field
    // draw the two fields as one group.
    result r = pField->Construct(rect, EDIT_FIELD_STYLE_NORMAL, INPUT_STYLE_OVERLAY, EDIT_FIELD_TITLE_STYLE_TOP, false,
                                 50, GROUP_STYLE_TOP);
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return r;
    }
    pField->SetTitleText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_EMAIL_ADDRESS));
    if (IsStandardWidth()) {
        pField->SetTitleTextColor(EDIT_STATUS_NORMAL, Color(ACCENT_COLOR, true));
        pField->SetTitleTextColor(EDIT_STATUS_PRESSED, Color(ACCENT_COLOR, true));
        pField->SetTitleTextColor(EDIT_STATUS_HIGHLIGHTED, Color(ACCENT_COLOR, true));
    }
    // Copying the normal color into the pressed state stops the read-only field from changing
    // color when it is touched.
    pField->SetColor(EDIT_STATUS_PRESSED, pField->GetColor(EDIT_STATUS_NORMAL));
    pField->SetText(loginId);
    pField->SetOverlayKeypadCommandButtonVisible(false);
    pField->SetKeypadActionEnabled(false);
    // Non-focusable and disabled, the field only shows the address, so focus and the keypad can
    // only go to the password field.
    pField->SetFocusable(false);
    pField->SetEnabled(false);
    r = __pScrollPanel->AddControl(pField.get());
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return r;
    }
    __pEmailField = pField.release();
    return E_SUCCESS;
}

result CVKProfileCheckPassForm::CreatePasswordEditField() {
    // One password field for the life of the form: a rebuild keeps it, its
    // text and its visibility.
    if (__pPasswordField != nullptr) {
        return E_SUCCESS;
    }
    // The password field sits right below the e-mail field; for example an e-mail y of 100 and a
    // field height of 110 put it at y 210. Without an e-mail field, the constant that CreateView
    // uses as the e-mail y stands in for it.
    const int y = (__pEmailField != nullptr ? __pEmailField->GetY() : CJXSizeRepository::JX_SIGNIN_EMAIL_EDITFIELD_Y) +
                  CJXSizeRepository::JX_SIGNIN_EDITFIELD_H;
    std::unique_ptr<EditField> pField(new (std::nothrow) EditField());
    if (!pField) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    result r = pField->Construct(
        Rectangle(CJXSizeRepository::JX_SIGNIN_DEFAULT_LABEL_X, y,
                  CJXSizeRepository::JX_SIGNIN_DEFAULT_LABEL_W - CJXSizeRepository::JX_SIGNIN_DEFAULT_LABEL_X -
                      CJXSizeRepository::JX_SIGNIN_DEFAULT_LABEL_MARGIN,
                  CJXSizeRepository::JX_SIGNIN_EDITFIELD_H),
        EDIT_FIELD_STYLE_PASSWORD, INPUT_STYLE_OVERLAY, EDIT_FIELD_TITLE_STYLE_TOP, true, CVKPasswordRules::MAX_LENGTH,
        GROUP_STYLE_BOTTOM);
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return r;
    }
    pField->SetTitleText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_PASSWORD));
    pField->SetName(PASSWORD_FIELD_NAME);
    pField->SetOverlayKeypadCommandButtonVisible(false);
    pField->SetKeypadAction(KEYPAD_ACTION_DONE);
    pField->SetLowerCaseModeEnabled(true);
    // Listening for actions and keypad events sends the keypad's Done key through
    // OnKeypadActionPerformed to Confirm.
    pField->AddActionEventListener(*this);
    pField->AddKeypadEventListener(*this);
    CVKTextInputGuard::Watch(*pField);
    r = __pScrollPanel->AddControl(pField.get());
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return r;
    }
    __pPasswordField = pField.release();
    // The field is handed to the row only after the scroll panel has taken it over, so the row
    // never refers to a field that the unique_ptr may still delete.
    __showPasswordRow.ApplyTo({__pPasswordField});
    Invalidate(true);
    return E_SUCCESS;
}

result CVKProfileCheckPassForm::CreateViewPasswordPanel() {
    if (__pPasswordRow != nullptr) {
        return E_SUCCESS;
    }
    // The row goes one field height below the password field; with the numbers above, 210 plus 110
    // gives y 320. Without a password field, the fallback adds two field heights' worth of offsets
    // to reach the same place.
    const int y = (__pPasswordField != nullptr
                       ? __pPasswordField->GetY()
                       : CJXSizeRepository::JX_SIGNIN_EMAIL_EDITFIELD_Y + CJXSizeRepository::JX_SIGNIN_EDITFIELD_H) +
                  CJXSizeRepository::JX_SIGNIN_EDITFIELD_H;
    std::unique_ptr<Panel> pPanel(new (std::nothrow) Panel());
    if (!pPanel) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    result r = pPanel->Construct(
        Rectangle(0, y, CJXSizeRepository::JX_SIGNIN_DEFAULT_LABEL_W, CJXSizeRepository::JX_SIGNIN_CHECKBUTTON_H));
    if (!IsFailed(r)) {
        pPanel->SetName(ROW_PANEL_NAME);
        pPanel->AddTouchEventListener(*this);
        r = __pScrollPanel->AddControl(pPanel.get());
    }
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return r;
    }
    __pPasswordRow = pPanel.release();
    return E_SUCCESS;
}

result CVKProfileCheckPassForm::CreateCheckButton() {
    // The button lives inside the row panel, so without the row the button is not built and the
    // method fails.
    if (__pPasswordRow == nullptr) {
        return E_FAILURE;
    }
    const Dimension box = __bitmaps.GetBackgroundSize();
    const int rowHeight = __pPasswordRow->GetHeight();
    return __showPasswordRow.AddButton(
        *__pPasswordRow,
        Rectangle(CJXSizeRepository::JX_SIGNIN_BUTTON_CHECK_MARGIN, (rowHeight - box.height) / 2, box.width,
                  box.height),
        CHECK_BUTTON_NAME, ACTION_ID_SHOW_PASSWORD, *this,
        [this](Button& button, bool shown) {
            // Each time the row redraws the button, both backgrounds are set again and the mark
            // follows the current shown state.
            __bitmaps.SetBackgrounds(button);
            __bitmaps.SetMark(button, shown, false, false);
        },
        true);
}

result CVKProfileCheckPassForm::CreateShowPasswordLabel() {
    if (__pPasswordRow == nullptr) {
        return E_FAILURE;
    }
    const int rowHeight = __pPasswordRow->GetHeight();
    // The label starts after the button: for example a background width of 40, a check margin of
    // 16 and a label margin of 12 put it at x 68.
    const int x = __bitmaps.GetBackgroundWidth() + CJXSizeRepository::JX_SIGNIN_BUTTON_CHECK_MARGIN +
                  CJXSizeRepository::JX_CHANGEPASSWORD_SHOWPASSWORD_MARGIN;
    const String text = CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_SHOW_PASSWORD);
    // The width is at first whatever is left of the row up to the right check margin. When the
    // measured text is narrower, the label shrinks to the text width plus the default margin; for
    // example, with the available width of 396 and a text of 150, it becomes 150 plus that margin.
    int width = CJXSizeRepository::JX_SIGNIN_DEFAULT_LABEL_W - CJXSizeRepository::JX_SIGNIN_BUTTON_CHECK_MARGIN - x;
    Dimension extent;
    CJXUtil::GetInstance()->GetHelpTextExtent(extent, text);
    if (extent.width < width) {
        width = extent.width + CJXSizeRepository::JX_SIGNIN_DEFAULT_LABEL_MARGIN;
    }
    return __showPasswordRow.AddLabel(*__pPasswordRow,
                                      Rectangle(x, (rowHeight - CJXSizeRepository::JX_SIGNIN_PASSWORD_TEXT_H) / 2,
                                                width, CJXSizeRepository::JX_SIGNIN_PASSWORD_TEXT_H),
                                      text, SHOW_PASSWORD_LABEL_NAME, LABEL_TEXT_COLOR, *this, false);
}

result CVKProfileCheckPassForm::CreateHelpLink() {
    // The help link has a fixed rectangle from the size repository, and the accessibility element
    // below reuses that same rectangle.
    const Rectangle rect(
        CJXSizeRepository::JX_SIGNIN_FINDPASS_UNDERLINE_HELP_X, CJXSizeRepository::JX_SIGNIN_FINDPASS_UNDERLINE_HELP_Y,
        CJXSizeRepository::JX_SIGNIN_FINDPASS_UNDERLINE_HELP_W, CJXSizeRepository::JX_SIGNIN_FINDPASS_UNDERLINE_HELP_H);
    std::unique_ptr<TextBox> pLink(new (std::nothrow) TextBox());
    if (!pLink) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    result r = pLink->Construct(rect, TEXT_BOX_BORDER_NONE);
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return r;
    }
    pLink->SetName(HELP_LINK_NAME);
    if (IsStandardWidth()) {
        Font font;
        if (!IsFailed(font.Construct(FONT_STYLE_PLAIN, CJXSizeRepository::FONT_LIST_SUB_TEXT))) {
            pLink->SetFont(font);
        }
    }
    pLink->SetTextStyle(TEXT_BOX_TEXT_STYLE_UNDERLINE);
    pLink->SetTextAlignment(ALIGNMENT_CENTER);
    pLink->SetText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_HELP));
    pLink->SetTextColor(TEXT_BOX_TEXT_COLOR_NORMAL, Color(ACCENT_COLOR, true));
    pLink->SetTextColor(TEXT_BOX_TEXT_COLOR_HIGHLIGHTED, Color(ACCENT_COLOR, true));
    // Normal and highlighted states get the same text color and the same background color, so
    // pressing the link does not change how it looks.
    pLink->SetColor(TEXT_BOX_STATUS_NORMAL, Color(0x00000000, true));
    pLink->SetColor(TEXT_BOX_STATUS_HIGHLIGHTED, Color(0x00000000, true));
    // The form handles the link's touch release and matches it by HELP_LINK_NAME to open the help
    // scene.
    pLink->AddTouchEventListener(*this);
    r = __pScrollPanel->AddControl(pLink.get());
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return r;
    }
    // From here on the panel owns the link; UpdateView removes it by this pointer and clears the
    // pointer before rebuilding.
    __pHelpLink = pLink.release();

    AccessibilityContainer* pContainer = GetAccessibilityContainer();
    if (pContainer != nullptr) {
        // A rebuild replaces the element instead of adding a second one.
        AccessibilityElement* pOld = pContainer->GetElement(HELP_LINK_ELEMENT_NAME);
        if (pOld != nullptr) {
            pContainer->RemoveElement(*pOld);
        }
        std::unique_ptr<AccessibilityElement> pElement(new (std::nothrow) AccessibilityElement());
        if (pElement && !IsFailed(pElement->Construct(rect, HELP_LINK_ELEMENT_NAME))) {
            // The screen reader reads the help text, two spaces, then the hyperlink text; trait
            // and hint are set to empty strings.
            pElement->SetLabel(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_HELP) + L"  " +
                               CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_SCREEN_READER_HYPER_LINK));
            pElement->SetTrait(String());
            pElement->SetHint(String());
            // The container takes the element only when AddElement succeeds; otherwise the
            // unique_ptr deletes it.
            if (!IsFailed(pContainer->AddElement(*pElement))) {
                pElement.release();
            }
        }
    }
    return E_SUCCESS;
}

void CVKProfileCheckPassForm::ToggleShowPassword() {
    VK_LOG_ENTRY();
    // Toggles the row's state for the password field, then gives the field focus so typing goes on
    // in it.
    __showPasswordRow.Toggle({__pPasswordField});
    if (__pPasswordField != nullptr) {
        __pPasswordField->SetFocus();
    }
    Invalidate(true);
}

void CVKProfileCheckPassForm::Confirm() {
    VK_LOG_ENTRY();
    if (__pPasswordField == nullptr) {
        return;
    }
    const String password = __pPasswordField->GetText();
    // If the keypad cannot be hidden, nothing happens: no popup, no request, and __skipFocus stays
    // unchanged.
    const result r = __pPasswordField->HideKeypad();
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return;
    }
    // Set before either popup, so the focus event that follows the popup makes OnFocusGained
    // return once without refocusing the field and reopening the keypad.
    __skipFocus = true;
    if (password.IsEmpty()) {
        AppLog("[VKApp][VKPCPF] Open the Enter pw popup");
        StartInfoPopup(TextId::IDS_QELMAC_POP_ENTER_PASSWORD, JX_INFO_POPUP_MODE_DEFAULT,
                       TextId::IDS_QELMAC_BODY_VARNEK, TextId::IDS_QELMAC_BUTTON_OK, false);
        return;
    }
    StartWaitingPopup(TextId::IDS_QELMAC_POP_CONNECTING_ING_ABB2);
    CVKFlowLink::GetCallerAnswer()->SetState(APP_CONTROL_STATE_PROFILE_CHECK);
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    // The id is the text shown in the read-only e-mail field, or an empty string when that field
    // was never built.
    pRepository->SetSignInTryId(__pEmailField != nullptr ? __pEmailField->GetText() : String());
    pRepository->SetSignInTryPw(password);
    CVKFlowLink::GetFormFlow()->SendUserEvent(JX_RM_TNC_CONFIRM_PW, nullptr);
}

void CVKProfileCheckPassForm::OnActionPerformed(const Control& /*source*/, int actionId) {
    VK_LOG_ENTRY();
    switch (actionId) {
        case ACTION_ID_OK:
        // The footer's OK and the keypad's Done key both go through Confirm, so both run the same
        // empty-password check.
        case ACTION_ID_KEYPAD_DONE: Confirm(); break;
        // Cancel takes the same path as the hardware back key and the form's back event.
        case ACTION_ID_CANCEL: OnFormBackRequested(*this); break;
        case ACTION_ID_SHOW_PASSWORD: ToggleShowPassword(); break;
        default: break;
    }
}

void CVKProfileCheckPassForm::OnFormBackRequested(Form& /*source*/) {
    VK_LOG_ENTRY();
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    const int category = pRepository->GetServiceCategory();
    if (category == SERVICE_CATEGORY_ACCOUNT_VERIFY || category == SERVICE_CATEGORY_ACCOUNT_MODIFY ||
        pRepository->IsAddUserInformation()) {
        // This branch ends here and never touches the scene stack.
        CVKFlowLink::GetCallerAnswer()->SendResultToAppControlManager(RESULT_CODE_BACK, String(), true);
        return;
    }
    SceneManager* pSceneManager = SceneManager::GetInstance();
    // When there is no scene manager, back does nothing.
    if (pSceneManager != nullptr) {
        pSceneManager->GoBackward(BackwardSceneTransition());
    }
}

void CVKProfileCheckPassForm::OnOrientationChanged(const Control& source, OrientationStatus orientationStatus) {
    VK_LOG_ENTRY();
    CVKBaseForm::OnOrientationChanged(source, orientationStatus);
    if (__pScrollPanel == nullptr) {
        return;
    }
    // The scroll panel is fitted to the new client area before the children are resized against
    // that area's width.
    FitScrollPanelToClientArea(__pScrollPanel);
    const Rectangle client = GetClientAreaBounds();
    // Fields keep the left inset on both sides: for example a client width of 800 and x 20 give
    // fields 760 wide.
    const int fieldWidth = client.width - 2 * CJXSizeRepository::JX_SIGNIN_DEFAULT_LABEL_X;
    if (__pEmailField != nullptr) {
        __pEmailField->SetSize(fieldWidth, CJXSizeRepository::JX_SIGNIN_EDITFIELD_H);
    }
    if (__pPasswordField != nullptr) {
        __pPasswordField->SetSize(fieldWidth, CJXSizeRepository::JX_SIGNIN_EDITFIELD_H);
    }
    if (__pPasswordRow != nullptr && __showPasswordRow.GetLabel() != nullptr) {
        // The row's width is the client width minus the label's x, and its height becomes
        // STYLE_DEFAULT_TEXT_LABEL_H, not the check-button height used when the row was built.
        __pPasswordRow->SetSize(client.width - __showPasswordRow.GetLabel()->GetX(),
                                CJXSizeRepository::STYLE_DEFAULT_TEXT_LABEL_H);
    }
    if (__pHelpLink != nullptr) {
        __pHelpLink->SetSize(client.width - 2 * CJXSizeRepository::JX_SIGNIN_FINDPASS_UNDERLINE_HELP_X,
                             CJXSizeRepository::JX_SIGNIN_FINDPASS_UNDERLINE_HELP_H);
    }
    __pScrollPanel->Invalidate(true);
}

result CVKProfileCheckPassForm::OnDraw() {
    // The language is checked on every draw, so a change of display language shows up the next
    // time the form paints.
    CheckLanguageChanged();
    return E_SUCCESS;
}

void CVKProfileCheckPassForm::CheckLanguageChanged() {
    // __language is handed to HasDisplayLanguageChanged, and the controls are re-texted only when
    // that call reports a change.
    if (HasDisplayLanguageChanged(__language)) {
        ControlsLanguageChange();
    }
}

void CVKProfileCheckPassForm::ControlsLanguageChange() {
    VK_LOG_ENTRY();
    UpdateHeaderFooter();
    UpdateView();
}

void CVKProfileCheckPassForm::UpdateHeaderFooter() {
    Header* pHeader = GetHeader();
    if (pHeader != nullptr) {
        pHeader->SetTitleText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_VARNEK));
    }
    Footer* pFooter = GetFooter();
    if (pFooter != nullptr) {
        // All footer items are removed and CreateFooter adds Cancel and OK again with the current
        // texts.
        pFooter->RemoveAllItems();
        CreateFooter();
    }
}

void CVKProfileCheckPassForm::UpdateView() {
    // Subtitle and field titles are re-texted in place, so the password field keeps what the user
    // typed.
    if (__pSubTitle != nullptr) {
        __pSubTitle->SetText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_VARNEK));
    }
    if (__pEmailField != nullptr) {
        __pEmailField->SetTitleText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_EMAIL_ADDRESS));
    }
    if (__pPasswordField != nullptr) {
        __pPasswordField->SetTitleText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_PASSWORD));
    }
    if (__pScrollPanel != nullptr) {
        if (__pPasswordRow != nullptr) {
            // Only the row's button and label and the help link are removed; each removal is
            // followed by the matching Forget call, and then CreateView builds new ones. The
            // subtitle, both fields and the row skip themselves because their pointers are still
            // set.
            if (__showPasswordRow.GetButton() != nullptr) {
                __pPasswordRow->RemoveControl(__showPasswordRow.GetButton());
                __showPasswordRow.ForgetButton();
            }
            if (__showPasswordRow.GetLabel() != nullptr) {
                __pPasswordRow->RemoveControl(__showPasswordRow.GetLabel());
                __showPasswordRow.ForgetLabel();
            }
        }
        if (__pHelpLink != nullptr) {
            __pScrollPanel->RemoveControl(__pHelpLink);
            __pHelpLink = nullptr;
        }
        // CreateView also calls __bitmaps.Load again before the new button is built.
        CreateView();
    }
    Invalidate(true);
    // The rebuilt controls come out at their build-time sizes, so the orientation handler runs
    // again to fit them to the current client area.
    OnOrientationChanged(*this, GetOrientationStatus());
}

void CVKProfileCheckPassForm::SetFocusEditField(const String& name) {
    if (__pScrollPanel == nullptr) {
        return;
    }
    // The field is found by name in the scroll panel; an unknown name or a control that is not an
    // EditField gives null, and then nothing happens.
    EditField* pField = dynamic_cast<EditField*>(__pScrollPanel->GetControl(name));
    if (pField != nullptr) {
        pField->SetFocus();
        pField->ShowKeypad();
    }
}

void CVKProfileCheckPassForm::OnFocusGained(const Control& /*source*/) {
    VK_LOG_ENTRY();
    // The flag is used up by a single focus event: that event does nothing, and the next one
    // refocuses the password field again.
    if (__skipFocus) {
        __skipFocus = false;
        return;
    }
    // While a popup is open, focus is left alone so the keypad does not cover the popup.
    if (!GetPopupStatus() && __pScrollPanel != nullptr && __pPasswordField != nullptr) {
        SetFocusEditField(PASSWORD_FIELD_NAME);
    }
}

void CVKProfileCheckPassForm::OnFocusLost(const Control& /*source*/) { VK_LOG_ENTRY(); }

void CVKProfileCheckPassForm::OnSceneActivatedN(const SceneId& /*previousSceneId*/, const SceneId& /*currentSceneId*/,
                                                IList* /*pArgs*/) {
    VK_LOG_ENTRY();
    // On every activation the password field gets focus and the keypad, whether or not __skipFocus
    // is set.
    if (__pPasswordField != nullptr) {
        __pPasswordField->SetFocus();
        __pPasswordField->ShowKeypad();
    }
}

void CVKProfileCheckPassForm::OnSceneDeactivated(const SceneId& /*currentSceneId*/, const SceneId& /*nextSceneId*/) {
    VK_LOG_ENTRY();
    // Leaving the scene sets the flag, so the next OnFocusGained returns without acting.
    __skipFocus = true;
}

void CVKProfileCheckPassForm::OnTouchCanceled(const Control&, const Point&, const TouchEventInfo&) { VK_LOG_ENTRY(); }

void CVKProfileCheckPassForm::OnTouchDoublePressed(const Control&, const Point&, const TouchEventInfo&) {
    VK_LOG_ENTRY();
}

void CVKProfileCheckPassForm::OnTouchFocusIn(const Control&, const Point&, const TouchEventInfo&) { VK_LOG_ENTRY(); }

void CVKProfileCheckPassForm::OnTouchFocusOut(const Control&, const Point&, const TouchEventInfo&) { VK_LOG_ENTRY(); }

void CVKProfileCheckPassForm::OnTouchLongPressed(const Control&, const Point&, const TouchEventInfo&) {
    VK_LOG_ENTRY();
}

void CVKProfileCheckPassForm::OnTouchMoved(const Control&, const Point&, const TouchEventInfo&) { VK_LOG_ENTRY(); }

void CVKProfileCheckPassForm::OnTouchPressed(const Control&, const Point&, const TouchEventInfo&) { VK_LOG_ENTRY(); }

void CVKProfileCheckPassForm::OnTouchReleased(const Control& source, const Point& /*currentPosition*/,
                                              const TouchEventInfo& /*touchInfo*/) {
    VK_LOG_ENTRY();
    // Touch releases are routed by the source's name: the help link opens the help scene, and the
    // show-password label toggles like the button; every other source, including the row panel, is
    // ignored.
    const String name = source.GetName();
    if (name == String(HELP_LINK_NAME)) {
        CJXUtil::GetInstance()->PlayTouchEffect();
        CVKFlowLink::GetFormFlow()->GoForwardScene(ID_SCENE_HELP_FORM, nullptr);
    } else if (name == String(SHOW_PASSWORD_LABEL_NAME)) {
        CJXUtil::GetInstance()->PlayTouchEffect();
        ToggleShowPassword();
    }
}

void CVKProfileCheckPassForm::OnKeypadActionPerformed(Control& source, KeypadAction /*keypadAction*/) {
    VK_LOG_ENTRY();
    // Any keypad action, not just Done, is treated as ACTION_ID_KEYPAD_DONE and ends in Confirm.
    OnActionPerformed(source, ACTION_ID_KEYPAD_DONE);
}

void CVKProfileCheckPassForm::OnKeypadBoundsChanged(Control& /*source*/) {
    VK_LOG_ENTRY();
    // The scroll panel is refitted to the client area whenever the keypad's bounds change, so the
    // fields stay reachable above it.
    FitScrollPanelToClientArea(__pScrollPanel);
}

void CVKProfileCheckPassForm::OnKeypadClosed(Control& source) {
    VK_LOG_ENTRY();
    // Closing the keypad refits the panel the same way as a bounds change.
    OnKeypadBoundsChanged(source);
}

void CVKProfileCheckPassForm::OnKeypadOpened(Control& /*source*/) { VK_LOG_ENTRY(); }

void CVKProfileCheckPassForm::OnKeypadWillOpen(Control& /*source*/) { VK_LOG_ENTRY(); }

bool CVKProfileCheckPassForm::OnKeyPressed(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) {
    VK_LOG_ENTRY();
    return false;
}

bool CVKProfileCheckPassForm::OnKeyReleased(Control& source, const KeyEventInfo& keyEventInfo) {
    VK_LOG_ENTRY();
    switch (keyEventInfo.GetKeyCode()) {
        case KEY_SELECT:
            // The check button does not toggle on the select key; the help link opens help.
            if (source.GetName() == String(HELP_LINK_NAME)) {
                CVKFlowLink::GetFormFlow()->GoForwardScene(ID_SCENE_HELP_FORM, nullptr);
            }
            // The select key is always consumed, whatever its source, so no other listener sees
            // it.
            return true;
        // The back key is consumed and goes through the same back path as Cancel.
        case KEY_BACK: OnFormBackRequested(*this); return true;
        default: return false;
    }
}

bool CVKProfileCheckPassForm::OnPreviewKeyPressed(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) {
    VK_LOG_ENTRY();
    return false;
}

bool CVKProfileCheckPassForm::OnPreviewKeyReleased(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) {
    VK_LOG_ENTRY();
    return false;
}

bool CVKProfileCheckPassForm::TranslateKeyEventInfo(Control& /*source*/, KeyEventInfo& /*keyEventInfo*/) {
    VK_LOG_ENTRY();
    return false;
}

result CVKProfileCheckPassForm::OnTerminating() {
    VK_LOG_ENTRY();
    // Releases the bitmaps that CreateView loaded for the check button.
    __bitmaps.Release();
    return E_SUCCESS;
}
