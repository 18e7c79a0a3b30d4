/*
 * Shows the e-mail verification screen of sign-in and sign-up: a coloured title, an
 * account-created message, the address being verified, a button that opens a web scene, and a
 * paragraph whose underlined word resends the mail. The three paragraphs are EnrichedText blocks
 * painted on the form canvas in OnDraw, shifted by the scroll offset that the scroll panel
 * reports. The address label, the button and a tiny bottom marker are real controls inside the
 * panel. CreateBody tears down and rebuilds all of this for a status, TextControlSetSize lays it
 * out, and screen-reader elements mirror the painted blocks. Actions end in user events sent to
 * the form flow, after flags and sign-in data are written to the app repository.
 */
#include "CVKEmailVerificationForm.h"

#include "CJXSizeRepository.h"
#include "CJXUtil.h"
#include "CVKAddressLines.h"
#include "CVKButtonTextFit.h"
#include "CVKClientCanvas.h"
#include "CVKAccountWebPage.h"
#include "CVKFlowLink.h"
#include "CVKAppRepository.h"
#include "SceneIds.h"
#include "CommonFormConstants.h"
#include "PrefixSqelog.h"
#include "VKFormatGuard.h"
#include "TextIds.h"

#include <Tizen/Base/Integer.h>
#include <Tizen/Base/Log.h>
#include <Tizen/Base/Utility/LinkInfo.h>
#include <Tizen/Graphics/EnrichedText.h>
#include <Tizen/Graphics/Font.h>
#include <Tizen/Graphics/TextElement.h>
#include <Tizen/Ui/AccessibilityContainer.h>
#include <Tizen/Ui/AccessibilityElement.h>
#include <Tizen/Ui/Controls/Button.h>
#include <Tizen/Ui/Controls/Footer.h>
#include <Tizen/Ui/Controls/FooterItem.h>
#include <Tizen/Ui/Controls/Header.h>
#include <Tizen/Ui/Controls/Label.h>
#include <Tizen/Ui/Controls/ScrollPanel.h>
#include <Tizen/Ui/KeyEventInfo.h>

#include <memory>
#include <new>

using namespace Tizen::Graphics;
using namespace Tizen::Ui;
using namespace Tizen::Ui::Controls;
using Tizen::Base::Integer;
using Tizen::Base::String;
using Tizen::Base::Collection::IList;
using Tizen::Base::Utility::LINK_TYPE_URL;
using Tizen::Base::Utility::LinkInfo;

namespace {

// Text ids are looked up through CJXUtil::GetLocalLanguage each time they are shown, so a language
// change takes effect on the next rebuild.
const wchar_t* const kTitleId = TextId::IDS_QELMAC_BODY_VARNEK;
const wchar_t* const kConnectingId = TextId::IDS_QELMAC_POP_CONNECTING_ING_ABB2;
// Link target of the resend element. OnTouchReleased compares the touched link with it, so both
// uses must keep the same string.
const wchar_t* const kResendLink = L"Resend";
// Control name that OnKeyReleased checks to tell the verification button apart from the footer.
const wchar_t* const kVerificationButtonName = L"CheckVerification";
// Accessibility element name shared by AddAccessibilityElements, by OnDraw (which moves the
// element) and by OnAccessibilityActionPerformed (which resends).
const wchar_t* const kResendElementName = L"ResendHyperLink";

// Colours built from the form's colour values, with the true argument taking the alpha channel
// from the value itself.
const Color kBlue(CVKEmailVerificationForm::TITLE_TEXT_COLOR, true);
const Color kRed(CVKEmailVerificationForm::NOT_VERIFIED_TITLE_TEXT_COLOR, true);
const Color kGrey(CVKEmailVerificationForm::BODY_TEXT_COLOR, true);
const Color kWhite(0xFFFAFAFA, true);

// Point sizes of the resend paragraph: the link word is drawn larger than the sentence before it.
const int kResendSentenceFontSize = 32;
const int kResendLinkFontSize = 38;

// Both welcome statuses pick the blue title, the Next footer item and the Next action; every other
// status is treated as not verified.
bool IsWelcome(EmailVerificationStatus status) {
    return status == EMAIL_VERIFICATION_STATUS_WELCOME || status == EMAIL_VERIFICATION_STATUS_WELCOME_2;
}

void LogFailure(result r) { AppLogException("[VKApp] Failed: %s", GetErrorMessage(r)); }

// A text block of the e-mail verification text area.
EnrichedText* NewTextBlockN(TextHorizontalAlignment alignment, result& r) {
    std::unique_ptr<EnrichedText> pText(new (std::nothrow) EnrichedText());
    if (!pText) {
        AppLogException("[VKApp] Failed: null");
        r = E_FAILURE;
        return nullptr;
    }
    r = pText->Construct(Dimension(CJXSizeRepository::JX_EMAIL_VERIFICATION_TEXT_AREA_WIDTH,
                                   CJXSizeRepository::JX_EMAIL_VERIFICATION_TEXT_AREA_HEIGHT));
    if (IsFailed(r)) {
        LogFailure(r);
        return nullptr;
    }
    pText->SetVerticalAlignment(TEXT_ALIGNMENT_TOP);
    pText->SetHorizontalAlignment(alignment);
    pText->SetTextWrapStyle(TEXT_WRAP_WORD_WRAP);
    pText->SetTextAbbreviationEnabled(true);
    return pText.release();
}

// An element of text in font and colour, added to block (which then holds it).
TextElement* AddElement(EnrichedText& block, const String& text, const Font& font, const Color& colour,
                        const wchar_t* pLink, result& r) {
    // Until block.Add succeeds, the element is held by the unique_ptr, so every failure path
    // deletes it. After that the block owns it, and the returned pointer is only a handle.
    std::unique_ptr<TextElement> pElement(new (std::nothrow) TextElement());
    if (!pElement) {
        AppLogException("[VKApp] Failed: null");
        r = E_FAILURE;
        return nullptr;
    }
    // A non-null pLink makes a URL-type link element whose link string is pLink, which
    // GetLinkInfoFromPosition later reports.
    r = pLink != nullptr ? pElement->Construct(text, LINK_TYPE_URL, pLink) : pElement->Construct(text);
    // An unconstructed font leaves the element's default font. CreateTitleAndBody passes such
    // fonts on unsupported form widths.
    if (!IsFailed(r) && font.IsConstructed()) {
        r = pElement->SetFont(font);
    }
    if (!IsFailed(r)) {
        r = pElement->SetTextColor(colour);
    }
    if (!IsFailed(r)) {
        r = block.Add(*pElement);
    }
    if (IsFailed(r)) {
        LogFailure(r);
        return nullptr;
    }
    return pElement.release();
}

// Takes the pointer by reference and nulls it, so a second call on the same member does nothing.
// RemoveAll(true) deletes the elements the block held.
void DeleteBlock(EnrichedText*& pText) {
    if (pText != nullptr) {
        pText->RemoveAll(true);
        delete pText;
        pText = nullptr;
    }
}

}  // namespace

// Returns the localized account-created text with its one int placeholder filled with 30. When
// VKFormatGuard rejects the string or formatting fails, the unformatted text is returned instead,
// so a bad translation still shows words.
String CVKEmailVerificationForm::FormatAccountCreatedMessage() {
    const String format =
        CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_YOUR_VARNEK_HAS_BEEN_CREATED_SUCCESSFULLY_MSG);
    if (!VKFormatGuard::FitsIntArguments(format, 1)) {
        AppLog("[VKApp][VKEVF] the account-created text is shown unformatted");
        return format;
    }
    String text;
    // 256 caps the length of the formatted result.
    if (IsFailed(text.Format(256, format.GetPointer(), 30))) {
        return format;
    }
    return text;
}

// Starts in the welcome status with no scroll offset; every widget and text pointer stays null
// until CreateBody builds them.
CVKEmailVerificationForm::CVKEmailVerificationForm()
    : __status(EMAIL_VERIFICATION_STATUS_WELCOME),
      __scrollPosition(0),
      __recheckOnReturn(false),
      __pEmailLabel(nullptr),
      __pVerificationButton(nullptr),
      __pBottomMarker(nullptr),
      __pFooter(nullptr),
      __pScrollPanel(nullptr),
      __pTitleText(nullptr),
      __pBodyText(nullptr),
      __pResendText(nullptr),
      __pTitleElement(nullptr),
      __pBodyElement(nullptr),
      __pResendSentenceElement(nullptr),
      __pResendLinkElement(nullptr) {
    VK_LOG_ENTRY();
}

CVKEmailVerificationForm::~CVKEmailVerificationForm() {
    VK_LOG_ENTRY();
    // The text blocks are owned by the form rather than by any control, so they are freed here.
    ReleaseTexts();
}

void CVKEmailVerificationForm::ReleaseTexts() {
    // The blocks own their elements.
    DeleteBlock(__pTitleText);
    DeleteBlock(__pBodyText);
    DeleteBlock(__pResendText);
    // The elements were deleted with their blocks, so their pointers are cleared to keep them from
    // dangling.
    __pTitleElement = nullptr;
    __pBodyElement = nullptr;
    __pResendSentenceElement = nullptr;
    __pResendLinkElement = nullptr;
}

// Builds the form with header, footer and indicator. It returns false when Construct fails,
// leaving orientation and listeners unset.
bool CVKEmailVerificationForm::Initialize() {
    VK_LOG_ENTRY();
    const result r = Construct(FORM_STYLE_INDICATOR | FORM_STYLE_HEADER | FORM_STYLE_FOOTER |
                               FORM_STYLE_LANDSCAPE_INDICATOR_AUTO_HIDE);
    if (IsFailed(r)) {
        LogFailure(r);
        return false;
    }
    SetOrientation(ORIENTATION_AUTOMATIC);
    AddOrientationEventListener(*this);
    // Key releases reach OnKeyReleased through this listener, which maps Select and Back to
    // actions.
    SetPropagatedKeyEventListener(this);
    return true;
}

result CVKEmailVerificationForm::OnInitializing() {
    VK_LOG_ENTRY();
    result r = CVKBaseForm::OnInitializing();
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    // The address shown is the id being tried: the sign-up one while the caller is in the sign-up
    // state, otherwise the sign-in one. With no repository, __email stays empty.
    IVKCallerAnswer* pAppControl = CVKFlowLink::GetCallerAnswer();
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    if (pRepository != nullptr) {
        const bool signingUp = pAppControl != nullptr && pAppControl->GetState() == APP_CONTROL_STATE_SIGN_UP;
        __email.Append(signingUp ? pRepository->GetSignUpTryId() : pRepository->GetSignInTryId());
    }
    // Header, footer and panel are made in this order, stopping at the first failure. The form
    // still reports success, but CreateBody then returns E_FAILURE while the panel or footer is
    // null. The back listener is set only when all three steps succeed.
    r = MakeHeader();
    if (!IsFailed(r)) {
        r = MakeFooter();
    }
    if (!IsFailed(r)) {
        r = CreateScrollPanel();
    }
    if (IsFailed(r)) {
        LogFailure(r);
        return E_SUCCESS;
    }
    SetFormBackEventListener(this);
    return E_SUCCESS;
}

result CVKEmailVerificationForm::OnTerminating() {
    VK_LOG_ENTRY();
    return E_SUCCESS;
}

result CVKEmailVerificationForm::MakeHeader() {
    VK_LOG_ENTRY();
    return CreateHeader(TITLE_STYLE_ICON, kTitleId, true);
}

result CVKEmailVerificationForm::MakeFooter() {
    VK_LOG_ENTRY();
    // The footer exists because of FORM_STYLE_FOOTER in Initialize; its items are added per status
    // in AddFooterItem.
    __pFooter = GetFooter();
    if (__pFooter == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    __pFooter->SetStyle(FOOTER_STYLE_BUTTON_TEXT);
    __pFooter->AddActionEventListener(*this);
    return E_SUCCESS;
}

result CVKEmailVerificationForm::CreateScrollPanel() {
    VK_LOG_ENTRY();
    // The panel fills the client area from its origin. How far it scrolls depends on the controls
    // inside it, which the bottom marker extends.
    const Rectangle client = GetClientAreaBounds();
    result r = E_SUCCESS;
    __pScrollPanel =
        AddScrollPanel(Rectangle(0, 0, client.width, client.height), L"EmailVerificationPanel", r, this, this);
    return r;
}

// Adds one item whose action and text follow the status: Next for welcome statuses, Skip
// otherwise. OnActionPerformed turns either one into a verification check.
result CVKEmailVerificationForm::AddFooterItem(Footer* pFooter, EmailVerificationStatus status) {
    VK_LOG_ENTRY();
    const bool welcome = IsWelcome(status);
    FooterItem item;
    result r = item.Construct(welcome ? ACTION_ID_NEXT : ACTION_ID_SKIP);
    if (!IsFailed(r)) {
        r = item.SetText(
            CJXUtil::GetLocalLanguage(welcome ? TextId::IDS_QELMAC_SK2_NEXT : TextId::IDS_QELMAC_BUTTON_SKIP));
    }
    if (!IsFailed(r)) {
        r = pFooter->AddItem(item);
    }
    if (IsFailed(r)) {
        LogFailure(r);
    }
    return r;
}

// Rebuilds everything for status in a fixed order: clear, painted texts, panel controls, resend
// paragraph, layout, accessibility elements. Layout needs the controls and blocks to exist, and
// the accessibility elements get their real bounds later in OnDraw. Any failure stops the chain
// and is returned, leaving the body partly built.
result CVKEmailVerificationForm::CreateBody(EmailVerificationStatus status) {
    VK_LOG_ENTRY();
    if (__pScrollPanel == nullptr || __pFooter == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    result r = ClearBody(status);
    // Filled by CreateTitleAndBody and reused as the screen-reader label of the body block.
    String body;
    if (!IsFailed(r)) {
        r = CreateTitleAndBody(status, body);
    }
    if (!IsFailed(r)) {
        r = CreateBodyControls();
    }
    if (!IsFailed(r)) {
        r = CreateResendParagraph();
    }
    if (IsFailed(r)) {
        return r;
    }
    TextControlSetSize();
    return AddAccessibilityElements(body);
}

result CVKEmailVerificationForm::ClearBody(EmailVerificationStatus status) {
    // A fresh panel and footer item.
    __pScrollPanel->RemoveAllControls();
    // Removing the panel's controls disposes of the label, button and marker, so their cached
    // pointers are cleared before the controls are made again.
    __pEmailLabel = nullptr;
    __pVerificationButton = nullptr;
    __pBottomMarker = nullptr;
    // Footer items are replaced so that the footer's action matches the status being shown.
    const result r = __pFooter->RemoveAllItems();
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    AddFooterItem(__pFooter, status);
    ReleaseTexts();
    // The old screen-reader elements are removed too, so the rebuild adds no second element under
    // the same name.
    if (AccessibilityContainer* pContainer = __pScrollPanel->GetAccessibilityContainer()) {
        pContainer->RemoveAllElements();
    }
    return E_SUCCESS;
}

result CVKEmailVerificationForm::CreateTitleAndBody(EmailVerificationStatus status, String& body) {
    // Fonts are built only for form widths of 480 or 720. Elsewhere they stay unconstructed, and
    // AddElement keeps the default font.
    const bool widthSupported = CJXSizeRepository::DEFAULT_FORM_W == 480 || CJXSizeRepository::DEFAULT_FORM_W == 720;
    Font titleFont;
    Font bodyFont;
    if (widthSupported) {
        titleFont.Construct(FONT_STYLE_BOLD, CJXSizeRepository::FONT_HELP_BOLD_TEXT);
        bodyFont.Construct(FONT_STYLE_PLAIN, CJXSizeRepository::FONT_HELP_TEXT);
    }
    result r = E_SUCCESS;
    // The title is centred and the body left-aligned. Each failure returns early with r, leaving
    // any blocks already made for ReleaseTexts to free.
    __pTitleText = NewTextBlockN(TEXT_ALIGNMENT_CENTER, r);
    if (__pTitleText == nullptr) {
        return r;
    }
    __pBodyText = NewTextBlockN(TEXT_ALIGNMENT_LEFT, r);
    if (__pBodyText == nullptr) {
        return r;
    }
    const bool welcome = IsWelcome(status);
    // Only the title differs by status: blue for welcome and red for not verified. The body is the
    // account-created message either way.
    __title = CJXUtil::GetLocalLanguage(welcome ? TextId::IDS_QELMAC_BODY_WELCOME_TO_YOUR_VARNEK
                                                : TextId::IDS_QELMAC_BODY_EMAIL_ADDRESS_HAS_NOT_BEEN_VERIFIED_YET);
    body = FormatAccountCreatedMessage();
    __pTitleElement = AddElement(*__pTitleText, __title, titleFont, welcome ? kBlue : kRed, nullptr, r);
    if (__pTitleElement == nullptr) {
        return r;
    }
    __pBodyElement = AddElement(*__pBodyText, body, bodyFont, kGrey, nullptr, r);
    if (__pBodyElement == nullptr) {
        return r;
    }
    // Refresh lays out the newly added text so that SizeTextArea can measure it.
    __pTitleText->Refresh();
    __pBodyText->Refresh();
    return E_SUCCESS;
}

// Each control stays in its unique_ptr until the panel accepts it, then is released to the panel
// and cached. A failure deletes only the controls not yet added.
result CVKEmailVerificationForm::CreateBodyControls() {
    // The address, the verification button and the 3 x 3 bottom marker.
    std::unique_ptr<Label> pLabel(new (std::nothrow) Label());
    std::unique_ptr<Button> pButton(new (std::nothrow) Button());
    std::unique_ptr<Label> pMarker(new (std::nothrow) Label());
    if (!pLabel || !pButton || !pMarker) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    // These bounds are provisional: TextControlSetSize moves the label to full form width below
    // the body, and resizes and moves the button.
    result r = pLabel->Construct(Rectangle(CJXSizeRepository::JX_EMAIL_VERIFICATION_EMAIL_LABEL_X,
                                           CJXSizeRepository::JX_EMAIL_VERIFICATION_EMAIL_LABEL_Y,
                                           CJXSizeRepository::JX_EMAIL_VERIFICATION_EMAIL_LABEL_W,
                                           CJXSizeRepository::JX_EMAIL_VERIFICATION_EMAIL_LABEL_H),
                                 __email);
    if (!IsFailed(r)) {
        pLabel->SetName(L"EmailLabel");
        pLabel->SetTextConfig(CJXSizeRepository::FONT_ACCOUNT_TEXT, LABEL_TEXT_STYLE_NORMAL);
        // The label spans the screen (TextControlSetSize): the address sits in its middle.
        pLabel->SetTextHorizontalAlignment(ALIGNMENT_CENTER);
        r = pLabel->SetTextColor(kBlue);
    }
    if (!IsFailed(r)) {
        // The button's text id depends on whether a verification address came with the scene. For
        // that reason OnSceneActivatedN sets __url before calling CreateBody.
        r = pButton->Construct(
            Rectangle(
                CJXSizeRepository::JX_EMAIL_VERIFICATION_BUTTON_X, CJXSizeRepository::JX_EMAIL_VERIFICATION_BUTTON_Y,
                CJXSizeRepository::JX_EMAIL_VERIFICATION_BUTTON_W, CJXSizeRepository::JX_EMAIL_VERIFICATION_BUTTON_H),
            CJXUtil::GetLocalLanguage(__url.IsEmpty() ? TextId::IDS_QELMAC_BUTTON_OPEN_INTERNET
                                                      : TextId::IDS_QELMAC_BUTTON_CHECK_VERIFICATION_EMAIL));
    }
    if (!IsFailed(r)) {
        pButton->SetActionId(ACTION_ID_CHECK_VERIFICATION);
        pButton->SetName(kVerificationButtonName);
        pButton->SetTextSize(CJXSizeRepository::FONT_LINK_TEXT);
        pButton->SetTextColor(kWhite);
        pButton->AddActionEventListener(*this);
        const Rectangle client = GetClientAreaBounds();
        // A transparent 3 by 3 label at the foot of the client area. TextControlSetSize may move
        // it lower so the panel scrolls far enough to show the whole resend paragraph.
        r = pMarker->Construct(Rectangle(0, client.height - 3, 3, 3), L"");
    }
    if (!IsFailed(r)) {
        pMarker->SetBackgroundColor(Color(0, 0, 0, 0));
        r = __pScrollPanel->AddControl(pLabel.get());
    }
    if (!IsFailed(r)) {
        __pEmailLabel = pLabel.release();
        r = __pScrollPanel->AddControl(pButton.get());
    }
    if (!IsFailed(r)) {
        __pVerificationButton = pButton.release();
        r = __pScrollPanel->AddControl(pMarker.get());
    }
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    __pBottomMarker = pMarker.release();
    return E_SUCCESS;
}

// The sentence element carries the line feed, so the link word starts its own line.
// __resendParagraph collects both texts as the screen-reader label of the whole paragraph.
result CVKEmailVerificationForm::CreateResendParagraph() {
    // The explanation, a line feed, then the link word.
    result r = E_SUCCESS;
    __pResendText = NewTextBlockN(TEXT_ALIGNMENT_LEFT, r);
    if (__pResendText == nullptr) {
        return r;
    }
    Font sentenceFont;
    Font linkFont;
    sentenceFont.Construct(FONT_STYLE_PLAIN, kResendSentenceFontSize);
    linkFont.Construct(FONT_STYLE_PLAIN, kResendLinkFontSize);
    linkFont.SetUnderline(true);
    __resendParagraph = CJXUtil::GetLocalLanguage(
        TextId::
            IDS_QELMAC_BODY_IF_YOU_CANNOT_FIND_THE_EMAIL_IN_YOUR_INBOX_CHECK_YOUR_SPAM_BOX_OR_RESEND_THE_VERIFICATION_EMAIL);
    __resendParagraph.Append(L"\n");
    __pResendSentenceElement = AddElement(*__pResendText, __resendParagraph, sentenceFont, kGrey, nullptr, r);
    if (__pResendSentenceElement == nullptr) {
        return r;
    }
    const String resendWord = CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BUTTON_RESEND);
    __resendParagraph.Append(resendWord);
    // Only this element is a link, so only the word itself answers a touch in OnTouchReleased.
    __pResendLinkElement = AddElement(*__pResendText, resendWord, linkFont, kBlue, kResendLink, r);
    if (__pResendLinkElement == nullptr) {
        return r;
    }
    __pResendText->Refresh();
    return E_SUCCESS;
}

// Adds one element per painted block, each at the same placeholder rectangle. OnDraw finds them by
// name and moves them onto the painted text, so these names must match the ones in OnDraw.
result CVKEmailVerificationForm::AddAccessibilityElements(const String& body) {
    // The screen reader's elements of the painted texts.
    AccessibilityContainer* pContainer = __pScrollPanel->GetAccessibilityContainer();
    if (pContainer == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    const Rectangle initial(CJXSizeRepository::JX_EMAIL_VERIFICATION_CANVAS_DEFAULT_X,
                            CJXSizeRepository::JX_EMAIL_VERIFICATION_CANVAS_UPPER_Y,
                            CJXSizeRepository::JX_EMAIL_VERIFICATION_CANVAS_DEFAULT_W,
                            CJXSizeRepository::JX_EMAIL_VERIFICATION_CANVAS_DEFAULT_H);
    struct ElementSpec {
        const wchar_t* pName;
        String label;
        bool link;
    };
    const ElementSpec specs[] = {
        {L"TextElementUpTitle", __title, false},
        {L"TextElementUp", body, false},
        {kResendElementName, __resendParagraph, true},
    };
    for (const ElementSpec& spec : specs) {
        // Only the resend element is actionable, so the container's listener is registered when
        // that element is added.
        if (spec.link) {
            pContainer->AddAccessibilityListener(*this);
        }
        std::unique_ptr<AccessibilityElement> pElement(new (std::nothrow) AccessibilityElement());
        if (!pElement) {
            AppLogException("[VKApp] Failed: null");
            return E_FAILURE;
        }
        result r = pElement->Construct(initial, spec.pName);
        if (!IsFailed(r)) {
            pElement->SetLabel(spec.label);
            if (spec.link) {
                pElement->SetTrait(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_SCREEN_READER_HYPER_LINK));
            }
            r = pContainer->AddElement(*pElement);
        }
        if (IsFailed(r)) {
            LogFailure(r);
            return r;
        }
        // The container owns the element from here on.
        pElement.release();
    }
    return E_SUCCESS;
}

// Gives the bottom edge of the header in form coordinates. Layout, drawing and touch handling use
// it to convert between form and scroll-panel coordinates.
result CVKEmailVerificationForm::GetHeaderBottom(int& headerBottom) const {
    const Header* pHeader = GetHeader();
    if (pHeader == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    const Rectangle bounds = pHeader->GetBounds();
    headerBottom = bounds.y + bounds.height;
    return E_SUCCESS;
}

// Fits a block to area.width. It first gives the block the full text-area height to lay out, then
// shrinks it to its total line height, which becomes area.height. Empty text or a zero line height
// leaves area.height as the caller set it (0). A null block is skipped without error.
result CVKEmailVerificationForm::SizeTextArea(EnrichedText* pText, Rectangle& area) {
    if (pText == nullptr) {
        return E_SUCCESS;
    }
    result r = pText->SetSize(area.width, CJXSizeRepository::JX_EMAIL_VERIFICATION_TEXT_AREA_HEIGHT);
    if (!IsFailed(r) && pText->GetTextLength() > 0) {
        area.height = pText->GetTotalLineHeight();
        if (area.height > 0) {
            r = pText->SetSize(area.width, area.height);
        }
    }
    if (IsFailed(r)) {
        LogFailure(r);
    }
    return r;
}

// Lays out from the header down: title, body, address label, button, resend paragraph, bottom
// marker. The title, body and resend areas are in form coordinates for OnDraw. The label, button
// and marker live in the panel, so their y values subtract headerBottom. Run again after a rebuild
// and after rotation.
result CVKEmailVerificationForm::TextControlSetSize() {
    VK_LOG_ENTRY();
    int headerBottom = 0;
    result r = GetHeaderBottom(headerBottom);
    if (IsFailed(r)) {
        return r;
    }
    const int formWidth = GetBounds().width;
    const int x = CJXSizeRepository::JX_EMAIL_VERIFICATION_CANVAS_DEFAULT_X;

    // Example: a form 720 wide with x at 40 gives a title area 640 wide starting at x 40; its
    // height comes from SizeTextArea.
    __titleArea = Rectangle(x, headerBottom + CJXSizeRepository::JX_EMAIL_UPPER_MARGIN, formWidth - 2 * x, 0);
    r = SizeTextArea(__pTitleText, __titleArea);
    if (IsFailed(r)) {
        return r;
    }
    __bodyArea = Rectangle(x, __titleArea.y + __titleArea.height + CJXSizeRepository::JX_EMAIL_VERIFICATION_2LINE,
                           __titleArea.width, 0);
    r = SizeTextArea(__pBodyText, __bodyArea);
    if (IsFailed(r)) {
        return r;
    }
    const int bodyBottom = __bodyArea.y + __bodyArea.height;

    if (__pEmailLabel == nullptr || __pVerificationButton == nullptr) {
        return E_SUCCESS;
    }
    // Converts to panel coordinates. With headerBottom 100 and the body ending at 500, the label
    // sits at 400 plus the gap.
    const int labelY = bodyBottom - headerBottom + CJXSizeRepository::JX_EMAIL_VERIFICATION_2LINE;
    r = __pEmailLabel->SetBounds(0, labelY, formWidth, CJXSizeRepository::JX_EMAIL_VERIFICATION_EMAIL_LABEL_H);
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    // An address too long for one line goes on over more, the label as high as they are.
    CVKAddressLines::Fit(*__pEmailLabel, __email, CJXSizeRepository::JX_EMAIL_VERIFICATION_EMAIL_LABEL_H);
    // The button as high as its text needs (two lines where one is too narrow for it).
    r = __pVerificationButton->SetSize(
        __pVerificationButton->GetWidth(),
        CVKButtonTextFit::NeededHeight(*__pVerificationButton, CJXSizeRepository::JX_EMAIL_VERIFICATION_BUTTON_H));
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    const Rectangle button = __pVerificationButton->GetBounds();
    // Placed from the label's height after Fit, so a multi-line address pushes the button down.
    const int buttonY = labelY + __pEmailLabel->GetHeight() + CJXSizeRepository::JX_EMAIL_CONTROL_GAP;
    // Centred horizontally using the button's width, which SetSize kept.
    r = __pVerificationButton->SetPosition(GetBounds().width / 2 - button.width / 2, buttonY);
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    // Back to form coordinates: buttonY is panel-relative, so headerBottom is added, then the two
    // margins below the button.
    __resendArea = Rectangle(x,
                             headerBottom + buttonY + button.height + CJXSizeRepository::JX_EMAIL_MARGIN_112 +
                                 CJXSizeRepository::JX_EMAIL_UPPER_MARGIN,
                             __titleArea.width, 0);
    r = SizeTextArea(__pResendText, __resendArea);
    if (IsFailed(r) || __pBottomMarker == nullptr) {
        return r;
    }
    // The painted paragraph may reach below the client area (a small screen, a
    // long translation): the marker goes down with it, so that scrolling reaches it.
    const int clientBottom = GetClientAreaBounds().height - 3;
    // Example: headerBottom 100 and a resend area at y 900 with height 200 give resendBottom 997.
    // With a client height of 700 (clientBottom 697), the marker goes to 997, so the panel content
    // ends at 1000, the paragraph's bottom in panel terms.
    const int resendBottom = __resendArea.y + __resendArea.height - headerBottom - 3;
    return __pBottomMarker->SetPosition(0, resendBottom > clientBottom ? resendBottom : clientBottom);
}

// Takes ownership of pArgs. Argument 0 is the status as an Integer, and an optional argument 1 is
// the verification address. Only the welcome and not-verified statuses rebuild the body; any other
// value, or no arguments, keeps what is shown.
void CVKEmailVerificationForm::OnSceneActivatedN(const Tizen::Ui::Scenes::SceneId& previousSceneId,
                                                 const Tizen::Ui::Scenes::SceneId& currentSceneId, IList* pArgs) {
    VK_LOG_ENTRY();
    (void)previousSceneId;
    (void)currentSceneId;
    std::unique_ptr<IList> pOwned(pArgs);
    if (pArgs != nullptr && pArgs->GetCount() > 0) {
        // The address is read before the body is rebuilt because CreateBodyControls picks the
        // button text from it. With a single argument, the earlier address stays.
        if (pArgs->GetCount() > 1) {
            const String* pUrl = dynamic_cast<const String*>(pArgs->GetAt(1));
            __url = pUrl != nullptr ? *pUrl : String();
            if (!__url.IsEmpty() && !CVKAccountWebPage::IsWebAddress(__url)) {
                // Only a web address of the server's webmail page is opened.
                AppLogException("[VKApp][VKEVF] the verification address is not an http(s) address: not used");
                __url.Clear();
            }
        }
        const Integer* pStatus = dynamic_cast<const Integer*>(pArgs->GetAt(0));
        if (pStatus != nullptr && pStatus->Equals(Integer(EMAIL_VERIFICATION_STATUS_WELCOME))) {
            __status = EMAIL_VERIFICATION_STATUS_WELCOME;
            CreateBody(__status);
        } else if (pStatus != nullptr && pStatus->Equals(Integer(EMAIL_VERIFICATION_STATUS_NOT_VERIFIED))) {
            __status = EMAIL_VERIFICATION_STATUS_NOT_VERIFIED;
            CreateBody(__status);
        }
    }
    // Set when the web scene was opened from the verification button, so coming back to this scene
    // runs the check once.
    if (__recheckOnReturn) {
        __recheckOnReturn = false;
        CheckEmailVerification(false);
    }
}

void CVKEmailVerificationForm::OnSceneDeactivated(const Tizen::Ui::Scenes::SceneId& currentSceneId,
                                                  const Tizen::Ui::Scenes::SceneId& nextSceneId) {
    VK_LOG_ENTRY();
    (void)currentSceneId;
    (void)nextSceneId;
}

// Handles only REQUEST_NOT_VERIFIED: the body is rebuilt with the red title and the Skip footer.
// The whole form is then repainted, because the texts are painted in OnDraw.
void CVKEmailVerificationForm::OnUserEventReceivedN(RequestId requestId, IList* pArgs) {
    VK_LOG_ENTRY();
    (void)pArgs;  // the sender's
    if (requestId != REQUEST_NOT_VERIFIED) {
        return;
    }
    __status = EMAIL_VERIFICATION_STATUS_NOT_VERIFIED;
    const result r = CreateBody(__status);
    if (IsFailed(r)) {
        LogFailure(r);
        return;
    }
    Invalidate(true);
}

// The action carried by the footer item for the current status, used when Select is released
// anywhere other than the verification button.
int CVKEmailVerificationForm::GetFooterAction() const { return IsWelcome(__status) ? ACTION_ID_NEXT : ACTION_ID_SKIP; }

// Next checks verification and Skip checks it as a skip. The button opens the web scene with
// __url, which may be empty.
void CVKEmailVerificationForm::OnActionPerformed(const Control& source, int actionId) {
    VK_LOG_ENTRY();
    (void)source;
    switch (actionId) {
        case ACTION_ID_NEXT: CheckEmailVerification(false); break;
        case ACTION_ID_SKIP: CheckEmailVerification(true); break;
        case ACTION_ID_CHECK_VERIFICATION: {
            IVKFormFlow* pFormManager = CVKFlowLink::GetFormFlow();
            if (pFormManager == nullptr) {
                AppLogException("[VKApp] Failed: null");
                return;
            }
            const result r = pFormManager->GoForwardWebScene(ID_SCENE_WEB_FORM, __url);
            if (IsFailed(r)) {
                LogFailure(r);
                return;
            }
            // Only a successful scene change arms the recheck done in OnSceneActivatedN.
            __recheckOnReturn = true;
            break;
        }
        default: break;
    }
}

// Records in the repository how this check came about, then shows the waiting popup and sends
// JX_RM_TNC to the form flow. If the repository, the caller answer or the form flow is missing,
// nothing is done.
void CVKEmailVerificationForm::CheckEmailVerification(bool skip) {
    VK_LOG_ENTRY();
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    IVKCallerAnswer* pAppControl = CVKFlowLink::GetCallerAnswer();
    IVKFormFlow* pFormManager = CVKFlowLink::GetFormFlow();
    if (pRepository == nullptr || pAppControl == nullptr || pFormManager == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return;
    }
    pRepository->SetSkipCase(skip);
    const int category = pRepository->GetServiceCategory();
    const AppControlState state = pAppControl->GetState();
    // The sign-in state, or any of the three listed categories, marks the failure as coming from
    // sign-in. Otherwise the sign-up state marks it as coming from sign-up, and in any other case
    // neither flag is set.
    if (state == APP_CONTROL_STATE_SIGN_IN || category == SERVICE_CATEGORY_ACCOUNT_DETAIL_FRONT ||
        category == SERVICE_CATEGORY_ACCOUNT_DETAIL || category == SERVICE_CATEGORY_START_NOTI1) {
        pRepository->SetEmailverfyFailBySignin(true);
    } else if (state == APP_CONTROL_STATE_SIGN_UP) {
        pRepository->SetEmailverfyFailBySignup(true);
    }
    if (state == APP_CONTROL_STATE_SIGN_UP) {
        // The next sign-in uses the new account.
        pRepository->SetSignInTryId(__email);
        pRepository->SetSignInTryPw(pRepository->GetSignUpTryPw());
    } else if (category == SERVICE_CATEGORY_START_NOTI1) {
        pRepository->SetSignInTryId(__email);
    }
    // All repository state is written before the event is sent.
    StartWaitingPopup(kConnectingId);
    pFormManager->SendUserEvent(JX_RM_TNC, nullptr);
}

// Plays the touch effect only when asked (a finger tap from OnTouchReleased), not for a
// screen-reader action. It then shows the waiting popup and sends JX_RM_RESEND_EMAIL to the form
// flow.
void CVKEmailVerificationForm::ResendEmail(bool touchFeedback) {
    VK_LOG_ENTRY();
    IVKFormFlow* pFormManager = CVKFlowLink::GetFormFlow();
    if (pFormManager == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return;
    }
    if (touchFeedback && CJXUtil::GetInstance() != nullptr) {
        CJXUtil::GetInstance()->PlayTouchEffect();
    }
    StartWaitingPopup(kConnectingId);
    pFormManager->SendUserEvent(JX_RM_RESEND_EMAIL, nullptr);
}

// Back from an account-detail category answers the caller with RESULT_CODE_FAILED. Any other
// category, or no repository, answers with RESULT_CODE_BACK. Nothing is sent when the caller
// answer is missing.
void CVKEmailVerificationForm::OnFormBackRequested(Form& source) {
    VK_LOG_ENTRY();
    (void)source;
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    IVKCallerAnswer* pAppControl = CVKFlowLink::GetCallerAnswer();
    if (pAppControl == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return;
    }
    const int category = pRepository != nullptr ? pRepository->GetServiceCategory() : SERVICE_CATEGORY_NONE;
    if (category == SERVICE_CATEGORY_ACCOUNT_DETAIL_FRONT || category == SERVICE_CATEGORY_ACCOUNT_DETAIL) {
        pAppControl->SendResultToAppControlManager(RESULT_CODE_FAILED, L"", true);
        return;
    }
    // The user left without verifying: a pending caller learns so, then the program ends.
    pAppControl->SendResultToAppControlManager(RESULT_CODE_BACK, L"", true);
}

// Paints the three text blocks on the form canvas, since they are not controls. The language check
// comes first so that a changed language rebuilds the texts before they are painted.
result CVKEmailVerificationForm::OnDraw() {
    VK_LOG_ENTRY();
    result r = CheckLanguageChanged();
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    int headerBottom = 0;
    r = GetHeaderBottom(headerBottom);
    if (IsFailed(r)) {
        return r;
    }
    CVKClientCanvas canvas(*this);
    if (!canvas.IsValid()) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    canvas.Clear();
    AccessibilityContainer* pContainer =
        __pScrollPanel != nullptr ? __pScrollPanel->GetAccessibilityContainer() : nullptr;
    struct Painted {
        EnrichedText* pText;
        const Rectangle* pArea;
        const wchar_t* pName;
    };
    const Painted texts[] = {
        {__pTitleText, &__titleArea, L"TextElementUpTitle"},
        {__pBodyText, &__bodyArea, L"TextElementUp"},
        {__pResendText, &__resendArea, kResendElementName},
    };
    const int formWidth = GetBounds().width;
    for (const Painted& painted : texts) {
        // Blocks not yet built, or with no text, are skipped along with their accessibility
        // bounds.
        if (painted.pText == nullptr || painted.pText->GetTextLength() == 0) {
            continue;
        }
        const Rectangle& area = *painted.pArea;
        // Centred on the form. With an area width of formWidth minus twice x, this lands back on
        // x, for example 720/2 - 640/2 = 40.
        const int x = formWidth / 2 - area.width / 2;
        // Moved up by the panel's scroll offset so the painted text scrolls together with the
        // controls.
        r = canvas.DrawText(Point(x, area.y - __scrollPosition), *painted.pText);
        if (IsFailed(r)) {
            LogFailure(r);
            return r;
        }
        if (pContainer != nullptr) {
            if (AccessibilityElement* pElement = pContainer->GetElement(painted.pName)) {
                // Accessibility bounds are panel-relative, so headerBottom is subtracted as well.
                pElement->SetBounds(Rectangle(x, area.y - __scrollPosition - headerBottom, area.width, area.height));
            }
        }
    }
    canvas.Show();
    return E_SUCCESS;
}

// Rotation resets the scroll offset in both the form and the panel, redoes the layout for the new
// width and refits the panel to the client area, then redraws panel and form. A layout failure
// stops before the panel is touched.
void CVKEmailVerificationForm::OnOrientationChanged(const Control& source, OrientationStatus orientationStatus) {
    VK_LOG_ENTRY();
    CVKBaseForm::OnOrientationChanged(source, orientationStatus);
    __scrollPosition = 0;
    result r = TextControlSetSize();
    if (IsFailed(r) || __pScrollPanel == nullptr) {
        return;
    }
    r = FitScrollPanelToClientArea(__pScrollPanel);
    if (!IsFailed(r)) {
        r = __pScrollPanel->SetScrollPosition(0);
    }
    if (IsFailed(r)) {
        LogFailure(r);
        return;
    }
    __pScrollPanel->Invalidate(true);
    __pScrollPanel->Draw();
    __pScrollPanel->Show();
    Invalidate(true);
}

void CVKEmailVerificationForm::OnTouchPressed(const Control& source, const Point& currentPosition,
                                              const TouchEventInfo& touchInfo) {
    VK_LOG_ENTRY();
    (void)source;
    (void)currentPosition;
    (void)touchInfo;
}

void CVKEmailVerificationForm::OnTouchReleased(const Control& source, const Point& currentPosition,
                                               const TouchEventInfo& touchInfo) {
    VK_LOG_ENTRY();
    (void)source;
    (void)touchInfo;
    // Only the resend paragraph holds a link.
    if (__pResendText == nullptr) {
        return;
    }
    int headerBottom = 0;
    if (IsFailed(GetHeaderBottom(headerBottom))) {
        return;
    }
    LinkInfo link;
    // The touch point is relative to the panel, so headerBottom and the scroll offset are added to
    // y to reach form coordinates. The area's origin is then subtracted to get a point inside the
    // block.
    const result r = __pResendText->GetLinkInfoFromPosition(
        currentPosition.x - __resendArea.x, currentPosition.y + headerBottom + __scrollPosition - __resendArea.y, link);
    // A failed lookup is only logged.
    if (IsFailed(r)) {
        AppLog("[JXApp][JXEVF]GetLinkInfoFromPosition Error %s", GetErrorMessage(r));
        return;
    }
    // Case-sensitive match on the link string set in CreateResendParagraph.
    if (link.GetLinkType() == LINK_TYPE_URL && link.GetLink().Equals(String(kResendLink), true)) {
        ResendEmail(true);
    }
}

void CVKEmailVerificationForm::OnAccessibilityActionPerformed(const Control& control,
                                                              const AccessibilityElement& element) {
    VK_LOG_ENTRY();
    (void)control;
    // Screen-reader activation of the resend element resends the mail without the touch sound.
    if (element.GetName().Equals(String(kResendElementName), true)) {
        ResendEmail(false);
    }
}

void CVKEmailVerificationForm::OnAccessibilityFocusIn(const Control&, const AccessibilityElement&) { VK_LOG_ENTRY(); }

void CVKEmailVerificationForm::OnAccessibilityFocusOut(const Control&, const AccessibilityElement&) { VK_LOG_ENTRY(); }

void CVKEmailVerificationForm::OnAccessibilityScreenReaderStatusChanged(const Control&, const AccessibilityElement&,
                                                                        AccessibilityScreenReaderStatus) {
    VK_LOG_ENTRY();
}

void CVKEmailVerificationForm::OnAppControlCompleteResponseReceived(const Tizen::App::AppId&, const String&,
                                                                    Tizen::App::AppCtrlResult,
                                                                    const Tizen::Base::Collection::IMap*) {
    VK_LOG_ENTRY();
}

// Reaching either end of the scroll needs no action.
void CVKEmailVerificationForm::OnScrollEndReached(Control&, ScrollEndEvent) {}

void CVKEmailVerificationForm::OnScrollPositionChanged(Control& source, int scrollPosition) {
    (void)source;
    // The texts are painted by OnDraw, not by the panel, so each scroll step stores the offset and
    // repaints the form.
    __scrollPosition = scrollPosition;
    Invalidate(true);
    AppLog("[VKApp][VKEVF] OnTouchMoved - [%d]", scrollPosition);
}

void CVKEmailVerificationForm::OnLanguageChanged(const String&, const String&) { VK_LOG_ENTRY(); }

// HasDisplayLanguageChanged compares against __language. A change rebuilds the header title and
// the body in the current status.
result CVKEmailVerificationForm::CheckLanguageChanged() {
    // Re-texted while the program is in the foreground, as every screen is.
    if (HasDisplayLanguageChanged(__language, 1)) {
        return ControlsLanguageChange();
    }
    return E_SUCCESS;
}

result CVKEmailVerificationForm::ControlsLanguageChange() {
    VK_LOG_ENTRY();
    if (Header* pHeader = GetHeader()) {
        pHeader->SetTitleText(CJXUtil::GetLocalLanguage(kTitleId));
    }
    // Rebuilding fetches the localized strings again and restores the status-specific title and
    // footer item.
    return CreateBody(__status);
}

// Returning false leaves key presses to other listeners.
bool CVKEmailVerificationForm::OnKeyPressed(Control&, const KeyEventInfo&) { return false; }

// Consumes only Select and Back. Back acts as the back button. Select on the verification button
// opens the web scene, and anywhere else it performs the footer's current action. With no footer,
// the key is consumed without doing anything.
bool CVKEmailVerificationForm::OnKeyReleased(Control& source, const KeyEventInfo& keyEventInfo) {
    VK_LOG_ENTRY();
    const KeyCode key = keyEventInfo.GetKeyCode();
    if (key != KEY_SELECT && key != KEY_BACK) {
        return false;
    }
    if (GetFooter() == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return true;
    }
    if (key == KEY_BACK) {
        OnFormBackRequested(*this);
        return true;
    }
    if (source.GetName().Equals(String(kVerificationButtonName), true)) {
        OnActionPerformed(source, ACTION_ID_CHECK_VERIFICATION);
    } else {
        OnActionPerformed(source, GetFooterAction());
    }
    return true;
}

// The preview and translation hooks pass every key on unchanged.
bool CVKEmailVerificationForm::OnPreviewKeyPressed(Control&, const KeyEventInfo&) { return false; }

bool CVKEmailVerificationForm::OnPreviewKeyReleased(Control&, const KeyEventInfo&) { return false; }

bool CVKEmailVerificationForm::TranslateKeyEventInfo(Control&, KeyEventInfo&) { return false; }
