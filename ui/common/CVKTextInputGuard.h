#pragma once
// Keeps characters that no request body can carry out of the edit fields the user types
// into: the C0 control characters U+0000 to U+001F other than tab, line feed and carriage
// return (an XML body with one of them cannot be read by the servers). They are dropped as
// they are typed or pasted, so the field shows, and the screens read, only what can be sent.
//
// One guard serves every field (it keeps no state). A screen watches a field with Watch
// before it adds its own text listener, so that its listener sees the text already clean.
#include <Tizen/Base/String.h>
#include <Tizen/Ui/ITextEventListener.h>

namespace Tizen { namespace Ui { namespace Controls {
class EditField;
}}}  // namespace Tizen::Ui::Controls

class CVKTextInputGuard : public Tizen::Ui::ITextEventListener {
public:
    // Adds the shared guard to the field's text listeners.
    static void Watch(Tizen::Ui::Controls::EditField& field);
    // Whether c is one of the characters the guard drops.
    static bool IsRefused(wchar_t c);
    // text without those characters.
    static Tizen::Base::String Strip(const Tizen::Base::String& text);

    // ITextEventListener: the field's text again without the refused characters.
    void OnTextValueChanged(const Tizen::Ui::Control& source) override;
    void OnTextValueChangeCanceled(const Tizen::Ui::Control& source) override;

private:
    CVKTextInputGuard() = default;
    static CVKTextInputGuard& Instance();
};
