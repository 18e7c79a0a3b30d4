/*
 * Paints a JSON dump of a screen into a PNG, using cairo through CairoLibrary and faces from
 * ScreenFonts. RenderPng makes an ARGB surface, paints it black, and hands the form to
 * Painter::Control, which draws each node by its type and then recurses into the children. The
 * keypad is drawn after that when the form says it is open, and then each shown popup. Every cairo
 * call goes to one context in call order, so later draws cover earlier ones. Clips are pushed with
 * save and popped with restore in pairs. Text is placed by TextMetrics advances, so drawn widths
 * match the widths the layout measured.
 */
#include "ScreenRenderer.h"

#include "CairoLibrary.h"
#include "FastScrollStrip.h"
#include "ScreenFonts.h"
#include "UiInternal.h"

#include <Tizen/App/App.h>
#include <Tizen/App/AppResource.h>
#include <Tizen/Graphics/Canvas.h>
#include <Tizen/Ui/Controls/Button.h>
#include <Tizen/Ui/Controls/CustomItem.h>
#include <Tizen/Ui/Controls/EditField.h>
#include <Tizen/Ui/Controls/GroupItem.h>

#include <Sim/TextMetrics.h>
#include <Sim/Utf8.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace Sim {

namespace {

using nlohmann::json;

// A colour as cairo takes it, with each channel from 0 to 1.
struct Rgba {
    double r, g, b, a;
};

// What a text without a colour of its own is drawn in: the theme's light text.
constexpr unsigned int kDefaultTextColor = Tizen::Graphics::Canvas::DEFAULT_FOREGROUND_COLOR;

// Splits packed ARGB into channels divided by 255. For example, 0x80FF0000 gives r 1.0, g 0, b 0
// and a of about 0.502.
Rgba FromArgb(unsigned int argb) {
    return {((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
            ((argb >> 24) & 0xFF) / 255.0};
}

// "#AARRGGBB" as written by the dump; fallback when absent or malformed.
Rgba ColorOf(const json& node, const char* key, unsigned int fallback) {
    auto it = node.find(key);
    unsigned int argb = fallback;
    if (it != node.end() && it->is_string()) {
        const std::string s = it->get<std::string>();
        unsigned int v = 0;
        // Only a string of exactly nine characters starting with '#' is parsed, so "#FF00FF00"
        // gives 0xFF00FF00. Strings such as "#FFF" or a colour name keep the fallback.
        if (s.size() == 9 && s[0] == '#' && std::sscanf(s.c_str() + 1, "%8x", &v) == 1) argb = v;
    }
    return FromArgb(argb);
}

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};

// A missing screenBounds, or one without four entries, gives an all-zero box. Fill, Frame, Text
// and Slice all draw nothing for a box with no width or height.
Box BoxOf(const json& node) {
    Box b;
    auto it = node.find("screenBounds");
    if (it != node.end() && it->is_array() && it->size() == 4) {
        b.x = (*it)[0].get<int>();
        b.y = (*it)[1].get<int>();
        b.w = (*it)[2].get<int>();
        b.h = (*it)[3].get<int>();
    }
    return b;
}

std::string Str(const json& node, const char* key) {
    auto it = node.find(key);
    return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

int Int(const json& node, const char* key, int fallback) {
    auto it = node.find(key);
    // Only integer JSON numbers count, so a value written as 32.0 falls back.
    return it != node.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

bool Bool(const json& node, const char* key, bool fallback) {
    auto it = node.find(key);
    return it != node.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// Draws dump nodes onto one cairo context. __width and __height are the whole surface, which the
// popup dimming and the keypad strip span.
class Painter {
public:
    Painter(const CairoLibrary& cairo, ScreenFonts& fonts, cairo_t* cr, int width, int height)
        : __cairo(cairo), __fonts(fonts), __cr(cr), __width(width), __height(height) {}

    void Fill(const Box& b, const Rgba& c) {
        // A fully transparent colour or an empty box paints nothing. A "#00000000" background
        // therefore leaves what lies beneath it.
        if (c.a <= 0 || b.w <= 0 || b.h <= 0) return;
        __cairo.set_source_rgba(__cr, c.r, c.g, c.b, c.a);
        __cairo.rectangle(__cr, b.x, b.y, b.w, b.h);
        __cairo.fill(__cr);
    }

    void Frame(const Box& b, const Rgba& c, double width) {
        if (b.w <= 0 || b.h <= 0) return;
        __cairo.set_source_rgba(__cr, c.r, c.g, c.b, c.a);
        __cairo.set_line_width(__cr, width);
        // The rectangle is inset by half the line width so the stroke lies inside the box. With
        // width 2, the box 0,0,100,50 strokes the rectangle 1,1,98,48, which covers pixels 0 to
        // 100.
        __cairo.rectangle(__cr, b.x + width / 2, b.y + width / 2, b.w - width, b.h - width);
        __cairo.stroke(__cr);
    }

    // Text inside b, word-wrapped at the box width (hAlign 0 left, 1 centre, 2 right;
    // vAlign 0 top, 1 middle, 2 bottom). Lines that do not fit below are dropped; with
    // oneLine the text stays on one line, cut with an ellipsis when it is too wide.
    void Text(const std::string& utf8, const Box& b, int size, bool bold, const Rgba& c, int hAlign, int vAlign,
              bool underline = false, bool oneLine = false) {
        // Empty text, a non-positive size or an empty box draws nothing.
        if (utf8.empty() || size <= 0 || b.w <= 0 || b.h <= 0) return;
        const std::wstring text = Utf8ToWideLenient(utf8.data(), utf8.size());
        std::vector<std::wstring> lines;
        if (oneLine)
            lines.push_back(Ellipsized(text, bold, size, b.w));
        else
            lines = TextMetrics::WrapWords(text, bold, size, b.w);
        const TextMetrics::LineMetrics lm = TextMetrics::Line(bold, size);
        // When the metrics report no line height, the text size stands in for it.
        const int lineHeight = lm.lineHeight > 0 ? lm.lineHeight : size;
        // Counts how many lines fit in the box: a 100-pixel box with 36-pixel lines keeps 2. At
        // least one line is always kept, even in a box shorter than a line, and the clip then cuts
        // it.
        int fit = b.h / lineHeight;
        if (fit < 1) fit = 1;
        if (static_cast<int>(lines.size()) > fit) lines.resize(static_cast<std::size_t>(fit));
        const int total = lineHeight * static_cast<int>(lines.size());
        int y = b.y;
        // For middle alignment, a 100-pixel box holding 72 pixels of lines starts at b.y + 14. A
        // single forced line taller than the box gives a negative offset, which the clip trims.
        if (vAlign == 1)
            y = b.y + (b.h - total) / 2;
        else if (vAlign == 2)
            y = b.y + b.h - total;
        // The clip keeps glyphs and underlines that overhang the box from drawing outside it.
        __cairo.save(__cr);
        __cairo.rectangle(__cr, b.x, b.y, b.w, b.h);
        __cairo.clip(__cr);
        for (const std::wstring& line : lines) {
            // Aligned by its words: a space that ends a wrapped line takes no room.
            const int w = __fonts.Width(line.substr(0, line.find_last_not_of(L' ') + 1), bold, size);
            int x = b.x;
            if (hAlign == 1)
                x = b.x + (b.w - w) / 2;
            else if (hAlign == 2)
                x = b.x + b.w - w;
            // The baseline lies one ascent below the line's top.
            Glyphs(line, x, y + lm.ascent, size, bold, c);
            // The underline sits 3 px below the baseline and spans the measured width without
            // trailing spaces.
            if (underline) Underline(x, y + lm.ascent + 3, w, c);
            y += lineHeight;
        }
        __cairo.restore(__cr);
    }

    // text on one line, its baseline starting at (x, baseline): each character in the font
    // that draws it, at the place its measured advances give (as Font and EnrichedText
    // measure it), so the drawn text is as wide as the text the screen laid out.
    void Glyphs(const std::wstring& text, int x, int baseline, int size, bool bold, const Rgba& c) {
        if (text.empty() || size <= 0) return;
        // A colour with zero alpha is drawn opaque here, whereas Fill skips it.
        __cairo.set_source_rgba(__cr, c.r, c.g, c.b, c.a > 0 ? c.a : 1.0);
        cairo_font_face_t* current = nullptr;
        // The pen stays in 16.16 fixed point, so only the final position is fractional. With
        // advances of 10.5 px, the second character starts at x + 10.5.
        long pen = 0;  // 1/65536 px from x
        for (wchar_t ch : text) {
            const long advance = TextMetrics::Advance16(bold, size, ch);
            // Spaces and control characters below 0x20 are not drawn but still move the pen by
            // their advance.
            if (ch != L' ' && static_cast<std::uint32_t>(ch) >= 0x20u) {
                cairo_font_face_t* face = __fonts.FaceFor(bold, ch);
                if (face != nullptr) {
                    // The face and size are set only when the face changes, so a run of characters
                    // in one font sets them once.
                    if (face != current) {
                        __cairo.set_font_face(__cr, face);
                        __cairo.set_font_size(__cr, size);
                        current = face;
                    }
                    __cairo.move_to(__cr, x + pen / 65536.0, baseline);
                    // Each character is drawn on its own at the pen position. Cairo's own advances
                    // therefore never shift the text away from the TextMetrics layout.
                    __cairo.show_text(__cr, WideToUtf8(std::wstring(1, ch)).c_str());
                }
            }
            pen += advance;
        }
    }

    void Underline(int x, int y, int w, const Rgba& c) {
        __cairo.set_source_rgba(__cr, c.r, c.g, c.b, c.a > 0 ? c.a : 1.0);
        // Underlines are drawn 2 px thick.
        __cairo.set_line_width(__cr, 2);
        __cairo.move_to(__cr, x, y);
        __cairo.line_to(__cr, x + w, y);
        __cairo.stroke(__cr);
    }

    // A PNG bitmap from its source file, scaled into b; false when it cannot be read. A
    // stretchable bitmap (a "#" in its name) keeps its corners and stretches its middle.
    bool Bitmap(const json& bitmap, const Box& b) {
        if (!bitmap.is_object()) return false;
        std::string source = Str(bitmap, "source");
        // A stretchable bitmap is recognised by ".#." in its path, as in "frame.#.png".
        const bool stretchable = source.find(".#.") != std::string::npos;
        struct stat st {};
        // A bitmap of the package's resources carries its resource name: the file for the screen.
        if (!source.empty() && source[0] != '/') {
            Tizen::App::App* pApp = Tizen::App::App::GetInstance();
            Tizen::App::AppResource* pResource = pApp != nullptr ? pApp->GetAppResource() : nullptr;
            if (pResource != nullptr)
                source = pResource->GetBitmapFilePath(Tizen::Base::String(source.c_str())).ToUtf8();
        }
        // The source must name an existing regular file, so cairo is never asked to read a missing
        // path or a directory.
        if (source.empty() || ::stat(source.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
        cairo_surface_t* image = __cairo.image_surface_create_from_png(source.c_str());
        // The result is the status of the loaded surface. The surface is destroyed on both paths,
        // since cairo returns one even when loading fails.
        const bool ok = __cairo.surface_status(image) == CAIRO_STATUS_SUCCESS;
        if (ok) {
            const int iw = __cairo.image_surface_get_width(image), ih = __cairo.image_surface_get_height(image);
            if (iw > 0 && ih > 0 && b.w > 0 && b.h > 0) {
                // Nine-slicing happens only when the bitmap is stretchable and the box differs
                // from the image size. At its own size, the image is drawn in one piece.
                if (stretchable && (b.w != iw || b.h != ih))
                    NineSlices(image, iw, ih, b);
                else
                    Slice(image, 0, 0, iw, ih, b);
            }
        }
        __cairo.surface_destroy(image);
        return ok;
    }

    // The part (sx, sy, sw, sh) of image scaled into d.
    void Slice(cairo_surface_t* image, double sx, double sy, double sw, double sh, const Box& d) {
        // The clip to d keeps a slice's scaled edges from bleeding into its neighbours.
        // Translating to d and then scaling by d.w/sw and d.h/sh maps the source part, offset by
        // -sx and -sy, onto d.
        if (sw <= 0 || sh <= 0 || d.w <= 0 || d.h <= 0) return;
        __cairo.save(__cr);
        __cairo.rectangle(__cr, d.x, d.y, d.w, d.h);
        __cairo.clip(__cr);
        __cairo.translate(__cr, d.x, d.y);
        __cairo.scale(__cr, d.w / sw, d.h / sh);
        __cairo.set_source_surface(__cr, image, -sx, -sy);
        __cairo.paint(__cr);
        __cairo.restore(__cr);
    }

    // A stretchable bitmap: corners of a quarter of its size at their own size, edges
    // stretched along, the middle both ways.
    void NineSlices(cairo_surface_t* image, int iw, int ih, const Box& b) {
        // A corner is a quarter of the image, but at most half the box, so opposite corners never
        // overlap. A 40×40 image in a 100×30 box gives cx 10 and cy 10, and its 20×20 middle is
        // stretched to 80×10.
        const int cx = std::min(iw / 4, b.w / 2), cy = std::min(ih / 4, b.h / 2);
        const int sx[3] = {0, cx, iw - cx}, sw[3] = {cx, iw - 2 * cx, cx};
        const int sy[3] = {0, cy, ih - cy}, sh[3] = {cy, ih - 2 * cy, cy};
        const int dx[3] = {b.x, b.x + cx, b.x + b.w - cx}, dw[3] = {cx, b.w - 2 * cx, cx};
        const int dy[3] = {b.y, b.y + cy, b.y + b.h - cy}, dh[3] = {cy, b.h - 2 * cy, cy};
        // Rows and columns pair the source parts with the box parts index by index: the corners at
        // their own size, the edges stretched in one direction, and the middle in both.
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                Slice(image, sx[col], sy[row], sw[col], sh[row], Box{dx[col], dy[row], dw[col], dh[row]});
    }

    void Control(const json& node) {
        // An invisible control is skipped together with all its children.
        if (!node.is_object() || !Bool(node, "visible", true)) return;
        const std::string type = Str(node, "type");
        const Box b = BoxOf(node);
        const bool enabled = Bool(node, "enabled", true);
        // A backgroundColor of the control's own is painted first. The type's drawing, which
        // checks for that key before painting its default look, then goes over it.
        if (node.contains("backgroundColor")) Fill(b, ColorOf(node, "backgroundColor", 0));

        if (type == "Form") {
            if (!node.contains("backgroundColor")) Fill(b, FromArgb(0xFF1E1E1Eu));
            // Style bit 0x2 adds a strip of the indicator height at the top, with a fixed "12:00"
            // drawn right-aligned in it.
            if (Int(node, "style", 0) & 0x2) {
                Box ind{b.x, b.y, b.w, UiDetail::IndicatorHeight()};
                Fill(ind, FromArgb(0xFF000000u));
                Text("12:00", ind, UiDetail::Scaled(26), false, FromArgb(0xFFFFFFFFu), 2, 1);
            }
        } else if (type == "Header") {
            HeaderBar(node, b);
        } else if (type == "Footer") {
            if (!node.contains("backgroundColor")) Fill(b, FromArgb(0xFF303030u));
            const json items = node.value("items", json::array());
            // The back button takes one equal slot after the items. With three items and a back
            // button on a 720-pixel footer, each slot is 180 wide.
            const int slots = static_cast<int>(items.size()) + (Bool(node, "backButton", false) ? 1 : 0);
            // With no items and no back button, the whole width is one slot, although nothing is
            // then drawn in it.
            const int w = slots > 0 ? b.w / slots : b.w;
            int x = b.x;
            for (const json& item : items) {
                Text(item.value("text", ""), Box{x, b.y, w, b.h}, UiDetail::Scaled(30), false,
                     FromArgb(item.value("enabled", true) ? 0xFFFFFFFFu : 0xFF808080u), 1, 1);
                x += w;
            }
            if (Bool(node, "backButton", false))
                Text("\u2190", Box{x, b.y, w, b.h}, UiDetail::Scaled(40), true, FromArgb(0xFFFFFFFFu), 1, 1);
        } else if (type == "Label") {
            if (node.contains("backgroundBitmap")) Bitmap(node["backgroundBitmap"], b);
            // Without a valid two-entry align, a label is drawn left-aligned and vertically
            // centred.
            const json align = node.value("align", json::array({0, 1}));
            const int h = align.is_array() && align.size() == 2 ? align[0].get<int>() : 0;
            const int v = align.is_array() && align.size() == 2 ? align[1].get<int>() : 1;
            // For a label, bold is bit 0x1 of textStyle.
            Text(Str(node, "text"), b, Int(node, "textSize", 32), (Int(node, "textStyle", 0) & 0x1) != 0,
                 ColorOf(node, "textColor", 0xFFFFFFFFu), h, v);
        } else if (type == "Button") {
            ButtonFace(node, b, enabled);
        } else if (type == "EditField") {
            // The colour of its status: a disabled field greys out as a disabled date does.
            if (!enabled || !node.contains("backgroundColor"))
                Fill(b, ColorOf(node, "color",
                                enabled ? Tizen::Ui::Controls::EditField::DEFAULT_COLOR
                                        : Tizen::Ui::Controls::EditField::DEFAULT_DISABLED_COLOR));
            // The frame takes the focus colour only when the field is both enabled and focused.
            Frame(b, FromArgb(enabled && Bool(node, "focused", false) ? 0xFF2F7DE1u : 0xFF8C8C8Cu), 2);
            const int pad = UiDetail::Scaled(12);
            Box inner{b.x + pad, b.y, b.w - 2 * pad, b.h};
            const std::string title = Str(node, "title");
            // A title takes the top third and the text the rest. With a height of 90, the title
            // box is 30 high at b.y + 2, and the text box starts at b.y + 30 and is 60 high.
            if (!title.empty()) {
                Text(title, Box{inner.x, b.y + 2, inner.w, b.h / 3}, UiDetail::Scaled(22), false, FromArgb(0xFF3A6EA5u),
                     0, 0);
                inner.y = b.y + b.h / 3;
                inner.h = b.h - b.h / 3;
            }
            const std::string text = Str(node, "text");
            // A field with no text shows its guide in a fixed grey instead.
            if (!text.empty())
                Text(text, inner, UiDetail::Scaled(30), false,
                     ColorOf(node, "textColor",
                             enabled ? Tizen::Ui::Controls::EditField::DEFAULT_TEXT_COLOR
                                     : Tizen::Ui::Controls::EditField::DEFAULT_DISABLED_TEXT_COLOR),
                     0, 1);
            else
                Text(Str(node, "guide"), inner, UiDetail::Scaled(30), false, FromArgb(0xFF9A9A9Au), 0, 1);
        } else if (type == "EditDate") {
            // The title above the date, in the edit fields' look.
            const json date = node.value("date", json::array());
            std::string text;
            // A three-entry array is printed zero-padded as four-digit year, month and day joined
            // by '-'. Any other value leaves the date line empty.
            if (date.is_array() && date.size() == 3) {
                char buf[32];
                std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", date[0].get<int>(), date[1].get<int>(),
                              date[2].get<int>());
                text = buf;
            }
            // The fill depends only on whether the field is enabled; EditDate draws over any
            // backgroundColor of its own.
            Fill(b, FromArgb(enabled ? 0xFFFFFFFFu : 0xFFD8D8D8u));
            Frame(b, FromArgb(0xFF8C8C8Cu), 2);
            const int pad = UiDetail::Scaled(12);
            Text(Str(node, "title"), Box{b.x + pad, b.y + 2, b.w - 2 * pad, b.h / 3}, UiDetail::Scaled(22), false,
                 FromArgb(0xFF3A6EA5u), 0, 0);
            Text(text, Box{b.x + pad, b.y + b.h / 3, b.w - 2 * pad, b.h - b.h / 3}, UiDetail::Scaled(30), false,
                 FromArgb(0xFF000000u), 0, 1);
        } else if (type == "ListView" || type == "GroupedListView") {
            ListItems(node, b);
        } else if (type == "Animation") {
            // The frame on the screen (the first before it plays).
            if (node.contains("frameBitmap")) Bitmap(json{{"source", node["frameBitmap"]}}, b);
        } else if (type == "TableViewItem" || type == "TableViewGroupItem" || type == "TableViewContextItem") {
            if (node.contains("backgroundBitmap")) Bitmap(node["backgroundBitmap"], b);
        } else if (type == "SearchBar") {
            // The bar: a field with the text or the prompt; the results (its content) show below.
            Fill(b, FromArgb(0xFF34363Cu));
            // The field is inset by pad on every side of the bar, and its text is inset by pad
            // again inside the field.
            const int pad = UiDetail::Scaled(16);
            const Box field{b.x + pad, b.y + pad, b.w - 2 * pad, b.h - 2 * pad};
            Fill(field, FromArgb(0xFFFFFFFFu));
            Frame(field, FromArgb(Str(node, "mode") == "input" ? 0xFF2F7DE1u : 0xFF8C8C8Cu), 2);
            // Search text stays on one line and is cut with an ellipsis when it is too wide.
            Text(Str(node, "text"), Box{field.x + pad, field.y, field.w - 2 * pad, field.h},
                 Int(node, "textSize", UiDetail::Scaled(30)), false, ColorOf(node, "textColor", 0xFF000000u), 0, 1,
                 false, true);
        } else if (type == "Web") {
            // The page's text; a page with no text shows as the empty view.
            const int pad = UiDetail::Scaled(16);
            Text(Str(node, "pageText"), Box{b.x + pad, b.y + pad, b.w - 2 * pad, b.h - 2 * pad}, UiDetail::Scaled(26),
                 false, FromArgb(0xFFE8E8E8u), 0, 0);
        } else if (type == "TextBox") {
            // Its alignment (0 left, 1 centre, 2 right) and its bold and underline style bits.
            const int style = Int(node, "textStyle", 0);
            // For a TextBox, bold is bit 0x2 of textStyle and underline is bit 0x4. The horizontal
            // alignment comes from the integer "align".
            Text(Str(node, "text"), b, Int(node, "textSize", UiDetail::Scaled(30)), (style & 0x2) != 0,
                 ColorOf(node, "textColor", 0xFFFFFFFFu), Int(node, "align", 0), 1, (style & 0x4) != 0);
        } else if (node.contains("text") && node["text"].is_string()) {
            // Any other control with a text (search bar, ...).
            Text(Str(node, "text"), b, Int(node, "textSize", UiDetail::Scaled(30)), false,
                 ColorOf(node, "textColor", 0xFFFFFFFFu), 0, 1);
        }
        // Texts drawn on the control's canvas: each styled run where the text's layout put it
        // (its baseline at its line's ascent), in its font, size and colour, inside the control.
        __cairo.save(__cr);
        // Canvas text is clipped to the control's box, so runs outside it are cut.
        __cairo.rectangle(__cr, b.x, b.y, b.w, b.h);
        __cairo.clip(__cr);
        for (const json& op : node.value("canvas", json::array())) {
            // Only ops whose "op" is "text" are drawn; every other op is skipped.
            if (op.value("op", "") != "text") continue;
            // A canvas over a part of the control draws only inside that part.
            const json clip = op.value("clip", json());
            __cairo.save(__cr);
            // The op's clip is relative to the control's origin and is intersected with the
            // control's clip, so both limits apply.
            if (clip.is_array() && clip.size() == 4) {
                __cairo.rectangle(__cr, b.x + clip[0].get<int>(), b.y + clip[1].get<int>(), clip[2].get<int>(),
                                  clip[3].get<int>());
                __cairo.clip(__cr);
            }
            for (const json& run : op.value("runs", json::array())) {
                const json r = run.value("rect", json::array());
                // A run without a four-entry rect has no place and is skipped.
                if (!r.is_array() || r.size() != 4) continue;
                // A run's size falls back to Scaled(28) when it is missing or not positive.
                const int size = run.value("size", 0) > 0 ? run.value("size", 0) : UiDetail::Scaled(28);
                const bool bold = run.value("bold", false);
                int ascent = run.value("ascent", 0);
                // A missing or non-positive ascent is taken from TextMetrics for the run's font
                // and size.
                if (ascent <= 0) ascent = TextMetrics::Line(bold, size).ascent;
                const std::string utf8 = run.value("text", "");
                const std::wstring text = Utf8ToWideLenient(utf8.data(), utf8.size());
                // The run's rect is relative to the control's top-left corner.
                const int x = b.x + r[0].get<int>(), y = b.y + r[1].get<int>();
                const Rgba c = ColorOf(run, "color", kDefaultTextColor);
                Glyphs(text, x, y + ascent, size, bold, c);
                if (run.value("underline", false)) {
                    // The underline spans the rect's width, or the measured text width when that
                    // width is not positive.
                    int w = r[2].get<int>();
                    if (w <= 0) w = __fonts.Width(text, bold, size);
                    Underline(x, y + ascent + 3, w, c);
                }
            }
            __cairo.restore(__cr);
        }
        __cairo.restore(__cr);

        auto kids = node.find("children");
        // A control without a children array ends here, once its own drawing and its canvas are
        // done.
        if (kids == node.end() || !kids->is_array()) return;
        // In a Form, children other than header and footer are clipped to the client area. The
        // bars are drawn after them, outside that clip, so the bars cover any content that scrolls
        // under them.
        if (type == "Form") {
            // Client controls are clipped to the client area; header and footer lie on top.
            Box client = b;
            const json area = node.value("clientArea", json());
            // clientArea is relative to the form's origin; without a valid one, the whole form is
            // the client area.
            if (area.is_array() && area.size() == 4)
                client =
                    Box{b.x + area[0].get<int>(), b.y + area[1].get<int>(), area[2].get<int>(), area[3].get<int>()};
            __cairo.save(__cr);
            __cairo.rectangle(__cr, client.x, client.y, client.w, client.h);
            __cairo.clip(__cr);
            for (const json& child : *kids)
                if (!IsBar(child)) Control(child);
            __cairo.restore(__cr);
            for (const json& child : *kids)
                if (IsBar(child)) Control(child);
            return;
        }
        // SearchBar children are drawn without the bar's clip, because the results list lies below
        // the bar's own box.
        if (type == "SearchBar") {
            // Its content (the results list) lies in the content area below the bar.
            for (const json& child : *kids) Control(child);
            return;
        }
        // Other containers clip their children to their own box.
        __cairo.save(__cr);
        __cairo.rectangle(__cr, b.x, b.y, b.w, b.h);
        __cairo.clip(__cr);
        for (const json& child : *kids) Control(child);
        __cairo.restore(__cr);
    }

    // A header: its left button, then the title icon and title, then its right button, each
    // beside the others.
    void HeaderBar(const json& node, const Box& b) {
        if (!node.contains("backgroundColor")) Fill(b, FromArgb(0xFF2F5B8Cu));
        const int margin = UiDetail::Scaled(26), gap = UiDetail::Scaled(16);
        // left and right bound the free space between the buttons, where the title icon and the
        // title go.
        int left = b.x + margin, right = b.x + b.w - margin;
        for (const json& item : node.value("buttons", json::array())) {
            const bool onLeft = item.value("position", "") == "left";
            const std::string text = item.value("text", "");
            // Each button is three fifths of the header's height; an icon-only button is square.
            const int h = b.h * 3 / 5;
            int w = h;  // an icon button is square
            // A text button is at least Scaled(140) wide, or its measured text plus Scaled(16) on
            // each side.
            if (!text.empty())
                w = std::max(UiDetail::Scaled(140),
                             __fonts.Width(Utf8ToWideLenient(text.data(), text.size()), false, UiDetail::Scaled(28)) +
                                 2 * UiDetail::Scaled(16));
            const int edge = UiDetail::Scaled(10);
            // A button stands edge pixels in from its side, centred vertically. left or right then
            // moves to gap pixels beyond it.
            const Box btn{onLeft ? b.x + edge : b.x + b.w - edge - w, b.y + (b.h - h) / 2, w, h};
            if (onLeft)
                left = btn.x + btn.w + gap;
            else
                right = btn.x - gap;
            const bool enabled = item.value("enabled", true);
            // painted is true only when a background bitmap was actually read and drawn.
            const bool painted = item.contains("background") && Bitmap(item["background"], btn);
            // A text button without a drawn bitmap gets a translucent fill, so its shape shows.
            if (!painted && !text.empty()) Fill(btn, FromArgb(0x40FFFFFFu));
            if (item.contains("icon")) {
                const int s = std::min(btn.w, btn.h);
                Bitmap(item["icon"], Box{btn.x + (btn.w - s) / 2, btn.y + (btn.h - s) / 2, s, s});
            }
            Text(text, btn, UiDetail::Scaled(28), false, FromArgb(enabled ? 0xFFFFFFFFu : 0xFF9A9A9Au), 1, 1, false,
                 true);
        }
        if (node.contains("titleIcon")) {
            const int s = b.h / 2;
            // The title icon is half the header's height and is drawn only when it fits between
            // the buttons. The title then starts after it.
            if (left + s <= right) {
                Bitmap(node["titleIcon"], Box{left, b.y + (b.h - s) / 2, s, s});
                left += s + gap;
            }
        }
        // The title fills what remains between the buttons and is cut with an ellipsis when it is
        // too long.
        Text(Str(node, "title"), Box{left, b.y, right - left, b.h}, UiDetail::Scaled(40), true,
             ColorOf(node, "titleColor", 0xFFFFFFFFu), 0, 1, false, true);
    }

    // A button in its state: the background (bitmap, colour or the theme's look), the
    // bitmap at its place, the text in the state's colour, aligned as the button says.
    void ButtonFace(const json& node, const Box& b, bool enabled) {
        const json bitmaps = node.value("bitmaps", json::object());
        const char* state = enabled ? "normal" : "disabled";
        // pick looks for the state's key first and then the "normal" one. A disabled button that
        // has only "normalBackground" therefore uses that.
        auto pick = [&](const std::string& key) -> const json* {
            if (bitmaps.contains(std::string(state) + key)) return &bitmaps[std::string(state) + key];
            if (bitmaps.contains("normal" + key)) return &bitmaps["normal" + key];
            return nullptr;
        };
        const json* pBackground = pick("Background");
        bool painted = pBackground != nullptr && Bitmap(*pBackground, b);
        const json colors = node.value("colors", json::object());
        // A state colour is used when no background bitmap was drawn.
        if (!painted && colors.contains(state)) {
            Fill(b, ColorOf(colors, state, 0));
            painted = true;
        }
        // The theme's look, a fill and a frame, appears only when there is no bitmap, no state
        // colour and no backgroundColor. Control has already painted that backgroundColor.
        if (!painted && !node.contains("backgroundColor")) {
            Fill(b, FromArgb(enabled ? 0xFF4A7DB5u : 0xFF5A5A5Au));
            Frame(b, FromArgb(0xFF9CC3EBu), 2);
        }
        // The bitmap at its position, at its own size.
        const json* pBitmap =
            bitmaps.contains(state) ? &bitmaps[state] : (bitmaps.contains("normal") ? &bitmaps["normal"] : nullptr);
        if (pBitmap != nullptr) {
            const json at = pBitmap->value("position", json::array({0, 0}));
            // The bitmap's position is relative to the button, and its size defaults to the
            // button's full size.
            const json size = pBitmap->value("size", json::array({b.w, b.h}));
            if (at.is_array() && at.size() == 2 && size.is_array() && size.size() == 2)
                Bitmap(*pBitmap,
                       Box{b.x + at[0].get<int>(), b.y + at[1].get<int>(), size[0].get<int>(), size[1].get<int>()});
        }
        const json align = node.value("align", json::array({1, 1}));
        // Without a valid two-entry align, the button text is centred both ways.
        const int h = align.is_array() && align.size() == 2 ? align[0].get<int>() : 1;
        const int v = align.is_array() && align.size() == 2 ? align[1].get<int>() : 1;
        const json colours = node.value("textColors", json::object());
        const unsigned int fallback = enabled ? Tizen::Ui::Controls::Button::DEFAULT_TEXT_COLOR
                                              : Tizen::Ui::Controls::Button::DEFAULT_DISABLED_TEXT_COLOR;
        // The text colour comes from textColors for the state, else textColor, else the Button
        // default for enabled or disabled.
        const Rgba colour =
            colours.contains(state) ? ColorOf(colours, state, fallback) : ColorOf(node, "textColor", fallback);
        // The text box is inset by the button text margin on the left and right.
        const int pad = UiDetail::ButtonTextMargin();
        Text(Str(node, "text"), Box{b.x + pad, b.y, b.w - 2 * pad, b.h},
             Int(node, "textSize", Tizen::Ui::Controls::Button::DEFAULT_TEXT_SIZE), false, colour, h, v);
    }

    // The items of a list view that lie in it (a grouped list's group items among them), each at
    // its place in the view, cut at the view's edges: their backgrounds, a group item's header
    // band and text, element texts and bitmaps.
    void ListItems(const json& node, const Box& b) {
        const json items = node.value("items", json::array());
        // An empty list shows its emptyText centred in a light grey and draws nothing else, not
        // even a fast-scroll index.
        if (items.empty()) {
            Text(Str(node, "emptyText"), b, UiDetail::Scaled(30), false, FromArgb(0xFFB0B0B0u), 1, 1);
            return;
        }
        __cairo.save(__cr);
        __cairo.rectangle(__cr, b.x, b.y, b.w, b.h);
        __cairo.clip(__cr);
        // Dividers between items, when the list has them; the last item's background ends the list.
        const bool dividers = node.value("itemDivider", true);
        for (std::size_t i = 0; i < items.size(); ++i) {
            const json& item = items[i];
            const json size = item.value("size", json::array({b.w, 0}));
            // The row height is the second entry of size; without a valid size it is 0, and a row
            // of height 0 is never in view.
            const int h = size.is_array() && size.size() == 2 ? size[1].get<int>() : 0;
            // An item without a place is not in view.
            if (!item.contains("y") || !item["y"].is_number_integer()) continue;
            const int y = b.y + item["y"].get<int>();
            // A row entirely above or below the view is skipped. For a view at y 100 of height
            // 400, a row at y 90 of height 10 is out, and a row at y 95 is in.
            if (y + h <= b.y || y >= b.y + b.h) continue;
            const Box row{b.x, y, b.w, h};
            if (item.contains("backgroundColor")) Fill(row, ColorOf(item, "backgroundColor", 0));
            if (item.contains("background")) Bitmap(item["background"], row);
            if (Str(item, "type") == "GroupItem") {
                // The group's header: a band with its text (and bitmap) at the left.
                Fill(row, FromArgb(0xFF2A2C31u));
                int x = b.x + UiDetail::Scaled(24);
                if (item.contains("bitmap")) {
                    // The group's bitmap is three quarters of the row height, centred vertically,
                    // and the text starts Scaled(12) after it.
                    const int s = h * 3 / 4;
                    Bitmap(json{{"source", item["bitmap"]}}, Box{x, y + (h - s) / 2, s, s});
                    x += s + UiDetail::Scaled(12);
                }
                Text(Str(item, "text"), Box{x, y, b.x + b.w - x, h},
                     Int(item, "textSize", Tizen::Ui::Controls::GroupItem::DEFAULT_TEXT_SIZE), true,
                     ColorOf(item, "textColor", Tizen::Ui::Controls::GroupItem::DEFAULT_TEXT_COLOR), 0, 1, false, true);
            }
            // None under the last row in view: the next row made must be in view (have a place).
            if (dividers && i + 1 < items.size() && items[i + 1].contains("y"))
                Fill(Box{b.x, y + h - 1, b.w, 1}, FromArgb(0xFF505050u));
            for (const json& e : item.value("elements", json::array())) {
                const json r = e.value("bounds", json::array());
                if (!r.is_array() || r.size() != 4) continue;
                // Element bounds are relative to the list's left edge and the row's top.
                const Box eb{b.x + r[0].get<int>(), y + r[1].get<int>(), r[2].get<int>(), r[3].get<int>()};
                // An element with a bitmap shows only that bitmap; otherwise its text is drawn on
                // one line.
                if (e.contains("bitmap"))
                    Bitmap(json{{"source", e["bitmap"]}}, eb);
                else
                    Text(Str(e, "text"), eb, Int(e, "textSize", Tizen::Ui::Controls::CustomItem::DEFAULT_TEXT_SIZE),
                         false, ColorOf(e, "textColor", Tizen::Ui::Controls::CustomItem::DEFAULT_TEXT_COLOR), 0, 1,
                         false, true);
            }
        }
        __cairo.restore(__cr);
        // The fast-scroll index is drawn after the items, over them, once the list's clip is
        // popped.
        if (node.value("fastScroll", false)) FastScrollIndex(Str(node, "fastScrollIndex"), b);
    }

    // A list's fast-scroll index: its letters one under the other in a strip along the
    // list's right edge, each in its slot (the measures a touch on the list reads too).
    void FastScrollIndex(const std::string& utf8, const Box& b) {
        const std::wstring letters = Utf8ToWideLenient(utf8.data(), utf8.size());
        // The strip measures come from FastScrollStrip, which touch handling on the list also
        // reads, so drawn slots and touched slots agree.
        const UiDetail::FastScrollStrip strip(static_cast<int>(letters.size()), b.w, b.h);
        if (!strip.IsShown()) return;
        const Box column{b.x + strip.Left(), b.y, strip.Width(), b.h};
        Fill(column, FromArgb(0xE0303238u));
        const int slot = strip.SlotHeight();
        // The letter size is Scaled(24), capped at four fifths of a slot, and never below 8. A
        // 20-pixel slot gives at most 16; a 5-pixel slot gives 8.
        int size = std::min(UiDetail::Scaled(24), slot * 4 / 5);
        if (size < 8) size = 8;
        for (std::size_t i = 0; i < letters.size(); ++i)
            Text(WideToUtf8(letters.substr(i, 1)),
                 Box{column.x, b.y + strip.SlotTop(static_cast<int>(i)), column.w, slot}, size, true,
                 FromArgb(0xFFE8E8E8u), 1, 1);
    }

    // Header and Footer are the bars that a Form draws last, over its client area.
    static bool IsBar(const json& node) {
        const std::string type = Str(node, "type");
        return type == "Header" || type == "Footer";
    }

    void Popup(const json& node) {
        if (!node.is_object() || !Bool(node, "shown", false)) return;
        // The whole surface is dimmed with a translucent fill before the popup box is drawn.
        Fill(Box{0, 0, __width, __height}, FromArgb(0x80000000u));
        const Box b = BoxOf(node);
        Fill(b, node.contains("backgroundColor") ? ColorOf(node, "backgroundColor", 0) : FromArgb(0xFF34363Cu));
        Frame(b, FromArgb(0xFF2F5B8Cu), 2);
        if (Bool(node, "hasTitle", false)) {
            // The title band is the popup title height, with its text inset 16 px on each side and
            // centred.
            Box title{b.x, b.y, b.w, UiDetail::PopupTitleHeight()};
            Fill(title, FromArgb(0xFF2F5B8Cu));
            Text(Str(node, "title"), Box{title.x + 16, title.y, title.w - 32, title.h}, UiDetail::Scaled(32), true,
                 FromArgb(0xFFFFFFFFu), 1, 1);
        }
        // The copy drops backgroundColor, because the popup's fill is already drawn, and takes the
        // type "PopupBody". Control therefore matches no named type and only draws a text, the
        // canvas and the children, clipped to the popup's box.
        json copy = node;
        copy.erase("backgroundColor");
        copy["type"] = "PopupBody";
        Control(copy);
    }

    // The keypad strip is painted across the bottom of the surface. Its four rows of fixed labels
    // are each centred in a quarter of the height.
    void Keypad(int height) {
        Box k{0, __height - height, __width, height};
        Fill(k, FromArgb(0xFF3C3F45u));
        const int rows = 4, rowH = height / rows;
        static const char* kRows[] = {"q w e r t y u i o p", "a s d f g h j k l", "z x c v b n m", "space   action"};
        for (int i = 0; i < rows; ++i)
            Text(kRows[i], Box{k.x, k.y + i * rowH, k.w, rowH}, UiDetail::Scaled(34), false, FromArgb(0xFFE0E0E0u), 1,
                 1);
    }

private:
    // text on one line of width px: as it is when it fits, else cut with an ellipsis.
    std::wstring Ellipsized(const std::wstring& text, bool bold, int size, int width) {
        // Newlines become spaces, so the text measures and draws as one line.
        std::wstring line = text;
        for (wchar_t& ch : line)
            if (ch == L'\n') ch = L' ';
        if (__fonts.Width(line, bold, size) <= width) return line;
        while (!line.empty() && __fonts.Width(line + L"\u2026", bold, size) > width) line.pop_back();
        return line + L"\u2026";
    }


    const CairoLibrary& __cairo;
    ScreenFonts& __fonts;
    cairo_t* __cr;
    int __width;
    int __height;
};

// This is the stream writer for cairo's PNG output. Each chunk is appended to the vector passed as
// the closure, and every write reports success.
cairo_status_t AppendPng(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<unsigned char>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// Renders one screen into PNG bytes in png. It returns false for a non-positive size, when cairo
// or the fonts are unavailable, when the surface cannot be made, or when writing fails.
bool ScreenRenderer::RenderPng(const json& screen, int width, int height, std::vector<unsigned char>& png) {
    // png is cleared first, so it is empty on every early false return.
    png.clear();
    if (width <= 0 || height <= 0) return false;
    const CairoLibrary* pCairo = CairoLibrary::Get();
    if (pCairo == nullptr) return false;
    const CairoLibrary& cairo = *pCairo;
    ScreenFonts* pFonts = ScreenFonts::Get(cairo);
    if (pFonts == nullptr) return false;
    // Holding the surface and the context in unique_ptr with cairo's destroy functions frees them
    // on every return path.
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface(
        cairo.image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo.surface_destroy);
    if (cairo.surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return false;
    std::unique_ptr<cairo_t, void (*)(cairo_t*)> cr(cairo.create(surface.get()), cairo.destroy);
    Painter painter(cairo, *pFonts, cr.get(), width, height);
    // The black base shows wherever no form or control paints.
    painter.Fill(Box{0, 0, width, height}, FromArgb(0xFF000000u));
    if (screen.is_object()) {
        auto form = screen.find("form");
        if (form != screen.end() && form->is_object()) {
            painter.Control(*form);
            // The keypad is drawn after the form but before the popups, so popups lie over it.
            const auto keypad = form->find("keypadOpen");
            if (keypad != form->end() && keypad->is_boolean() && keypad->get<bool>())
                painter.Keypad(UiDetail::KeypadHeight(width > height));
        }
        // Popups are drawn in dump order, each dimming everything drawn before it.
        for (const json& popup : screen.value("popups", json::array())) painter.Popup(popup);
    }
    // The surface is flushed so all drawing reaches it before it is encoded.
    cairo.surface_flush(surface.get());
    // True only when cairo reports a successful write and at least one byte was produced.
    return cairo.surface_write_to_png_stream(surface.get(), AppendPng, &png) == CAIRO_STATUS_SUCCESS && !png.empty();
}

}  // namespace Sim
