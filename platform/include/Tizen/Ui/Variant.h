#pragma once
// A value of one of a few UI types (string, rectangle, point, dimension) or empty.
#include <Tizen/Base/Object.h>
#include <Tizen/Base/String.h>
#include <Tizen/Graphics/Dimension.h>
#include <Tizen/Graphics/Point.h>
#include <Tizen/Graphics/Rectangle.h>

namespace Tizen { namespace Ui {

enum VariantType {
    VARIANT_TYPE_NONE = 0,
    VARIANT_TYPE_STRING,
    VARIANT_TYPE_RECTANGLE,
    VARIANT_TYPE_POINT,
    VARIANT_TYPE_DIMENSION
};

class Variant : public Tizen::Base::Object {
public:
    Variant();
    Variant(const Tizen::Base::String& value);
    Variant(const wchar_t* pValue);
    Variant(const Tizen::Graphics::Rectangle& value);
    Variant(const Tizen::Graphics::Point& value);
    Variant(const Tizen::Graphics::Dimension& value);
    Variant(const Variant& rhs) = default;
    Variant& operator=(const Variant& rhs) = default;
    ~Variant() override;

    bool IsEmpty() const;
    VariantType GetType() const;
    bool Equals(const Tizen::Base::Object& obj) const override;
    bool operator==(const Variant& rhs) const;
    bool operator!=(const Variant& rhs) const { return !(*this == rhs); }

    // The held value, or an empty value of the asked type when another type is held.
    Tizen::Base::String ToString() const;
    Tizen::Graphics::Rectangle ToRectangle() const;
    Tizen::Graphics::Point ToPoint() const;
    Tizen::Graphics::Dimension ToDimension() const;

    static const Variant NULL_VARIANT;

private:
    VariantType __type;
    Tizen::Base::String __string;
    Tizen::Graphics::Rectangle __rect;
};

}}  // namespace Tizen::Ui
