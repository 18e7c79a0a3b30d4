/*
 * Holds the data of a header or footer button: its style, action id, text, and icon and background
 * bitmaps in four owned slots each. The unique_ptr members rule out the implicit copy, so the copy
 * constructor and assignment both go through CopyFrom. IsConstructed reports the __constructed
 * flag.
 */
#pragma once
// A button of a header or footer (copied into it by SetButton).
#include <Tizen/Base/Object.h>
#include <Tizen/Base/String.h>
#include <Tizen/Graphics/Bitmap.h>
#include <Tizen/Ui/Controls/ControlsTypes.h>

#include <memory>

namespace Tizen { namespace Ui { namespace Controls {

class ButtonItem : public Tizen::Base::Object {
public:
    ButtonItem();
    ButtonItem(const ButtonItem& rhs);
    ButtonItem& operator=(const ButtonItem& rhs);
    ~ButtonItem() override;

    // E_INVALID_ARG for a negative action id.
    result Construct(ButtonItemStyle style, int actionId);
    bool IsConstructed() const { return __constructed; }
    ButtonItemStyle GetStyle() const { return __style; }
    int GetActionId() const;
    result SetActionId(int actionId);
    result SetText(const Tizen::Base::String& text);
    Tizen::Base::String GetText() const;
    // The bitmap is copied; null clears it.
    result SetIcon(ButtonItemStatus status, const Tizen::Graphics::Bitmap* pIcon);
    result SetBackgroundBitmap(ButtonItemStatus status, const Tizen::Graphics::Bitmap* pBitmap);
    const Tizen::Graphics::Bitmap* GetIcon(ButtonItemStatus status) const;
    const Tizen::Graphics::Bitmap* GetBackgroundBitmap(ButtonItemStatus status) const;

private:
    // Shared by the copy constructor and operator=, so both carry the bitmaps over in the same
    // way.
    void CopyFrom(const ButtonItem& rhs);
    bool __constructed;
    ButtonItemStyle __style;
    int __actionId;
    Tizen::Base::String __text;
    // A null slot is a status without a bitmap, the state SetIcon leaves when given null.
    std::unique_ptr<Tizen::Graphics::Bitmap> __icons[4];
    std::unique_ptr<Tizen::Graphics::Bitmap> __backgrounds[4];
};

}}}  // namespace Tizen::Ui::Controls
