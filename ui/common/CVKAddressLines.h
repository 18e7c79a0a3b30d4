#pragma once
// An e-mail address shown in a label: where the label is too narrow for it on one line, the
// address goes on over several lines, broken after its own break points ('@', '.', '-', '_'),
// and the label is made as high as its lines, so that the whole address is read. A part with
// no break point that is wider than a line by itself is broken where the line ends.
#include <Tizen/Base/String.h>

namespace Tizen { namespace Ui { namespace Controls {
class Label;
}}}  // namespace Tizen::Ui::Controls

class CVKAddressLines {
public:
    // The address with a line feed wherever the next part would run past width px, in the font
    // of textSize (bold or plain); the address itself when it fits on one line.
    static Tizen::Base::String Break(const Tizen::Base::String& address, int textSize, bool bold, int width);
    // The number of lines of a text of line feeds.
    static int LineCount(const Tizen::Base::String& text);
    // The label shows the address broken to its width, and is as high as its lines (never lower
    // than minHeight). Returns the label's height.
    static int Fit(Tizen::Ui::Controls::Label& label, const Tizen::Base::String& address, int minHeight);
};
