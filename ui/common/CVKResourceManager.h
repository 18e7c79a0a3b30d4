#pragma once
// Static access to the application's packaged resources by number: a fixed table
// maps indexes to resource names (0 to 29: the 30 frames of the busy animation,
// "00_list_process_01.png" to "00_list_process_30.png"; 30 to 49: empty), and
// GetBitmapN turns an index into a bitmap. No object of the class is made.
#include <Tizen/Base/String.h>
#include <Tizen/Graphics/Dimension.h>
#include <Tizen/Graphics/Point.h>
#include <Tizen/Graphics/Rectangle.h>
#include <Tizen/Ui/Variant.h>

namespace Tizen { namespace Graphics {
class Bitmap;
}}  // namespace Tizen::Graphics

class CVKResourceManager {
public:
    CVKResourceManager();
    virtual ~CVKResourceManager();

    static constexpr int RESOURCE_COUNT = 50;

    // A new bitmap of the image the entry names (the caller deletes it), or null:
    // no application resources, an index outside the table, or no such image. The
    // status flag only goes into the log line.
    static Tizen::Graphics::Bitmap* GetBitmapN(int index, bool status);
    // The text of a string resource, empty when there is none.
    static Tizen::Base::String GetString(const Tizen::Base::String& id);
    // The entry converted to a rectangle, point or size (empty values for the
    // table's string entries and for an index outside the table).
    static Tizen::Graphics::Rectangle GetBounds(int index);
    static Tizen::Graphics::Point GetPosition(int index);
    static Tizen::Graphics::Dimension GetSize(int index);
    // The entry itself (an empty Variant outside the table).
    static const Tizen::Ui::Variant& GetEntry(int index);

private:
    static const Tizen::Ui::Variant __resourceIcon[RESOURCE_COUNT];
};
