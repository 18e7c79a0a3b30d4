#pragma once
// The height a text button needs for its text. The theme draws a button's text inside a side
// margin (Sim::ButtonTheme::TextMargin, the platform's), wrapped at words, and shows
// only the lines its height holds: a text wider than the button's width less its margins goes
// on to a second line, which a one-line button cuts off. A screen that lays out such a button
// asks for the height its text needs and gives it that much (never less than its layout's).
#include <Tizen/Base/String.h>

namespace Tizen { namespace Ui { namespace Controls {
class Button;
}}}  // namespace Tizen::Ui::Controls

class CVKButtonTextFit {
public:
    // The height that shows text whole in a button width px wide at textSize (plain): minHeight
    // while the text fits on the lines minHeight holds, else its lines with a margin above and
    // below.
    static int NeededHeight(const Tizen::Base::String& text, int textSize, int width, int minHeight);
    // The same for a button as it is (its text, text size and width), from minHeight.
    static int NeededHeight(const Tizen::Ui::Controls::Button& button, int minHeight);
};
