#pragma once
// The base of list-view items (CustomItem, GroupItem): a size, an annex style,
// backgrounds per drawing status. Items are made by the program's provider and
// owned by the view once handed over.
#include <Tizen/Base/Object.h>
#include <Tizen/Graphics/Bitmap.h>
#include <Tizen/Graphics/Color.h>
#include <Tizen/Graphics/Dimension.h>
#include <Tizen/Ui/Controls/ControlsTypes.h>

#include <nlohmann/json_fwd.hpp>

#include <memory>

namespace Tizen { namespace Ui { namespace Controls {

class ListItemBase : public Tizen::Base::Object {
public:
    ~ListItemBase() override;
    ListItemBase(const ListItemBase&) = delete;
    ListItemBase& operator=(const ListItemBase&) = delete;

    Tizen::Graphics::Dimension GetSize() const;
    ListAnnexStyle GetAnnexStyle() const;
    // The bitmap is copied; null clears it.
    result SetBackgroundBitmap(ListItemDrawingStatus status, const Tizen::Graphics::Bitmap* pBitmap);
    result SetBackgroundColor(const Tizen::Graphics::Color& color,
                              ListItemDrawingStatus status = LIST_ITEM_DRAWING_STATUS_NORMAL);
    result SetTextColor(const Tizen::Graphics::Color& color);

    // ---- Stand-in ----
    bool IsConstructed() const { return __constructed; }
    virtual const char* GetTypeName() const;
    virtual void DescribeTo(nlohmann::json& node) const;

protected:
    ListItemBase();
    result _Construct(const Tizen::Graphics::Dimension& size, ListAnnexStyle style);

private:
    bool __constructed;
    Tizen::Graphics::Dimension __size;
    ListAnnexStyle __annex;
    std::unique_ptr<Tizen::Graphics::Bitmap> __backgrounds[3];
    bool __hasColor[3];
    Tizen::Graphics::Color __colors[3];
};

}}}  // namespace Tizen::Ui::Controls
