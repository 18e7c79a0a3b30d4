#pragma once
// A list's fast-scroll index as the screen shows it: its letters one under the other in a strip
// along the list's right edge, spread over the list's height, each in a slot of its own. The
// renderer draws the strip by these measures and a touch on the list is read by them, so a
// finger on a letter picks the letter drawn there.
#include <Tizen/Base/String.h>
#include <Tizen/Graphics/Point.h>

#include <vector>

namespace Tizen { namespace Ui {
class Control;
namespace Controls {
class IFastScrollListener;
}  // namespace Controls
}}  // namespace Tizen::Ui

namespace Sim { namespace UiDetail {

class FastScrollStrip {
public:
    // The strip of letterCount letters on a list listWidth by listHeight pixels.
    FastScrollStrip(int letterCount, int listWidth, int listHeight);

    // Whether the list shows a strip: it has letters and a height to spread them over.
    bool IsShown() const;
    // The strip's left edge and width (from the list's left).
    int Left() const;
    int Width() const;
    // Letter i's slot: its top (from the list's top) and height.
    int SlotTop(int i) const;
    int SlotHeight() const;
    // The letter under a point of the list (the slots meet, so every point of the strip has
    // one), or -1 off the strip.
    int LetterAt(const Tizen::Graphics::Point& p) const;

    // A touch at p of list, which shows index along its right edge (its fast-scroll letters,
    // one a character; empty when it shows none): on the strip, the list's fast-scroll
    // listeners hear the letter there (true); false off the strip.
    static bool TouchLetter(Tizen::Ui::Control& list, const Tizen::Base::String& index,
                            const std::vector<Tizen::Ui::Controls::IFastScrollListener*>& listeners,
                            const Tizen::Graphics::Point& p);
    // Where a finger touches that letter of index on the strip (the middle of its slot): false
    // when the index does not hold it, or its slot is too small to have a middle of its own.
    static bool PointOf(const Tizen::Base::String& index, int listWidth, int listHeight,
                        const Tizen::Base::String& letter, Tizen::Graphics::Point& at);

private:
    int __count;
    int __width;
    int __height;
};

}}  // namespace Sim::UiDetail
