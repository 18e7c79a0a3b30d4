#pragma once

namespace Tizen { namespace Graphics {

// Pixel formats a bitmap can be asked for. The stand-in keeps every bitmap's
// pixels as 32-bit ARGB and only records the format that was asked for.
enum BitmapPixelFormat {
    BITMAP_PIXEL_FORMAT_MIN = 0,
    BITMAP_PIXEL_FORMAT_RGB565 = 1,
    BITMAP_PIXEL_FORMAT_ARGB8888 = 2,
    BITMAP_PIXEL_FORMAT_R8G8B8A8 = 3,
    BITMAP_PIXEL_FORMAT_MAX
};

}}  // namespace Tizen::Graphics
