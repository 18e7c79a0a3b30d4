// Text measurement over FreeType, the shipped DejaVu Sans font and a Hangul
// font for the characters DejaVu lacks, with a switch to fixed metrics for
// exact-layout tests (see Sim/TextMetrics.h).
#include <Sim/TextMetrics.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <cstdint>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

namespace Sim { namespace TextMetrics {
namespace {

// Directory of the two DejaVu Sans files; FontFile lets VARNEK_FONT_DIR replace it in test-hook
// builds.
constexpr const char* kDefaultFontDir = "/usr/share/fonts/truetype/dejavu";

// Process-wide measurement state behind one mutex: the FreeType library, the plain and bold faces,
// their lazily loaded Hangul fallbacks, a cache of glyph advances, and the fixed-metrics switch
// with its two percentages.
struct Engine {
    std::mutex mutex;
    bool initTried = false;
    FT_Library library = nullptr;
    FT_Face faces[2] = {nullptr, nullptr};   // [0] plain, [1] bold
    int faceSize[2] = {0, 0};                // pixel size each face is set to
    FT_Face hangul[2] = {nullptr, nullptr};  // the Hangul font of each style, or null
    int hangulSize[2] = {0, 0};
    std::string hangulFile[2];
    bool hangulTried[2] = {false, false};
    // Advance per (bold, pixel size, character) in 16.16 fixed point; only font-mode lookups fill
    // it, including zero for a glyph that failed, which is then never retried.
    std::map<std::tuple<bool, int, wchar_t>, long> advances;
    bool fixed = false;
    // Fixed-mode glyph advance as a percentage of the pixel size.
    int advancePercent = 50;
    // Fixed-mode line height as a percentage of the pixel size.
    int lineHeightPercent = 125;

    ~Engine() {
        for (FT_Face f : faces) {
            if (f) FT_Done_Face(f);
        }
        for (FT_Face f : hangul) {
            if (f) FT_Done_Face(f);
        }
        if (library) FT_Done_FreeType(library);
    }

    // Called with the mutex held.
    bool Init() {
        // Loading is attempted only once; later calls just report whether both faces loaded, so a
        // missing font file is never retried.
        if (initTried) return faces[0] != nullptr && faces[1] != nullptr;
        initTried = true;
        if (FT_Init_FreeType(&library) != 0) {
            library = nullptr;
            return false;
        }
        for (int i = 0; i < 2; ++i) {
            // Index 1 is the bold face, matching the faces array.
            std::string file = FontFile(i == 1);
            if (FT_New_Face(library, file.c_str(), 0, &faces[i]) != 0) faces[i] = nullptr;
        }
        return faces[0] != nullptr && faces[1] != nullptr;
    }

    // The Hangul font of style i, loaded when first asked for (a screen without a character
    // DejaVu lacks never loads it); null when none loads. Called with the mutex held, after Init.
    FT_Face HangulFace(int i) {
        // Each style's candidate list is walked at most once; without a FreeType library there is
        // nothing to load.
        if (hangulTried[i] || library == nullptr) return hangul[i];
        hangulTried[i] = true;
        for (const std::string& candidate : HangulFontFiles(i == 1)) {
            FT_Face face = nullptr;
            if (FT_New_Face(library, candidate.c_str(), 0, &face) != 0) continue;
            // Only a font that has Hangul syllables stands in for them.
            if (FT_Get_Char_Index(face, 0xAC00) == 0) {
                FT_Done_Face(face);
                continue;
            }
            // The first candidate that opens and has the test syllable wins; rejected faces are
            // released.
            hangul[i] = face;
            hangulFile[i] = candidate;
            break;
        }
        return hangul[i];
    }

    // True when ch is drawn in the Hangul font. Called with the mutex held.
    bool InHangulLocked(bool bold, wchar_t ch) {
        // Control characters below 0x20 and a failed Init never route to the Hangul font.
        if (!Init() || static_cast<std::uint32_t>(ch) < 0x20u) return false;
        const int i = bold ? 1 : 0;
        // A character the DejaVu face has is drawn in DejaVu even if the Hangul font has it too.
        if (FT_Get_Char_Index(faces[i], static_cast<FT_ULong>(ch)) != 0) return false;
        FT_Face face = HangulFace(i);
        return face != nullptr && FT_Get_Char_Index(face, static_cast<FT_ULong>(ch)) != 0;
    }

    // Only called after InHangulLocked chose the Hangul face, so Init and HangulFace have run; the
    // pixel size is reset only when it changes.
    FT_Face HangulAt(bool bold, int size) {
        const int i = bold ? 1 : 0;
        if (hangul[i] == nullptr || size <= 0) return nullptr;
        if (hangulSize[i] != size) {
            if (FT_Set_Pixel_Sizes(hangul[i], 0, static_cast<FT_UInt>(size)) != 0) return nullptr;
            hangulSize[i] = size;
        }
        return hangul[i];
    }

    // FreeType holds one size per face, so alternating sizes re-set it each time; faceSize avoids
    // the call when the size repeats.
    FT_Face FaceAt(bool bold, int size) {
        if (!Init() || size <= 0) return nullptr;
        int i = bold ? 1 : 0;
        if (faceSize[i] != size) {
            if (FT_Set_Pixel_Sizes(faces[i], 0, static_cast<FT_UInt>(size)) != 0) return nullptr;
            faceSize[i] = size;
        }
        return faces[i];
    }

    // Returns a 16.16 advance; control characters and non-positive sizes give 0.
    long AdvanceLocked(bool bold, int size, wchar_t ch) {
        if (size <= 0 || static_cast<std::uint32_t>(ch) < 0x20u) return 0;
        if (fixed) {
            // Size 20 at 50% gives 10 px, returned as 10<<16 = 655360; the result is at least 1 px
            // and skips the cache.
            long px = static_cast<long>(size) * advancePercent / 100;
            if (px < 1) px = 1;
            return px << 16;
        }
        auto key = std::make_tuple(bold, size, ch);
        auto it = advances.find(key);
        if (it != advances.end()) return it->second;
        long value = 0;
        FT_Face face = InHangulLocked(bold, ch) ? HangulAt(bold, size) : FaceAt(bold, size);
        if (face) {
            FT_UInt glyph = FT_Get_Char_Index(face, static_cast<FT_ULong>(ch));
            FT_Fixed adv = 0;
            // FT_Get_Advance with an unscaled-off load gives the advance in 16.16, matching the
            // fixed path.
            if (FT_Get_Advance(face, glyph, FT_LOAD_NO_HINTING, &adv) == 0) value = adv;
        }
        advances.emplace(key, value);
        return value;
    }
};

Engine& TheEngine() {
    // A function-local static is built on first use, with thread-safe initialisation, and
    // destroyed at exit, releasing the faces before the library.
    static Engine engine;
    return engine;
}

// Ceiling division for non-negative values: 655361/65536 gives 11.
int CeilDiv(long a, long b) { return static_cast<int>((a + b - 1) / b); }

}  // namespace

std::string FontFile(bool bold) {
    std::string dir = kDefaultFontDir;
#ifdef VARNEK_TEST_HOOKS
    const char* env = std::getenv("VARNEK_FONT_DIR");
    if (env && *env) dir = env;
#endif
    return dir + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
}

// Candidates in trial order: the VARNEK_HANGUL_FONT file in test-hook builds, then Nanum Gothic,
// then Noto Sans CJK of the matching weight.
std::vector<std::string> HangulFontFiles(bool bold) {
    std::vector<std::string> files;
#ifdef VARNEK_TEST_HOOKS
    const char* env = std::getenv("VARNEK_HANGUL_FONT");
    if (env != nullptr && *env != '\0') files.push_back(env);
#endif
    if (bold) {
        files.push_back("/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf");
        files.push_back("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc");
    } else {
        files.push_back("/usr/share/fonts/truetype/nanum/NanumGothic.ttf");
        files.push_back("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
    }
    return files;
}

// Forces the Hangul font of that style to load and returns the file chosen, or an empty path when
// none qualified.
std::string HangulFontFile(bool bold) {
    Engine& e = TheEngine();
    std::lock_guard<std::mutex> lock(e.mutex);
    e.Init();
    e.HangulFace(bold ? 1 : 0);
    return e.hangulFile[bold ? 1 : 0];
}

bool UsesHangulFont(bool bold, wchar_t ch) {
    Engine& e = TheEngine();
    std::lock_guard<std::mutex> lock(e.mutex);
    return e.InHangulLocked(bold, ch);
}

bool Available() {
    Engine& e = TheEngine();
    std::lock_guard<std::mutex> lock(e.mutex);
    // Fixed mode needs no font files, so it reports available even where DejaVu is missing.
    return e.fixed || e.Init();
}

long Advance16(bool bold, int size, wchar_t ch) {
    Engine& e = TheEngine();
    std::lock_guard<std::mutex> lock(e.mutex);
    return e.AdvanceLocked(bold, size, ch);
}

// Advances are summed in 16.16 and rounded up once, so three glyphs of 7.5 px give 22.5 and then
// 23, not 24.
int TextWidth(bool bold, int size, const wchar_t* text, int length) {
    if (!text || length <= 0 || size <= 0) return 0;
    Engine& e = TheEngine();
    std::lock_guard<std::mutex> lock(e.mutex);
    long total = 0;
    for (int i = 0; i < length; ++i) total += e.AdvanceLocked(bold, size, text[i]);
    return CeilDiv(total, 65536);
}

LineMetrics Line(bool bold, int size) {
    LineMetrics m{0, 0, 0};
    if (size <= 0) return m;
    Engine& e = TheEngine();
    std::lock_guard<std::mutex> lock(e.mutex);
    if (e.fixed) {
        // Size 16 at 125% gives lineHeight 20, ascent 16 and descent 4; ascent is four fifths,
        // rounded down.
        m.lineHeight = size * e.lineHeightPercent / 100;
        if (m.lineHeight < 1) m.lineHeight = 1;
        m.ascent = m.lineHeight * 4 / 5;
        m.descent = m.lineHeight - m.ascent;
        return m;
    }
    if (!e.Init()) return m;
    // Only the DejaVu face is consulted; Hangul glyphs do not change the line metrics.
    FT_Face face = e.faces[bold ? 1 : 0];
    // From the font's design units, so the numbers do not depend on the FreeType
    // version's rounding of scaled metrics.
    long upem = face->units_per_EM > 0 ? face->units_per_EM : 2048;
    long asc = face->ascender > 0 ? face->ascender : 0;
    long desc = face->descender < 0 ? -face->descender : 0;
    // With 2048 units per em, an ascender of 1900 and size 16: ceil(30400/2048) = 15.
    m.ascent = CeilDiv(asc * size, upem);
    m.descent = CeilDiv(desc * size, upem);
    m.lineHeight = m.ascent + m.descent;
    return m;
}

// Greedy word wrap: each word carries its one trailing space, a word that does not fit starts a
// new line, and a word wider than width still gets a line of its own without being split. Each
// '\n' ends a line, and the end of text always closes one, so empty text yields one empty line and
// a trailing '\n' yields an empty last line. For "ab cd", where "ab " fits but "ab cd" does not,
// the result is "ab " and "cd".
std::vector<std::wstring> WrapWords(const std::wstring& text, bool bold, int size, int width) {
    auto widthOf = [&](const std::wstring& s) { return TextWidth(bold, size, s.c_str(), static_cast<int>(s.size())); };
    std::vector<std::wstring> lines;
    std::wstring line;
    std::size_t i = 0;
    while (i <= text.size()) {
        if (i == text.size() || text[i] == L'\n') {
            lines.push_back(line);
            line.clear();
            if (i == text.size()) break;
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && text[end] != L' ' && text[end] != L'\n') ++end;
        // A run of spaces yields the first space with the word and each further space as its own
        // one-space word.
        if (end < text.size() && text[end] == L' ') ++end;
        const std::wstring word = text.substr(i, end - i);
        // The width test includes the word's trailing space; an empty line always takes the word.
        if (!line.empty() && widthOf(line + word) > width) {
            lines.push_back(line);
            line.clear();
        }
        line += word;
        i = end;
    }
    return lines;
}

void UseFixed(int advancePercent, int lineHeightPercent) {
    Engine& e = TheEngine();
    std::lock_guard<std::mutex> lock(e.mutex);
    e.fixed = true;
    // Non-positive percentages become 1 so every fixed metric stays positive.
    e.advancePercent = advancePercent > 0 ? advancePercent : 1;
    e.lineHeightPercent = lineHeightPercent > 0 ? lineHeightPercent : 1;
}

void UseFont() {
    Engine& e = TheEngine();
    std::lock_guard<std::mutex> lock(e.mutex);
    // Cached advances are still valid here, since fixed mode never writes to the cache.
    e.fixed = false;
}

bool IsFixed() {
    Engine& e = TheEngine();
    std::lock_guard<std::mutex> lock(e.mutex);
    return e.fixed;
}

}}  // namespace Sim::TextMetrics
