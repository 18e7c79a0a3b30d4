#pragma once
// The base of table-view items: a container of controls with backgrounds per
// drawing status. Items are made by the program's provider and owned by the view.
#include <Tizen/Graphics/Bitmap.h>
#include <Tizen/Ui/Container.h>
#include <Tizen/Ui/Controls/ControlsTypes.h>

#include <memory>
#include <vector>

namespace Tizen { namespace Ui { namespace Controls {

class TableViewItemBase : public Container {
public:
    ~TableViewItemBase() override;

    TableViewAnnexStyle GetAnnexStyle() const;
    // The bitmap is copied; null clears it.
    result SetBackgroundBitmap(const Tizen::Graphics::Bitmap* pBitmap,
                               TableViewItemDrawingStatus status = TABLE_VIEW_ITEM_DRAWING_STATUS_NORMAL);
    result SetBackgroundColor(const Tizen::Graphics::Color& color) override;
    result SetBackgroundColor(const Tizen::Graphics::Color& color, TableViewItemDrawingStatus status);
    Tizen::Graphics::Color GetBackgroundColor(TableViewItemDrawingStatus status) const;
    // A control of the item that handles its own touches (the item is not selected by them).
    result SetIndividualSelectionEnabled(const Control* pControl, bool enable);
    bool IsIndividualSelectionEnabled(const Control* pControl) const;

    void DescribeTo(nlohmann::json& node) const override;

protected:
    TableViewItemBase();
    result _ConstructItem(const Tizen::Graphics::Dimension& size, TableViewAnnexStyle style);

private:
    TableViewAnnexStyle __annex;
    std::unique_ptr<Tizen::Graphics::Bitmap> __backgrounds[3];
    bool __hasColor[3];
    Tizen::Graphics::Color __colors[3];
    std::vector<const Control*> __individual;
};

}}}  // namespace Tizen::Ui::Controls
