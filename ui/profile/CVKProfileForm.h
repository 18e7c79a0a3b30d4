#pragma once
// The profile editor. Scene "PROFILESCENE", form id "PROFILEFORM"; the form
// manager goes forward to it once the user's record ("UserInfo.xml") and the
// server's sign-up field list ("SignUpField.xml") have arrived, and back to it
// after a password change.
//
// View: the rows of kProfileFieldTable that the record fills or the server's
// field list names (CVKProfileViewPlan), grouped under three sub-titles: sign-in
// information (the e-mail address, read-only, with the change-password button
// below it), user information (names and birth date; read-only for an account
// of country "KOR") and additional information (address, postcode, phone), then
// the newsletter box. The first two sub-titles are painted on the form's canvas
// and follow the scroll position.
//
// Save (header right button) checks the birth date (minimum age of the
// account's country, else a plain validity check) and that both names are
// filled, then posts JX_RM_MODIFY_USER_INFO with the modify-user-info list
// ("key:value" items). Back (header left button, back key) returns to the
// account detail list for the account-detail categories 7 and 8 and otherwise
// answers the caller with "back" (2) and ends the program.
//
// Orientation and language changes re-lay and re-text the view in place.
#include "CVKBaseForm.h"
#include "CVKCheckBoxBitmaps.h"

#include <Tizen/Base/Collection/ArrayList.h>
#include <Tizen/Graphics/Rectangle.h>
#include <Tizen/Ui/IDateChangeEventListener.h>
#include <Tizen/Ui/IFocusEventListener.h>
#include <Tizen/Ui/IKeypadEventListener.h>
#include <Tizen/Ui/IOrientationEventListener.h>
#include <Tizen/Ui/IPropagatedKeyEventListener.h>
#include <Tizen/Ui/IScrollEventListener.h>
#include <Tizen/Ui/ITextEventListener.h>
#include <Tizen/Ui/ITouchEventListener.h>
#include <Tizen/Ui/Controls/ControlsTypes.h>
#include <Tizen/Ui/Scenes/ISceneEventListener.h>

#include <memory>

namespace Tizen {
namespace Graphics {
class EnrichedText;
class TextElement;
}  // namespace Graphics
namespace Ui { namespace Controls {
class Button;
class EditDate;
class Footer;
class Header;
class Label;
class Panel;
class ScrollPanel;
}}  // namespace Ui::Controls
}  // namespace Tizen

// Which drawn sub-title ResizeSubTitle resizes.
enum ResizeProfileSubtitleStatus {
    PROFILE_SUBTITLE_SIGNIN = 0,
    PROFILE_SUBTITLE_USERINFO = 1,
};

class CVKProfileFieldBuilder;

class CVKProfileForm : public CVKBaseForm,
                       public Tizen::Ui::ITextEventListener,
                       public Tizen::Ui::IFocusEventListener,
                       public Tizen::Ui::ITouchEventListener,
                       public Tizen::Ui::IKeypadEventListener,
                       public Tizen::Ui::IOrientationEventListener,
                       public Tizen::Ui::IDateChangeEventListener,
                       public Tizen::Ui::Scenes::ISceneEventListener,
                       public Tizen::Ui::IPropagatedKeyEventListener,
                       public Tizen::Ui::IScrollEventListener {
public:
    static const int ACTION_ID_NEWSLETTER_QUESTION = 100;
    static const int ACTION_ID_NEWSLETTER = 101;
    static const int ACTION_ID_BIRTHDAY_QUESTION = 102;
    static const int ACTION_ID_FOOTER_SAVE = 211;
    static const int ACTION_ID_CHANGE_PASSWORD = 221;
    static const int ACTION_ID_SAVE = 300;
    static const int ACTION_ID_CANCEL = 301;

    CVKProfileForm();
    ~CVKProfileForm() override;

    bool Initialize();

    result OnInitializing() override;
    result OnTerminating() override;
    result OnDraw() override;
    void OnActionPerformed(const Tizen::Ui::Control& source, int actionId) override;
    void OnFormBackRequested(Tizen::Ui::Controls::Form& source) override;
    void OnOrientationChanged(const Tizen::Ui::Control& source,
                              Tizen::Ui::OrientationStatus orientationStatus) override;

    virtual void OnSceneActivatedN(const Tizen::Ui::Scenes::SceneId& previousSceneId,
                                   const Tizen::Ui::Scenes::SceneId& currentSceneId,
                                   Tizen::Base::Collection::IList* pArgs) override;
    virtual void OnSceneDeactivated(const Tizen::Ui::Scenes::SceneId& currentSceneId,
                                    const Tizen::Ui::Scenes::SceneId& nextSceneId) override;
    virtual void OnTouchPressed(const Tizen::Ui::Control&, const Tizen::Graphics::Point&,
                                const Tizen::Ui::TouchEventInfo&) override {}
    virtual void OnTouchReleased(const Tizen::Ui::Control& source, const Tizen::Graphics::Point& currentPosition,
                                 const Tizen::Ui::TouchEventInfo& touchInfo) override;
    virtual void OnFocusGained(const Tizen::Ui::Control& source) override;
    virtual void OnFocusLost(const Tizen::Ui::Control& source) override;
    virtual void OnKeypadActionPerformed(Tizen::Ui::Control& source, Tizen::Ui::KeypadAction keypadAction) override;
    virtual void OnKeypadBoundsChanged(Tizen::Ui::Control& source) override;
    virtual void OnKeypadClosed(Tizen::Ui::Control& source) override;
    virtual void OnKeypadOpened(Tizen::Ui::Control& source) override;
    virtual void OnKeypadWillOpen(Tizen::Ui::Control& source) override;
    virtual void OnDateChanged(const Tizen::Ui::Control& source, int year, int month, int day) override;
    virtual void OnDateChangeCanceled(const Tizen::Ui::Control& source) override;
    virtual bool OnKeyPressed(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    virtual bool OnKeyReleased(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    virtual bool OnPreviewKeyPressed(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    virtual bool OnPreviewKeyReleased(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    virtual bool TranslateKeyEventInfo(Tizen::Ui::Control& source, Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    virtual void OnTextValueChangeCanceled(const Tizen::Ui::Control& source) override;
    virtual void OnTextValueChanged(const Tizen::Ui::Control& source) override;
    virtual void OnScrollEndReached(Tizen::Ui::Control& source, Tizen::Ui::ScrollEndEvent type) override;
    virtual void OnScrollPositionChanged(Tizen::Ui::Control& source, int scrollPosition) override;
    virtual void OnScrollStopped(Tizen::Ui::Control& source) override;
    virtual result MakeHeader(const Tizen::Base::String& title);
    virtual result MakeFooter();
    virtual result MakeEditProfileFooter();

    // The save list of the current entries, or null after the popup that says
    // why (an empty first or last name) or a failure to build it. The caller
    // owns the list and its items.
    Tizen::Base::Collection::IList* MakeModifyUserInfoParmList();
    // 0 when the birth date is acceptable, else 0x80000000 after its popup.
    result CheckBirthDayInvalid();

    bool IsNewsletterChecked() const { return __isNewsletterChecked; }
    int GetScrollPosition() const { return __scrollPosition; }

private:
    // Builds the rows from the user record and the server's field list, on
    // this form's controls and state.
    friend class CVKProfileFieldBuilder;

    result GetBitmap();
    result CreateViewScrollPanel();
    result CreateField();
    result ResizeSubTitle(ResizeProfileSubtitleStatus status);
    void ChangeBirthDateFormat(const Tizen::Base::String& value);
    void GetNewsLetterLabelRect(int x, Tizen::Graphics::Rectangle& rect) const;
    Tizen::Ui::Controls::EditDate* CreateBirthDateControl(const Tizen::Base::String& title);
    Tizen::Ui::Controls::EditDate* FindBirthDateControl() const;
    // The birth-date picker spans its row (the platform makes a picker as wide as the screen).
    void FitBirthDateControl();
    bool IsKoreanAccount() const;

    void Save();
    void AllFieldHideKeypad();
    void ToggleNewsletter(bool fromTouch);
    void SetFocusEditField(const Tizen::Base::String& name);

    void CheckLanguageChanged();
    void ControlsLanguageChange();
    void SetAccessibilityElement();
    // Builds (or rebuilds) one drawn sub-title text; false when it failed (the text is then null).
    bool BuildSubTitleText(ResizeProfileSubtitleStatus which);
    void ReleaseSubTitleText(ResizeProfileSubtitleStatus which);
    void PaintSubTitles(bool show);

    Tizen::Ui::Controls::ScrollPanel* __pScrollPanel;
    Tizen::Ui::Controls::Header* __pHeader;
    Tizen::Ui::Controls::Footer* __pFooter;
    Tizen::Base::Collection::ArrayList __serverFieldList;
    int __controlY;
    int __birthYear;
    int __birthMonth;
    int __birthDay;
    int __scrollPosition;
    bool __isNewsletterChecked;
    Tizen::Base::String __focusedControlName;
    Tizen::Base::String __language;
    CVKCheckBoxBitmaps __bitmaps;
    Tizen::Graphics::EnrichedText* __pSignInSubTitleText;
    Tizen::Graphics::EnrichedText* __pUserInfoSubTitleText;
    Tizen::Graphics::TextElement* __pSignInTitleElement;
    Tizen::Graphics::TextElement* __pSignInRequiredElement;
    Tizen::Graphics::TextElement* __pUserInfoTitleElement;
    Tizen::Graphics::TextElement* __pUserInfoRequiredElement;
    Tizen::Graphics::Rectangle __signInSubTitleRect;
    Tizen::Graphics::Rectangle __userInfoSubTitleRect;
    Tizen::Ui::Controls::Label* __pSignInSubTitleLabel;
    Tizen::Ui::Controls::Label* __pUserInfoSubTitleLabel;
    Tizen::Ui::Controls::Label* __pAdditionalSubTitleLabel;
    Tizen::Ui::Controls::Panel* __pNewsletterPanel;
    Tizen::Ui::Controls::Button* __pReceiveButton;
    Tizen::Ui::Controls::Label* __pNewsletterLabel;
    Tizen::Ui::Controls::Button* __pNewsletterQuestionButton;
    Tizen::Ui::Controls::Button* __pBirthdayQuestionButton;
    // The list of the last Save, kept until the form manager has read it.
    std::unique_ptr<Tizen::Base::Collection::IList> __pModifyList;
};
