/*
 * Holds one check box's four bitmaps, loaded by name through CJXUtil and deleted together. Load
 * fills only empty slots and Release empties them all, so the pair can repeat. The setters apply
 * whichever bitmaps are present to a Button, and the size getter falls back to fixed sizes.
 */
#include "CVKCheckBoxBitmaps.h"

#include "CJXSizeRepository.h"
#include "CJXUtil.h"

#include <Tizen/Graphics/Bitmap.h>
#include <Tizen/Graphics/Point.h>
#include <Tizen/Ui/Controls/Button.h>

using Tizen::Graphics::Bitmap;
using Tizen::Graphics::Dimension;
using Tizen::Graphics::Point;
using Tizen::Ui::Controls::Button;

namespace {

// Skips a slot that already holds a bitmap, so repeated Load calls neither reload nor leak.
void LoadOnce(Bitmap*& pBitmap, const wchar_t* pName) {
    if (pBitmap == nullptr) {
        pBitmap = CJXUtil::GetInstance()->GetBitmapN(pName, 2);
    }
}

// Nulling after delete makes Release safe to call twice, as the destructor does after an explicit
// Release.
void Drop(Bitmap*& pBitmap) {
    delete pBitmap;
    pBitmap = nullptr;
}

}  // namespace

CVKCheckBoxBitmaps::CVKCheckBoxBitmaps()
    : __pBackground(nullptr), __pBackgroundPressed(nullptr), __pChecked(nullptr), __pUnchecked(nullptr) {}

CVKCheckBoxBitmaps::~CVKCheckBoxBitmaps() { Release(); }

// The slots are independent: a file that fails to load leaves only its own slot null.
void CVKCheckBoxBitmaps::Load() {
    LoadOnce(__pBackground, L"00_check_bg.png");
    LoadOnce(__pBackgroundPressed, L"00_check_bg_press.png");
    LoadOnce(__pChecked, L"00_check_checking.png");
    LoadOnce(__pUnchecked, L"00_check_unchecking.png");
}

void CVKCheckBoxBitmaps::Release() {
    Drop(__pBackground);
    Drop(__pBackgroundPressed);
    Drop(__pChecked);
    Drop(__pUnchecked);
}

// A bitmap with zero width or height also falls back to the fixed question-button size.
Dimension CVKCheckBoxBitmaps::GetBackgroundSize() const {
    if (__pBackground != nullptr && __pBackground->GetWidth() > 0 && __pBackground->GetHeight() > 0) {
        return Dimension(__pBackground->GetWidth(), __pBackground->GetHeight());
    }
    return Dimension(CJXSizeRepository::JX_SIGNUPFORM_QUESTION_BUTTON_W,
                     CJXSizeRepository::JX_SIGNUPFORM_QUESTION_BUTTON_H);
}

void CVKCheckBoxBitmaps::SetBackgrounds(Button& button) const {
    if (__pBackground != nullptr) {
        button.SetNormalBackgroundBitmap(*__pBackground);
    }
    if (__pBackgroundPressed != nullptr) {
        button.SetPressedBackgroundBitmap(*__pBackgroundPressed);
    }
}

// Nothing is set when the needed mark failed to load, so the button keeps its previous mark.
void CVKCheckBoxBitmaps::SetMark(Button& button, bool checked, bool alsoPressed, bool alsoDisabled) const {
    const Bitmap* pMark = checked ? __pChecked : __pUnchecked;
    if (pMark == nullptr) {
        return;
    }
    button.SetNormalBitmap(Point(0, 0), *pMark);
    if (alsoPressed) {
        button.SetPressedBitmap(Point(0, 0), *pMark);
    }
    if (alsoDisabled) {
        button.SetDisabledBitmap(Point(0, 0), *pMark);
    }
}
