#pragma once
// Decodes image files into bitmaps. PNG is the format the stand-in reads.
#include <Tizen/Base/Object.h>
#include <Tizen/Base/String.h>
#include <Tizen/Graphics/Bitmap.h>
#include <Tizen/Graphics/BitmapPixelFormat.h>

#include <cstddef>

namespace Tizen { namespace Media {

class Image : public Tizen::Base::Object {
public:
    Image();
    ~Image() override;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    result Construct();

    // A new bitmap of the file's image, or null with the last result set:
    //   E_INVALID_ARG      pixel format outside RGB565..R8G8B8A8, or a bad size
    //   E_FILE_NOT_FOUND   no such file (the path is mapped onto the device, see Sim::Device::MapPath)
    //   E_ILLEGAL_ACCESS   a device path that would leave the device root
    //   E_UNSUPPORTED_FORMAT  not a PNG file
    //   E_INVALID_DATA     a damaged PNG, or one larger than Bitmap::MAX_SIDE / MAX_PIXELS
    Tizen::Graphics::Bitmap* DecodeN(const Tizen::Base::String& srcImagePath,
                                     Tizen::Graphics::BitmapPixelFormat pixelFormat) const;
    // The same, scaled to destWidth x destHeight.
    Tizen::Graphics::Bitmap* DecodeN(const Tizen::Base::String& srcImagePath,
                                     Tizen::Graphics::BitmapPixelFormat pixelFormat, int destWidth,
                                     int destHeight) const;

    // Stand-in convenience: decodes PNG bytes held in memory (same results).
    static Tizen::Graphics::Bitmap* DecodePngN(const unsigned char* data, std::size_t size,
                                               Tizen::Graphics::BitmapPixelFormat pixelFormat);
};

}}  // namespace Tizen::Media
