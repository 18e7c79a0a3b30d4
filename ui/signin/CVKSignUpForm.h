#pragma once
// The account-creation screen (scene "SIGNUPMANDATORYSCENE", form
// "SIGNUPMANDATORYFORM"). Its fields follow the account server's sign-up field
// list (CVKSignUpFieldTable): the e-mail address, the password with its
// confirmation, names, birth date, address and phone fields, and a news-letter
// box. Sign up applies the account input rules (CVKAccountInputRules), builds
// the sign-up list of "key:value" texts, hands it to the state store and asks
// the form manager whether the address is registered already
// (JX_RM_CHECK_EM_DUPLICATION); the terms screen and the account creation
// follow there.
//
// Created only by the form factory (constructor, then Initialize); the scene
// manager owns it. Main event loop only.
#include "CVKBaseForm.h"
#include "CVKCheckBoxBitmaps.h"
#include "CVKShowPasswordRow.h"

#include <memory>
#include <Tizen/Base/Collection/ArrayList.h>
#include <Tizen/Base/DateTime.h>
#include <Tizen/Base/String.h>
#include <Tizen/Graphics/Dimension.h>
#include <Tizen/Graphics/Rectangle.h>
#include <Tizen/Ui/IDateChangeEventListener.h>
#include <Tizen/Ui/IFocusEventListener.h>
#include <Tizen/Ui/IKeypadEventListener.h>
#include <Tizen/Ui/IOrientationEventListener.h>
#include <Tizen/Ui/IPropagatedKeyEventListener.h>
#include <Tizen/Ui/IScrollEventListener.h>
#include <Tizen/Ui/IScrollPanelEventListener.h>
#include <Tizen/Ui/ITextEventListener.h>
#include <Tizen/Ui/ITouchEventListener.h>
#include <Tizen/Ui/Scenes/ISceneEventListener.h>

namespace Tizen {
namespace Graphics {
class Bitmap;
class EnrichedText;
class TextElement;
}  // namespace Graphics
namespace Ui {
class AccessibilityContainer;
class AccessibilityElement;
namespace Controls {
class Button;
class EditDate;
class EditField;
class Footer;
class Label;
class Panel;
class ScrollPanel;
}  // namespace Controls
}  // namespace Ui
}  // namespace Tizen

// Which drawn sub-title ResizeSubTitle sizes.
enum ResizeSubtitleStatus {
    RESIZE_SUBTITLE_SIGN_IN_INFORMATION = 0,
    RESIZE_SUBTITLE_USER_INFORMATION = 1,
};

class CVKSignUpFieldBuilder;
class CVKSignUpRequestList;
class CVKSignUpValidation;

class CVKSignUpForm : public CVKBaseForm,
                      public Tizen::Ui::ITextEventListener,
                      public Tizen::Ui::ITouchEventListener,
                      public Tizen::Ui::IFocusEventListener,
                      public Tizen::Ui::IKeypadEventListener,
                      public Tizen::Ui::IScrollPanelEventListener,
                      public Tizen::Ui::IOrientationEventListener,
                      public Tizen::Ui::IDateChangeEventListener,
                      public Tizen::Ui::Scenes::ISceneEventListener,
                      public Tizen::Ui::IPropagatedKeyEventListener,
                      public Tizen::Ui::IScrollEventListener {
public:
    // Action ids of the screen's controls.
    static const int ACTION_SHOW_PASSWORD = 103;
    static const int ACTION_NEWS_LETTER = 104;
    static const int ACTION_NEWS_LETTER_HELP = 105;
    static const int ACTION_SIGN_UP = 106;
    static const int ACTION_BIRTH_DATE_HELP = 108;
    static const int ACTION_CANCEL = 109;

    CVKSignUpForm();
    virtual ~CVKSignUpForm();

    // Constructs the platform form (header, footer, indicator), names it
    // "JXSignUpForm" and listens to its own focus, orientation, back and keys.
    bool Initialize();

    // ---- Form life cycle ----------------------------------------------------
    // Builds header, footer, scroll panel and the fields of the server's list;
    // stops at the first failing step but reports success, so the scene opens
    // with what was built.
    result OnInitializing() override;
    result OnTerminating() override;
    result CreateFooter() override;
    result OnDraw() override;

    // ---- Actions, back, orientation ------------------------------------------
    void OnActionPerformed(const Tizen::Ui::Control& source, int actionId) override;
    void OnFormBackRequested(Tizen::Ui::Controls::Form& source) override;
    void OnOrientationChanged(const Tizen::Ui::Control& source,
                              Tizen::Ui::OrientationStatus orientationStatus) override;

    // ---- Date, keypad, text, touch --------------------------------------------
    void OnDateChangeCanceled(const Tizen::Ui::Control& source) override;
    void OnDateChanged(const Tizen::Ui::Control& source, int year, int month, int day) override;
    void OnKeypadActionPerformed(Tizen::Ui::Control& source, Tizen::Ui::KeypadAction keypadAction) override;
    void OnKeypadBoundsChanged(Tizen::Ui::Control& source) override;
    void OnKeypadClosed(Tizen::Ui::Control& source) override;
    void OnKeypadOpened(Tizen::Ui::Control& source) override;
    void OnKeypadWillOpen(Tizen::Ui::Control& source) override;
    void OnTextValueChangeCanceled(const Tizen::Ui::Control& source) override;
    void OnTextValueChanged(const Tizen::Ui::Control& source) override;
    void OnTouchCanceled(const Tizen::Ui::Control& source, const Tizen::Graphics::Point& currentPosition,
                         const Tizen::Ui::TouchEventInfo& touchInfo) override;
    void OnTouchDoublePressed(const Tizen::Ui::Control& source, const Tizen::Graphics::Point& currentPosition,
                              const Tizen::Ui::TouchEventInfo& touchInfo) override;
    void OnTouchFocusIn(const Tizen::Ui::Control& source, const Tizen::Graphics::Point& currentPosition,
                        const Tizen::Ui::TouchEventInfo& touchInfo) override;
    void OnTouchFocusOut(const Tizen::Ui::Control& source, const Tizen::Graphics::Point& currentPosition,
                         const Tizen::Ui::TouchEventInfo& touchInfo) override;
    void OnTouchLongPressed(const Tizen::Ui::Control& source, const Tizen::Graphics::Point& currentPosition,
                            const Tizen::Ui::TouchEventInfo& touchInfo) override;
    void OnTouchMoved(const Tizen::Ui::Control& source, const Tizen::Graphics::Point& currentPosition,
                      const Tizen::Ui::TouchEventInfo& touchInfo) override;
    void OnTouchPressed(const Tizen::Ui::Control& source, const Tizen::Graphics::Point& currentPosition,
                        const Tizen::Ui::TouchEventInfo& touchInfo) override;
    void OnTouchReleased(const Tizen::Ui::Control& source, const Tizen::Graphics::Point& currentPosition,
                         const Tizen::Ui::TouchEventInfo& touchInfo) override;

    // ---- Scroll panel, scene, focus, scrolling --------------------------------
    void OnOtherControlSelected(const Tizen::Ui::Control& source) override;
    void OnOverlayControlClosed(const Tizen::Ui::Control& source) override;
    void OnOverlayControlCreated(const Tizen::Ui::Control& source) override;
    void OnOverlayControlOpened(const Tizen::Ui::Control& source) override;
    void OnSceneActivatedN(const Tizen::Ui::Scenes::SceneId& previousSceneId,
                           const Tizen::Ui::Scenes::SceneId& currentSceneId,
                           Tizen::Base::Collection::IList* pArgs) override;
    void OnSceneDeactivated(const Tizen::Ui::Scenes::SceneId& currentSceneId,
                            const Tizen::Ui::Scenes::SceneId& nextSceneId) override;
    void OnFocusGained(const Tizen::Ui::Control& source) override;
    void OnFocusLost(const Tizen::Ui::Control& source) override;
    void OnScrollEndReached(Tizen::Ui::Control& source, Tizen::Ui::ScrollEndEvent type) override;
    void OnScrollPositionChanged(Tizen::Ui::Control& source, int scrollPosition) override;
    void OnScrollStopped(Tizen::Ui::Control& source) override;

    // ---- Hardware keys ----------------------------------------------------------
    bool OnKeyPressed(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool OnKeyReleased(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool OnPreviewKeyPressed(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool OnPreviewKeyReleased(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool TranslateKeyEventInfo(Tizen::Ui::Control& source, Tizen::Ui::KeyEventInfo& keyEventInfo) override;

    // ---- Used by the event handling and the view updates ---------------------
    // Closes the keypad of every input field.
    void AllFieldHideKeypad();
    result ResizeSubTitle(ResizeSubtitleStatus status);
    result CreateSubTitle();
    result CreateUserInfoSubTitle();
    // Labels the news-letter row's own screen-reader elements for the current
    // state (names "emailCheckButton", "emailCheckLabel", "emailQuestionButton");
    // the show-password row labels its own.
    result CreateAccessibility(const Tizen::Base::String& name, Tizen::Ui::AccessibilityContainer* pContainer);

    // ---- Account input rules (each shows its own popup on a failure) ---------
    result CheckUseAvailableEmail();
    result CheckMatchPassword();
    result CheckCountPassword();
    result CheckValidPassword();
    result CheckBirthDayInvalid();

    // ---- Completeness and the sign-up list ------------------------------------
    // Enables the footer's sign-up item exactly while every shown mandatory
    // field (and the confirmation) holds text; remembers the last empty one.
    void CheckFillField(const Tizen::Ui::Control& source);
    // The sign-up list of "key:value" texts (the caller owns it), or null
    // when a shown row has no field or a mandatory one is empty (popup).
    Tizen::Base::Collection::IList* MakeSignupParmList();

private:
    // The screen's parts that build its rows, check its input and make its
    // list work on the form's controls and state.
    friend class CVKSignUpFieldBuilder;
    friend class CVKSignUpRequestList;
    friend class CVKSignUpValidation;

    CVKSignUpForm(const CVKSignUpForm&) = delete;
    CVKSignUpForm& operator=(const CVKSignUpForm&) = delete;

    // Layout steps of OnInitializing.
    result GetBitmap();
    result MakeHeader();
    result CreateScrollPanel();
    result CreateSelectionField();
    result birthInput();
    void InputSAData();
    // The sub-title's two texts in the current language (builds the
    // EnrichedText the first time, re-texts it later) and its screen-reader
    // element, made once and relabelled afterwards.
    result FillSubTitle(Tizen::Graphics::EnrichedText*& pText, Tizen::Graphics::TextElement*& pTitle,
                        Tizen::Graphics::TextElement*& pRequired, const Tizen::Base::String& titleId,
                        const Tizen::Base::String& elementName);

    // Event steps.
    void CreateAccount();
    void SetFoucusField();
    void FocusCheck(const Tizen::Ui::Control& control);
    void ShowPasswordCheck();
    void CheckNewsLetter();
    result KeyFocusCheck(const Tizen::Ui::Control& control);
    void SetFocusEditField(const Tizen::Base::String& name);
    void ShowBirthDateHelp();
    // The e-mail leave check of a touch (restore on "loginID" after a
    // refusal) or of a key (restore on the current field).
    void EmailLeaveCheck(bool byTouch);
    void UpdateCheckBoxAccessibility(Tizen::Ui::AccessibilityElement* pButton, Tizen::Ui::AccessibilityElement* pLabel,
                                     const Tizen::Base::String& textId, bool checked);

    // View updates.
    void CheckLanguageChanged();
    void ControlsLanguageChange();
    void UpdateHeaderFooter();
    void UpdateView();
    void PaintSubTitles(bool show);

    Tizen::Ui::Controls::EditField* GetEditField(const Tizen::Base::String& name) const;
    Tizen::Ui::Controls::EditDate* GetBirthDateEditor() const;
    // The birth-date editor spans its row (the platform makes an editor as wide as the screen).
    void FitBirthDateEditor();
    static bool IsSkippedByKeypad(const Tizen::Base::String& name);
    static bool IsInputFieldName(const Tizen::Base::String& name);

    bool __keypadStatus;
    bool __emailError;
    bool newsLetterChecked;
    bool __touchMoved;
    bool hasOptionalFields;
    bool signUpEnabled;
    bool __passwordError;
    bool __emailClear;
    bool __keyHandled;

    int layoutY;
    int birthDay;
    int birthYear;
    int birthMonth;
    int __scrollPosition;
    int checkBitmapWidth;

    Tizen::Base::String callerAppId;
    Tizen::Base::Collection::ArrayList __fieldNames;
    Tizen::Base::String __currentFieldName;
    Tizen::Base::String __birthDateText;
    Tizen::Base::String __acceptedPassword;
    Tizen::Base::String __acceptedEmail;
    Tizen::Base::String __previousFieldName;
    Tizen::Base::String __savedLanguage;
    Tizen::Base::String focusedFieldName;
    Tizen::Base::String missingFieldName;
    Tizen::Base::DateTime __birthDate;

    CVKCheckBoxBitmaps __checkBoxBitmaps;
    Tizen::Graphics::Dimension showPasswordLabelSize;

    Tizen::Graphics::EnrichedText* __pSubTitle;
    Tizen::Graphics::TextElement* __pTextElementSubTitle;
    Tizen::Graphics::TextElement* __pTextElementSubTitleRequired;
    Tizen::Graphics::EnrichedText* __pUserInfoSubTitle;
    Tizen::Graphics::TextElement* __pTextElementUserInfo;
    Tizen::Graphics::TextElement* __pTextElementUserInfoRequired;
    Tizen::Graphics::Rectangle __subTitleRect;
    Tizen::Graphics::Rectangle __userInfoSubTitleRect;

    Tizen::Ui::Controls::Button* __pNewsLetterHelpButton;
    Tizen::Ui::Controls::Button* __pBirthDateHelpButton;
    Tizen::Ui::Controls::Button* __pNewsLetterButton;
    Tizen::Ui::Controls::Label* __pAdditionalSubTitleLabel;
    Tizen::Ui::Controls::Label* __pNewsLetterLabel;
    Tizen::Ui::Controls::EditField* __pEditField;
    Tizen::Ui::Controls::Label* __pSubTitlePlaceholder;
    Tizen::Ui::Controls::Label* __pUserInfoSubTitlePlaceholder;
    Tizen::Ui::Controls::Panel* __pBirthDatePanel;
    Tizen::Ui::Controls::Panel* __pShowPasswordPanel;
    CVKShowPasswordRow __showPasswordRow;
    Tizen::Ui::Controls::Panel* __pNewsLetterPanel;
    Tizen::Ui::Controls::ScrollPanel* __pScrollPanel;
    Tizen::Ui::Controls::EditDate* __pBirthDateEditor;
    Tizen::Ui::Controls::Footer* __pFooter;
    Tizen::Ui::AccessibilityElement* __pNewsLetterHelpElement;
    Tizen::Ui::AccessibilityElement* __pNewsLetterButtonElement;
    Tizen::Ui::AccessibilityElement* __pNewsLetterLabelElement;
};
