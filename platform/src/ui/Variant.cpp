/*
 * Holds a single value tagged as none, string, rectangle, point or dimension. Points and
 * dimensions are stored in the rectangle field, a point in x and y and a dimension in width and
 * height, with the unused parts left at zero. Each accessor returns the value only for its own
 * type.
 */
#include <Tizen/Ui/Variant.h>

namespace Tizen { namespace Ui {

using Tizen::Base::String;
using namespace Tizen::Graphics;

const Variant Variant::NULL_VARIANT;

Variant::Variant() : __type(VARIANT_TYPE_NONE) {}
Variant::Variant(const String& value) : __type(VARIANT_TYPE_STRING), __string(value) {}
Variant::Variant(const wchar_t* pValue) : __type(VARIANT_TYPE_STRING), __string(pValue) {}
Variant::Variant(const Rectangle& value) : __type(VARIANT_TYPE_RECTANGLE), __rect(value) {}
// A point leaves the size at zero and a dimension leaves the origin at zero, so one rectangle
// comparison serves all three geometric types.
Variant::Variant(const Point& value) : __type(VARIANT_TYPE_POINT), __rect(value.x, value.y, 0, 0) {}
Variant::Variant(const Dimension& value) : __type(VARIANT_TYPE_DIMENSION), __rect(0, 0, value.width, value.height) {}
Variant::~Variant() = default;

bool Variant::IsEmpty() const { return __type == VARIANT_TYPE_NONE; }
VariantType Variant::GetType() const { return __type; }

bool Variant::operator==(const Variant& rhs) const {
    if (__type != rhs.__type) return false;
    switch (__type) {
        case VARIANT_TYPE_NONE: return true;
        case VARIANT_TYPE_STRING: return __string == rhs.__string;
        // The types already matched above, so rectangle, point and dimension values all compare
        // the shared rectangle.
        default: return __rect == rhs.__rect;
    }
}

bool Variant::Equals(const Tizen::Base::Object& obj) const {
    const Variant* p = dynamic_cast<const Variant*>(&obj);
    return p != nullptr && *this == *p;
}

// A mismatched type gives a default-constructed value, never a converted one; a point asked for as
// a rectangle yields an empty rectangle.
String Variant::ToString() const { return __type == VARIANT_TYPE_STRING ? __string : String(); }
Rectangle Variant::ToRectangle() const { return __type == VARIANT_TYPE_RECTANGLE ? __rect : Rectangle(); }
Point Variant::ToPoint() const { return __type == VARIANT_TYPE_POINT ? Point(__rect.x, __rect.y) : Point(); }
Dimension Variant::ToDimension() const {
    return __type == VARIANT_TYPE_DIMENSION ? Dimension(__rect.width, __rect.height) : Dimension();
}

}}  // namespace Tizen::Ui
