#pragma once
// A modal message. Headless: ShowAndWait returns at once with the result the
// driver scripted (Sim::UiInput::SetMessageBoxResult, MSGBOX_RESULT_CLOSE by default).
#include <Tizen/Ui/Control.h>
#include <Tizen/Ui/Controls/ControlsTypes.h>

namespace Tizen { namespace Ui { namespace Controls {

class MessageBox : public Control {
public:
    MessageBox();
    ~MessageBox() override;
    result Construct(const Tizen::Base::String& title, const Tizen::Base::String& text,
                     MessageBoxStyle style = MSGBOX_STYLE_NONE, unsigned long timeout = 0);
    // E_INVALID_STATE before Construct.
    result ShowAndWait(int& modalResult);
    Tizen::Base::String GetTitleText() const;
    Tizen::Base::String GetText() const;
    MessageBoxStyle GetMsgBoxStyle() const;
    unsigned long GetTimeout() const;

    const char* GetTypeName() const override;
    void DescribeTo(nlohmann::json& node) const override;
    // How many message boxes were shown, and the text of the last one.
    static int _GetShownCount();
    static Tizen::Base::String _GetLastText();

private:
    Tizen::Base::String __title;
    Tizen::Base::String __text;
    MessageBoxStyle __style;
    unsigned long __timeout;
};

}}}  // namespace Tizen::Ui::Controls
