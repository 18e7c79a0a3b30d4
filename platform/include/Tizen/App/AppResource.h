#pragma once
// The application's packaged resources in the device's res/ folder
// (App::GetAppResourcePath()): string texts per display language and bitmaps.
//
// Strings: res/strings/<language>.ini, <language> being the device's display
// language (device fact "language", e.g. "eng_GB") with "_" written "-"
// ("eng-GB.ini", "kor-KR.ini"). One text per line, "ID=text": the id is the
// text before the first "=" (blanks around it ignored), the text everything
// after it, verbatim, UTF-8, with "\n" standing for a line break and "\\" for
// a backslash. Empty lines and lines starting with "#" are ignored; a later
// line with the same id wins. When no file matches the language exactly, the
// first file (by name) of the same language code is used ("eng_US" ->
// "eng-GB.ini"), else "eng-GB.ini"; an id missing from the chosen language is
// taken from "eng-GB.ini". The texts are read on first use and read again
// when the display language or the file changes.
//
// Bitmaps: GetBitmapN(name) looks for res/<screen>/<name>, <screen> being
// "480x800" on a device whose screen width is 480 and "720x1280" otherwise,
// then for res/<name>. Names are taken literally: a "#" in a name (as in
// "00_list_group_bg_top.#.png", the platform's mark for stretchable
// backgrounds) is part of the file name. A name must be relative and must not
// contain "..".
#include <Tizen/Base/Object.h>
#include <Tizen/Base/String.h>
#include <Tizen/Graphics/Bitmap.h>
#include <Tizen/Graphics/BitmapPixelFormat.h>

#include <memory>

namespace Tizen { namespace App {

class AppResource : public Tizen::Base::Object {
public:
    static AppResource* GetInstance();
    ~AppResource() override;
    AppResource(const AppResource&) = delete;
    AppResource& operator=(const AppResource&) = delete;

    // The text of resourceId in the display language. E_OBJ_NOT_FOUND (loadedString
    // unchanged) when no language file knows the id.
    result GetString(const Tizen::Base::String& resourceId, Tizen::Base::String& loadedString) const;

    // A new bitmap of a res/ image, or null with the last result set:
    // E_INVALID_ARG (empty, absolute or ".." name, bad format), E_FILE_NOT_FOUND,
    // or the decoder's E_UNSUPPORTED_FORMAT / E_INVALID_DATA for a file that is
    // not a sound PNG.
    Tizen::Graphics::Bitmap* GetBitmapN(const Tizen::Base::String& imagePath) const;
    Tizen::Graphics::Bitmap* GetBitmapN(const Tizen::Base::String& imagePath,
                                        Tizen::Graphics::BitmapPixelFormat pixelFormat) const;

    // Stand-in conveniences: the language file name used now ("eng-GB"), and the
    // real path GetBitmapN would read for a name (empty when none exists).
    Tizen::Base::String GetStringFileLanguage() const;
    Tizen::Base::String GetBitmapFilePath(const Tizen::Base::String& imagePath) const;

private:
    AppResource();
    struct Tables;
    std::unique_ptr<Tables> __pTables;
};

}}  // namespace Tizen::App
