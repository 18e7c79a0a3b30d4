/*
 * Holds an integer rectangle as a top-left corner plus width and height, and answers equality,
 * hashing, point containment and overlap questions about it. Containment and intersection treat
 * the rectangle as half-open: the left and top edges are inside, the right and bottom edges are
 * not. A width or height of zero or less counts as empty.
 */
#include <Tizen/Graphics/Rectangle.h>

#include <algorithm>

namespace Tizen { namespace Graphics {

Rectangle::Rectangle() : x(0), y(0), width(0), height(0) {}
Rectangle::Rectangle(int x, int y, int width, int height) : x(x), y(y), width(width), height(height) {}
Rectangle::Rectangle(const Point& topLeft, const Dimension& size)
    : x(topLeft.x), y(topLeft.y), width(size.width), height(size.height) {}
Rectangle::~Rectangle() = default;

bool Rectangle::operator==(const Rectangle& rhs) const {
    return x == rhs.x && y == rhs.y && width == rhs.width && height == rhs.height;
}
bool Rectangle::operator!=(const Rectangle& rhs) const { return !(*this == rhs); }

// Equal only to another Rectangle with the same four fields; any other Object type compares
// unequal.
bool Rectangle::Equals(const Tizen::Base::Object& rhs) const {
    const Rectangle* r = dynamic_cast<const Rectangle*>(&rhs);
    return r != nullptr && *r == *this;
}

// Packs the low 8 bits of each field into one byte of the result, so rectangles that differ only
// above those bits hash alike.
int Rectangle::GetHashCode() const {
    return ((x & 0xFF) << 24) ^ ((y & 0xFF) << 16) ^ ((width & 0xFF) << 8) ^ (height & 0xFF);
}

// Half-open: for (0,0,10,10) the point (9,9) is inside but (10,5) is not.
bool Rectangle::Contains(const Point& p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }

bool Rectangle::IsEmpty() const { return width <= 0 || height <= 0; }

bool Rectangle::IsIntersected(const Rectangle& r) const { return !GetIntersection(r).IsEmpty(); }

// For (0,0,10,10) and (5,5,10,10): left=5, top=5, right=10, bottom=10, giving (5,5,5,5); touching
// or disjoint rectangles give a default Rectangle.
Rectangle Rectangle::GetIntersection(const Rectangle& r) const {
    int left = std::max(x, r.x);
    int top = std::max(y, r.y);
    int right = std::min(x + width, r.x + r.width);
    int bottom = std::min(y + height, r.y + r.height);
    if (IsEmpty() || r.IsEmpty() || right <= left || bottom <= top) return Rectangle();
    return Rectangle(left, top, right - left, bottom - top);
}

Point Rectangle::GetTopLeft() const { return Point(x, y); }
Point Rectangle::GetBottomRight() const { return Point(x + width, y + height); }
// Integer division rounds the half-size toward zero, so (0,0,5,5) centres at (2,2).
Point Rectangle::GetCenter() const { return Point(x + width / 2, y + height / 2); }

void Rectangle::SetBounds(int nx, int ny, int nw, int nh) {
    x = nx;
    y = ny;
    width = nw;
    height = nh;
}
void Rectangle::SetBounds(const Point& topLeft, const Dimension& size) {
    SetBounds(topLeft.x, topLeft.y, size.width, size.height);
}
void Rectangle::SetPosition(int nx, int ny) {
    x = nx;
    y = ny;
}
void Rectangle::SetPosition(const Point& p) { SetPosition(p.x, p.y); }
void Rectangle::SetSize(int nw, int nh) {
    width = nw;
    height = nh;
}
void Rectangle::SetSize(const Dimension& size) { SetSize(size.width, size.height); }

}}  // namespace Tizen::Graphics
