/*
 * Holds the data of a footer item: its action id, text, and icon and background bitmaps in five
 * owned slots each. The unique_ptr members rule out the implicit copy, so the copy constructor and
 * assignment both go through CopyFrom. IsConstructed reports the __constructed flag.
 */
#pragma once
// An item of a footer (copied into it by AddItem).
#include <Tizen/Base/Object.h>
#include <Tizen/Base/String.h>
#include <Tizen/Graphics/Bitmap.h>
#include <Tizen/Ui/Controls/ControlsTypes.h>

#include <memory>

namespace Tizen { namespace Ui { namespace Controls {

class FooterItem : public Tizen::Base::Object {
public:
    FooterItem();
    FooterItem(const FooterItem& rhs);
    FooterItem& operator=(const FooterItem& rhs);
    ~FooterItem() override;

    // E_INVALID_ARG for a negative action id.
    result Construct(int actionId);
    bool IsConstructed() const { return __constructed; }
    int GetActionId() const;
    result SetText(const Tizen::Base::String& text);
    Tizen::Base::String GetText() const;
    result SetIcon(FooterItemStatus status, const Tizen::Graphics::Bitmap* pIcon);
    result SetBackgroundBitmap(FooterItemStatus status, const Tizen::Graphics::Bitmap* pBitmap);
    const Tizen::Graphics::Bitmap* GetIcon(FooterItemStatus status) const;

private:
    void CopyFrom(const FooterItem& rhs);
    bool __constructed;
    int __actionId;
    Tizen::Base::String __text;
    // Five slots here, against four in ButtonItem; a null slot means no bitmap for that status.
    std::unique_ptr<Tizen::Graphics::Bitmap> __icons[5];
    std::unique_ptr<Tizen::Graphics::Bitmap> __backgrounds[5];
};

}}}  // namespace Tizen::Ui::Controls
