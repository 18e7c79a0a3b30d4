/*
 * Keeps a pixel position as two public int fields that callers may read or assign directly,
 * alongside the setters; copies are memberwise.
 */
#pragma once
// A point in pixels.
#include <Tizen/Base/Object.h>

namespace Tizen { namespace Graphics {

class Point : public Tizen::Base::Object {
public:
    Point();
    Point(int x, int y);
    Point(const Point& rhs) = default;
    Point& operator=(const Point& rhs) = default;
    ~Point() override;

    bool operator==(const Point& rhs) const;
    bool operator!=(const Point& rhs) const;
    bool Equals(const Tizen::Base::Object& rhs) const override;
    int GetHashCode() const override;

    void SetPosition(int x, int y);
    void SetPosition(const Point& point);
    void Translate(int deltaX, int deltaY);

    // Any int is accepted, negatives included; direct assignment goes through no check.
    int x;
    int y;
};

}}  // namespace Tizen::Graphics
