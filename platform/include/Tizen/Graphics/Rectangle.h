#pragma once
// A rectangle in pixels: the top-left corner (x, y) and a size. It contains
// the points with x <= px < x + width and y <= py < y + height.
#include <Tizen/Base/Object.h>
#include <Tizen/Graphics/Dimension.h>
#include <Tizen/Graphics/Point.h>

namespace Tizen { namespace Graphics {

class Rectangle : public Tizen::Base::Object {
public:
    Rectangle();
    Rectangle(int x, int y, int width, int height);
    Rectangle(const Point& topLeft, const Dimension& size);
    Rectangle(const Rectangle& rhs) = default;
    Rectangle& operator=(const Rectangle& rhs) = default;
    ~Rectangle() override;

    bool operator==(const Rectangle& rhs) const;
    bool operator!=(const Rectangle& rhs) const;
    bool Equals(const Tizen::Base::Object& rhs) const override;
    int GetHashCode() const override;

    bool Contains(const Point& point) const;
    bool IsEmpty() const;  // width or height <= 0
    bool IsIntersected(const Rectangle& rect) const;
    Rectangle GetIntersection(const Rectangle& rect) const;  // empty (0,0,0,0) when apart
    Point GetTopLeft() const;
    Point GetBottomRight() const;  // (x + width, y + height)
    Point GetCenter() const;

    void SetBounds(int x, int y, int width, int height);
    void SetBounds(const Point& topLeft, const Dimension& size);
    void SetPosition(int x, int y);
    void SetPosition(const Point& point);
    void SetSize(int width, int height);
    void SetSize(const Dimension& size);

    int x;
    int y;
    int width;
    int height;
};

}}  // namespace Tizen::Graphics
