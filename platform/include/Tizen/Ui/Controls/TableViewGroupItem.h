#pragma once
#include <Tizen/Ui/Controls/TableViewItemBase.h>

namespace Tizen { namespace Ui { namespace Controls {

// The header of a group in a grouped table view.
class TableViewGroupItem : public TableViewItemBase {
public:
    TableViewGroupItem();
    ~TableViewGroupItem() override;
    result Construct(const Tizen::Graphics::Dimension& itemSize);
    const char* GetTypeName() const override;
};

}}}  // namespace Tizen::Ui::Controls
