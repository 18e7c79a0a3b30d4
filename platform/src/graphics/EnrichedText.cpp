// EnrichedText: the line model is described in the header.
#include <Tizen/Graphics/EnrichedText.h>

#include <Sim/TextMetrics.h>
#include <Sim/Faults.h>

#include <algorithm>

namespace Tizen { namespace Graphics {

using Tizen::Base::String;
using Tizen::Base::Utility::LINK_TYPE_NONE;
using Tizen::Base::Utility::LinkInfo;

namespace {

// Widths stay in 16.16 fixed point until the end: 65536 is one pixel, so 10.5 px is 688128.
constexpr long kOne = 65536;  // 1 px in the 16.16 widths of Sim::TextMetrics

// Per-element cache built in Layout and indexed like __elements, so a glyph's element number finds
// its font data.
struct Style {
    bool bold;
    int size;
    Sim::TextMetrics::LineMetrics metrics;
};

// One entry per character of every element, in element order. The advance is in 16.16 units and is
// 0 for "\n".
struct Glyph {
    int element;
    int index;  // in the element's text
    wchar_t ch;
    long advance;
};

// A line before it is measured. A newline ends a line and records its element; a wrap or the end
// of the text gives endingElement -1.
struct RawLine {
    int begin;
    int end;            // glyphs [begin, end), without the "\n" that ends the line
    int endingElement;  // element of that "\n", -1 when none
};

// U+3000, the ideographic space, counts as a space for wrapping and trimming. "\n" is not a space
// here because Layout handles it first.
bool IsSpace(wchar_t ch) { return ch == L' ' || ch == L'\t' || ch == 0x3000; }

// Rounds a non-negative 16.16 width up to whole pixels: 65536 gives 1, 65537 gives 2 and 0 gives
// 0.
int Ceil16(long v) { return static_cast<int>((v + kOne - 1) / kOne); }

}  // namespace

// Starts dirty and with no size, so nothing is laid out until Construct supplies a positive size.
EnrichedText::EnrichedText()
    : __constructed(false),
      __width(0),
      __height(0),
      __hAlign(TEXT_ALIGNMENT_LEFT),
      __vAlign(TEXT_ALIGNMENT_TOP),
      __wrap(TEXT_WRAP_NONE),
      __abbreviate(false),
      __dirty(true),
      __totalLineCount(0),
      __totalLineHeight(0) {}

EnrichedText::~EnrichedText() = default;

// Allowed only once. The injected failure is checked before the size, and a rejected call leaves
// the object unconstructed.
result EnrichedText::Construct(const Dimension& dim) {
    if (__constructed) return E_INVALID_STATE;
    if (const result r = Sim::TakeInjectedFailure("EnrichedText::Construct")) return r;
    if (dim.width <= 0 || dim.height <= 0) return E_INVALID_ARG;
    __width = dim.width;
    __height = dim.height;
    __constructed = true;
    Invalidate();
    return E_SUCCESS;
}

void EnrichedText::Invalidate() { __dirty = true; }

result EnrichedText::Add(TextElement& element) { return Insert(static_cast<int>(__elements.size()), element); }

// Stores the element's address, not a copy, so the element must outlive its place here unless
// Remove or RemoveAll deletes it. Adding the same object twice is refused, and an index equal to
// the count appends.
result EnrichedText::Insert(int elementIndex, TextElement& element) {
    if (!__constructed) return E_INVALID_STATE;
    if (!element.IsConstructed()) return E_INVALID_ARG;
    if (const result r = Sim::TakeInjectedFailure("EnrichedText::Add")) return r;
    if (elementIndex < 0 || elementIndex > static_cast<int>(__elements.size())) return E_OUT_OF_RANGE;
    if (std::find(__elements.begin(), __elements.end(), &element) != __elements.end()) {
        return E_OBJ_ALREADY_EXIST;
    }
    __elements.insert(__elements.begin() + elementIndex, &element);
    Invalidate();
    return E_SUCCESS;
}

result EnrichedText::Remove(int elementIndex, bool deallocate) {
    if (elementIndex < 0 || elementIndex >= static_cast<int>(__elements.size())) return E_OUT_OF_RANGE;
    TextElement* element = __elements[elementIndex];
    __elements.erase(__elements.begin() + elementIndex);
    if (deallocate) delete element;
    Invalidate();
    return E_SUCCESS;
}

// The list is swapped into a local first, so __elements is already empty while the elements are
// deleted.
result EnrichedText::RemoveAll(bool deallocate) {
    std::vector<TextElement*> elements;
    elements.swap(__elements);
    if (deallocate) {
        for (TextElement* e : elements) delete e;
    }
    Invalidate();
    return E_SUCCESS;
}

TextElement* EnrichedText::GetTextElementAt(int elementIndex) const {
    if (elementIndex < 0 || elementIndex >= static_cast<int>(__elements.size())) return nullptr;
    return __elements[elementIndex];
}

int EnrichedText::GetTextElementCount() const { return static_cast<int>(__elements.size()); }

result EnrichedText::SetSize(const Dimension& size) { return SetSize(size.width, size.height); }

result EnrichedText::SetSize(int width, int height) {
    if (!__constructed) return E_INVALID_STATE;
    if (width <= 0 || height <= 0) return E_INVALID_ARG;
    __width = width;
    __height = height;
    Invalidate();
    return E_SUCCESS;
}

Dimension EnrichedText::GetSize() const { return Dimension(__width, __height); }
int EnrichedText::GetWidth() const { return __width; }
int EnrichedText::GetHeight() const { return __height; }

result EnrichedText::SetHorizontalAlignment(TextHorizontalAlignment alignment) {
    if (alignment < TEXT_ALIGNMENT_LEFT || alignment > TEXT_ALIGNMENT_RIGHT) return E_INVALID_ARG;
    __hAlign = alignment;
    Invalidate();
    return E_SUCCESS;
}
TextHorizontalAlignment EnrichedText::GetHorizontalAlignment() const { return __hAlign; }

result EnrichedText::SetVerticalAlignment(TextVerticalAlignment alignment) {
    if (alignment < TEXT_ALIGNMENT_TOP || alignment > TEXT_ALIGNMENT_BASELINE) return E_INVALID_ARG;
    __vAlign = alignment;
    Invalidate();
    return E_SUCCESS;
}
TextVerticalAlignment EnrichedText::GetVerticalAlignment() const { return __vAlign; }

result EnrichedText::SetTextWrapStyle(TextWrap wrap) {
    if (const result r = Sim::TakeInjectedFailure("EnrichedText::SetTextWrapStyle")) return r;
    if (wrap < TEXT_WRAP_NONE || wrap > TEXT_WRAP_WORD_WRAP) return E_INVALID_ARG;
    __wrap = wrap;
    Invalidate();
    return E_SUCCESS;
}
TextWrap EnrichedText::GetTextWrapStyle() const { return __wrap; }

result EnrichedText::SetTextAbbreviationEnabled(bool enable) {
    __abbreviate = enable;
    Invalidate();
    return E_SUCCESS;
}
bool EnrichedText::IsTextAbbreviationEnabled() const { return __abbreviate; }

// Lays out now even when nothing changed, whereas the getters below lay out only when the text is
// dirty.
result EnrichedText::Refresh() {
    if (!__constructed) return E_INVALID_STATE;
    Layout();
    return E_SUCCESS;
}

// Counts every character of every element, newlines included, whether or not it is shown.
int EnrichedText::GetTextLength() const {
    int n = 0;
    for (const TextElement* e : __elements) n += e->GetText().GetLength();
    return n;
}

// Counts every line the text breaks into, while GetDisplayLineCount counts only the lines kept
// after abbreviation.
int EnrichedText::GetTotalLineCount() const {
    EnsureLayout();
    return __totalLineCount;
}

int EnrichedText::GetTotalLineHeight() const {
    EnsureLayout();
    return __totalLineHeight;
}

int EnrichedText::GetDisplayLineCount() const {
    EnsureLayout();
    return static_cast<int>(__lines.size());
}

const std::vector<EnrichedText::LaidOutLine>& EnrichedText::GetLaidOutLines() const {
    EnsureLayout();
    return __lines;
}

result EnrichedText::GetLinkInfoFromPosition(const Point& point, LinkInfo& linkInfo) const {
    return GetLinkInfoFromPosition(point.x, point.y, linkInfo);
}

// Finds the first line whose rows contain y, then the run whose columns contain x. An x outside
// every run of that line ends the search. An ellipsis run carries its element, so a hit on it
// reports that element's link too.
result EnrichedText::GetLinkInfoFromPosition(int x, int y, LinkInfo& linkInfo) const {
    if (const result r = Sim::TakeInjectedFailure("EnrichedText::GetLinkInfoFromPosition")) return r;
    EnsureLayout();
    for (const LaidOutLine& line : __lines) {
        if (y < line.y || y >= line.y + line.height) continue;
        for (const LaidOutRun& run : line.runs) {
            if (x < run.x || x >= run.x + run.width) continue;
            const TextElement* e = run.element;
            if (e->GetLinkType() == LINK_TYPE_NONE) return E_OBJ_NOT_FOUND;
            linkInfo = LinkInfo(e->GetText(), e->GetLinkType(), e->GetLink());
            return E_SUCCESS;
        }
        return E_OBJ_NOT_FOUND;
    }
    return E_OBJ_NOT_FOUND;
}

// Layout is const but rewrites the cached lines, totals and flag. Each query therefore lays out
// lazily after any setter has marked the text dirty.
void EnrichedText::EnsureLayout() const {
    if (__dirty) Layout();
}

// Clears the results before the constructed check, so an unconstructed text reports zero lines.
void EnrichedText::Layout() const {
    __dirty = false;
    __lines.clear();
    __totalLineCount = 0;
    __totalLineHeight = 0;
    if (!__constructed) return;

    // Styles and the joined text.
    std::vector<Style> styles;
    std::vector<Glyph> glyphs;
    styles.reserve(__elements.size());
    for (std::size_t ei = 0; ei < __elements.size(); ++ei) {
        Font font = __elements[ei]->GetFont();
        Style st{font.IsBold(), font.GetSize(), Sim::TextMetrics::Line(font.IsBold(), font.GetSize())};
        styles.push_back(st);
        String text = __elements[ei]->GetText();
        const wchar_t* p = text.GetPointer();
        for (int i = 0; i < text.GetLength(); ++i) {
            long adv = p[i] == L'\n' ? 0 : Sim::TextMetrics::Advance16(st.bold, st.size, p[i]);
            glyphs.push_back(Glyph{static_cast<int>(ei), i, p[i], adv});
        }
    }

    // Break into lines.
    const long limit = static_cast<long>(__width) * kOne;
    const int n = static_cast<int>(glyphs.size());
    std::vector<RawLine> raw;
    int start = 0;
    long current = 0;
    for (int i = 0; i < n; ++i) {
        const Glyph& g = glyphs[i];
        // The newline glyph is left out of the line, but its element is kept so an empty line
        // still takes that font's height.
        if (g.ch == L'\n') {
            raw.push_back(RawLine{start, i, g.element});
            start = i + 1;
            current = 0;
            continue;
        }
        // Only a non-space glyph triggers a break, so spaces may hang past the width. The i >
        // start test keeps at least one glyph per line, so a glyph wider than the box sits alone
        // on its line.
        if (__wrap != TEXT_WRAP_NONE && !IsSpace(g.ch) && i > start && current + g.advance > limit) {
            int brk = -1;
            if (__wrap == TEXT_WRAP_WORD_WRAP) {
                // Looks back for the start of the current word. If the word began at the line's
                // start there is none, and the break falls at i, mid-word. For a width of 10 px
                // and 3 px glyphs "ab cd", c would reach 12 px, so brk is 3 and the first line is
                // "ab ".
                for (int k = i; k > start; --k) {
                    if (IsSpace(glyphs[k - 1].ch) && !IsSpace(glyphs[k].ch)) {
                        brk = k;
                        break;
                    }
                }
            }
            if (brk < 0) brk = i;
            raw.push_back(RawLine{start, brk, -1});
            start = brk;
            current = 0;
            // Glyphs from the break up to i move to the new line, so their widths seed its running
            // total.
            for (int k = start; k < i; ++k) current += glyphs[k].advance;
        }
        current += g.advance;
    }
    // Text ending in "\n" gets no extra empty line, and empty text gives no lines at all.
    if (start < n) raw.push_back(RawLine{start, n, -1});

    // Vertical metrics of every line; the total height covers all of them.
    struct Measured {
        RawLine raw;
        int ascent;
        int descent;
    };
    std::vector<Measured> measured;
    measured.reserve(raw.size());
    for (const RawLine& r : raw) {
        int ascent = 0;
        int descent = 0;
        if (r.begin == r.end) {
            const Style& st = styles[r.endingElement >= 0 ? r.endingElement : 0];
            ascent = st.metrics.ascent;
            descent = st.metrics.descent;
        }
        // A line's height is the largest ascent plus the largest descent among its glyphs' fonts,
        // and the two may come from different elements.
        for (int i = r.begin; i < r.end; ++i) {
            const Style& st = styles[glyphs[i].element];
            ascent = std::max(ascent, st.metrics.ascent);
            descent = std::max(descent, st.metrics.descent);
        }
        measured.push_back(Measured{r, ascent, descent});
        __totalLineHeight += ascent + descent;
    }
    __totalLineCount = static_cast<int>(measured.size());

    // The displayed lines.
    int shown = static_cast<int>(measured.size());
    bool cut = false;
    // Keeps lines while their summed height fits __height, but never fewer than one, even when the
    // first line alone is taller.
    if (__abbreviate && shown > 0) {
        int height = 0;
        int fit = 0;
        for (const Measured& m : measured) {
            if (height + m.ascent + m.descent > __height) break;
            height += m.ascent + m.descent;
            ++fit;
        }
        if (fit < 1) fit = 1;
        cut = fit < shown;
        shown = fit;
    }

    for (int li = 0; li < shown; ++li) {
        const Measured& m = measured[li];
        int end = m.raw.end;
        long visible = 0;
        for (int i = m.raw.begin; i < end; ++i) visible += glyphs[i].advance;
        long trailing = 0;
        // Trailing spaces are dropped from the width so they neither shift aligned lines nor
        // trigger an ellipsis.
        for (int i = end - 1; i >= m.raw.begin && IsSpace(glyphs[i].ch); --i) trailing += glyphs[i].advance;
        visible -= trailing;

        bool ellipsis = false;
        long ellipsisWidth = 0;
        int ellipsisElement = -1;
        // An ellipsis goes on the last kept line when lines were cut, or on any line wider than
        // the box.
        if (__abbreviate && ((cut && li == shown - 1) || visible > limit)) {
            ellipsis = true;
            ellipsisElement =
                end > m.raw.begin ? glyphs[end - 1].element : (m.raw.endingElement >= 0 ? m.raw.endingElement : 0);
            // Shorten until the kept text and "..." fit the width.
            for (;;) {
                // Each pass trims trailing spaces, measures what is left and prices "..." in the
                // font of the last kept glyph, then drops one more glyph if the two overflow. With
                // a limit of 10 px and 3 px of dots, glyphs are dropped until the kept text is 7
                // px or less.
                int e = end;
                while (e > m.raw.begin && IsSpace(glyphs[e - 1].ch)) --e;
                long kept = 0;
                for (int i = m.raw.begin; i < e; ++i) kept += glyphs[i].advance;
                if (e > m.raw.begin) ellipsisElement = glyphs[e - 1].element;
                const Style& st = styles[ellipsisElement];
                ellipsisWidth = 3 * Sim::TextMetrics::Advance16(st.bold, st.size, L'.');
                end = e;
                visible = kept;
                if (kept + ellipsisWidth <= limit || end == m.raw.begin) break;
                --end;
            }
        }

        LaidOutLine line;
        line.x = 0;
        line.y = 0;
        line.ascent = m.ascent;
        line.height = m.ascent + m.descent;
        long pos = 0;
        // Consecutive glyphs of one element form one run. The start x is rounded down and the end
        // rounded up, so runs touch without gaps: a run starting at 1.5 px and 2 px wide gets x 1
        // and width 3.
        for (int i = m.raw.begin; i < end;) {
            int element = glyphs[i].element;
            int j = i;
            long runWidth = 0;
            String text;
            while (j < end && glyphs[j].element == element) {
                text.Append(glyphs[j].ch);
                runWidth += glyphs[j].advance;
                ++j;
            }
            int x = static_cast<int>(pos / kOne);
            line.runs.push_back(
                LaidOutRun{__elements[element], element, glyphs[i].index, text, x, Ceil16(pos + runWidth) - x});
            pos += runWidth;
            i = j;
        }
        if (ellipsis) {
            int x = Ceil16(visible);
            // The ellipsis run's index is its element's text length, one past the last character,
            // because the dots are not part of that text.
            int textStart = __elements[ellipsisElement]->GetText().GetLength();
            line.runs.push_back(LaidOutRun{__elements[ellipsisElement], ellipsisElement, textStart, String(L"..."), x,
                                           Ceil16(ellipsisWidth)});
            line.width = x + Ceil16(ellipsisWidth);
        } else {
            line.width = Ceil16(visible);
        }
        __lines.push_back(std::move(line));
    }

    // Alignment.
    int blockHeight = 0;
    for (const LaidOutLine& line : __lines) blockHeight += line.height;
    // TOP and BASELINE both leave top at 0. A block taller than the box is clamped to start at 0
    // rather than above it.
    int top = 0;
    if (__vAlign == TEXT_ALIGNMENT_MIDDLE)
        top = (__height - blockHeight) / 2;
    else if (__vAlign == TEXT_ALIGNMENT_BOTTOM)
        top = __height - blockHeight;
    if (top < 0) top = 0;
    int y = top;
    for (LaidOutLine& line : __lines) {
        int left = 0;
        if (__hAlign == TEXT_ALIGNMENT_CENTER)
            left = (__width - line.width) / 2;
        else if (__hAlign == TEXT_ALIGNMENT_RIGHT)
            left = __width - line.width;
        if (left < 0) left = 0;
        line.x = left;
        line.y = y;
        // Runs were placed from 0 within the line, so each one moves by the same left offset.
        for (LaidOutRun& run : line.runs) run.x += left;
        y += line.height;
    }
}

}}  // namespace Tizen::Graphics
