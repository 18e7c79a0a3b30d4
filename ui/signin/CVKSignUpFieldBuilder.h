#pragma once
// The sign-up screen's rows, built from the server's field list in the table's
// order: the sub-titles (drawn texts with their placeholders), the e-mail,
// password and confirmation fields, the show-password row, names, the
// birth-date panel with its help button, the address and phone fields and the
// news-letter row. Works on the form it is made for: the controls go into the
// form's scroll panel, the form listens to them and keeps the pointers.
#include <Tizen/Base/String.h>
#include <Tizen/Ui/Controls/ControlsTypes.h>

#include <memory>

namespace Tizen {
namespace Graphics {
class EnrichedText;
class TextElement;
}  // namespace Graphics
namespace Ui {
class AccessibilityElement;
namespace Controls {
class Button;
class EditField;
class Panel;
}  // namespace Controls
}  // namespace Ui
}  // namespace Tizen

class CVKSignUpForm;

class CVKSignUpFieldBuilder {
public:
    explicit CVKSignUpFieldBuilder(CVKSignUpForm& form) : __form(form) {}

    // The rows of the field list, in order, below the sign-in sub-title.
    result CreateSelectionField();
    // The sub-title's two texts in the current language (builds the
    // EnrichedText the first time, re-texts it later) and its screen-reader
    // element, made once and relabelled afterwards.
    result FillSubTitle(Tizen::Graphics::EnrichedText*& pText, Tizen::Graphics::TextElement*& pTitle,
                        Tizen::Graphics::TextElement*& pRequired, const Tizen::Base::String& titleId,
                        const Tizen::Base::String& elementName);
    Tizen::Ui::AccessibilityElement* GetOrAddTitleElement(const Tizen::Base::String& name);
    result CreateSubTitle();
    result CreateUserInfoSubTitle();
    result AddEditField(Tizen::Ui::Controls::GroupStyle groupStyle, const Tizen::Base::String& key,
                        const Tizen::Base::String& labelId);
    result CreatePasswordField(Tizen::Ui::Controls::GroupStyle groupStyle, const Tizen::Base::String& key,
                               const Tizen::Base::String& labelId);
    result CreateBirthDateField(const Tizen::Base::String& labelId);
    // The check button at the left of a check-box row, centred in the row's
    // height; pAdded is set once the row holds it.
    result AddCheckButton(Tizen::Ui::Controls::Panel& row, std::unique_ptr<Tizen::Ui::Controls::Button> pButton,
                          int boxHeight, const wchar_t* name, int actionId, bool checked,
                          Tizen::Ui::Controls::Button*& pAdded);
    // The show-password row: the form's CVKShowPasswordRow in its own panel.
    result CreateViewPasswordCheckBox();
    result CreateAskBirthdateButton();
    result CreateAdditionalSubTitle();
    result CreateAcceptCheckBox();

private:
    // A question button (the circle with the advice icon centred on it) at the right of panel:
    // centred in the panel's height, or at the row's question-button y; pAdded is set once the
    // panel holds it.
    result AddQuestionButton(Tizen::Ui::Controls::Panel& panel, const wchar_t* name, int actionId, bool centred,
                             Tizen::Ui::Controls::Button*& pAdded);
    // Puts a built edit field on the scroll panel at the current row, as the form's current
    // field, and moves the row below it.
    result PlaceEditField(std::unique_ptr<Tizen::Ui::Controls::EditField> pField);

    CVKSignUpFieldBuilder(const CVKSignUpFieldBuilder&) = delete;
    CVKSignUpFieldBuilder& operator=(const CVKSignUpFieldBuilder&) = delete;

    CVKSignUpForm& __form;
};
