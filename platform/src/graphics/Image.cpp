/*
 * Image turns PNG data into Bitmap objects. Each call reports its outcome through SetLastResult
 * and returns either null or a Bitmap released from its unique_ptr for the caller to own.
 * DecodePngN decodes a memory buffer at once into 0xAARRGGBB pixels. DecodeN maps the path through
 * Sim::Device, reads the file under a size cap, validates every chunk with CheckPng without
 * decoding, and hands the shared bytes to Bitmap to decode later. The sizing overload runs that
 * same path and then asks the Bitmap to scale.
 */
#include <Tizen/Media/Image.h>

#include <Sim/Device.h>
#include <Sim/Faults.h>
#include <Sim/PlainFile.h>

#include <png.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace Tizen { namespace Media {

using Tizen::Base::String;
using Tizen::Graphics::Bitmap;
using Tizen::Graphics::BitmapPixelFormat;
using Tizen::Graphics::Dimension;

namespace {

// Both bounds are excluded, so the MIN and MAX markers themselves are refused.
bool FormatAllowed(BitmapPixelFormat f) {
    return f > Tizen::Graphics::BITMAP_PIXEL_FORMAT_MIN && f < Tizen::Graphics::BITMAP_PIXEL_FORMAT_MAX;
}

// The bitmaps are the package's own pictures, a few KiB each; a larger file is not read.
constexpr std::size_t kMaxImageFileBytes = 16 * 1024 * 1024;

// Reads a whole file as every file is read (Sim::PlainFile: a link or a FIFO at its name is not
// followed or waited on); E_FILE_NOT_FOUND when it cannot be opened (nor when it is refused),
// E_INVALID_DATA when it is larger than any picture.
result ReadFile(const std::string& path, std::vector<unsigned char>& out) {
    std::string bytes;
    if (!Sim::PlainFile::ReadFile(path, kMaxImageFileBytes, bytes)) {
        // errno is read straight after the failed call, before any other call can change it.
        switch (errno) {
            case EFBIG: return E_INVALID_DATA;
            case EIO: return E_IO;
            default: return E_FILE_NOT_FOUND;
        }
    }
    out.assign(bytes.begin(), bytes.end());
    return E_SUCCESS;
}

// Bytes 00 00 00 0D give 13, since PNG stores chunk lengths and checksums most significant byte
// first.
std::uint32_t BigEndian32(const unsigned char* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | p[3];
}

// Checks a PNG file without decoding its pixels: the signature, the header (through libpng),
// the size limits, and every chunk whole with its checksum up to the end chunk, image data
// included. Sets width and height; E_UNSUPPORTED_FORMAT, E_INVALID_DATA or E_SUCCESS.
result CheckPng(const std::vector<unsigned char>& data, int& width, int& height) {
    if (data.size() < 8 || png_sig_cmp(data.data(), 0, 8) != 0) return E_UNSUPPORTED_FORMAT;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    // The simplified libpng reader is used only to parse the header for width and height. It is
    // freed before the size checks, whatever the outcome.
    const bool header = png_image_begin_read_from_memory(&image, data.data(), data.size()) != 0;
    const long w = static_cast<long>(image.width);
    const long h = static_cast<long>(image.height);
    png_image_free(&image);
    if (!header || w <= 0 || h <= 0 || w > Bitmap::MAX_SIDE || h > Bitmap::MAX_SIDE || w * h > Bitmap::MAX_PIXELS)
        return E_INVALID_DATA;
    bool imageData = false;
    // Each chunk is a 4-byte length, a 4-byte type, length data bytes and a 4-byte CRC, 12 +
    // length bytes in all, so an empty IEND chunk takes exactly 12. The walk starts after the
    // 8-byte signature.
    for (std::size_t at = 8;;) {
        if (data.size() - at < 12) return E_INVALID_DATA;  // no end chunk
        const std::uint32_t length = BigEndian32(&data[at]);
        // Compares with the bytes left after the chunk's fixed 12, which the previous check
        // guarantees is not negative, so no sum can wrap.
        if (length > data.size() - at - 12) return E_INVALID_DATA;
        const unsigned char* type = &data[at + 4];
        // The CRC covers the type and the data, length + 4 bytes, starting from zlib's initial
        // value.
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), type, static_cast<uInt>(length + 4));
        if (crc != BigEndian32(type + 4 + length)) return E_INVALID_DATA;
        if (std::memcmp(type, "IDAT", 4) == 0) imageData = true;
        // Bytes after the end chunk are not examined.
        if (std::memcmp(type, "IEND", 4) == 0) break;
        at += 12 + static_cast<std::size_t>(length);
    }
    // A file whose chunks reach IEND without any IDAT is refused.
    if (!imageData) return E_INVALID_DATA;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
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
    image.format = PNG_FORMAT_ARGB;  // bytes A, R, G, B per pixel
    std::vector<unsigned char> bytes;
    try {
        // PNG_IMAGE_SIZE is 4 × width × height bytes for this format. An allocation failure frees
        // the libpng state and is reported as E_OUT_OF_MEMORY rather than thrown.
        bytes.resize(PNG_IMAGE_SIZE(image));
    } catch (const std::bad_alloc&) {
        png_image_free(&image);
        SetLastResult(E_OUT_OF_MEMORY);
        return nullptr;
    }
    // A row stride of 0 lets libpng lay the rows out packed, and no background or colormap is
    // passed.
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
        png_image_free(&image);
        SetLastResult(E_INVALID_DATA);
        return nullptr;
    }
    png_image_free(&image);

    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const unsigned char* p = &bytes[i * 4];
        // Packs A, R, G and B into one word with alpha on top: bytes 80 FF 00 00 give 0x80FF0000.
        pixels[i] = (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
                    (static_cast<std::uint32_t>(p[2]) << 8) | p[3];
    }
    std::unique_ptr<Bitmap> bitmap(new (std::nothrow) Bitmap());
    if (!bitmap) {
        SetLastResult(E_OUT_OF_MEMORY);
        return nullptr;
    }
    result r =
        bitmap->ConstructFromPixels(static_cast<int>(width), static_cast<int>(height), std::move(pixels), pixelFormat);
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
    // A path that Sim::Device cannot map gives E_ILLEGAL_ACCESS before any file is touched.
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
    // Checked now, decoded when its pixels are first asked for (see Bitmap).
    int width = 0, height = 0;
    r = CheckPng(data, width, height);
    if (IsFailed(r)) {
        SetLastResult(r);
        return nullptr;
    }
    std::unique_ptr<Bitmap> bitmap(new (std::nothrow) Bitmap());
    if (!bitmap) {
        SetLastResult(E_OUT_OF_MEMORY);
        return nullptr;
    }
    // The bytes move into a shared const buffer, so the Bitmap holds them for its later decode
    // without a copy.
    r = bitmap->ConstructFromPng(width, height, std::make_shared<const std::vector<unsigned char>>(std::move(data)),
                                 pixelFormat);
    if (IsFailed(r)) {
        SetLastResult(r);
        return nullptr;
    }
    bitmap->SetSourceName(srcImagePath);
    SetLastResult(E_SUCCESS);
    return bitmap.release();
}

Bitmap* Image::DecodeN(const String& srcImagePath, BitmapPixelFormat pixelFormat, int destWidth, int destHeight) const {
    // The target size is checked before any file is read. A failing inner DecodeN has already set
    // the last result, so null is returned as it is.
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
