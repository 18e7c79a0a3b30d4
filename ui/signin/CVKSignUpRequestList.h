#pragma once
// The sign-up screen's completeness check (the footer's sign-up item is
// enabled exactly while every shown mandatory field holds text) and the
// sign-up list of "key:value" texts made from the form's fields.
#include <Tizen/Base/Result.h>

namespace Tizen {
namespace Base { namespace Collection {
class IList;
}}  // namespace Base::Collection
namespace Ui {
class Control;
}  // namespace Ui
}  // namespace Tizen

class CVKSignUpForm;

class CVKSignUpRequestList {
public:
    explicit CVKSignUpRequestList(CVKSignUpForm& form) : __form(form) {}

    void CheckFillField(const Tizen::Ui::Control& source);
    // The list (the caller owns it), or null when a shown row has no field or
    // a mandatory one is empty (popup).
    Tizen::Base::Collection::IList* MakeSignupParmList();

private:
    CVKSignUpRequestList(const CVKSignUpRequestList&) = delete;
    CVKSignUpRequestList& operator=(const CVKSignUpRequestList&) = delete;

    CVKSignUpForm& __form;
};
