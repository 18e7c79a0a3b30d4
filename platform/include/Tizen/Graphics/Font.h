#pragma once
// A font of the shipped face (DejaVu Sans) in a style and a pixel size.
// Measurement comes from Sim/TextMetrics.h: deterministic, and switchable to
// fixed metrics in tests.
#include <Tizen/Base/Object.h>
#include <Tizen/Base/String.h>
#include <Tizen/Graphics/Dimension.h>

namespace Tizen { namespace Graphics {

enum FontStyle {
    FONT_STYLE_MIN = 0x0000,
    FONT_STYLE_PLAIN = 0x0001,
    FONT_STYLE_BOLD = 0x0002,
    FONT_STYLE_ITALIC = 0x0004,  // accepted; drawn and measured as upright
    FONT_STYLE_MAX = 0x00FF
};

class Font : public Tizen::Base::Object {
public:
    Font();
    Font(const Font& rhs);
    Font& operator=(const Font& rhs);
    ~Font() override;

    // style: FONT_STYLE_PLAIN or FONT_STYLE_BOLD, optionally with ITALIC.
    // E_INVALID_ARG for another style or a size < 1 (the font stays unconstructed);
    // a constructed font can be constructed again with new values.
    result Construct(int style, int size);
    // The face name is accepted for compatibility; the shipped face is used.
    result Construct(const Tizen::Base::String& fontName, int style, int size);

    bool IsConstructed() const;
    int GetSize() const;   // 0 before construction
    int GetStyle() const;  // FONT_STYLE_MIN before construction
    bool IsPlain() const;
    bool IsBold() const;
    bool IsItalic() const;
    bool IsUnderlined() const;
    bool IsStrikeOut() const;
    void SetUnderline(bool underline);
    void SetStrikeOut(bool strikeOut);

    int GetAscender() const;
    int GetDescender() const;  // positive, px below the baseline
    int GetLeading() const;    // 0: lines of one font touch
    int GetMaxHeight() const;  // ascender + descender: one line
    int GetLineHeight() const { return GetMaxHeight(); }

    // Extent of text[0..length) on one line: width = sum of advances, height =
    // GetMaxHeight(). E_INVALID_STATE before construction; E_OUT_OF_RANGE for
    // a negative length or one beyond the text.
    result GetTextExtent(const Tizen::Base::String& text, int length, Dimension& dim) const;

    bool Equals(const Tizen::Base::Object& rhs) const override;
    int GetHashCode() const override;

private:
    int __style;
    int __size;
    bool __underline;
    bool __strikeOut;
};

}}  // namespace Tizen::Graphics
