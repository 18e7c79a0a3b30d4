#pragma once
// Helpers of the UI driver tests: finding controls in a screen dump, checking that
// a PNG file holds a picture, and looking at its pixels.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace UiDriverTest {

// A check button's pictures (its dump's "bitmaps") as the screens dress their check boxes: the
// box in both states, and the tick (ticked or not) in both states at the box's corner.
inline void ExpectCheckBoxPictures(const nlohmann::json& bitmaps, bool ticked) {
    const std::string tick = ticked ? "00_check_checking.png" : "00_check_unchecking.png";
    EXPECT_EQ("00_check_bg.png", bitmaps["normalBackground"]["source"]);
    EXPECT_EQ("00_check_bg_press.png", bitmaps["pressedBackground"]["source"]);
    for (const char* state : {"normal", "pressed"}) {
        EXPECT_EQ(tick, bitmaps[state]["source"]) << state;
        EXPECT_EQ(nlohmann::json::array({0, 0}), bitmaps[state]["position"]) << state;
    }
}

// The first node named name in a dump (form, then popups), or null.
inline const nlohmann::json* FindNode(const nlohmann::json& node, const std::string& name) {
    if (node.is_object()) {
        if (node.value("name", std::string()) == name) return &node;
        for (const char* key : {"form", "children", "popups"}) {
            auto it = node.find(key);
            if (it != node.end())
                if (const nlohmann::json* found = FindNode(*it, name)) return found;
        }
    } else if (node.is_array()) {
        for (const nlohmann::json& child : node)
            if (const nlohmann::json* found = FindNode(child, name)) return found;
    }
    return nullptr;
}

// A field of the named node ("" / null when there is no such node).
inline nlohmann::json Field(const nlohmann::json& screen, const std::string& name, const std::string& key) {
    const nlohmann::json* node = FindNode(screen, name);
    return node != nullptr && node->contains(key) ? (*node)[key] : nlohmann::json();
}

struct PngInfo {
    bool decoded = false;
    int width = 0;
    int height = 0;
    std::size_t colours = 0;          // distinct RGBA values
    std::vector<unsigned char> rgba;  // the pixels, row by row, four bytes each
};

inline PngInfo ReadPng(const std::string& path) {
    PngInfo info;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return info;
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return info;
    info.decoded = true;
    info.width = static_cast<int>(image.width);
    info.height = static_cast<int>(image.height);
    std::set<unsigned int> seen;
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4)
        seen.insert(pixels[i] << 24 | pixels[i + 1] << 16 | pixels[i + 2] << 8 | pixels[i + 3]);
    info.colours = seen.size();
    info.rgba.assign(pixels.begin(), pixels.end());
    return info;
}

// Pixel checks on a snapshot: a box of the picture, its colours and their contrast.
struct Rgb {
    int r = 0, g = 0, b = 0;
};

struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;
};

inline Rgb PixelAt(const PngInfo& png, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * png.width + x) * 4;
    return Rgb{png.rgba[i], png.rgba[i + 1], png.rgba[i + 2]};
}

// The box of a dump node's "screenBounds".
inline PixelBox BoxOf(const nlohmann::json& node) {
    const nlohmann::json& b = node["screenBounds"];
    return PixelBox{b[0].get<int>(), b[1].get<int>(), b[2].get<int>(), b[3].get<int>()};
}

// Calls f(x, y, colour) for every pixel of the box that lies in the picture.
template <class F>
void ForEachPixel(const PngInfo& png, const PixelBox& box, F f) {
    for (int y = std::max(0, box.y); y < std::min(png.height, box.y + box.h); ++y)
        for (int x = std::max(0, box.x); x < std::min(png.width, box.x + box.w); ++x) f(x, y, PixelAt(png, x, y));
}

// The colour most pixels of the box have (its background).
inline Rgb MostCommonColour(const PngInfo& png, const PixelBox& box) {
    std::map<int, int> counts;
    ForEachPixel(png, box, [&](int, int, Rgb c) { ++counts[c.r << 16 | c.g << 8 | c.b]; });
    int best = 0, count = -1;
    for (const auto& entry : counts)
        if (entry.second > count) {
            best = entry.first;
            count = entry.second;
        }
    return Rgb{best >> 16 & 0xFF, best >> 8 & 0xFF, best & 0xFF};
}

inline bool Near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Pixels of the box within tolerance of colour (per channel).
inline int CountNear(const PngInfo& png, const PixelBox& box, Rgb colour, int tolerance) {
    int n = 0;
    ForEachPixel(png, box, [&](int, int, Rgb c) { n += Near(c, colour, tolerance) ? 1 : 0; });
    return n;
}

// "#AARRGGBB" of a dump as a colour.
inline Rgb ColourOf(const std::string& argb) {
    const unsigned long v = std::stoul(argb.substr(1), nullptr, 16);
    return Rgb{static_cast<int>(v >> 16 & 0xFF), static_cast<int>(v >> 8 & 0xFF), static_cast<int>(v & 0xFF)};
}

// The contrast ratio of two colours as the web's accessibility guidelines define it (1 to 21;
// text is readable from 4.5).
inline double ContrastRatio(Rgb a, Rgb b) {
    auto luminance = [](Rgb c) {
        auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The text drawn in a box, seen against the box's background (its most common colour): the
// colour of highest contrast to it (the text's full colour, whatever the edges blend) and
// the bounds of every pixel that differs from the background by more than tolerance.
struct Ink {
    Rgb background;
    Rgb colour;
    double contrast = 1.0;     // of colour against the background
    PixelBox bounds;           // w == 0 without ink
    int pixels = 0;            // pixels that differ from the background
};

inline Ink InkOf(const PngInfo& png, const PixelBox& box, int tolerance = 40) {
    Ink ink;
    ink.background = MostCommonColour(png, box);
    int left = png.width, top = png.height, right = -1, bottom = -1;
    ForEachPixel(png, box, [&](int x, int y, Rgb c) {
        if (Near(c, ink.background, tolerance)) return;
        ++ink.pixels;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        const double contrast = ContrastRatio(c, ink.background);
        if (contrast > ink.contrast) {
            ink.contrast = contrast;
            ink.colour = c;
        }
    });
    if (right >= 0) ink.bounds = PixelBox{left, top, right - left + 1, bottom - top + 1};
    return ink;
}

// The widest stretch of columns of the box without ink (no pixel further than tolerance from
// background), the stretch after the last ink up to the box's right end included: a word left
// out of a line shows as a wide one.
inline int WidestGap(const PngInfo& png, const PixelBox& box, Rgb background, int tolerance = 40) {
    int widest = 0, gap = 0;
    for (int x = box.x; x < box.x + box.w; ++x) {
        int inked = 0;
        ForEachPixel(png, PixelBox{x, box.y, 1, box.h}, [&](int, int, Rgb c) { inked += Near(c, background, tolerance) ? 0 : 1; });
        gap = inked > 0 ? 0 : gap + 1;
        widest = std::max(widest, gap);
    }
    return widest;
}

// The mean width of the strokes in a box: the mean length of the horizontal runs of pixels
// nearer the ink colour than the background (bold strokes are wider than regular ones).
inline double MeanStrokeWidth(const PngInfo& png, const PixelBox& box, Rgb inkColour, Rgb background) {
    auto distance = [](Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); };
    long total = 0;
    int runs = 0;
    for (int y = std::max(0, box.y); y < std::min(png.height, box.y + box.h); ++y) {
        int length = 0;
        for (int x = std::max(0, box.x); x <= std::min(png.width, box.x + box.w); ++x) {
            const bool inked = x < std::min(png.width, box.x + box.w) &&
                               distance(PixelAt(png, x, y), inkColour) < distance(PixelAt(png, x, y), background);
            if (inked) {
                ++length;
            } else if (length > 0) {
                total += length;
                ++runs;
                length = 0;
            }
        }
    }
    return runs > 0 ? static_cast<double>(total) / runs : 0.0;
}

}  // namespace UiDriverTest
