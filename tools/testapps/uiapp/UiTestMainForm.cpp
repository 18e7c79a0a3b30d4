/*
 * Builds and drives the first screen. Initialize constructs the form with indicator, header and
 * footer. OnInitializing runs afterwards: it lays out the scroll panel from the client width and
 * registers this form as listener for its controls, orientation, back key and settings. Actions,
 * keypad keys and scene activation all lead to a few private steps: GoToDetails, ShowNotice and
 * SetStatus. The notice popup is held in __pNotice from ShowNotice until the user event sent by
 * its OK button deletes it.
 */
#include "UiTestMainForm.h"

#include "UiTestFormFactory.h"

#include <Tizen/App/App.h>
#include <Tizen/Base/Collection/ArrayList.h>
#include <Tizen/Base/Integer.h>
#include <Tizen/Base/Log.h>
#include <Tizen/System/SettingInfo.h>
#include <Tizen/Ui/Controls/Button.h>
#include <Tizen/Ui/Controls/EditField.h>
#include <Tizen/Ui/Controls/Footer.h>
#include <Tizen/Ui/Controls/FooterItem.h>
#include <Tizen/Ui/Controls/Header.h>
#include <Tizen/Ui/Controls/Label.h>
#include <Tizen/Ui/Controls/Popup.h>
#include <Tizen/Ui/Controls/ScrollPanel.h>
#include <Tizen/Ui/Scenes/SceneManager.h>

namespace UiTestApp {

using namespace Tizen::Ui;
using namespace Tizen::Ui::Controls;
using namespace Tizen::Ui::Scenes;
using Tizen::Base::Integer;
using Tizen::Base::String;
using Tizen::Base::Collection::ArrayList;
using Tizen::Base::Collection::IList;
using Tizen::Graphics::Color;
using Tizen::Graphics::Dimension;
using Tizen::Graphics::Rectangle;

namespace {
// OnSettingChanged compares the changed key with this string and ApplyLanguage reads it, so a
// language change reaches the header only while both use the same key.
constexpr const wchar_t* kLanguageKey = L"http://tizen.org/setting/locale.language";
// Id of the user event posted by the OK handler; OnUserEventReceivedN deletes the popup only for
// this id.
constexpr RequestId kDeleteNotice = 1;
}  // namespace

// With null pointers, the destructor's delete and ShowNotice's guard both treat a notice that was
// never shown as absent.
UiTestMainForm::UiTestMainForm() : __pNotice(nullptr), __pEmail(nullptr), __pPassword(nullptr) {}

// The popup is never added to the form with AddControl, so the form deletes it itself if it is
// still open.
UiTestMainForm::~UiTestMainForm() { delete __pNotice; }

result UiTestMainForm::Initialize() {
    const result r = Construct(FORM_STYLE_INDICATOR | FORM_STYLE_HEADER | FORM_STYLE_FOOTER);
    if (r != E_SUCCESS) return r;
    SetName(L"MainForm");
    return E_SUCCESS;
}

result UiTestMainForm::OnInitializing() {
    SetOrientation(ORIENTATION_AUTOMATIC);
    AddOrientationEventListener(*this);
    SetFormBackEventListener(this);
    Tizen::System::SettingInfo::AddSettingEventListener(*this);

    Footer* pFooter = GetFooter();
    FooterItem details, notice;
    details.Construct(ID_DETAILS);
    details.SetText(L"Details");
    notice.Construct(ID_NOTICE);
    notice.SetText(L"Notice");
    pFooter->AddItem(details);
    pFooter->AddItem(notice);
    pFooter->AddActionEventListener(*this);

    // Sizes follow the width. At 720, pad is 30 and rowH 90, so the status sits at y 30, the
    // 135-high e-mail field at 150, the password at 315, the button at 480, the language label at
    // 600 and the orientation label at 720.
    const Rectangle client = GetClientAreaBounds();
    const int w = client.width, pad = w / 24, rowH = w / 8;
    ScrollPanel* pPanel = new ScrollPanel();
    pPanel->Construct(Rectangle(0, 0, w, client.height));
    pPanel->SetName(L"scroll");
    AddControl(pPanel);

    int y = pad;
    Label* pStatus = new Label();
    pStatus->Construct(Rectangle(pad, y, w - 2 * pad, rowH), L"Ready");
    pStatus->SetName(L"status");
    pPanel->AddControl(pStatus);
    y += rowH + pad;

    __pEmail = new EditField();
    __pEmail->Construct(Rectangle(pad, y, w - 2 * pad, rowH * 3 / 2), EDIT_FIELD_STYLE_EMAIL, INPUT_STYLE_OVERLAY,
                        EDIT_FIELD_TITLE_STYLE_TOP, true, 50);
    __pEmail->SetName(L"email");
    __pEmail->SetTitleText(L"E-mail");
    __pEmail->SetGuideText(L"name@example.com");
    // NEXT on the e-mail keypad and SIGN_IN on the password keypad are handled in
    // OnKeypadActionPerformed.
    __pEmail->SetKeypadAction(KEYPAD_ACTION_NEXT);
    __pEmail->AddKeypadEventListener(*this);
    pPanel->AddControl(__pEmail);
    y += rowH * 3 / 2 + pad;

    __pPassword = new EditField();
    __pPassword->Construct(Rectangle(pad, y, w - 2 * pad, rowH * 3 / 2), EDIT_FIELD_STYLE_PASSWORD, INPUT_STYLE_OVERLAY,
                           EDIT_FIELD_TITLE_STYLE_TOP, true, 20);
    __pPassword->SetName(L"password");
    __pPassword->SetTitleText(L"Password");
    __pPassword->SetKeypadAction(KEYPAD_ACTION_SIGN_IN);
    __pPassword->AddKeypadEventListener(*this);
    pPanel->AddControl(__pPassword);
    y += rowH * 3 / 2 + pad;

    Button* pSignIn = new Button();
    pSignIn->Construct(Rectangle(pad, y, w - 2 * pad, rowH), L"Sign in");
    pSignIn->SetName(L"signin");
    pSignIn->SetActionId(ID_SIGN_IN);
    pSignIn->AddActionEventListener(*this);
    pPanel->AddControl(pSignIn);
    y += rowH + pad;

    Label* pLanguage = new Label();
    pLanguage->Construct(Rectangle(pad, y, w - 2 * pad, rowH), L"");
    pLanguage->SetName(L"language");
    pPanel->AddControl(pLanguage);
    y += rowH + pad;

    Label* pOrientation = new Label();
    pOrientation->Construct(Rectangle(pad, y, w - 2 * pad, rowH), L"portrait");
    pOrientation->SetName(L"orientation");
    pPanel->AddControl(pOrientation);

    // Runs last because it finds the language label by name, so that label must already be in the
    // panel.
    ApplyLanguage();
    return E_SUCCESS;
}

result UiTestMainForm::OnTerminating() {
    AppLog("MainForm terminating");
    // Undoes the registration made in OnInitializing, so setting changes stop reaching this form.
    Tizen::System::SettingInfo::RemoveSettingEventListener(*this);
    return E_SUCCESS;
}

void UiTestMainForm::SetStatus(const String& text) {
    // The search is recursive because the status label is a child of the scroll panel, not of the
    // form.
    if (Label* pStatus = dynamic_cast<Label*>(GetControl(L"status", true))) {
        pStatus->SetText(text);
        pStatus->Invalidate(false);
    }
}

void UiTestMainForm::ApplyLanguage() {
    String language;
    Tizen::System::SettingInfo::GetValue(kLanguageKey, language);
    // Any language value that begins with kor selects the Korean title; every other value gets
    // Sign in.
    GetHeader()->SetTitleText(language.StartsWith(L"kor", 0) ? L"로그인" : L"Sign in");
    if (Label* pLabel = dynamic_cast<Label*>(GetControl(L"language", true))) pLabel->SetText(language);
}

void UiTestMainForm::ShowNotice() {
    // This also blocks a new popup while an old one is hidden but still waits for its delete
    // event.
    if (__pNotice != nullptr) return;
    const Rectangle client = GetClientAreaBounds();
    std::unique_ptr<Popup> popup(new Popup());
    // At a 720 client width the popup is 600 by 480; the unique_ptr deletes it if Construct fails.
    if (popup->Construct(true, Dimension(client.width * 5 / 6, client.width * 2 / 3)) != E_SUCCESS) return;
    popup->SetName(L"notice");
    popup->SetTitleText(L"Notice");
    const Rectangle area = popup->GetClientAreaBounds();
    Label* pText = new Label();
    pText->Construct(Rectangle(20, 20, area.width - 40, area.height / 2),
                     L"The popup takes the input until it closes.");
    pText->SetName(L"TextLabel");
    pText->SetTextColor(Color(0xFF000000u));
    popup->AddControl(pText);
    Button* pOk = new Button();
    pOk->Construct(Rectangle(area.width / 4, area.height * 2 / 3, area.width / 2, area.height / 4), L"OK");
    pOk->SetName(L"Button_Yes");
    pOk->SetActionId(ID_NOTICE_OK);
    pOk->AddActionEventListener(*this);
    popup->AddControl(pOk);
    __pNotice = popup.release();
    __pNotice->Show();
}

void UiTestMainForm::GoToDetails() {
    // SingleObjectDeleter makes the list delete the String and Integer it holds when args goes out
    // of scope. The detail scene gets the text first and its length second.
    ArrayList args(Tizen::Base::Collection::SingleObjectDeleter);
    args.Construct();
    args.Add(new String(__pEmail->GetText()));
    args.Add(new Integer(__pEmail->GetTextLength()));
    if (SceneManager::GetInstance()->GoForward(ForwardSceneTransition(kDetailScene), &args) != E_SUCCESS)
        SetStatus(L"Cannot open the details");
}

void UiTestMainForm::OnActionPerformed(const Control&, int actionId) {
    switch (actionId) {
        case ID_DETAILS:
        case ID_SIGN_IN: GoToDetails(); break;
        case ID_NOTICE: ShowNotice(); break;
        case ID_NOTICE_OK:
            // The popup is deleted after this handler (its button is still running).
            if (__pNotice != nullptr) __pNotice->SetShowState(false);
            SendUserEvent(kDeleteNotice, nullptr);
            SetStatus(L"Notice closed");
            break;
        default: break;
    }
}

void UiTestMainForm::OnUserEventReceivedN(RequestId requestId, IList* pArgs) {
    delete pArgs;
    if (requestId == kDeleteNotice) {
        delete __pNotice;
        // Resetting the pointer lets ShowNotice build a new popup and stops the destructor from
        // deleting this one a second time.
        __pNotice = nullptr;
    }
}

void UiTestMainForm::OnKeypadOpened(Control& source) { SetStatus(L"Typing in " + source.GetName()); }

void UiTestMainForm::OnKeypadClosed(Control&) { SetStatus(L"Ready"); }

void UiTestMainForm::OnKeypadActionPerformed(Control& source, KeypadAction) {
    if (&source == __pEmail) {
        __pPassword->SetFocus();
        __pPassword->ShowKeypad();
    } else if (&source == __pPassword) {
        __pPassword->HideKeypad();
        GoToDetails();
    }
}

void UiTestMainForm::OnOrientationChanged(const Control&, OrientationStatus status) {
    if (Label* pLabel = dynamic_cast<Label*>(GetControl(L"orientation", true)))
        pLabel->SetText(IsLandscape(status) ? L"landscape" : L"portrait");
}

void UiTestMainForm::OnFormBackRequested(Form&) {
    SetStatus(L"Closing");
    // The back key on this form ends the program instead of returning to an earlier scene.
    Tizen::App::App::GetInstance()->Terminate();
}

void UiTestMainForm::OnSceneActivatedN(const SceneId&, const SceneId&, IList* pArgs) {
    // Replaces any earlier status, such as a failed GoToDetails, each time the scene becomes
    // active again.
    delete pArgs;
    SetStatus(L"Ready");
}

void UiTestMainForm::OnSceneDeactivated(const SceneId&, const SceneId&) {}

void UiTestMainForm::OnSettingChanged(String& key) {
    if (key == kLanguageKey) ApplyLanguage();
}

}  // namespace UiTestApp
