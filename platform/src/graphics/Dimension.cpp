/*
 * Dimension is a plain width and height pair with value equality, a hash that puts width in the
 * upper bits and XORs height in (3 by 4 gives 0x30004), and a setter that checks no range.
 */
#include <Tizen/Graphics/Dimension.h>

namespace Tizen { namespace Graphics {

Dimension::Dimension() : width(0), height(0) {}
Dimension::Dimension(int width, int height) : width(width), height(height) {}
Dimension::~Dimension() = default;

bool Dimension::operator==(const Dimension& rhs) const { return width == rhs.width && height == rhs.height; }
bool Dimension::operator!=(const Dimension& rhs) const { return !(*this == rhs); }

bool Dimension::Equals(const Tizen::Base::Object& rhs) const {
    const Dimension* d = dynamic_cast<const Dimension*>(&rhs);
    return d != nullptr && *d == *this;
}

int Dimension::GetHashCode() const { return (width << 16) ^ height; }

void Dimension::SetSize(int newWidth, int newHeight) {
    width = newWidth;
    height = newHeight;
}

}}  // namespace Tizen::Graphics
