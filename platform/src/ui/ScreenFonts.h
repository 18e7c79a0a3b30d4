#pragma once
// The fonts of the screen renderer: the shipped DejaVu font for every character it has,
// and the Hangul font for the characters it lacks, so Korean text shows its glyphs
// instead of missing-glyph boxes. Which font draws a character, and how far it
// advances, is Sim::TextMetrics' answer (the font files it measures with, the Hangul
// one the first of TextMetrics::HangulFontFiles() that loads: fonts-nanum, else
// fonts-noto-cjk, from tools/setup-deps.sh); without a Hangul font such text keeps the
// boxes. So a text is drawn exactly as wide as Font, EnrichedText and the programs
// measured it. One instance per process, kept for its life (the cairo faces stand on
// its FreeType faces).
#include "CairoLibrary.h"

#include <string>
#include <vector>

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace Sim {

class ScreenFonts {
public:
    // The fonts over the loaded cairo (null without a usable DejaVu font).
    static ScreenFonts* Get(const CairoLibrary& cairo);

    // The width of text as TextMetrics measures it (the sum of its characters'
    // advances, rounded up once).
    int Width(const std::wstring& text, bool bold, int size);
    // The cairo face that draws ch (null when that font did not load): the Hangul font's
    // for a character TextMetrics measures with it, else DejaVu's.
    cairo_font_face_t* FaceFor(bool bold, wchar_t ch);

private:
    explicit ScreenFonts(const CairoLibrary& cairo);
    bool Load();

    const CairoLibrary& __cairo;
    FT_Library __library;
    FT_Face __ftFaces[2][2];           // [fallback][bold]: the FreeType faces under the cairo faces
    cairo_font_face_t* __faces[2][2];  // [fallback][bold]
};

}  // namespace Sim
