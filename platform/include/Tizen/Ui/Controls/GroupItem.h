#pragma once
// The header item of a group in a grouped list view: a text and an optional bitmap.
#include <Tizen/Base/String.h>
#include <Tizen/Ui/Controls/ListItemBase.h>

namespace Tizen { namespace Ui { namespace Controls {

class GroupItem : public ListItemBase {
public:
    // The header is drawn as a band of the list with its text left-aligned, at
    // DEFAULT_TEXT_SIZE unless SetTextSize, in DEFAULT_TEXT_COLOR.
    static constexpr int DEFAULT_TEXT_SIZE = 32;
    static constexpr unsigned int DEFAULT_TEXT_COLOR = 0xFF5D83FFu;

    GroupItem();
    ~GroupItem() override;
    result Construct(const Tizen::Graphics::Dimension& itemSize);
    // The bitmap is copied.
    result SetElement(const Tizen::Base::String& text, const Tizen::Graphics::Bitmap* pBitmap = nullptr);
    result SetTextSize(int size);
    Tizen::Base::String GetText() const;

    const char* GetTypeName() const override;
    void DescribeTo(nlohmann::json& node) const override;

private:
    Tizen::Base::String __text;
    Tizen::Base::String __bitmapSource;
    int __textSize;
};

}}}  // namespace Tizen::Ui::Controls
