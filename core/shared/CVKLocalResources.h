#pragma once
// What both utilities read of the application's own resources and text layout: string
// resources in the device language, bitmap files, and the height of a text laid out the way
// the screens lay it out. Each program chooses the folders and sizes for its screen widths;
// these are the steps they share.
//
// pHead is written before a line with a blank ("<head> File not found"); pProgramTag before
// the lines of a failed layout step ("<programTag> Failed: <error>").
#include <Tizen/Base/Result.h>
#include <Tizen/Base/String.h>

namespace Tizen { namespace Graphics {
class Bitmap;
}}  // namespace Tizen::Graphics

class CVKLocalResources {
public:
    // The text of string resource id in the device language; E_OBJ_NOT_FOUND without an
    // application or such a resource.
    static result GetString(const Tizen::Base::String& id, Tizen::Base::String& text);

    // The bitmap file at path (a device path) decoded in pixelFormat, a new bitmap the caller
    // deletes; null when the file is missing (logged "<head> File not found") or does not
    // decode.
    static Tizen::Graphics::Bitmap* DecodeBitmapN(const Tizen::Base::String& path, int pixelFormat, const char* pHead);

    // The total line height of text word-wrapped at width, in a layout of layoutHeight, in
    // the font of fontSize (plain, or bold). A failed platform step is logged and its result
    // returned.
    static result GetWrappedTextHeight(const Tizen::Base::String& text, int width, int layoutHeight, int fontSize,
                                       int& height, const char* pProgramTag, const char* pHead, bool bold = false);

    CVKLocalResources() = delete;
};
