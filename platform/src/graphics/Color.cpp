/*
 * Color keeps a single 32-bit word laid out as alpha in the top byte, then red, green and blue,
 * and every accessor shifts and masks that word. The constructor and SetRGB32 force the alpha byte
 * to 0xFF when hasAlpha is false, so those colors are fully opaque whatever the input's top byte
 * held. Equality, Equals and the hash all compare that word alone.
 */
#include <Tizen/Graphics/Color.h>

namespace Tizen { namespace Graphics {

namespace {
constexpr unsigned int kPredefined[] = {
    0xFF000000u,  // black
    0xFF0000FFu,  // blue
    0xFF00FFFFu,  // cyan
    0xFF00FF00u,  // green
    0xFF808080u,  // grey
    0xFFFF00FFu,  // magenta
    0xFFFF0000u,  // red
    0xFFEE82EEu,  // violet
    0xFFFFFFFFu,  // white
    0xFFFFFF00u,  // yellow
};
}  // namespace

Color::Color() : __argb(0xFF000000u) {}

// Packs the four bytes into the word; for example, r 0x12, g 0x34, b 0x56 and a 0x78 give
// 0x78123456.
Color::Color(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
    : __argb((static_cast<unsigned int>(a) << 24) | (static_cast<unsigned int>(r) << 16) |
             (static_cast<unsigned int>(g) << 8) | b) {}

Color::Color(unsigned int argb, bool hasAlpha) : __argb(hasAlpha ? argb : (argb | 0xFF000000u)) {}

Color::~Color() = default;

bool Color::operator==(const Color& rhs) const { return __argb == rhs.__argb; }
bool Color::operator!=(const Color& rhs) const { return __argb != rhs.__argb; }

bool Color::Equals(const Tizen::Base::Object& rhs) const {
    const Color* c = dynamic_cast<const Color*>(&rhs);
    return c != nullptr && c->__argb == __argb;
}

int Color::GetHashCode() const { return static_cast<int>(__argb); }

std::uint8_t Color::GetAlpha() const { return static_cast<std::uint8_t>(__argb >> 24); }
// The uint8_t cast keeps only the low byte of the shifted word: 0x78123456 >> 16 is 0x7812, which
// yields 0x12.
std::uint8_t Color::GetRed() const { return static_cast<std::uint8_t>(__argb >> 16); }
std::uint8_t Color::GetGreen() const { return static_cast<std::uint8_t>(__argb >> 8); }
std::uint8_t Color::GetBlue() const { return static_cast<std::uint8_t>(__argb); }

void Color::GetColorComponents(std::uint8_t& r, std::uint8_t& g, std::uint8_t& b, std::uint8_t& a) const {
    r = GetRed();
    g = GetGreen();
    b = GetBlue();
    a = GetAlpha();
}

unsigned int Color::GetRGB32() const { return __argb; }

// Each setter clears its own byte with the mask and then ORs in the new value, so the other three
// bytes stay as they were.
void Color::SetAlpha(std::uint8_t a) { __argb = (__argb & 0x00FFFFFFu) | (static_cast<unsigned int>(a) << 24); }
void Color::SetRed(std::uint8_t r) { __argb = (__argb & 0xFF00FFFFu) | (static_cast<unsigned int>(r) << 16); }
void Color::SetGreen(std::uint8_t g) { __argb = (__argb & 0xFFFF00FFu) | (static_cast<unsigned int>(g) << 8); }
void Color::SetBlue(std::uint8_t b) { __argb = (__argb & 0xFFFFFF00u) | b; }

void Color::SetColorComponents(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    *this = Color(r, g, b, a);
}

void Color::SetRGB32(unsigned int argb, bool hasAlpha) { __argb = hasAlpha ? argb : (argb | 0xFF000000u); }

// An id outside the table's ten entries gives the default Color rather than an error. Table
// entries are used with hasAlpha true, so their own alpha bytes are kept.
Color Color::GetColor(ColorId colorId) {
    int i = static_cast<int>(colorId);
    if (i < 0 || i >= static_cast<int>(sizeof(kPredefined) / sizeof(kPredefined[0]))) {
        return Color();
    }
    return Color(kPredefined[i], true);
}

}}  // namespace Tizen::Graphics
