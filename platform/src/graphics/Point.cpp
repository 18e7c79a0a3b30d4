/*
 * Point is a plain x and y pair with value equality, a hash that shifts x left by 16 and XORs y
 * in, and setters plus Translate, which adds the deltas to both coordinates without any range
 * check.
 */
#include <Tizen/Graphics/Point.h>

namespace Tizen { namespace Graphics {

Point::Point() : x(0), y(0) {}
Point::Point(int x, int y) : x(x), y(y) {}
Point::~Point() = default;

bool Point::operator==(const Point& rhs) const { return x == rhs.x && y == rhs.y; }
bool Point::operator!=(const Point& rhs) const { return !(*this == rhs); }

bool Point::Equals(const Tizen::Base::Object& rhs) const {
    const Point* p = dynamic_cast<const Point*>(&rhs);
    return p != nullptr && *p == *this;
}

int Point::GetHashCode() const { return (x << 16) ^ y; }

void Point::SetPosition(int newX, int newY) {
    x = newX;
    y = newY;
}

void Point::SetPosition(const Point& point) { *this = point; }

void Point::Translate(int deltaX, int deltaY) {
    x += deltaX;
    y += deltaY;
}

}}  // namespace Tizen::Graphics
