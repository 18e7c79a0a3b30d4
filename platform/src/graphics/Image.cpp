#include <Tizen/Media/Image.h>

#include <Sim/Device.h>
#include <Sim/Faults.h>

#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <vector>

namespace Tizen { namespace Media {

using Tizen::Base::String;
using Tizen::Graphics::Bitmap;
using Tizen::Graphics::BitmapPixelFormat;
using Tizen::Graphics::Dimension;

namespace {

bool FormatAllowed(BitmapPixelFormat f) {
    return f > Tizen::Graphics::BITMAP_PIXEL_FORMAT_MIN && f < Tizen::Graphics::BITMAP_PIXEL_FORMAT_MAX;
}

// Reads a whole file; E_FILE_NOT_FOUND when it cannot be opened.
result ReadFile(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return E_FILE_NOT_FOUND;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return E_IO;
    return E_SUCCESS;
}

}  // namespace

Image::Image() = default;
Image::~Image() = default;

result Image::Construct() { return E_SUCCESS; }

Bitmap* Image::DecodePngN(const unsigned char* data, std::size_t size, BitmapPixelFormat pixelFormat) {
    if (!FormatAllowed(pixelFormat)) {
        SetLastResult(E_INVALID_ARG);
        return nullptr;
    }
    if (data == nullptr || size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        SetLastResult(E_UNSUPPORTED_FORMAT);
        return nullptr;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        png_image_free(&image);
        SetLastResult(E_INVALID_DATA);
        return nullptr;
    }
    const long width = static_cast<long>(image.width);
    const long height = static_cast<long>(image.height);
    if (width <= 0 || height <= 0 || width > Bitmap::MAX_SIDE || height > Bitmap::MAX_SIDE ||
        width * height > Bitmap::MAX_PIXELS) {
        png_image_free(&image);
        SetLastResult(E_INVALID_DATA);
        return nullptr;
    }
    image.format = PNG_FORMAT_ARGB;   // bytes A, R, G, B per pixel
    std::vector<unsigned char> bytes;
    try {
        bytes.resize(PNG_IMAGE_SIZE(image));
    } catch (const std::bad_alloc&) {
        png_image_free(&image);
        SetLastResult(E_OUT_OF_MEMORY);
        return nullptr;
    }
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
        png_image_free(&image);
        SetLastResult(E_INVALID_DATA);
        return nullptr;
    }
    png_image_free(&image);

    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const unsigned char* p = &bytes[i * 4];
        pixels[i] = (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
                    (static_cast<std::uint32_t>(p[2]) << 8) | p[3];
    }
    std::unique_ptr<Bitmap> bitmap(new (std::nothrow) Bitmap());
    if (!bitmap) {
        SetLastResult(E_OUT_OF_MEMORY);
        return nullptr;
    }
    result r = bitmap->ConstructFromPixels(static_cast<int>(width), static_cast<int>(height),
                                           std::move(pixels), pixelFormat);
    if (IsFailed(r)) {
        SetLastResult(r);
        return nullptr;
    }
    SetLastResult(E_SUCCESS);
    return bitmap.release();
}

Bitmap* Image::DecodeN(const String& srcImagePath, BitmapPixelFormat pixelFormat) const {
    if (const result r = Sim::TakeInjectedFailure("Image::DecodeN")) {
        SetLastResult(r);
        return nullptr;
    }
    if (!FormatAllowed(pixelFormat)) {
        SetLastResult(E_INVALID_ARG);
        return nullptr;
    }
    std::string path;
    if (!Sim::Device::MapPath(srcImagePath.ToUtf8(), path)) {
        SetLastResult(E_ILLEGAL_ACCESS);
        return nullptr;
    }
    std::vector<unsigned char> data;
    result r = ReadFile(path, data);
    if (IsFailed(r)) {
        SetLastResult(r);
        return nullptr;
    }
    Bitmap* bitmap = DecodePngN(data.data(), data.size(), pixelFormat);
    if (bitmap) bitmap->SetSourceName(srcImagePath);
    return bitmap;
}

Bitmap* Image::DecodeN(const String& srcImagePath, BitmapPixelFormat pixelFormat, int destWidth,
                       int destHeight) const {
    if (destWidth <= 0 || destHeight <= 0) {
        SetLastResult(E_INVALID_ARG);
        return nullptr;
    }
    std::unique_ptr<Bitmap> bitmap(DecodeN(srcImagePath, pixelFormat));
    if (!bitmap) return nullptr;
    result r = bitmap->Scale(Dimension(destWidth, destHeight));
    if (IsFailed(r)) {
        SetLastResult(r);
        return nullptr;
    }
    SetLastResult(E_SUCCESS);
    return bitmap.release();
}

}}  // namespace Tizen::Media
