#pragma once
// The base of every screen form: header styles, the footer style, the default
// back action (one scene back), and the one owner of the form's popups: the busy
// popup (CVKWaitingPopup) and four kinds of CVKInformationPopup (one-button
// information, yes/no, terms view, agree/cancel), at most one of each kind.
//
// Popups never call the form back: their buttons and keys post user events to the
// form manager, which runs the Stop operations here on the frame's current form
// (its RemoveAllPopup: StopInfoPopup, StopWaitingPopup, StopYesNoPopup,
// StopTermsViewPopup, then focus). Screens also call the Start operations
// directly. Start and Stop return nothing; failures are logged.
//
// Popup flag (GetPopupStatus): true while a popup is shown, and it stays true after
// an information, yes/no, terms-view or agree/cancel popup has closed, until the
// next StopWaitingPopup (every Start of an information popup begins with one).
// The sign-in and password-check screens read it when they regain the focus.
//
// A display-language change makes the busy popup of every form read the new language
// (the application calls FollowDisplayLanguage, whatever the form is doing); in the
// background the application also calls OnLanguageChange on the current form, which
// rebuilds at most one live popup in the new language (information before
// terms view before yes/no) and swallows the next orientation event; a turn of the
// device re-lays every live popup (derived forms call OnOrientationChanged first
// from their own override). When the form goes, every popup it still holds goes.
//
// Derived forms: call CVKBaseForm::OnInitializing from their own OnInitializing;
// every OnDraw runs the form's language check, for which HasDisplayLanguageChanged
// does the common part.
#include "JXInfoPopupMode.h"
#include "TitleStyle.h"

#include <Tizen/Base/Runtime/IRunnable.h>
#include <Tizen/Base/String.h>
#include <Tizen/Graphics/Rectangle.h>
#include <Tizen/Ui/Controls/Form.h>
#include <Tizen/Ui/Controls/IFormBackEventListener.h>
#include <Tizen/Ui/IActionEventListener.h>
#include <Tizen/Ui/UiTypes.h>

namespace Tizen {
namespace Base { namespace Runtime {
class Thread;
}}  // namespace Base::Runtime
namespace Graphics {
class Bitmap;
}
namespace Ui {
class IScrollEventListener;
class ITouchEventListener;
namespace Controls {
class Button;
class Label;
class Panel;
class ScrollPanel;
}  // namespace Controls
}  // namespace Ui
}  // namespace Tizen

class CVKWaitingPopup;
class CVKInformationPopup;
class CVKPopupBuilder;

class CVKBaseForm : public Tizen::Ui::Controls::Form,
                    public Tizen::Ui::IActionEventListener,
                    public Tizen::Ui::Controls::IFormBackEventListener,
                    public Tizen::Base::Runtime::IRunnable {
public:
    // The back button of the custom header (TITLE_STYLE_BACK).
    static constexpr int ACTION_ID_HEADER_BACK = 901;

    CVKBaseForm();
    ~CVKBaseForm() override;

    // The form becomes its own form-back listener.
    result OnInitializing() override;
    // Request 0 (the terms-view worker is done): closes the busy popup and shows the
    // terms-view popup. Other requests do nothing.
    void OnUserEventReceivedN(Tizen::Ui::RequestId requestId, Tizen::Base::Collection::IList* pArgs) override;

    // The platform header: style 0 with the localized title of titleId; TITLE_STYLE_ICON
    // adds the product icon. E_FAILURE ("[VKApp] Failed: null") when the form has no
    // header. The bool is not used.
    virtual result CreateHeader(TitleStyle style, Tizen::Base::String titleId, bool unused);
    // A custom header: a panel at the top of the client area with a title label (text
    // used as given: the caller localizes it), the product icon and title, or a back
    // button (action 901, the form is its listener).
    virtual result CreateHeader(TitleStyle style, Tizen::Base::String title);
    // The form's footer to style 0; E_FAILURE when the form has no footer.
    virtual result CreateFooter();
    // Empty; derived forms override it (the custom header's back button arrives here).
    void OnActionPerformed(const Tizen::Ui::Control& source, int actionId) override;
    // One scene back (the scene manager's default backward transition).
    void OnFormBackRequested(Tizen::Ui::Controls::Form& source) override;
    // Runs after an information popup closed while no busy popup is live. No-op.
    virtual void SetFocusReplace();
    // The account has been created: a form that keeps the sign-up list drops its
    // password (the terms form). Nothing here.
    virtual void ForgetSignUpPassword() {}
    // The terms-view worker's body: the popup takes its text, then user event 0.
    Tizen::Base::Object* Run() override;
    // Re-lays every live popup (busy, information, terms view, yes/no, agree/cancel),
    // unless a language change asked to skip this one event.
    virtual void OnOrientationChanged(const Tizen::Ui::Control& source, Tizen::Ui::OrientationStatus orientationStatus);

    // ---- Popups --------------------------------------------------------------
    // Busy popup with the localized text of textId; an empty id shows nothing. A
    // live one is only shown again (its text stays). A display-language change while it
    // shows gives it the text of its id in the new language.
    void StartWaitingPopup(Tizen::Base::String textId);
    void StopWaitingPopup();
    // One-button popup: the localized msgId (or, with fromServer, the message the
    // caller formatted into CVKAppRepository), the localized title (none for an
    // empty titleId) and button. An empty msgId shows nothing. A live one is only
    // shown again; the new values are kept for a language-change rebuild.
    void StartInfoPopup(Tizen::Base::String msgId, JX_INFO_POPUP_MODE mode, Tizen::Base::String titleId,
                        Tizen::Base::String buttonId, bool fromServer);
    void StopInfoPopup();
    // Two buttons: Yes / No (Agree / Cancel in mode 12).
    void StartYesNoPopup(Tizen::Base::String msgId, JX_INFO_POPUP_MODE mode, Tizen::Base::String titleId);
    void StopYesNoPopup();
    // A web view loading url with one OK button, under the localized title.
    void StartTermsViewPopup(Tizen::Base::String titleId, Tizen::Base::String url, JX_INFO_POPUP_MODE mode);
    void StopTermsViewPopup();
    // Two buttons; msg and title are shown as given (not localized).
    void StartAgreeCancelPopup(Tizen::Base::String msg, JX_INFO_POPUP_MODE mode, Tizen::Base::String title);
    void StopAgreeCancelPopup();
    bool GetPopupStatus() const;

    // The display language changed (called by the application on the current form).
    void OnLanguageChange();
    // The display language changed: the busy popup of every form of the application's frame
    // reads it now (called by the application on every change, in every UI state).
    static void FollowDisplayLanguage();

    // The current form of the application's frame (null without a UI app or frame).
    static Tizen::Ui::Controls::Form* GetAppCurrentForm();
    // CJXUtil::GetBitmapN with pixel format 2: a new bitmap the caller deletes, null
    // without the utility or the image.
    static Tizen::Graphics::Bitmap* LoadBitmapN(const Tizen::Base::String& name);
    // CJXUtil::GetTotalStringHeight: the height of text word-wrapped in width;
    // height is left as it was when the text cannot be measured.
    static result MeasureTextHeight(const Tizen::Base::String& text, int width, int& height);
    // The same for a label's text in the font the label draws it with (its text size and
    // style), so that the height holds every line drawn.
    static result MeasureLabelTextHeight(const Tizen::Ui::Controls::Label& label, int width, int& height);
    // One scene back with the default backward transition, no arguments.
    static result GoOneSceneBack();

    // ---- Inspection (tests, the form manager) ---------------------------------
    CVKWaitingPopup* GetWaitingPopup() const { return __pWaitingPopup; }
    CVKInformationPopup* GetInfoPopup() const { return __pInfoPopup; }
    CVKInformationPopup* GetYesNoPopup() const { return __pYesNoPopup; }
    CVKInformationPopup* GetTermsViewPopup() const { return __pTermsViewPopup; }
    CVKInformationPopup* GetAgreeCancelPopup() const { return __pAgreeCancelPopup; }

protected:
    // The common part of every screen's language check (run by its OnDraw): reads
    // the display-language setting (a failure is logged and counts as empty),
    // stores it in lastLanguage when that is empty, and returns true, storing the
    // new value, only while the application's UI state is uiStateGate (1:
    // foreground) and the value differs from lastLanguage. The screen then
    // re-localizes its texts; its busy popup has taken the new language already
    // (FollowDisplayLanguage).
    static bool HasDisplayLanguageChanged(Tizen::Base::String& lastLanguage, int uiStateGate = 1);
    // Whether the form lies in landscape (orientation status 2 or 4).
    bool IsLandscape() const;

    // ---- The client scroll panel ----------------------------------------------
    // The usual bounds of a screen's scroll panel: the client area's width and
    // left, from the client area's top, one pixel short of its height.
    Tizen::Graphics::Rectangle GetScrollPanelBounds() const;
    // A new scroll panel of bounds, named pName (unnamed when null), with the
    // listeners given (either may be null), added to the form, which owns it.
    // Null when it cannot be made or added: r says why ("[VKApp] Failed: ..." is
    // logged) and nothing is left on the form.
    Tizen::Ui::Controls::ScrollPanel* AddScrollPanel(const Tizen::Graphics::Rectangle& bounds, const wchar_t* pName,
                                                     result& r,
                                                     Tizen::Ui::IScrollEventListener* pScrollListener = nullptr,
                                                     Tizen::Ui::ITouchEventListener* pTouchListener = nullptr);
    // Fits pPanel to the client area as it is now and redraws it; the result of the resize
    // (E_INVALID_ARG, nothing done, when pPanel is null). Every screen with a client scroll
    // panel calls it on a turn, and those with fields when the keypad opens, closes or changes
    // its bounds, so that the panel takes what the keypad leaves and gets the room back.
    result FitScrollPanelToClientArea(Tizen::Ui::Controls::ScrollPanel* pPanel);

private:
    CVKBaseForm(const CVKBaseForm&) = delete;
    CVKBaseForm& operator=(const CVKBaseForm&) = delete;

    int PopupWidth(int portraitWidth) const;
    // The busy popup's line in the display language now (nothing without a busy popup).
    void RelabelWaitingPopup();
    // The steps every Start shares: an information-kind popup first closes the busy
    // one and needs a text; a live popup of the kind is only shown again; a new one
    // is built (CVKPopupBuilder), focused and raises the popup flag, or, when it
    // cannot be built, is deleted.
    bool BeginMessagePopup(const Tizen::Base::String& text);
    template <class T>
    bool ShowAgain(T* pPopup);
    template <class T>
    void StartPopup(T*& pSlot, T* pNew, const CVKPopupBuilder& builder);
    template <class T>
    static void ClosePopup(T*& pPopup);
    template <class T>
    static void DeletePopup(T*& pPopup);

    JX_INFO_POPUP_MODE __popupMode;
    bool __fromServer;
    bool __popupFlag;
    bool __skipNextOrientation;
    Tizen::Base::String __message;
    Tizen::Base::String __button;
    Tizen::Base::String __title;
    Tizen::Base::String __waitingTextId;
    Tizen::Base::Runtime::Thread* __pWorker;
    Tizen::Ui::Controls::Button* __pBackButton;
    Tizen::Ui::Controls::Label* __pTitleLabel;
    Tizen::Ui::Controls::Label* __pIconLabel;
    Tizen::Ui::Controls::Panel* __pHeaderPanel;
    CVKWaitingPopup* __pWaitingPopup;
    CVKInformationPopup* __pYesNoPopup;
    CVKInformationPopup* __pInfoPopup;
    CVKInformationPopup* __pTermsViewPopup;
    CVKInformationPopup* __pAgreeCancelPopup;
};
