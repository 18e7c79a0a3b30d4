#pragma once
// Text measurement shared by Font, EnrichedText and the screen renderer.
//
// By default every width and height comes from FreeType over the shipped font
// (DejaVu Sans: DejaVuSans.ttf for plain, DejaVuSans-Bold.ttf for bold, from
// /usr/share/fonts/truetype/dejavu/, or in a test build $VARNEK_FONT_DIR), at a pixel size equal
// to the platform font size. A character DejaVu lacks that the Hangul font has
// (Korean: the first of HangulFontFiles() that loads) is measured with the
// Hangul font, the one the screen renderer draws it with, so text is laid out
// as wide as it is drawn. Widths are the unhinted advances without kerning
// (the screen renderer places each glyph at them), summed in 1/65536 px and
// rounded up once per run, so a result never depends on hinting or on where a
// run is cut. A character neither font has measures as DejaVu's missing-glyph
// box; control characters (< U+0020) measure 0. Line heights are DejaVu's.
//
// Tests that need exact numbers switch to fixed metrics: every character then
// advances size * advancePercent / 100 px (rounded down, at least 1) and a line
// is size * lineHeightPercent / 100 px high (ascent 80 % of it, the rest descent).
#include <string>
#include <vector>

namespace Sim { namespace TextMetrics {

struct LineMetrics {
    int ascent;      // px above the baseline
    int descent;     // px below the baseline
    int lineHeight;  // ascent + descent: the height of one text line
};

// The font file of a style (bold or plain); the renderer draws with the same file.
std::string FontFile(bool bold);

// The Hangul font files looked for, in order: in a test build $VARNEK_HANGUL_FONT (plain
// and bold alike) first when set, then fonts-nanum's and fonts-noto-cjk's.
std::vector<std::string> HangulFontFiles(bool bold);
// The Hangul font file of a style in use (the first of HangulFontFiles() that loads
// and has Hangul syllables); "" when none does.
std::string HangulFontFile(bool bold);
// True when ch is measured and drawn in the Hangul font: DejaVu lacks it, the
// Hangul font has it.
bool UsesHangulFont(bool bold, wchar_t ch);

// False when the font cannot be loaded (then widths and heights are 0).
bool Available();

// Width in px of text[0..length) at the given pixel size, as one run.
int TextWidth(bool bold, int size, const wchar_t* text, int length);
// Advance of one character in 1/65536 px (for callers that sum runs themselves).
long Advance16(bool bold, int size, wchar_t ch);
LineMetrics Line(bool bold, int size);
// The lines a label width px wide shows text in: a word (with the blank after it) goes to the
// next line when the line would grow wider than the label; "\n" ends a line.
std::vector<std::wstring> WrapWords(const std::wstring& text, bool bold, int size, int width);

// Fixed metrics for exact-layout tests; UseFont() returns to FreeType.
void UseFixed(int advancePercent, int lineHeightPercent);
void UseFont();
bool IsFixed();

}}  // namespace Sim::TextMetrics
