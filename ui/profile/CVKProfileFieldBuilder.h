#pragma once
// The profile screen's rows, built from the user record ("UserInfo.xml") and
// the server's sign-up field list: the drawn sub-titles with their anchors,
// the e-mail row with the change-password button, the name, birth-date,
// address and phone rows in their groups, and the news-letter row. Works on
// the form it is made for: the controls go into the form's scroll panel, the
// form listens to them and keeps the pointers.
#include "CVKProfileForm.h"

#include <Tizen/Base/String.h>
#include <Tizen/Ui/Controls/ControlsTypes.h>

class CVKProfileFieldBuilder {
public:
    explicit CVKProfileFieldBuilder(CVKProfileForm& form) : __form(form) {}

    // Every row of the profile, in the field table's order.
    result CreateField();
    result AddViewField(Tizen::Ui::Controls::GroupStyle groupStyle, const Tizen::Base::String& fieldKey,
                        const Tizen::Base::String& label, const Tizen::Base::String& value);
    result AddLoginIdRow(Tizen::Ui::Controls::GroupStyle groupStyle, const Tizen::Base::String& label,
                         const Tizen::Base::String& value);
    result AddBirthDateRow(Tizen::Ui::Controls::GroupStyle groupStyle, const Tizen::Base::String& label);
    result CreateSubTitle();
    result CreateUserInfoSubTitle();
    result CreateDrawnSubTitle(ResizeProfileSubtitleStatus which);
    result CreateAdditionalSubTitle();
    result CreateAcceptCheckBox();

private:
    CVKProfileFieldBuilder(const CVKProfileFieldBuilder&) = delete;
    CVKProfileFieldBuilder& operator=(const CVKProfileFieldBuilder&) = delete;

    CVKProfileForm& __form;
};
