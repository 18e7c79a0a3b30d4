/*
 * Font holds a style bit set, a pixel size and underline and strike-out flags; a size of 0 marks a
 * font that Construct has not accepted. Construct validates the style and size and is the only
 * place they change, and the font-name overload ignores the name. Every metric query goes to
 * Sim::TextMetrics keyed on the bold flag and the size alone, so italic, underline and strike-out
 * change no measurement. Equals and GetHashCode cover all four fields.
 */
#include <Tizen/Graphics/Font.h>

#include <Sim/TextMetrics.h>
#include <Sim/Faults.h>

namespace Tizen { namespace Graphics {

Font::Font() : __style(FONT_STYLE_MIN), __size(0), __underline(false), __strikeOut(false) {}
Font::Font(const Font& rhs) = default;
Font& Font::operator=(const Font& rhs) = default;
Font::~Font() = default;

result Font::Construct(int style, int size) {
    if (const result r = Sim::TakeInjectedFailure("Font::Construct")) return r;
    // The weight bits must equal FONT_STYLE_PLAIN or FONT_STYLE_BOLD exactly, so a style with
    // neither weight or both is refused, as is any bit outside the three style flags. ITALIC may
    // be added to either weight.
    const int weight = style & (FONT_STYLE_PLAIN | FONT_STYLE_BOLD);
    if ((style & ~(FONT_STYLE_PLAIN | FONT_STYLE_BOLD | FONT_STYLE_ITALIC)) != 0 ||
        (weight != FONT_STYLE_PLAIN && weight != FONT_STYLE_BOLD) || size < 1) {
        return E_INVALID_ARG;
    }
    __style = style;
    __size = size;
    return E_SUCCESS;
}

result Font::Construct(const Tizen::Base::String& /*fontName*/, int style, int size) { return Construct(style, size); }

bool Font::IsConstructed() const { return __size > 0; }
int Font::GetSize() const { return __size; }
int Font::GetStyle() const { return __style; }
bool Font::IsPlain() const { return (__style & FONT_STYLE_PLAIN) != 0; }
bool Font::IsBold() const { return (__style & FONT_STYLE_BOLD) != 0; }
bool Font::IsItalic() const { return (__style & FONT_STYLE_ITALIC) != 0; }
bool Font::IsUnderlined() const { return __underline; }
bool Font::IsStrikeOut() const { return __strikeOut; }
void Font::SetUnderline(bool underline) { __underline = underline; }
void Font::SetStrikeOut(bool strikeOut) { __strikeOut = strikeOut; }

int Font::GetAscender() const { return Sim::TextMetrics::Line(IsBold(), __size).ascent; }
int Font::GetDescender() const { return Sim::TextMetrics::Line(IsBold(), __size).descent; }
int Font::GetLeading() const { return 0; }
int Font::GetMaxHeight() const { return Sim::TextMetrics::Line(IsBold(), __size).lineHeight; }

// An unconstructed font fails before the injected-failure check. The width covers the first length
// characters, while the height is always the full line height, even when length is 0.
result Font::GetTextExtent(const Tizen::Base::String& text, int length, Dimension& dim) const {
    if (!IsConstructed()) return E_INVALID_STATE;
    if (const result r = Sim::TakeInjectedFailure("Font::GetTextExtent")) return r;
    if (length < 0 || length > text.GetLength()) return E_OUT_OF_RANGE;
    dim.width = Sim::TextMetrics::TextWidth(IsBold(), __size, text.GetPointer(), length);
    dim.height = GetMaxHeight();
    return E_SUCCESS;
}

bool Font::Equals(const Tizen::Base::Object& rhs) const {
    const Font* f = dynamic_cast<const Font*>(&rhs);
    return f != nullptr && f->__style == __style && f->__size == __size && f->__underline == __underline &&
           f->__strikeOut == __strikeOut;
}

int Font::GetHashCode() const { return (__size << 8) ^ (__style << 2) ^ (__underline ? 1 : 0) ^ (__strikeOut ? 2 : 0); }

}}  // namespace Tizen::Graphics
