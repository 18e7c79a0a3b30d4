#pragma once
// An image in memory. Pixels are 32-bit ARGB (0xAARRGGBB, straight alpha), row
// by row from the top-left corner, whatever format was asked for at
// construction (GetPixelColorFormat reports that format).
//
// A bitmap made from an image file (Image::DecodeN) knows its size at once and
// decodes its pixels the first time they are asked for (most bitmaps of a screen
// are only placed and named, never read pixel by pixel); copies share the
// undecoded image.
#include <Tizen/Base/Object.h>
#include <Tizen/Base/String.h>
#include <Tizen/Graphics/BitmapPixelFormat.h>
#include <Tizen/Graphics/Dimension.h>
#include <Tizen/Graphics/Rectangle.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Tizen { namespace Graphics {

class Bitmap : public Tizen::Base::Object {
public:
    // Largest side and largest pixel count a bitmap may have.
    static constexpr int MAX_SIDE = 8192;
    static constexpr long MAX_PIXELS = 16L * 1024 * 1024;

    Bitmap();
    ~Bitmap() override;
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    // A transparent bitmap of the rectangle's size (format ARGB8888).
    result Construct(const Rectangle& rect);
    // A transparent bitmap. E_INVALID_ARG for a size <= 0 or above the limits,
    // or a format outside RGB565..R8G8B8A8. E_INVALID_STATE when already constructed.
    result Construct(const Dimension& dim, BitmapPixelFormat pixelFormat);
    // A copy of the whole source bitmap.
    result Construct(const Bitmap& bitmap);
    // A copy of the part of the source inside rect (E_OUT_OF_RANGE when rect
    // is empty or leaves the source).
    result Construct(const Bitmap& bitmap, const Rectangle& rect);

    int GetWidth() const;                           // -1 before construction
    int GetHeight() const;                          // -1 before construction
    BitmapPixelFormat GetPixelColorFormat() const;  // BITMAP_PIXEL_FORMAT_MAX before construction

    // Nearest-neighbour resize. E_INVALID_ARG for a size <= 0 or above the limits.
    result Scale(const Dimension& dim);

    // Stand-in conveniences (not on the device API), for decoders and the renderer.
    // Takes pixels (width * height ARGB values) into an unconstructed bitmap.
    result ConstructFromPixels(int width, int height, std::vector<std::uint32_t>&& argb, BitmapPixelFormat pixelFormat);
    // Takes a checked PNG image of width x height into an unconstructed bitmap; its pixels
    // are decoded on first use (transparent, with a log line, if they do not decode).
    result ConstructFromPng(int width, int height, std::shared_ptr<const std::vector<unsigned char>> png,
                            BitmapPixelFormat pixelFormat);
    const std::uint32_t* GetPixelData() const;   // null before construction
    std::uint32_t GetPixel(int x, int y) const;  // 0 outside the bitmap
    result SetPixel(int x, int y, std::uint32_t argb);
    // Where the bitmap came from (resource name or file path), for screen dumps.
    const Tizen::Base::String& GetSourceName() const;
    void SetSourceName(const Tizen::Base::String& name);

private:
    static bool SizeAllowed(int width, int height);
    // E_SUCCESS when an unconstructed bitmap may take that size and format.
    result CanTake(int width, int height, BitmapPixelFormat pixelFormat) const;
    void Take(int width, int height, BitmapPixelFormat pixelFormat);
    // Decodes the PNG image the pixels still come from, if any.
    void DecodePixels() const;

    int __width;
    int __height;
    BitmapPixelFormat __format;
    mutable std::vector<std::uint32_t> __pixels;
    mutable std::shared_ptr<const std::vector<unsigned char>> __pPng;  // not yet decoded
    Tizen::Base::String __sourceName;
};

}}  // namespace Tizen::Graphics
