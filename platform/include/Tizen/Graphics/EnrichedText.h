#pragma once
// A block of styled text (TextElements) laid out in a box.
//
// Line model (what GetTotalLineHeight, the link hit-test and the renderer use):
// - The elements' texts are joined in order. "\n" ends a line; a "\n" at the
//   very end of the text does not open another line.
// - TEXT_WRAP_NONE: only "\n" breaks lines. TEXT_WRAP_CHARACTER_WRAP: a line
//   breaks before the first character that would pass the box width.
//   TEXT_WRAP_WORD_WRAP: a line breaks after the last space before that
//   character; a word wider than the box is cut by character. Spaces at a
//   break stay at the end of the upper line and do not count in its width.
//   Every line holds at least one character.
// - Widths come from each element's font (Sim/TextMetrics.h). A line's ascent
//   and descent are the largest among its characters' fonts; its height is
//   their sum (a line with no character takes the height of the font of the
//   element that ends it). Lines follow each other with no gap.
// - GetTotalLineHeight is the height of all lines of the text.
// - With abbreviation enabled, the displayed lines are those that fit the box
//   height (at least one); when some were dropped, or a displayed line is wider
//   than the box, that line is cut so that it ends in "..." within the width.
// - The displayed block is placed by the alignments: vertically by its height
//   inside the box height (top, middle, bottom; never above the top), each
//   line horizontally by its width inside the box width (never left of 0).
// The layout is computed when first needed after a change to this object and
// again on every Refresh(); a change made to an added TextElement afterwards
// needs a Refresh(), as on the device.
#include <Tizen/Base/Object.h>
#include <Tizen/Base/String.h>
#include <Tizen/Base/Utility/LinkInfo.h>
#include <Tizen/Graphics/Dimension.h>
#include <Tizen/Graphics/Point.h>
#include <Tizen/Graphics/TextElement.h>

#include <vector>

namespace Tizen { namespace Graphics {

enum TextWrap { TEXT_WRAP_NONE = 1, TEXT_WRAP_CHARACTER_WRAP = 2, TEXT_WRAP_WORD_WRAP = 3 };

enum TextHorizontalAlignment { TEXT_ALIGNMENT_LEFT = 1, TEXT_ALIGNMENT_CENTER = 2, TEXT_ALIGNMENT_RIGHT = 3 };

enum TextVerticalAlignment {
    TEXT_ALIGNMENT_TOP = 1,
    TEXT_ALIGNMENT_MIDDLE = 2,
    TEXT_ALIGNMENT_BOTTOM = 3,
    TEXT_ALIGNMENT_BASELINE = 4  // laid out as TOP
};

class EnrichedText : public Tizen::Base::Object {
public:
    // One stretch of a displayed line in one element's style.
    struct LaidOutRun {
        const TextElement* element;  // font, colours, link
        int elementIndex;
        int textStart;             // index of the first character in the element's text
        Tizen::Base::String text;  // what is drawn ("..." ends an abbreviated line)
        int x;                     // from the text origin
        int width;
    };
    // One displayed line; y from the text origin (alignment applied).
    struct LaidOutLine {
        int x;
        int y;
        int width;
        int height;
        int ascent;  // baseline at y + ascent
        std::vector<LaidOutRun> runs;
    };

    EnrichedText();
    ~EnrichedText() override;  // does not delete the elements (RemoveAll(true) does)
    EnrichedText(const EnrichedText&) = delete;
    EnrichedText& operator=(const EnrichedText&) = delete;

    // E_INVALID_ARG for a width or height <= 0; E_INVALID_STATE when called twice.
    result Construct(const Dimension& dim);

    // The element stays the caller's until RemoveAll(true) / Remove(index, true).
    // E_INVALID_ARG for an unconstructed element; E_OBJ_ALREADY_EXIST when it was added already.
    result Add(TextElement& element);
    result Insert(int elementIndex, TextElement& element);  // E_OUT_OF_RANGE past the end
    result Remove(int elementIndex, bool deallocate = false);
    result RemoveAll(bool deallocate = false);
    TextElement* GetTextElementAt(int elementIndex) const;  // null when out of range
    int GetTextElementCount() const;

    result SetSize(const Dimension& size);
    result SetSize(int width, int height);
    Dimension GetSize() const;
    int GetWidth() const;
    int GetHeight() const;

    result SetHorizontalAlignment(TextHorizontalAlignment alignment);
    TextHorizontalAlignment GetHorizontalAlignment() const;
    result SetVerticalAlignment(TextVerticalAlignment alignment);
    TextVerticalAlignment GetVerticalAlignment() const;
    result SetTextWrapStyle(TextWrap wrap);
    TextWrap GetTextWrapStyle() const;
    result SetTextAbbreviationEnabled(bool enable);
    bool IsTextAbbreviationEnabled() const;

    result Refresh();  // lays the text out again

    int GetTextLength() const;  // characters of all elements
    int GetTotalLineCount() const;
    int GetTotalLineHeight() const;  // all lines of the text
    int GetDisplayLineCount() const;

    // The link under a point given relative to the text origin.
    // E_OBJ_NOT_FOUND where no link element is drawn (outside any run included).
    result GetLinkInfoFromPosition(const Point& point, Tizen::Base::Utility::LinkInfo& linkInfo) const;
    result GetLinkInfoFromPosition(int x, int y, Tizen::Base::Utility::LinkInfo& linkInfo) const;

    // Stand-in convenience (not on the device API): the displayed lines, for drawing.
    const std::vector<LaidOutLine>& GetLaidOutLines() const;

private:
    void Invalidate();
    void EnsureLayout() const;
    void Layout() const;

    bool __constructed;
    int __width;
    int __height;
    TextHorizontalAlignment __hAlign;
    TextVerticalAlignment __vAlign;
    TextWrap __wrap;
    bool __abbreviate;
    std::vector<TextElement*> __elements;

    mutable bool __dirty;
    mutable std::vector<LaidOutLine> __lines;
    mutable int __totalLineCount;
    mutable int __totalLineHeight;
};

}}  // namespace Tizen::Graphics
