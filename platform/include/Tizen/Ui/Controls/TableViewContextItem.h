#pragma once
#include <Tizen/Ui/Controls/TableViewItemBase.h>

namespace Tizen { namespace Ui { namespace Controls {

// The item shown when a row is swept (no screen of this system uses one).
class TableViewContextItem : public TableViewItemBase {
public:
    TableViewContextItem();
    ~TableViewContextItem() override;
    result Construct(const Tizen::Graphics::Dimension& itemSize);
    const char* GetTypeName() const override;
};

}}}  // namespace Tizen::Ui::Controls
