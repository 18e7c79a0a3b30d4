/*
 * Three helpers over the platform's application, media and graphics classes, with no state of
 * their own. GetString looks up a string resource through the running App's AppResource.
 * DecodeBitmapN checks that the file exists and then decodes it with a Media::Image.
 * GetWrappedTextHeight builds a word-wrapped EnrichedText holding one TextElement in a font it
 * constructs, then reads the text's total line height. Each failure is logged after the caller's
 * tag and comes back as a null bitmap or as the failing step's result.
 */
#include "CVKLocalResources.h"

#include <Tizen/App/App.h>
#include <Tizen/App/AppResource.h>
#include <Tizen/Base/Log.h>
#include <Tizen/Graphics/Bitmap.h>
#include <Tizen/Graphics/Dimension.h>
#include <Tizen/Graphics/EnrichedText.h>
#include <Tizen/Graphics/Font.h>
#include <Tizen/Graphics/TextElement.h>
#include <Tizen/Io/File.h>
#include <Tizen/Media/Image.h>

#include <memory>
#include <new>

using Tizen::Base::String;

result CVKLocalResources::GetString(const String& id, String& text) {
    Tizen::App::App* pApp = Tizen::App::App::GetInstance();
    // A missing App instance or AppResource gives E_OBJ_NOT_FOUND, and text is then left
    // untouched.
    Tizen::App::AppResource* pResource = pApp != nullptr ? pApp->GetAppResource() : nullptr;
    return pResource != nullptr ? pResource->GetString(id, text) : E_OBJ_NOT_FOUND;
}

Tizen::Graphics::Bitmap* CVKLocalResources::DecodeBitmapN(const String& path, int pixelFormat, const char* pHead) {
    // Existence is checked first, so a missing file gets its own "File not found" line instead of
    // reaching the decoder.
    if (!Tizen::Io::File::IsFileExist(path)) {
        AppLogException("%s File not found", pHead);
        return nullptr;
    }
    Tizen::Media::Image image;
    result r = image.Construct();
    if (IsFailed(r)) {
        AppLogException("%s Failed to image.Construct because [%s]", pHead, GetErrorMessage(r));
        return nullptr;
    }
    // pixelFormat is cast as given, with no range check. Whatever DecodeN returns, including a
    // null on failure, goes back to the caller without a log line.
    return image.DecodeN(path, static_cast<Tizen::Graphics::BitmapPixelFormat>(pixelFormat));
}

result CVKLocalResources::GetWrappedTextHeight(const String& text, int width, int layoutHeight, int fontSize,
                                               int& height, const char* pProgramTag, const char* pHead, bool bold) {
    using namespace Tizen::Graphics;
    EnrichedText enrichedText;
    result r = enrichedText.Construct(Dimension(width, layoutHeight));
    if (IsFailed(r)) {
        AppLogException("%s Failed: %s", pProgramTag, GetErrorMessage(r));
        return r;
    }
    r = enrichedText.SetTextWrapStyle(TEXT_WRAP_WORD_WRAP);
    if (IsFailed(r)) {
        AppLogException("%s Failed: %s", pProgramTag, GetErrorMessage(r));
        return r;
    }
    // Both the element and the font are owned by unique_ptrs, so every early return below frees
    // whatever has been created so far.
    std::unique_ptr<TextElement> pTextElement(new (std::nothrow) TextElement());
    if (!pTextElement) {
        AppLogException("%s pTextElement is null", pHead);
        return E_OUT_OF_MEMORY;
    }
    r = pTextElement->Construct(text);
    if (IsFailed(r)) {
        AppLogException("%s [%s] Failed to construct to TextElement", pHead, GetErrorMessage(r));
        return r;
    }
    std::unique_ptr<Font> pFont(new (std::nothrow) Font());
    if (!pFont) {
        AppLogException("%s Failed: null", pProgramTag);
        return E_FAILURE;
    }
    r = pFont->Construct(bold ? FONT_STYLE_BOLD : FONT_STYLE_PLAIN, fontSize);
    if (IsFailed(r)) {
        AppLogException("%s Failed: %s", pProgramTag, GetErrorMessage(r));
        return r;
    }
    r = pTextElement->SetFont(*pFont);
    if (IsFailed(r)) {
        AppLogException("%s Failed: %s", pProgramTag, GetErrorMessage(r));
        return r;
    }
    r = enrichedText.Add(*pTextElement);
    if (IsFailed(r)) {
        AppLogException("%s Failed: %s", pProgramTag, GetErrorMessage(r));
        return r;
    }
    // height is written only on this success path; on every failure the caller's variable keeps
    // its old value.
    height = enrichedText.GetTotalLineHeight();
    // RemoveAll(false) detaches the element without deleting it. enrichedText outlives the
    // unique_ptrs, which free the element and the font, so it must not still hold them when it is
    // destroyed.
    enrichedText.RemoveAll(false);
    return E_SUCCESS;
}
