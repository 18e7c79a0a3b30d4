#pragma once
#include <Tizen/Ui/Controls/TableViewItemBase.h>

namespace Tizen { namespace Ui { namespace Controls {

// A row of a table view.
class TableViewItem : public TableViewItemBase {
public:
    TableViewItem();
    ~TableViewItem() override;
    // E_INVALID_ARG for a negative size; E_INVALID_STATE when constructed already.
    result Construct(const Tizen::Graphics::Dimension& itemSize,
                     TableViewAnnexStyle style = TABLE_VIEW_ANNEX_STYLE_NORMAL);
    const char* GetTypeName() const override;
};

}}}  // namespace Tizen::Ui::Controls
