/*
 * Works out a list's fast-scroll strip geometry from its letter count and list size, and maps
 * between points and letters in both directions. TouchLetter reads the letter under a touch
 * through LetterAt and tells the listeners. PointOf gives a slot's middle, but only when LetterAt
 * reads that point back as the same letter.
 */
#include "FastScrollStrip.h"

#include "UiInternal.h"

#include <algorithm>

namespace Sim { namespace UiDetail {

using Tizen::Base::String;
using Tizen::Graphics::Point;

// Negative counts and sizes are clamped to 0, which leaves the strip not shown.
FastScrollStrip::FastScrollStrip(int letterCount, int listWidth, int listHeight)
    : __count(std::max(0, letterCount)), __width(std::max(0, listWidth)), __height(std::max(0, listHeight)) {}

bool FastScrollStrip::IsShown() const { return __count > 0 && __height > 0; }

// The strip is at most Scaled(44) wide. A narrower list gives its whole width to the strip.
int FastScrollStrip::Width() const { return std::min(__width, Scaled(44)); }

int FastScrollStrip::Left() const { return __width - Width(); }

// Slot tops spread the rounding over the height. With a height of 10 and 3 letters, the tops are
// 0, 3 and 6.
int FastScrollStrip::SlotTop(int i) const { return IsShown() ? i * __height / __count : 0; }

int FastScrollStrip::SlotHeight() const { return IsShown() ? __height / __count : 0; }

int FastScrollStrip::LetterAt(const Point& p) const {
    if (!IsShown() || p.x < Left() || p.x >= __width || p.y < 0 || p.y >= __height) return -1;
    // The last letter whose slot starts at or above y: slot i starts at floor(i * h / n).
    return std::min(__count - 1, ((p.y + 1) * __count - 1) / __height);
}

bool FastScrollStrip::TouchLetter(Tizen::Ui::Control& list, const String& index,
                                  const std::vector<Tizen::Ui::Controls::IFastScrollListener*>& listeners,
                                  const Point& p) {
    const int i = FastScrollStrip(index.GetLength(), list.GetWidth(), list.GetHeight()).LetterAt(p);
    if (i < 0) return false;
    NotifyFastScroll(list, listeners, String(index[i]));
    return true;
}

bool FastScrollStrip::PointOf(const String& index, int listWidth, int listHeight, const String& letter, Point& at) {
    int i = -1;
    // The letter must be one character. Its first occurrence in index picks the slot.
    if (letter.GetLength() != 1 || index.IndexOf(letter[0], 0, i) != E_SUCCESS) return false;
    const FastScrollStrip strip(index.GetLength(), listWidth, listHeight);
    const Point middle(strip.Left() + strip.Width() / 2, strip.SlotTop(i) + strip.SlotHeight() / 2);
    // This is false when the slot is so thin that its middle reads back as a neighbouring letter.
    if (strip.Width() <= 0 || strip.LetterAt(middle) != i) return false;
    at = middle;
    return true;
}

}}  // namespace Sim::UiDetail
