/*
 * Records drawing calls as a list of CanvasOp values instead of drawing them, and passes that list
 * to a show handler when Show is called. Construct must succeed before any draw call; until then
 * every draw method returns E_INVALID_STATE. Colors and line width are kept on the canvas and
 * copied into each op as it is recorded, so later changes do not alter ops already in the list.
 * Ops build up across Show calls, and only a Clear covering the whole canvas empties the list.
 */
#include <Tizen/Graphics/Canvas.h>

namespace Tizen { namespace Graphics {

using Tizen::Base::String;

Canvas::Canvas() : __constructed(false), __background(0, 0, 0, 0), __foreground(DEFAULT_FOREGROUND_COLOR), __lineWidth(1) {}
Canvas::~Canvas() = default;

// Construction happens only once: a second call returns E_INVALID_STATE and keeps the first
// bounds. A zero or negative size is rejected before any state changes.
result Canvas::Construct(const Rectangle& rect) {
    if (__constructed) return E_INVALID_STATE;
    if (rect.width <= 0 || rect.height <= 0) return E_INVALID_ARG;
    __constructed = true;
    __bounds = rect;
    return E_SUCCESS;
}

Rectangle Canvas::GetBounds() const { return __bounds; }

// Covers the canvas in its own coordinates, from (0,0) to its width and height, so it always takes
// the whole-canvas path below.
result Canvas::Clear() { return Clear(Rectangle(0, 0, __bounds.width, __bounds.height)); }

result Canvas::Clear(const Rectangle& rect) {
    if (!__constructed) return E_INVALID_STATE;
    CanvasOp op;
    op.kind = CanvasOp::CLEAR;
    op.rect = rect;
    op.color = __background.GetRGB32();
    // Clearing the whole canvas forgets what was drawn before.
    if (rect.x <= 0 && rect.y <= 0 && rect.width >= __bounds.width && rect.height >= __bounds.height) __ops.clear();
    // Example: on a 100x50 canvas, Clear(Rectangle(0,0,100,50)) leaves a single CLEAR op, while
    // Clear(Rectangle(10,10,20,20)) is appended after the earlier ops.
    __ops.push_back(op);
    return E_SUCCESS;
}

result Canvas::SetBackgroundColor(const Color& color) {
    __background = color;
    return E_SUCCESS;
}
Color Canvas::GetBackgroundColor() const { return __background; }
result Canvas::SetForegroundColor(const Color& color) {
    __foreground = color;
    return E_SUCCESS;
}
Color Canvas::GetForegroundColor() const { return __foreground; }

result Canvas::SetLineWidth(int width) {
    if (width < 1) return E_OUT_OF_RANGE;
    __lineWidth = width;
    return E_SUCCESS;
}
int Canvas::GetLineWidth() const { return __lineWidth; }

// Flattens laid-out EnrichedText into one TEXT op. op.text joins the lines with '\n', and each run
// becomes a CanvasTextRun placed by adding the line's y and the run's x to the point. Example:
// point (10,20) and a run at x 5 on a line at y 16 give a run at (15,36).
result Canvas::DrawText(const Point& point, const EnrichedText& enrichedText) {
    if (!__constructed) return E_INVALID_STATE;
    CanvasOp op;
    op.kind = CanvasOp::TEXT;
    op.point = point;
    op.rect = Rectangle(point.x, point.y, enrichedText.GetWidth(), enrichedText.GetHeight());
    op.color = __foreground.GetRGB32();
    op.lineWidth = __lineWidth;
    bool firstLine = true;
    for (const EnrichedText::LaidOutLine& line : enrichedText.GetLaidOutLines()) {
        if (!firstLine) op.text.Append(L'\n');
        firstLine = false;
        for (const EnrichedText::LaidOutRun& run : line.runs) {
            op.text.Append(run.text);
            CanvasTextRun r;
            r.text = run.text;
            r.x = point.x + run.x;  // run.x holds the line's alignment already
            r.y = point.y + line.y;
            r.width = run.width;
            r.height = line.height;
            r.ascent = line.ascent;
            // A run without an element keeps CanvasTextRun's defaults for color, size and style.
            // The link is copied only when the element has a link type.
            if (run.element != nullptr) {
                const Font font = run.element->GetFont();
                r.color = run.element->GetTextColor().GetRGB32();
                r.fontSize = font.GetSize();
                r.bold = font.IsBold();
                r.underline = font.IsUnderlined();
                if (run.element->GetLinkType() != Tizen::Base::Utility::LINK_TYPE_NONE) r.link = run.element->GetLink();
            }
            op.runs.push_back(r);
        }
    }
    __ops.push_back(op);
    return E_SUCCESS;
}

// Plain text becomes one run at the point in the foreground color, with no width, height or line
// width recorded.
result Canvas::DrawText(const Point& point, const String& text) {
    if (!__constructed) return E_INVALID_STATE;
    CanvasOp op;
    op.kind = CanvasOp::TEXT;
    op.point = point;
    op.color = __foreground.GetRGB32();
    op.text = text;
    CanvasTextRun r;
    r.text = text;
    r.x = point.x;
    r.y = point.y;
    r.color = op.color;
    op.runs.push_back(r);
    __ops.push_back(op);
    return E_SUCCESS;
}

result Canvas::FillRectangle(const Color& color, const Rectangle& rect) {
    if (!__constructed) return E_INVALID_STATE;
    CanvasOp op;
    op.kind = CanvasOp::FILL_RECTANGLE;
    op.rect = rect;
    op.color = color.GetRGB32();
    __ops.push_back(op);
    return E_SUCCESS;
}

result Canvas::DrawRectangle(const Rectangle& rect) {
    if (!__constructed) return E_INVALID_STATE;
    CanvasOp op;
    op.kind = CanvasOp::DRAW_RECTANGLE;
    op.rect = rect;
    op.color = __foreground.GetRGB32();
    op.lineWidth = __lineWidth;
    __ops.push_back(op);
    return E_SUCCESS;
}

result Canvas::DrawLine(const Point& point1, const Point& point2) {
    if (!__constructed) return E_INVALID_STATE;
    CanvasOp op;
    op.kind = CanvasOp::DRAW_LINE;
    op.point = point1;
    op.point2 = point2;
    op.color = __foreground.GetRGB32();
    op.lineWidth = __lineWidth;
    __ops.push_back(op);
    return E_SUCCESS;
}

result Canvas::DrawBitmap(const Point& point, const Bitmap& bitmap) {
    return DrawBitmap(Rectangle(point.x, point.y, bitmap.GetWidth(), bitmap.GetHeight()), bitmap);
}

// Only the bitmap's source name is stored, placed in rect, so the Point overload draws at the
// bitmap's own size. A bitmap with no width is rejected.
result Canvas::DrawBitmap(const Rectangle& rect, const Bitmap& bitmap) {
    if (!__constructed) return E_INVALID_STATE;
    if (bitmap.GetWidth() <= 0) return E_INVALID_ARG;
    CanvasOp op;
    op.kind = CanvasOp::DRAW_BITMAP;
    op.rect = rect;
    op.bitmapSource = bitmap.GetSourceName();
    __ops.push_back(op);
    return E_SUCCESS;
}

// The handler receives the whole accumulated list, including ops already shown. Without a handler
// nothing is sent and E_SUCCESS is still returned.
result Canvas::Show() {
    if (!__constructed) return E_INVALID_STATE;
    if (__showHandler) __showHandler(__ops);
    return E_SUCCESS;
}

void Canvas::SetShowHandler(std::function<void(const std::vector<CanvasOp>&)> handler) {
    __showHandler = std::move(handler);
}

}}  // namespace Tizen::Graphics
