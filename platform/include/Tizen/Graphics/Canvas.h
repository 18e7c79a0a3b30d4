#pragma once
// A drawing surface over a control (Control::GetCanvasN). Headless: every call
// is recorded as a CanvasOp; Show() hands the recorded list to the control it
// came from (Control::GetShownCanvasOps) for tests and the screen renderer.
#include <Tizen/Base/Object.h>
#include <Tizen/Base/String.h>
#include <Tizen/Graphics/Bitmap.h>
#include <Tizen/Graphics/Color.h>
#include <Tizen/Graphics/EnrichedText.h>
#include <Tizen/Graphics/Point.h>
#include <Tizen/Graphics/Rectangle.h>

#include <functional>
#include <memory>
#include <vector>

namespace Tizen { namespace Graphics {

// One laid-out stretch of text as drawn (canvas coordinates).
struct CanvasTextRun {
    Tizen::Base::String text;
    int x = 0;
    int y = 0;  // top of the line
    int width = 0;
    int height = 0;  // line height
    int ascent = 0;
    unsigned int color = 0xFF000000u;
    int fontSize = 0;
    bool bold = false;
    bool underline = false;
    Tizen::Base::String link;  // empty unless a link
};

struct CanvasOp {
    enum Kind { CLEAR, TEXT, FILL_RECTANGLE, DRAW_RECTANGLE, DRAW_LINE, DRAW_BITMAP };
    Kind kind = CLEAR;
    Rectangle rect;          // CLEAR area, rectangles, bitmap place; TEXT: origin and box size
    Point point;             // TEXT origin, DRAW_LINE start
    Point point2;            // DRAW_LINE end
    unsigned int color = 0;  // ARGB: background for CLEAR, foreground otherwise
    int lineWidth = 1;
    Tizen::Base::String text;  // TEXT: all displayed text joined by "\n"
    std::vector<CanvasTextRun> runs;
    Tizen::Base::String bitmapSource;
    // What a canvas over a part of its control draws lies inside that part (control
    // coordinates); the rest is cut off. Unset for a canvas over the whole control.
    bool clipped = false;
    Rectangle clip;
};

class Canvas : public Tizen::Base::Object {
public:
    // Defaults: the theme's light text (DEFAULT_FOREGROUND_COLOR) as the foreground, so a
    // text drawn without a colour of its own reads on the dark forms; a transparent
    // background; line width 1.
    static constexpr unsigned int DEFAULT_FOREGROUND_COLOR = 0xFFFAFAFAu;

    Canvas();
    ~Canvas() override;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // E_INVALID_ARG for an empty rectangle; E_INVALID_STATE when constructed already.
    result Construct(const Rectangle& rect);
    Rectangle GetBounds() const;

    result Clear();
    result Clear(const Rectangle& rect);
    result SetBackgroundColor(const Color& color);
    Color GetBackgroundColor() const;
    result SetForegroundColor(const Color& color);
    Color GetForegroundColor() const;
    result SetLineWidth(int width);  // E_OUT_OF_RANGE below 1
    int GetLineWidth() const;

    result DrawText(const Point& point, const EnrichedText& enrichedText);
    result DrawText(const Point& point, const Tizen::Base::String& text);
    result FillRectangle(const Color& color, const Rectangle& rect);
    result DrawRectangle(const Rectangle& rect);
    result DrawLine(const Point& point1, const Point& point2);
    result DrawBitmap(const Point& point, const Bitmap& bitmap);
    result DrawBitmap(const Rectangle& rect, const Bitmap& bitmap);

    // Hands what was drawn so far to the owning control (nothing for a free canvas).
    result Show();

    // Stand-in inspection.
    const std::vector<CanvasOp>& GetOps() const { return __ops; }
    // Set by Control::GetCanvasN: where Show delivers the ops.
    void SetShowHandler(std::function<void(const std::vector<CanvasOp>&)> handler);

private:
    bool __constructed;
    Rectangle __bounds;
    Color __background;
    Color __foreground;
    int __lineWidth;
    std::vector<CanvasOp> __ops;
    std::function<void(const std::vector<CanvasOp>&)> __showHandler;
};

}}  // namespace Tizen::Graphics
