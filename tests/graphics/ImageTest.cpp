// PNG decoding: pixels and channel order of a generated file, refusal of broken input.
#include <Tizen/Media/Image.h>

#include "TestDevice.h"

#include <png.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

using namespace Tizen::Graphics;
using Tizen::Base::String;
using Tizen::Media::Image;

namespace {

// A 3 x 2 RGBA PNG with distinct pixels, one of them half transparent.
std::vector<unsigned char> MakePng() {
    // Each group of four bytes is one pixel's red, green, blue and alpha, row by row: three pixels
    // in the top row, three in the bottom.
    const unsigned char rgba[] = {
        255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 128, 255, 255, 255, 0, 93, 131, 255, 255,
    };
    png_image image;
    // libpng's simplified API expects a zeroed structure with its version set.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = 3;
    image.height = 2;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // A null buffer asks only for the needed size. The second call writes, and resize trims to the
    // size actually written. A row stride of 0 means tightly packed rows.
    EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, rgba, 0, nullptr));
    std::vector<unsigned char> out(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, rgba, 0, nullptr));
    out.resize(size);
    return out;
}

void WriteFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    // The temporary stream closes at the end of the statement, so the file is complete before any
    // decode reads it. An existing file is overwritten.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

// The device fixture supplies the data folder that "/Home/" names.
class ImageTest : public VarnekTest::DeviceTest {};

TEST_F(ImageTest, DecodesPixelsAsArgb) {
    const std::string path = device.DataPath() + "sample.png";
    WriteFile(path, MakePng());
    Image image;
    ASSERT_EQ(E_SUCCESS, image.Construct());
    std::unique_ptr<Bitmap> bitmap(image.DecodeN(String(path.c_str()), BITMAP_PIXEL_FORMAT_ARGB8888));
    ASSERT_NE(nullptr, bitmap);
    EXPECT_EQ(E_SUCCESS, GetLastResult());
    EXPECT_EQ(3, bitmap->GetWidth());
    EXPECT_EQ(2, bitmap->GetHeight());
    EXPECT_EQ(BITMAP_PIXEL_FORMAT_ARGB8888, bitmap->GetPixelColorFormat());
    // ARGB puts alpha in the top byte. For example, the half-transparent pixel 10, 20, 30, 128
    // reads back as 0x800A141E.
    EXPECT_EQ(0xFFFF0000u, bitmap->GetPixel(0, 0));
    EXPECT_EQ(0xFF00FF00u, bitmap->GetPixel(1, 0));
    EXPECT_EQ(0xFF0000FFu, bitmap->GetPixel(2, 0));
    EXPECT_EQ(0x800A141Eu, bitmap->GetPixel(0, 1));
    EXPECT_EQ(0xFF5D83FFu, bitmap->GetPixel(2, 1));

    // The device's virtual "/Home/" names the same data folder; a scaled decode resizes.
    std::unique_ptr<Bitmap> scaled(image.DecodeN(String(L"/Home/sample.png"), BITMAP_PIXEL_FORMAT_RGB565, 6, 4));
    ASSERT_NE(nullptr, scaled);
    EXPECT_EQ(6, scaled->GetWidth());
    EXPECT_EQ(4, scaled->GetHeight());
    EXPECT_EQ(0xFF5D83FFu, scaled->GetPixel(5, 3));
}

TEST_F(ImageTest, RefusesMissingAndBrokenFiles) {
    std::vector<unsigned char> good = MakePng();
    // The first half of the file, and a full copy with one byte in the middle flipped.
    std::vector<unsigned char> truncated(good.begin(), good.begin() + good.size() / 2);
    std::vector<unsigned char> flipped = good;
    flipped[flipped.size() / 2] ^= 0x5A;  // breaks the image data's checksum
    const std::string text = "not an image at all";

    WriteFile(device.DataPath() + "truncated.png", truncated);
    WriteFile(device.DataPath() + "flipped.png", flipped);
    // A file without the PNG start is an unsupported format, while a damaged PNG is invalid data.
    WriteFile(device.DataPath() + "text.png", std::vector<unsigned char>(text.begin(), text.end()));
    WriteFile(device.DataPath() + "good.png", good);

    struct Case {
        const char* name;
        BitmapPixelFormat format;
        result expected;
    } cases[] = {
        {"missing.png", BITMAP_PIXEL_FORMAT_ARGB8888, E_FILE_NOT_FOUND},
        {"truncated.png", BITMAP_PIXEL_FORMAT_ARGB8888, E_INVALID_DATA},
        {"flipped.png", BITMAP_PIXEL_FORMAT_ARGB8888, E_INVALID_DATA},
        {"text.png", BITMAP_PIXEL_FORMAT_ARGB8888, E_UNSUPPORTED_FORMAT},
        {"good.png", BITMAP_PIXEL_FORMAT_MAX, E_INVALID_ARG},
    };
    Image image;
    ASSERT_EQ(E_SUCCESS, image.Construct());
    for (const Case& c : cases) {
        // Reset, so each case's expectation sees only its own result.
        SetLastResult(E_SUCCESS);
        std::unique_ptr<Bitmap> bitmap(image.DecodeN(String((device.DataPath() + c.name).c_str()), c.format));
        EXPECT_EQ(nullptr, bitmap) << c.name;
        EXPECT_EQ(c.expected, GetLastResult()) << c.name << ": " << GetErrorMessage(GetLastResult());
    }
}

// A decoded file's pixels are read when first asked for: a copy made before shares the
// image and gets the same pixels, a part copy decodes its source, and image data that passes
// every check but does not inflate shows transparent instead of failing later calls.
TEST_F(ImageTest, PixelsAreDecodedWhenFirstAskedFor) {
    std::vector<unsigned char> png = MakePng();
    WriteFile(device.DataPath() + "sample.png", png);
    Image image;
    ASSERT_EQ(E_SUCCESS, image.Construct());
    std::unique_ptr<Bitmap> bitmap(image.DecodeN(String(L"/Home/sample.png"), BITMAP_PIXEL_FORMAT_ARGB8888));
    ASSERT_NE(nullptr, bitmap);
    Bitmap copy, part;
    // Both copies are made before any pixel of bitmap has been read.
    ASSERT_EQ(E_SUCCESS, copy.Construct(*bitmap));
    ASSERT_EQ(E_SUCCESS, part.Construct(*bitmap, Rectangle(1, 1, 2, 1)));
    EXPECT_EQ(String(L"/Home/sample.png"), copy.GetSourceName());
    EXPECT_EQ(0x800A141Eu, copy.GetPixel(0, 1));
    // The part starts at (1, 1), so its (1, 0) is the source's (2, 1).
    EXPECT_EQ(0xFF5D83FFu, part.GetPixel(1, 0));
    ASSERT_NE(nullptr, copy.GetPixelData());
    // Pixel data is row-major at 32 bits per pixel, so index 1 is the top row's second pixel.
    EXPECT_EQ(0xFF00FF00u, copy.GetPixelData()[1]);
    EXPECT_EQ(0xFF0000FFu, bitmap->GetPixel(2, 0));

    // The image data's zlib stream broken, its chunk checksum made right again.
    std::size_t at = 8;
    while (std::memcmp(&png[at + 4], "IDAT", 4) != 0)
        at += 12 + ((png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3]);
    const std::size_t length = (png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
    // at + 8 is the chunk's first data byte.
    png[at + 8] ^= 0xFF;  // the zlib header
    // The CRC covers the type and the data, length + 4 bytes from at + 4, and is stored big-endian
    // right after the data. The chunk therefore passes its check, and only inflating fails.
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), &png[at + 4], static_cast<uInt>(length + 4));
    for (int i = 0; i < 4; ++i) png[at + 8 + length + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
    WriteFile(device.DataPath() + "inflate.png", png);
    std::unique_ptr<Bitmap> broken(image.DecodeN(String(L"/Home/inflate.png"), BITMAP_PIXEL_FORMAT_ARGB8888));
    // The decode still succeeds because the pixels are not inflated yet. The first read then finds
    // them transparent, and the bitmap stays writable.
    ASSERT_NE(nullptr, broken);
    EXPECT_EQ(3, broken->GetWidth());
    EXPECT_EQ(0u, broken->GetPixel(0, 0));
    EXPECT_EQ(E_SUCCESS, broken->SetPixel(0, 0, 0xFF010203u));
    EXPECT_EQ(0xFF010203u, broken->GetPixel(0, 0));
}

TEST(BitmapTest, ConstructCopyAndScale) {
    Bitmap empty;
    // An unconstructed bitmap reports width -1.
    EXPECT_EQ(-1, empty.GetWidth());
    EXPECT_EQ(E_INVALID_ARG, empty.Construct(Dimension(0, 5), BITMAP_PIXEL_FORMAT_ARGB8888));
    EXPECT_EQ(E_INVALID_ARG, empty.Construct(Dimension(Bitmap::MAX_SIDE + 1, 1), BITMAP_PIXEL_FORMAT_ARGB8888));

    Bitmap source;
    ASSERT_EQ(E_SUCCESS, source.Construct(Dimension(4, 3), BITMAP_PIXEL_FORMAT_ARGB8888));
    // A new bitmap starts transparent.
    EXPECT_EQ(0u, source.GetPixel(3, 2));  // transparent
    ASSERT_EQ(E_SUCCESS, source.SetPixel(3, 2, 0xFF123456u));
    // x 4 is one past the last column of a 4-wide bitmap.
    EXPECT_EQ(E_OUT_OF_RANGE, source.SetPixel(4, 0, 1u));
    // A constructed bitmap cannot be constructed again.
    EXPECT_EQ(E_INVALID_STATE, source.Construct(Dimension(1, 1), BITMAP_PIXEL_FORMAT_ARGB8888));

    Bitmap copy;
    ASSERT_EQ(E_SUCCESS, copy.Construct(source));
    EXPECT_EQ(0xFF123456u, copy.GetPixel(3, 2));
    Bitmap part;
    // x 2 plus width 3 reaches 5, past the source's width of 4. With width 2 the part covers x
    // 2..3 and y 1..2, so its (1, 1) is the source's (3, 2).
    EXPECT_EQ(E_OUT_OF_RANGE, part.Construct(source, Rectangle(2, 1, 3, 2)));
    ASSERT_EQ(E_SUCCESS, part.Construct(source, Rectangle(2, 1, 2, 2)));
    EXPECT_EQ(0xFF123456u, part.GetPixel(1, 1));

    ASSERT_EQ(E_SUCCESS, copy.Scale(Dimension(8, 6)));
    EXPECT_EQ(8, copy.GetWidth());
    // After scaling to 8 by 6, the bottom-right pixel still holds the source's bottom-right value.
    EXPECT_EQ(0xFF123456u, copy.GetPixel(7, 5));
}
