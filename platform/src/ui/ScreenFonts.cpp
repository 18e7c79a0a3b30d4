/*
 * Loads, once per process, the FreeType and cairo font faces the screen renderer draws with, and
 * answers which face draws a character and how wide a text is. Get builds the single instance
 * through Load. Load fills 2×2 tables indexed by fallback (0 the main font, 1 the Hangul font) and
 * by boldness. Width reads only TextMetrics advances, while FaceFor reads the face table together
 * with TextMetrics' choice of font, so drawing and measuring agree.
 */
#include "ScreenFonts.h"

#include <Sim/TextMetrics.h>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace Sim {

namespace {

// Rounds a 16.16 fixed-point advance up to whole pixels: 65536 gives 1, 65537 gives 2, and 0 stays
// 0.
int CeilPx(long advance16) { return static_cast<int>((advance16 + 65535) / 65536); }

}  // namespace

ScreenFonts::ScreenFonts(const CairoLibrary& cairo) : __cairo(cairo), __library(nullptr), __ftFaces{}, __faces{} {}

// Only the first call's cairo is used, because the static is built once. Later calls return that
// same instance, or null for the rest of the process if the first Load failed, whatever they pass.
ScreenFonts* ScreenFonts::Get(const CairoLibrary& cairo) {
    // Never deleted: cairo faces made over the FreeType faces live as long as the process.
    static ScreenFonts* pFonts = [&cairo] {
        auto* pLoaded = new ScreenFonts(cairo);
        if (!pLoaded->Load()) {
            delete pLoaded;
            return static_cast<ScreenFonts*>(nullptr);
        }
        return pLoaded;
    }();
    return pFonts;
}

bool ScreenFonts::Load() {
    if (FT_Init_FreeType(&__library) != 0) {
        __library = nullptr;
        return false;
    }
    for (int bold = 0; bold < 2; ++bold) {
        // The very files TextMetrics measures with.
        const std::string files[2] = {TextMetrics::FontFile(bold != 0), TextMetrics::HangulFontFile(bold != 0)};
        for (int fallback = 0; fallback < 2; ++fallback) {
            // An empty file name means TextMetrics names no such font, so that slot stays null.
            if (files[fallback].empty()) continue;
            FT_Face face = nullptr;
            if (FT_New_Face(__library, files[fallback].c_str(), 0, &face) != 0) {
                // A main font that will not load fails the whole load. A Hangul font that will not
                // load only leaves its slot null.
                if (fallback == 0) return false;
                continue;
            }
            __ftFaces[fallback][bold] = face;
            __faces[fallback][bold] = __cairo.ft_font_face_create_for_ft_face(face, 0);
        }
    }
    // Success needs both the regular and the bold main faces; the Hangul faces are optional.
    return __faces[0][0] != nullptr && __faces[0][1] != nullptr;
}

int ScreenFonts::Width(const std::wstring& text, bool bold, int size) {
    long advance = 0;
    // Advances are summed in fixed point and rounded once. Three characters of 10.5 px each give
    // 32, not the 33 that rounding each one would give.
    for (wchar_t ch : text) advance += TextMetrics::Advance16(bold, size, ch);
    return CeilPx(advance);
}

cairo_font_face_t* ScreenFonts::FaceFor(bool bold, wchar_t ch) {
    const int style = bold ? 1 : 0;
    // The Hangul face is picked only when it loaded and TextMetrics measures ch with it. Otherwise
    // the main face is used, which is non-null whenever Load succeeded.
    if (__faces[1][style] != nullptr && TextMetrics::UsesHangulFont(bold, ch)) return __faces[1][style];
    return __faces[0][style];
}

}  // namespace Sim
