/*
 * Builds, sizes, draws and hit-tests the services sentence. Build fetches the localized text in
 * three parts, puts them as three text elements (the middle one the link) into one EnrichedText of
 * the box's size, fits the font and puts one accessibility element over the box. Draw records the
 * box's top-left as the origin, gives the text the box's size and fits the font again; IsLinkAt
 * subtracts that origin, so a touch is tested against where the sentence was drawn last. The four
 * pointers are owned together: Release frees them, and Build calls it first, so a rebuild replaces
 * the old sentence.
 */
#include "CVKServiceInfoSentence.h"

#include "CJXSizeRepository.h"
#include "CJXUtil.h"
#include "CVKClientCanvas.h"
#include "PrefixSqelog.h"
#include "TextIds.h"

#include <Tizen/Base/Log.h>
#include <Tizen/Base/Utility/LinkInfo.h>
#include <Tizen/Graphics/EnrichedText.h>
#include <Tizen/Graphics/Font.h>
#include <Tizen/Graphics/TextElement.h>
#include <Tizen/Ui/AccessibilityContainer.h>
#include <Tizen/Ui/AccessibilityElement.h>
#include <Tizen/Ui/Controls/Form.h>

#include <memory>
#include <new>

using namespace Tizen::Base;
using namespace Tizen::Base::Utility;
using namespace Tizen::Graphics;
using namespace Tizen::Ui;
using namespace Tizen::Ui::Controls;

// The link element carries this string; IsLinkAt compares the link info under a point with it to
// tell the link apart.
const wchar_t* const CVKServiceInfoSentence::LINK_STRING = L"HyperLink";
// The accessibility element's name, used to find and replace the element of an earlier Build.
const wchar_t* const CVKServiceInfoSentence::ACCESSIBILITY_NAME = L"Varnek HyperLink";

namespace {

// The starting size; FitFontSize steps down from it by 2.
const int SENTENCE_FONT_SIZE = 32;
// The smallest size the sentence steps down to so that its lines fit its box.
const int SENTENCE_MIN_FONT_SIZE = 20;

// Logs r and passes it through unchanged, so callers can return it in one step.
result Failed(result r) {
    AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
    return r;
}

}  // namespace

CVKServiceInfoSentence::CVKServiceInfoSentence()
    : __pText(nullptr), __pBefore(nullptr), __pLink(nullptr), __pAfter(nullptr), __origin(0, 0), __sized(false) {}

CVKServiceInfoSentence::~CVKServiceInfoSentence() { Release(); }

void CVKServiceInfoSentence::Release() {
    // With false the text lets go of its elements without deleting them, so each element is
    // deleted exactly once below.
    if (__pText != nullptr) __pText->RemoveAll(false);
    delete __pText;
    delete __pBefore;
    delete __pLink;
    delete __pAfter;
    __pText = nullptr;
    __pBefore = __pLink = __pAfter = nullptr;
}

result CVKServiceInfoSentence::Build(Form& form, const Rectangle& bounds, IAccessibilityListener* pListener) {
    VK_LOG_ENTRY();
    // The old sentence is gone even when this build fails later; after a failure the sentence is
    // empty and Draw only clears the canvas.
    Release();
    String before, link, after;
    CJXUtil::GetInstance()->GetHyperLinkLocalLanguage(
        TextId::IDS_QELMAC_BODY_CREATE_A_VARNEK_TO_ENJOY_PVARIOUS_APPS_AND_GAMES_C_WITH_A_SINGLE_ACCOUNT_LINK, &before,
        &link, &after, L":|%");

    // Each piece stays owned by its unique_ptr until every step has succeeded, so a failure frees
    // everything built so far.
    std::unique_ptr<EnrichedText> pText(new (std::nothrow) EnrichedText());
    if (!pText) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    result r = pText->Construct(Dimension(bounds.width, bounds.height));
    if (IsFailed(r)) return Failed(r);
    pText->SetVerticalAlignment(TEXT_ALIGNMENT_TOP);
    pText->SetHorizontalAlignment(TEXT_ALIGNMENT_LEFT);
    pText->SetTextWrapStyle(TEXT_WRAP_WORD_WRAP);
    pText->SetTextAbbreviationEnabled(true);

    // Fonts are set for the two supported screen widths only (FitFontSize).
    __sized = CJXSizeRepository::DEFAULT_FORM_W == 480 || CJXSizeRepository::DEFAULT_FORM_W == 720;
    const Color textColor(0xFF6E6F76, true);
    std::unique_ptr<TextElement> pBefore(new (std::nothrow) TextElement());
    std::unique_ptr<TextElement> pLink(new (std::nothrow) TextElement());
    std::unique_ptr<TextElement> pAfter(new (std::nothrow) TextElement());
    if (!pBefore || !pLink || !pAfter) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    // The link element is made with the URL link type and LINK_STRING; the chain stops at the
    // first failure and r holds that failure.
    if (IsFailed(r = pBefore->Construct(before)) || IsFailed(r = pLink->Construct(link, LINK_TYPE_URL, LINK_STRING)) ||
        IsFailed(r = pAfter->Construct(after))) {
        return Failed(r);
    }
    pBefore->SetTextColor(textColor);
    pLink->SetTextColor(Color(0xFF5D83FF, true));
    pAfter->SetTextColor(textColor);
    if (IsFailed(r = pText->Add(*pBefore)) || IsFailed(r = pText->Add(*pLink)) || IsFailed(r = pText->Add(*pAfter))) {
        // The text lets go of the elements already added, so the unique_ptrs can delete them
        // without a second deletion.
        pText->RemoveAll(false);
        return Failed(r);
    }
    // Ownership moves to the members only after every step succeeded; from here Release frees
    // them.
    __pText = pText.release();
    __pBefore = pBefore.release();
    __pLink = pLink.release();
    __pAfter = pAfter.release();
    // The first fit is against the height of bounds; Draw fits again for the box it is given.
    FitFontSize();

    // The screen reader's way to the link.
    AccessibilityContainer* pContainer = form.GetAccessibilityContainer();
    // Removing the element of the same name first keeps a rebuild from leaving two over the
    // sentence.
    if (AccessibilityElement* pOld = pContainer->GetElement(ACCESSIBILITY_NAME)) pContainer->RemoveElement(*pOld);
    std::unique_ptr<AccessibilityElement> pElement(new (std::nothrow) AccessibilityElement());
    if (!pElement) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    if (IsFailed(r = pElement->Construct(bounds, ACCESSIBILITY_NAME))) return Failed(r);
    // The screen reader reads the whole sentence as one label.
    pElement->SetLabel(before + link + after);
    pElement->SetTrait(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_SCREEN_READER_HYPER_LINK));
    pElement->SetHint(L"");
    if (IsFailed(r = pContainer->AddElement(*pElement))) return Failed(r);
    pElement.release();  // the container owns it
    if (pListener != nullptr) pContainer->AddAccessibilityListener(*pListener);
    return E_SUCCESS;
}

void CVKServiceInfoSentence::Draw(Form& form, const Rectangle& box) {
    // The origin is recorded before the canvas check, so IsLinkAt follows the latest box even when
    // nothing could be drawn.
    __origin = Point(box.x, box.y);
    CVKClientCanvas canvas(form);
    if (!canvas.IsValid()) return;
    // The client canvas is cleared before the sentence goes on it.
    canvas.Clear();
    // An empty or unbuilt sentence still clears and shows the canvas.
    if (__pText != nullptr && __pText->GetTextLength() > 0) {
        __pText->SetSize(box.width, box.height);
        FitFontSize();  // a turn changes the box's width
        canvas.DrawText(__origin, *__pText);
    }
    canvas.Show();
}

void CVKServiceInfoSentence::FitFontSize() {
    if (!__sized || __pText == nullptr) return;
    // Tries 32, 30, … 20: seven sizes at most. Example: a box holding two lines and a text that
    // needs three at 32 and 30 but two at 28: the first two passes fail the height test and the
    // third returns with 28 set.
    for (int size = SENTENCE_FONT_SIZE; size >= SENTENCE_MIN_FONT_SIZE; size -= 2) {
        Font plain, underlined;
        // A font that cannot be built ends the fit, leaving the size set by the previous pass (or
        // the elements' own font on the first).
        if (IsFailed(plain.Construct(FONT_STYLE_PLAIN, size)) || IsFailed(underlined.Construct(FONT_STYLE_PLAIN, size))) {
            AppLogException("[VKApp] Failed: font %d", size);
            return;
        }
        underlined.SetUnderline(true);
        __pBefore->SetFont(plain);
        __pLink->SetFont(underlined);
        __pAfter->SetFont(plain);
        // Refresh lays the text out again so the total line height reflects the new font.
        __pText->Refresh();
        // When no size fits, the loop ends after the 20 px pass and the elements keep 20 px.
        if (__pText->GetTotalLineHeight() <= __pText->GetHeight()) return;
    }
}

bool CVKServiceInfoSentence::IsLinkAt(const Point& point) const {
    if (__pText == nullptr) return false;
    LinkInfo info;
    // The point is made relative to the text's origin; a position outside any link fails the
    // lookup and gives false.
    if (IsFailed(__pText->GetLinkInfoFromPosition(Point(point.x - __origin.x, point.y - __origin.y), info)))
        return false;
    // Only the link element carries LINK_STRING, so any other link info is not the link.
    return info.GetLink() == LINK_STRING;
}

String CVKServiceInfoSentence::ServicesListAddress(bool withLanguage) {
    CJXUtil* pUtil = CJXUtil::GetInstance();
    // The country code comes through CJXUtil's chain from the device's MCC and is lower-cased
    // before it goes into the query.
    String country = pUtil->GetAlpha3CountryCodeToMcc(pUtil->GetCountryCodeToMcc(pUtil->GetMccToISO3166_1()));
    country.ToLowerCase();
    String address =
        pUtil->GetAccountBaseHost() + L"/mobile/account/serviceListWithOuter.do?serviceID=apps&countryCode=" + country;
    if (withLanguage) {
        // The language code is lower-cased too.
        String language = pUtil->GetDeviceLanguageCodeToISO639_1();
        language.ToLowerCase();
        address += L"&languageCode=" + language;
    }
    return address;
}
