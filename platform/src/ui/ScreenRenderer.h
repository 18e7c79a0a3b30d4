#pragma once
// Paints a screen dump (Sim::UiDriver::Screen) into a PNG with cairo, so a person can
// look at what the headless UI shows: the form with its indicator, header, footer
// and controls, each in the colours, alignment and state it holds (the platform's
// default where the program set none; a disabled edit field greyed out), texts in the
// shipped DejaVu font (Korean in a Hangul font, ScreenFonts), each glyph placed at the
// advances Sim::TextMetrics measures, so text is drawn as wide as Font and EnrichedText
// laid it out; a canvas's texts where their layout put them, bold runs bold; list
// dividers only where the list has them, a list's fast-scroll index along its right
// edge; bitmaps read from their source files, the open keypad, and the popups on top. It is a picture for people:
// tests check that what the controls hold shows (readable text, no overlap, a box's
// mark), not its exact pixels.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace Sim {

class ScreenRenderer {
public:
    // Renders screen at width x height into png (the PNG file's bytes). False when
    // cairo fails or the size is not positive.
    static bool RenderPng(const nlohmann::json& screen, int width, int height, std::vector<unsigned char>& png);
};

}  // namespace Sim
