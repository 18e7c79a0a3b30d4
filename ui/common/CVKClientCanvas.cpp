/*
 * Wraps a canvas over a form's client area and translates form coordinates into canvas
 * coordinates. The area is captured once at construction, and every drawing call answers
 * E_INVALID_STATE when no canvas was obtained.
 */
#include "CVKClientCanvas.h"

#include <Tizen/Ui/Controls/Form.h>

using Tizen::Graphics::EnrichedText;
using Tizen::Graphics::Point;

// __client is declared before __pCanvas, so it is set first and the canvas call can read it.
CVKClientCanvas::CVKClientCanvas(const Tizen::Ui::Controls::Form& form)
    : __client(form.GetClientAreaBounds()), __pCanvas(form.GetCanvasN(__client)) {}

result CVKClientCanvas::Clear() { return __pCanvas ? __pCanvas->Clear() : E_INVALID_STATE; }

result CVKClientCanvas::DrawText(const Point& point, const EnrichedText& text) {
    if (!__pCanvas) return E_INVALID_STATE;
    // Example: client area at (0, 110) and form point (20, 150) draw at canvas point (20, 40).
    return __pCanvas->DrawText(Point(point.x - __client.x, point.y - __client.y), text);
}

result CVKClientCanvas::Show() { return __pCanvas ? __pCanvas->Show() : E_INVALID_STATE; }
