#pragma once
// The fonts of the screen renderer: the shipped DejaVu font (the file Sim::TextMetrics
// measures with) for every character it has, and a Hangul font for the characters it
// lacks, so Korean text shows its glyphs instead of missing-glyph boxes. The Hangul font
// is the first of HangulFontFiles() that loads (fonts-nanum, else fonts-noto-cjk, from
// tools/setup-deps.sh); without one such text keeps the boxes.
//
// A text is drawn as runs, each in the font that has its characters. Widths of DejaVu
// runs are TextMetrics' (the programs lay their controls out with them); Hangul runs
// measure with the Hangul font's unhinted advances. One instance per process, kept for
// its life (the cairo faces stand on its FreeType faces).
#include "CairoLibrary.h"

#include <mutex>
#include <string>
#include <vector>

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace Sim {

class ScreenFonts {
public:
    // The fonts over the loaded cairo (null without a usable DejaVu font).
    static ScreenFonts* Get(const CairoLibrary& cairo);

    // The Hangul font files looked for, in order: $VARNEK_HANGUL_FONT (plain and bold
    // alike) first when set, then fonts-nanum's and fonts-noto-cjk's.
    static std::vector<std::string> HangulFontFiles(bool bold);

    struct Run {
        std::wstring text;
        bool fallback;  // drawn in the Hangul font
        int width;      // px at the size asked
    };
    // text cut into runs by the font that draws each character.
    std::vector<Run> Runs(const std::wstring& text, bool bold, int size);
    // The width of text drawn as Runs() cuts it.
    int Width(const std::wstring& text, bool bold, int size);
    // The cairo face of a run (null when that font did not load).
    cairo_font_face_t* Face(bool fallback, bool bold);
    // True when a Hangul font loaded for that style.
    bool HasFallback(bool bold);

private:
    explicit ScreenFonts(const CairoLibrary& cairo);
    bool Load();
    // True when the character is drawn in the Hangul font. Called with the mutex held.
    bool UsesFallback(bool bold, wchar_t ch) const;
    long FallbackAdvance16(bool bold, int size, wchar_t ch) const;

    const CairoLibrary& __cairo;
    std::mutex __mutex;
    FT_Library __library;
    FT_Face __primary[2];              // [0] plain, [1] bold
    FT_Face __fallback[2];             // the Hangul font, or null
    cairo_font_face_t* __faces[2][2];  // [fallback][bold]
};

}  // namespace Sim
