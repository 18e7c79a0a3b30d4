#include "ScreenFonts.h"

#include <Sim/TextMetrics.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <cstdint>
#include <cstdlib>

namespace Sim {

namespace {

int CeilPx(long advance16) { return static_cast<int>((advance16 + 65535) / 65536); }

}  // namespace

ScreenFonts::ScreenFonts(const CairoLibrary& cairo)
    : __cairo(cairo), __library(nullptr), __primary{}, __fallback{}, __faces{} {}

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

std::vector<std::string> ScreenFonts::HangulFontFiles(bool bold) {
    std::vector<std::string> files;
    const char* env = std::getenv("VARNEK_HANGUL_FONT");
    if (env != nullptr && *env != '\0') files.push_back(env);
    if (bold) {
        files.push_back("/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf");
        files.push_back("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc");
    } else {
        files.push_back("/usr/share/fonts/truetype/nanum/NanumGothic.ttf");
        files.push_back("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
    }
    return files;
}

bool ScreenFonts::Load() {
    if (FT_Init_FreeType(&__library) != 0) {
        __library = nullptr;
        return false;
    }
    for (int bold = 0; bold < 2; ++bold) {
        if (FT_New_Face(__library, TextMetrics::FontFile(bold != 0).c_str(), 0, &__primary[bold]) != 0) return false;
        __faces[0][bold] = __cairo.ft_font_face_create_for_ft_face(__primary[bold], 0);
        for (const std::string& file : HangulFontFiles(bold != 0)) {
            FT_Face face = nullptr;
            if (FT_New_Face(__library, file.c_str(), 0, &face) != 0) continue;
            // Only a font that has Hangul syllables stands in for them.
            if (FT_Get_Char_Index(face, 0xAC00) == 0) {
                FT_Done_Face(face);
                continue;
            }
            __fallback[bold] = face;
            __faces[1][bold] = __cairo.ft_font_face_create_for_ft_face(face, 0);
            break;
        }
    }
    return __faces[0][0] != nullptr && __faces[0][1] != nullptr;
}

bool ScreenFonts::UsesFallback(bool bold, wchar_t ch) const {
    const int i = bold ? 1 : 0;
    if (__fallback[i] == nullptr || static_cast<std::uint32_t>(ch) < 0x20u) return false;
    if (FT_Get_Char_Index(__primary[i], static_cast<FT_ULong>(ch)) != 0) return false;
    return FT_Get_Char_Index(__fallback[i], static_cast<FT_ULong>(ch)) != 0;
}

long ScreenFonts::FallbackAdvance16(bool bold, int size, wchar_t ch) const {
    FT_Face face = __fallback[bold ? 1 : 0];
    const FT_UInt glyph = FT_Get_Char_Index(face, static_cast<FT_ULong>(ch));
    FT_Fixed units = 0;
    if (FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &units) != 0) return 0;
    const long upem = face->units_per_EM > 0 ? face->units_per_EM : 1000;
    return static_cast<long>((static_cast<long long>(units) * size * 65536) / upem);
}

std::vector<ScreenFonts::Run> ScreenFonts::Runs(const std::wstring& text, bool bold, int size) {
    std::vector<Run> runs;
    std::lock_guard<std::mutex> lock(__mutex);
    long advance = 0;
    for (wchar_t ch : text) {
        const bool fallback = UsesFallback(bold, ch);
        if (runs.empty() || runs.back().fallback != fallback) {
            if (!runs.empty()) runs.back().width = CeilPx(advance);
            runs.push_back(Run{std::wstring(), fallback, 0});
            advance = 0;
        }
        runs.back().text.push_back(ch);
        advance += fallback ? FallbackAdvance16(bold, size, ch) : TextMetrics::Advance16(bold, size, ch);
    }
    if (!runs.empty()) runs.back().width = CeilPx(advance);
    return runs;
}

int ScreenFonts::Width(const std::wstring& text, bool bold, int size) {
    int width = 0;
    for (const Run& run : Runs(text, bold, size)) width += run.width;
    return width;
}

cairo_font_face_t* ScreenFonts::Face(bool fallback, bool bold) { return __faces[fallback ? 1 : 0][bold ? 1 : 0]; }

bool ScreenFonts::HasFallback(bool bold) { return __faces[1][bold ? 1 : 0] != nullptr; }

}  // namespace Sim
