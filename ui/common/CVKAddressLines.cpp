/*
 * Breaks an address into lines no wider than a given pixel width, preferring to break just after
 * '@', '.', '-' or '_', and sizes a label to the result. Fit builds a font from the label's own
 * text size and bold style, calls Break with the label's width, sets the text, then sets the label
 * height from LineCount.
 */
#include "CVKAddressLines.h"

#include <Tizen/Graphics/Font.h>
#include <Tizen/Ui/Controls/Label.h>

using Tizen::Base::String;

namespace {

bool IsBreakPoint(wchar_t ch) { return ch == L'@' || ch == L'.' || ch == L'-' || ch == L'_'; }

int WidthOf(const Tizen::Graphics::Font& font, const String& text) {
    Tizen::Graphics::Dimension extent;
    if (text.IsEmpty() || IsFailed(font.GetTextExtent(text, text.GetLength(), extent))) return 0;
    return extent.width;
}

}  // namespace

String CVKAddressLines::Break(const String& address, int textSize, bool bold, int width) {
    Tizen::Graphics::Font font;
    // Returns the address unchanged when there is nothing to measure with, or when it already fits
    // on one line.
    if (address.IsEmpty() || textSize <= 0 || width <= 0 ||
        IsFailed(
            font.Construct(bold ? Tizen::Graphics::FONT_STYLE_BOLD : Tizen::Graphics::FONT_STYLE_PLAIN, textSize)) ||
        WidthOf(font, address) <= width) {
        return address;
    }
    // The parts of the address, each ending after a break point (the last at the end).
    String broken;
    String line;
    String part;
    const int length = address.GetLength();
    for (int i = 0; i < length; ++i) {
        wchar_t ch = L'\0';
        address.GetCharAt(i, ch);
        part.Append(ch);
        // A part ends after a break point or at the last character, so the break character stays
        // on the earlier line: "ab.cd" gives the parts "ab." and "cd".
        if (!IsBreakPoint(ch) && i + 1 < length) continue;
        String joined = line;
        joined.Append(part);
        // An empty line always takes the part, so every line holds at least one part before the
        // width check below.
        if (line.IsEmpty() || WidthOf(font, joined) <= width) {
            line = joined;
        } else {
            broken.Append(line);
            broken.Append(L'\n');
            line = part;
        }
        part.Clear();
        // A part wider than a line by itself is broken where the line ends.
        while (WidthOf(font, line) > width && line.GetLength() > 1) {
            // fits grows while the next longer prefix still fits and is at least 1, so a character
            // wider than the line still moves the loop forward.
            int fits = 1;
            while (fits < line.GetLength()) {
                String head;
                line.SubString(0, fits + 1, head);
                if (WidthOf(font, head) > width) break;
                ++fits;
            }
            String head, rest;
            line.SubString(0, fits, head);
            line.SubString(fits, rest);
            broken.Append(head);
            broken.Append(L'\n');
            line = rest;
        }
    }
    broken.Append(line);
    return broken;
}

int CVKAddressLines::LineCount(const String& text) {
    // Empty text counts as one line.
    int lines = 1;
    for (int i = 0; i < text.GetLength(); ++i) {
        wchar_t ch = L'\0';
        text.GetCharAt(i, ch);
        if (ch == L'\n') ++lines;
    }
    return lines;
}

int CVKAddressLines::Fit(Tizen::Ui::Controls::Label& label, const String& address, int minHeight) {
    const bool bold = label.GetTextStyle() == Tizen::Ui::Controls::LABEL_TEXT_STYLE_BOLD;
    const String text = Break(address, label.GetTextSize(), bold, label.GetWidth());
    label.SetText(text);
    Tizen::Graphics::Font font;
    int height = minHeight;
    if (!IsFailed(font.Construct(bold ? Tizen::Graphics::FONT_STYLE_BOLD : Tizen::Graphics::FONT_STYLE_PLAIN,
                                 label.GetTextSize()))) {
        // The height is the font's maximum line height times the line count, never below
        // minHeight. The label is resized only when that differs from its current height.
        const int needed = font.GetMaxHeight() * LineCount(text);
        if (needed > height) height = needed;
    }
    if (height != label.GetHeight()) label.SetSize(label.GetWidth(), height);
    return label.GetHeight();
}
