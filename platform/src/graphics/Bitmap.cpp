/*
 * Holds a bitmap as an ARGB pixel vector, or as shared PNG bytes that are decoded only when pixels
 * are first read or written. A width of -1 marks an unconstructed bitmap, and each Construct
 * succeeds only once. All Construct overloads pass through CanTake and Take, and whole copies of
 * an undecoded image share its PNG bytes. Scale resamples by nearest neighbour.
 */
#include <Tizen/Graphics/Bitmap.h>

#include <Tizen/Base/Log.h>
#include <Tizen/Media/Image.h>

#include <new>

namespace Tizen { namespace Graphics {

// A width of -1 is the unconstructed state that CanTake, Scale and the getters test for.
Bitmap::Bitmap() : __width(-1), __height(-1), __format(BITMAP_PIXEL_FORMAT_MAX) {}

Bitmap::~Bitmap() = default;

// The area is multiplied as long, so two large sides cannot overflow int before the comparison.
bool Bitmap::SizeAllowed(int width, int height) {
    return width > 0 && height > 0 && width <= MAX_SIDE && height <= MAX_SIDE &&
           static_cast<long>(width) * height <= MAX_PIXELS;
}

// Reconstruction is refused with E_INVALID_STATE before any argument is checked.
result Bitmap::CanTake(int width, int height, BitmapPixelFormat pixelFormat) const {
    if (__width >= 0) return E_INVALID_STATE;
    if (!SizeAllowed(width, height)) return E_INVALID_ARG;
    if (pixelFormat <= BITMAP_PIXEL_FORMAT_MIN || pixelFormat >= BITMAP_PIXEL_FORMAT_MAX) return E_INVALID_ARG;
    return E_SUCCESS;
}

// Callers store the pixels or PNG first, so a set width always comes with data.
void Bitmap::Take(int width, int height, BitmapPixelFormat pixelFormat) {
    __width = width;
    __height = height;
    __format = pixelFormat;
}

result Bitmap::ConstructFromPixels(int width, int height, std::vector<std::uint32_t>&& argb,
                                   BitmapPixelFormat pixelFormat) {
    const result r = CanTake(width, height, pixelFormat);
    if (IsFailed(r)) return r;
    // For example, a 3x2 bitmap needs exactly 6 values.
    if (argb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return E_INVALID_ARG;
    }
    __pixels = std::move(argb);
    Take(width, height, pixelFormat);
    return E_SUCCESS;
}

result Bitmap::ConstructFromPng(int width, int height, std::shared_ptr<const std::vector<unsigned char>> png,
                                BitmapPixelFormat pixelFormat) {
    const result r = CanTake(width, height, pixelFormat);
    if (IsFailed(r)) return r;
    if (!png) return E_INVALID_ARG;
    __pPng = std::move(png);
    Take(width, height, pixelFormat);
    return E_SUCCESS;
}

// Moves the PNG out first, so decoding runs at most once, even when it fails.
void Bitmap::DecodePixels() const {
    if (!__pPng) return;
    const std::shared_ptr<const std::vector<unsigned char>> png = std::move(__pPng);
    __pPng.reset();
    // Saves and restores the last result, so a lazy decode inside a getter leaves the caller's
    // last result unchanged.
    const result last = GetLastResult();
    std::unique_ptr<Bitmap> decoded(Tizen::Media::Image::DecodePngN(png->data(), png->size(), __format));
    SetLastResult(last);
    // The decoded image is kept only if its size matches the declared size; otherwise every pixel
    // becomes 0, which shows as transparent.
    if (decoded && decoded->__width == __width && decoded->__height == __height) {
        __pixels = std::move(decoded->__pixels);
        return;
    }
    AppLogException("Bitmap: the image data of %ls does not decode; it shows transparent", __sourceName.GetPointer());
    __pixels.assign(static_cast<std::size_t>(__width) * static_cast<std::size_t>(__height), 0u);
}

result Bitmap::Construct(const Dimension& dim, BitmapPixelFormat pixelFormat) {
    if (__width >= 0) return E_INVALID_STATE;
    if (!SizeAllowed(dim.width, dim.height)) return E_INVALID_ARG;
    std::vector<std::uint32_t> pixels;
    // An allocation failure is returned as E_OUT_OF_MEMORY instead of being thrown.
    try {
        pixels.assign(static_cast<std::size_t>(dim.width) * static_cast<std::size_t>(dim.height), 0u);
    } catch (const std::bad_alloc&) {
        return E_OUT_OF_MEMORY;
    }
    return ConstructFromPixels(dim.width, dim.height, std::move(pixels), pixelFormat);
}

result Bitmap::Construct(const Rectangle& rect) {
    return Construct(Dimension(rect.width, rect.height), BITMAP_PIXEL_FORMAT_ARGB8888);
}

result Bitmap::Construct(const Bitmap& bitmap) {
    if (bitmap.__width < 0) return E_INVALID_ARG;
    return Construct(bitmap, Rectangle(0, 0, bitmap.__width, bitmap.__height));
}

result Bitmap::Construct(const Bitmap& bitmap, const Rectangle& rect) {
    if (__width >= 0) return E_INVALID_STATE;
    if (bitmap.__width < 0 || &bitmap == this) return E_INVALID_ARG;
    // For example, with a 4x3 source, a rect with x=2 and width 3 reaches 5 > 4 and fails.
    if (rect.IsEmpty() || rect.x < 0 || rect.y < 0 || rect.x + rect.width > bitmap.__width ||
        rect.y + rect.height > bitmap.__height) {
        return E_OUT_OF_RANGE;
    }
    if (bitmap.__pPng && rect.x == 0 && rect.y == 0 && rect.width == bitmap.__width && rect.height == bitmap.__height) {
        // A whole copy of an image not decoded yet shares the image.
        result r = ConstructFromPng(bitmap.__width, bitmap.__height, bitmap.__pPng, bitmap.__format);
        if (r == E_SUCCESS) __sourceName = bitmap.__sourceName;
        return r;
    }
    // Decodes the source first, because rows are read from its pixel vector.
    bitmap.DecodePixels();
    std::vector<std::uint32_t> pixels;
    try {
        pixels.reserve(static_cast<std::size_t>(rect.width) * static_cast<std::size_t>(rect.height));
    } catch (const std::bad_alloc&) {
        return E_OUT_OF_MEMORY;
    }
    // Row r is read starting at index (rect.y+r)*source width + rect.x.
    for (int row = 0; row < rect.height; ++row) {
        const std::uint32_t* src =
            bitmap.__pixels.data() + static_cast<std::size_t>(rect.y + row) * bitmap.__width + rect.x;
        pixels.insert(pixels.end(), src, src + rect.width);
    }
    result r = ConstructFromPixels(rect.width, rect.height, std::move(pixels), bitmap.__format);
    if (r == E_SUCCESS) __sourceName = bitmap.__sourceName;
    return r;
}

int Bitmap::GetWidth() const { return __width; }
int Bitmap::GetHeight() const { return __height; }
BitmapPixelFormat Bitmap::GetPixelColorFormat() const { return __format; }

result Bitmap::Scale(const Dimension& dim) {
    if (__width < 0) return E_INVALID_STATE;
    if (!SizeAllowed(dim.width, dim.height)) return E_INVALID_ARG;
    // Asking for the same size is a no-op and leaves a PNG undecoded.
    if (dim.width == __width && dim.height == __height) return E_SUCCESS;
    DecodePixels();
    std::vector<std::uint32_t> pixels;
    try {
        pixels.resize(static_cast<std::size_t>(dim.width) * static_cast<std::size_t>(dim.height));
    } catch (const std::bad_alloc&) {
        return E_OUT_OF_MEMORY;
    }
    for (int y = 0; y < dim.height; ++y) {
        // Nearest neighbour: scaling a width of 4 to 2 maps x=1 to sx=1*4/2=2.
        int sy = static_cast<int>(static_cast<long>(y) * __height / dim.height);
        for (int x = 0; x < dim.width; ++x) {
            int sx = static_cast<int>(static_cast<long>(x) * __width / dim.width);
            pixels[static_cast<std::size_t>(y) * dim.width + x] = __pixels[static_cast<std::size_t>(sy) * __width + sx];
        }
    }
    // The format and the source name are kept.
    __pixels = std::move(pixels);
    __width = dim.width;
    __height = dim.height;
    return E_SUCCESS;
}

const std::uint32_t* Bitmap::GetPixelData() const {
    if (__width < 0) return nullptr;
    DecodePixels();
    return __pixels.data();
}

std::uint32_t Bitmap::GetPixel(int x, int y) const {
    // Returns 0 for an unconstructed bitmap too, because its width of -1 fails the bounds check.
    if (x < 0 || y < 0 || x >= __width || y >= __height) return 0;
    DecodePixels();
    return __pixels[static_cast<std::size_t>(y) * __width + x];
}

result Bitmap::SetPixel(int x, int y, std::uint32_t argb) {
    if (__width < 0) return E_INVALID_STATE;
    if (x < 0 || y < 0 || x >= __width || y >= __height) return E_OUT_OF_RANGE;
    // Decodes before the write, so a later decode cannot overwrite this pixel.
    DecodePixels();
    __pixels[static_cast<std::size_t>(y) * __width + x] = argb;
    return E_SUCCESS;
}

const Tizen::Base::String& Bitmap::GetSourceName() const { return __sourceName; }
void Bitmap::SetSourceName(const Tizen::Base::String& name) { __sourceName = name; }

}}  // namespace Tizen::Graphics
