#pragma once
// A colour with 8-bit alpha, red, green and blue. As a 32-bit number it is
// ARGB: 0xAARRGGBB.
#include <Tizen/Base/Object.h>

#include <cstdint>

namespace Tizen { namespace Graphics {

// The platform's predefined colours (Color::GetColor).
enum ColorId {
    COLOR_ID_BLACK = 0,    // 0xFF000000
    COLOR_ID_BLUE = 1,     // 0xFF0000FF
    COLOR_ID_CYAN = 2,     // 0xFF00FFFF
    COLOR_ID_GREEN = 3,    // 0xFF00FF00
    COLOR_ID_GREY = 4,     // 0xFF808080
    COLOR_ID_MAGENTA = 5,  // 0xFFFF00FF
    COLOR_ID_RED = 6,      // 0xFFFF0000
    COLOR_ID_VIOLET = 7,   // 0xFFEE82EE
    COLOR_ID_WHITE = 8,    // 0xFFFFFFFF
    COLOR_ID_YELLOW = 9    // 0xFFFFFF00
};

class Color : public Tizen::Base::Object {
public:
    Color();  // opaque black
    Color(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 0xFF);
    // hasAlpha false: the top byte is ignored and the colour is opaque.
    Color(unsigned int argb, bool hasAlpha = true);
    Color(const Color& rhs) = default;
    Color& operator=(const Color& rhs) = default;
    ~Color() override;

    bool operator==(const Color& rhs) const;
    bool operator!=(const Color& rhs) const;
    bool Equals(const Tizen::Base::Object& rhs) const override;
    int GetHashCode() const override;

    std::uint8_t GetAlpha() const;
    std::uint8_t GetRed() const;
    std::uint8_t GetGreen() const;
    std::uint8_t GetBlue() const;
    void GetColorComponents(std::uint8_t& r, std::uint8_t& g, std::uint8_t& b, std::uint8_t& a) const;
    unsigned int GetRGB32() const;  // 0xAARRGGBB

    void SetAlpha(std::uint8_t a);
    void SetRed(std::uint8_t r);
    void SetGreen(std::uint8_t g);
    void SetBlue(std::uint8_t b);
    void SetColorComponents(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 0xFF);
    void SetRGB32(unsigned int argb, bool hasAlpha = false);

    // The predefined colour; an id outside the table gives opaque black.
    static Color GetColor(ColorId colorId);

private:
    unsigned int __argb;
};

}}  // namespace Tizen::Graphics
