/*
 * Models a message box that does not block. Construct fixes the title, text, style and timeout and
 * centres a scaled box on the screen. ShowAndWait answers at once with a result taken from
 * Sim::UiInput. File-level values record how many times any box was shown and the last text shown,
 * for _GetShownCount and _GetLastText.
 */
#include <Tizen/Ui/Controls/MessageBox.h>

#include <Sim/UiInput.h>

#include "UiInternal.h"

namespace Tizen { namespace Ui { namespace Controls {

using Tizen::Base::String;

namespace {
// Shared by all message boxes in the process and never reset in this file.
int gShown = 0;
String gLastText;
}  // namespace

MessageBox::MessageBox() : __style(MSGBOX_STYLE_NONE), __timeout(0) {}
MessageBox::~MessageBox() = default;

result MessageBox::Construct(const String& title, const String& text, MessageBoxStyle style, unsigned long timeout) {
    if (IsConstructed()) return E_INVALID_STATE;
    const result r = Sim::UiDetail::Injected("MessageBox::Construct");
    if (r != E_SUCCESS) return r;
    const int w = Sim::UiDetail::Scaled(600);
    const int h = Sim::UiDetail::Scaled(400);
    // The box is centred: with w the scaled width, x = (ScreenWidth − w) / 2. For example, a
    // 720-wide screen and w = 600 give x = 60.
    _SetConstructed(Tizen::Graphics::Rectangle((Sim::UiDetail::ScreenWidth() - w) / 2,
                                               (Sim::UiDetail::ScreenHeight() - h) / 2, w, h));
    __title = title;
    __text = text;
    __style = style;
    __timeout = timeout;
    return E_SUCCESS;
}

result MessageBox::ShowAndWait(int& modalResult) {
    if (!IsConstructed()) return E_INVALID_STATE;
    ++gShown;
    gLastText = __text;
    // Nothing waits here; the modal result is whatever GetMessageBoxResult returns at this moment.
    modalResult = Sim::UiInput::GetMessageBoxResult();
    return E_SUCCESS;
}

String MessageBox::GetTitleText() const { return __title; }
String MessageBox::GetText() const { return __text; }
MessageBoxStyle MessageBox::GetMsgBoxStyle() const { return __style; }
unsigned long MessageBox::GetTimeout() const { return __timeout; }
int MessageBox::_GetShownCount() { return gShown; }
String MessageBox::_GetLastText() { return gLastText; }

const char* MessageBox::GetTypeName() const { return "MessageBox"; }

void MessageBox::DescribeTo(nlohmann::json& node) const {
    Control::DescribeTo(node);
    node["title"] = __title.ToUtf8();
    node["text"] = __text.ToUtf8();
    node["style"] = static_cast<int>(__style);
}

}}}  // namespace Tizen::Ui::Controls
