#pragma once
// The four bitmaps of a check box drawn as a button ("00_check_bg.png",
// "00_check_bg_press.png", "00_check_checking.png", "00_check_unchecking.png"),
// owned together: the sign-in, password-check, profile and change-password
// screens (and any other screen with a show-password or newsletter box) load
// them when they build the box and release them when the form goes.
//
// A bitmap that does not load is left out wherever it would be set, and the
// background's size, which places the box and its label, falls back to the
// question button's size, so a missing file never stops a screen.
#include <Tizen/Graphics/Dimension.h>

namespace Tizen {
namespace Graphics {
class Bitmap;
}
namespace Ui { namespace Controls {
class Button;
}}  // namespace Ui::Controls
}  // namespace Tizen

class CVKCheckBoxBitmaps {
public:
    CVKCheckBoxBitmaps();
    ~CVKCheckBoxBitmaps();
    CVKCheckBoxBitmaps(const CVKCheckBoxBitmaps&) = delete;
    CVKCheckBoxBitmaps& operator=(const CVKCheckBoxBitmaps&) = delete;

    // Loads those not loaded yet (CJXUtil::GetBitmapN); a missing one stays null.
    void Load();
    // Deletes all four.
    void Release();

    const Tizen::Graphics::Bitmap* GetBackground() const { return __pBackground; }
    const Tizen::Graphics::Bitmap* GetBackgroundPressed() const { return __pBackgroundPressed; }
    const Tizen::Graphics::Bitmap* GetChecked() const { return __pChecked; }
    const Tizen::Graphics::Bitmap* GetUnchecked() const { return __pUnchecked; }

    // The background's size, or the fallback when it did not load.
    Tizen::Graphics::Dimension GetBackgroundSize() const;
    int GetBackgroundWidth() const { return GetBackgroundSize().width; }
    int GetBackgroundHeight() const { return GetBackgroundSize().height; }

    // The box look on button: normal and pressed backgrounds.
    void SetBackgrounds(Tizen::Ui::Controls::Button& button) const;
    // The mark for checked at (0, 0): the normal bitmap, and the pressed (and
    // disabled) one when asked.
    void SetMark(Tizen::Ui::Controls::Button& button, bool checked, bool alsoPressed, bool alsoDisabled) const;

private:
    Tizen::Graphics::Bitmap* __pBackground;
    Tizen::Graphics::Bitmap* __pBackgroundPressed;
    Tizen::Graphics::Bitmap* __pChecked;
    Tizen::Graphics::Bitmap* __pUnchecked;
};
