/*
 * A plain width and height pair in pixels, with public fields, value copies, and equality and
 * hashing for use as an Object.
 */
#pragma once
// A size in pixels.
#include <Tizen/Base/Object.h>

namespace Tizen { namespace Graphics {

class Dimension : public Tizen::Base::Object {
public:
    Dimension();
    Dimension(int width, int height);
    Dimension(const Dimension& rhs) = default;
    Dimension& operator=(const Dimension& rhs) = default;
    ~Dimension() override;

    bool operator==(const Dimension& rhs) const;
    bool operator!=(const Dimension& rhs) const;
    bool Equals(const Tizen::Base::Object& rhs) const override;
    int GetHashCode() const override;

    void SetSize(int width, int height);

    // Public and set directly, or through SetSize.
    int width;
    int height;
};

}}  // namespace Tizen::Graphics
