#pragma once
// The one canvas a screen paints its texts on: over the form's client area and clipped to it, so
// that a text its panel scrolls up goes under the header and the status bar, never over them.
// Places are given in the form's coordinates, those of its controls and touches; what is shown
// is kept in them too (the form's shown drawing, a link's hit test).
#include <Tizen/Graphics/Canvas.h>
#include <Tizen/Graphics/Rectangle.h>

#include <memory>

namespace Tizen { namespace Ui { namespace Controls {
class Form;
}}}  // namespace Tizen::Ui::Controls

class CVKClientCanvas {
public:
    // A canvas over form's client area; none (IsValid false) while it has no client area.
    explicit CVKClientCanvas(const Tizen::Ui::Controls::Form& form);
    CVKClientCanvas(const CVKClientCanvas&) = delete;
    CVKClientCanvas& operator=(const CVKClientCanvas&) = delete;

    bool IsValid() const { return __pCanvas != nullptr; }
    // The client area in the form's coordinates.
    const Tizen::Graphics::Rectangle& GetClientArea() const { return __client; }

    // Clears what the canvas drew before. E_INVALID_STATE without a canvas, for these three.
    result Clear();
    // Draws text with its top-left at point of the form; only its part inside the client area shows.
    result DrawText(const Tizen::Graphics::Point& point, const Tizen::Graphics::EnrichedText& text);
    // Hands what was drawn to the form.
    result Show();
    // The canvas itself (its line width, colours), or null.
    Tizen::Graphics::Canvas* GetCanvas() const { return __pCanvas.get(); }

private:
    Tizen::Graphics::Rectangle __client;
    std::unique_ptr<Tizen::Graphics::Canvas> __pCanvas;
};
