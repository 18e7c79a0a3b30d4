/*
 * Removes refused control characters from watched edit fields: one shared, stateless listener
 * strips the field's text on each change and writes the text back only when something was dropped.
 */
#include "CVKTextInputGuard.h"

#include <Tizen/Ui/Controls/EditField.h>

using Tizen::Base::String;
using Tizen::Ui::Control;
using Tizen::Ui::Controls::EditField;

CVKTextInputGuard& CVKTextInputGuard::Instance() {
    static CVKTextInputGuard guard;
    return guard;
}

void CVKTextInputGuard::Watch(EditField& field) { field.AddTextEventListener(Instance()); }

// Refuses U+0000 to U+001F except tab, line feed and carriage return; the c >= 0 test keeps
// negative values of a signed wchar_t out of that range.
bool CVKTextInputGuard::IsRefused(wchar_t c) { return c >= 0 && c < 0x20 && c != L'\t' && c != L'\n' && c != L'\r'; }

String CVKTextInputGuard::Strip(const String& text) {
    String out;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (!IsRefused(text[i])) out.Append(text[i]);
    }
    return out;
}

void CVKTextInputGuard::OnTextValueChanged(const Control& source) {
    const EditField* pConstField = dynamic_cast<const EditField*>(&source);
    if (pConstField == nullptr) return;
    const String text = pConstField->GetText();
    const String clean = Strip(text);
    // Equal lengths mean nothing was dropped; this also ends the cycle if SetText raises another
    // change event for the stripped text.
    if (clean.GetLength() == text.GetLength()) return;
    // The listener is handed the field it watches, which is never a const object.
    EditField* pField = const_cast<EditField*>(pConstField);
    pField->SetText(clean);
    pField->RequestRedraw(true);
}

void CVKTextInputGuard::OnTextValueChangeCanceled(const Control& /*source*/) {}
