/*
 * Builds the screen shown after a new account is created, while its e-mail still needs checking. A
 * title and a message are drawn straight onto the form's canvas, and below them come the address
 * label, the check-verification button and two hints ending in link words. The address, the button
 * and a one-pixel bottom marker sit in a scroll panel. The four text blocks are not controls, so
 * LayOut works out their areas once. OnDraw then paints them shifted by the panel's scroll offset,
 * which OnScrollPositionChanged records. OnInitializing builds the header, the footer and then the
 * body, and the destructor frees the four blocks.
 */
#include "CVKTempEmailForm.h"

#include "CVKAddressLines.h"
#include "CJXSizeRepository.h"
#include "CJXUtil.h"
#include "CVKAppRepository.h"
#include "CVKClientCanvas.h"
#include "CVKEmailVerificationForm.h"
#include "CommonFormConstants.h"
#include "PrefixSqelog.h"
#include "TextIds.h"

#include <Tizen/Base/Log.h>
#include <Tizen/Graphics/Font.h>
#include <Tizen/Graphics/TextElement.h>
#include <Tizen/Ui/AccessibilityContainer.h>
#include <Tizen/Ui/AccessibilityElement.h>
#include <Tizen/Ui/Controls/Button.h>
#include <Tizen/Ui/Controls/Footer.h>
#include <Tizen/Ui/Controls/FooterItem.h>
#include <Tizen/Ui/Controls/Label.h>
#include <Tizen/Ui/Controls/ScrollPanel.h>

#include <algorithm>
#include <memory>
#include <new>

using namespace Tizen::Graphics;
using namespace Tizen::Ui;
using namespace Tizen::Ui::Controls;
using Tizen::Base::String;
using Tizen::Base::Utility::LINK_TYPE_URL;

namespace {

// The e-mail verification screen's colours for the same kinds of text: the title and the
// links blue, the message and the hints grey.
const Color kTitleColour(CVKEmailVerificationForm::TITLE_TEXT_COLOR, true);
// Title and link share one colour; only the message and the hints use the body colour.
const Color kTextColour(CVKEmailVerificationForm::BODY_TEXT_COLOR, true);
const Color kLinkColour(CVKEmailVerificationForm::TITLE_TEXT_COLOR, true);

// A text element of the block, in font (may be unconstructed: no font set).
result AddElement(EnrichedText& block, const String& text, const Font& font, const Color* pColour,
                  const wchar_t* pLink) {
    // The element stays owned here until the block accepts it, so any failing step frees it when
    // this function returns.
    std::unique_ptr<TextElement> pElement(new (std::nothrow) TextElement());
    if (!pElement) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    // A non-null pLink makes a URL link element whose link string is pLink; otherwise it is plain
    // text.
    result r = pLink != nullptr ? pElement->Construct(text, LINK_TYPE_URL, pLink) : pElement->Construct(text);
    // An unconstructed font, which is what the callers pass on unsupported widths, is skipped so
    // the element keeps its default font.
    if (!IsFailed(r) && font.IsConstructed()) {
        r = pElement->SetFont(font);
    }
    if (!IsFailed(r) && pColour != nullptr) {
        r = pElement->SetTextColor(*pColour);
    }
    if (!IsFailed(r)) {
        r = block.Add(*pElement);
    }
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return r;
    }
    // Ownership passes to the block only after Add succeeded; DeleteTextBlock's RemoveAll(true)
    // frees it later.
    pElement.release();  // the block holds it now
    return E_SUCCESS;
}

// The fonts are built for the two supported widths only.
bool SupportedWidth() { return CJXSizeRepository::DEFAULT_FORM_W == 480 || CJXSizeRepository::DEFAULT_FORM_W == 720; }

}  // namespace

// All pointers start null so that DeleteTextBlock and LayOut's null checks skip parts that were
// never built when setup stopped early.
CVKTempEmailForm::CVKTempEmailForm()
    : __pUpperText2(nullptr),
      __pUpperText1(nullptr),
      __pLowerText1(nullptr),
      __pLowerText2(nullptr),
      __pScrollPanel(nullptr),
      __pEmailLabel(nullptr),
      __pButton(nullptr),
      __pBottomMarker(nullptr),
      __scrollPosition(0) {
    VK_LOG_ENTRY();
}

CVKTempEmailForm::~CVKTempEmailForm() {
    VK_LOG_ENTRY();
    // Only the text blocks are freed here; the label, button and marker belong to the scroll panel
    // once added.
    DeleteTextBlock(__pUpperText2);
    DeleteTextBlock(__pUpperText1);
    DeleteTextBlock(__pLowerText1);
    DeleteTextBlock(__pLowerText2);
}

// Frees the block's elements along with the block, then nulls the caller's pointer so a second
// call does nothing.
void CVKTempEmailForm::DeleteTextBlock(EnrichedText*& pText) {
    if (pText != nullptr) {
        pText->RemoveAll(true);
        delete pText;
        pText = nullptr;
    }
}

bool CVKTempEmailForm::Initialize() {
    VK_LOG_ENTRY();
    // Same form styles as the landing screens: indicator, header, footer and an auto-hiding
    // landscape indicator.
    result r = Construct(FORM_STYLE_INDICATOR | FORM_STYLE_HEADER | FORM_STYLE_FOOTER |
                         FORM_STYLE_LANDSCAPE_INDICATOR_AUTO_HIDE);
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return false;
    }
    return true;
}

result CVKTempEmailForm::OnInitializing() {
    VK_LOG_ENTRY();
    SetHeader();
    MakeFooter();
    // Header and footer are built first; the body's result alone becomes this method's result.
    const result r = CreateBody();
    // Registered whatever the body's result.
    SetFormBackEventListener(this);
    return r;
}

result CVKTempEmailForm::OnTerminating() {
    VK_LOG_ENTRY();
    return E_SUCCESS;
}

result CVKTempEmailForm::SetHeader() {
    VK_LOG_ENTRY();
    return CreateHeader(TITLE_STYLE_ICON, TextId::IDS_QELMAC_BODY_VARNEK, true);
}

result CVKTempEmailForm::MakeFooter() {
    VK_LOG_ENTRY();
    Footer* pFooter = GetFooter();
    // Without a footer no Next item can be added, so this reports failure; OnInitializing does not
    // act on that result.
    if (pFooter == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    pFooter->SetStyle(FOOTER_STYLE_BUTTON_TEXT);
    AddFooterItem(pFooter);
    pFooter->AddActionEventListener(*this);
    return E_SUCCESS;
}

result CVKTempEmailForm::AddFooterItem(Footer* pFooter) {
    VK_LOG_ENTRY();
    FooterItem next;
    // The single Next item; its presses reach OnActionPerformed, which only logs them.
    result r = next.Construct(ACTION_ID_FOOTER_NEXT);
    if (!IsFailed(r)) {
        r = next.SetText(L"NEXT");
    }
    if (!IsFailed(r)) {
        r = pFooter->AddItem(next);
    }
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
    }
    return r;
}

// The caller owns the returned block and gets null on failure. The block starts at the full
// text-area size, word-wrapped and top-aligned; LayOut later shrinks its height to its lines.
EnrichedText* CVKTempEmailForm::NewTextBlockN(TextHorizontalAlignment alignment) {
    std::unique_ptr<EnrichedText> pText(new (std::nothrow) EnrichedText());
    if (!pText) {
        AppLogException("[VKApp] Failed: null");
        return nullptr;
    }
    result r = pText->Construct(Dimension(CJXSizeRepository::JX_EMAIL_VERIFICATION_TEXT_AREA_WIDTH,
                                          CJXSizeRepository::JX_EMAIL_VERIFICATION_TEXT_AREA_HEIGHT));
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return nullptr;
    }
    pText->SetVerticalAlignment(TEXT_ALIGNMENT_TOP);
    pText->SetHorizontalAlignment(alignment);
    pText->SetTextWrapStyle(TEXT_WRAP_WORD_WRAP);
    pText->SetTextAbbreviationEnabled(true);
    return pText.release();
}

result CVKTempEmailForm::CreateBody() {
    VK_LOG_ENTRY();
    // Stops at the first failing part; LayOut runs only when all of them exist, because it places
    // each part relative to the ones above it.
    result r = CreateUpperTexts();
    if (!IsFailed(r)) {
        r = CreateAddressAndButton();
    }
    if (!IsFailed(r)) {
        r = CreateLowerTexts();
    }
    if (IsFailed(r)) {
        return r;
    }
    return LayOut();
}

result CVKTempEmailForm::CreateUpperTexts() {
    Font boldFont;
    Font plainFont;
    // On other form widths both fonts stay unconstructed and AddElement leaves the default font.
    if (SupportedWidth()) {
        boldFont.Construct(FONT_STYLE_BOLD, CJXSizeRepository::FONT_HELP_BOLD_TEXT);
        plainFont.Construct(FONT_STYLE_PLAIN, CJXSizeRepository::FONT_HELP_TEXT);
    }

    // Upper text 1: the welcome title.
    __pUpperText1 = NewTextBlockN(TEXT_ALIGNMENT_LEFT);
    if (__pUpperText1 == nullptr) {
        return E_FAILURE;
    }
    // Kept in a member because OnDraw gives it to the screen reader as the title element's label.
    __title = CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_WELCOME_TO_YOUR_VARNEK);
    result r = AddElement(*__pUpperText1, __title, boldFont, &kTitleColour, nullptr);
    if (IsFailed(r)) {
        return r;
    }
    // Refreshed after its element is added, and before LayOut asks for its line height.
    __pUpperText1->Refresh();

    // Upper text 2: the account-created message.
    __pUpperText2 = NewTextBlockN(TEXT_ALIGNMENT_LEFT);
    if (__pUpperText2 == nullptr) {
        return E_FAILURE;
    }
    r = AddElement(*__pUpperText2, CVKEmailVerificationForm::FormatAccountCreatedMessage(), plainFont, &kTextColour,
                   nullptr);
    if (IsFailed(r)) {
        return r;
    }
    __pUpperText2->Refresh();
    return E_SUCCESS;
}

result CVKTempEmailForm::CreateAddressAndButton() {
    // The e-mail address and the verification button, in a panel over the client area.
    std::unique_ptr<Label> pLabel(new (std::nothrow) Label());
    std::unique_ptr<Button> pButton(new (std::nothrow) Button());
    std::unique_ptr<Label> pMarker(new (std::nothrow) Label());
    // All three are allocated before any is built, so a failed allocation leaves nothing half
    // added.
    if (!pLabel || !pButton || !pMarker) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    // The address tried at sign-in; it is empty when there is no repository instance.
    const String email = pRepository != nullptr ? pRepository->GetSignInTryId() : String();
    result r = pLabel->Construct(Rectangle(CJXSizeRepository::JX_EMAIL_VERIFICATION_EMAIL_LABEL_X,
                                           CJXSizeRepository::JX_EMAIL_VERIFICATION_EMAIL_LABEL_Y,
                                           CJXSizeRepository::JX_EMAIL_VERIFICATION_EMAIL_LABEL_W,
                                           CJXSizeRepository::JX_EMAIL_VERIFICATION_EMAIL_LABEL_H),
                                 email);
    if (!IsFailed(r)) {
        pLabel->SetName(L"EmailLabel");
        r = pLabel->SetTextConfig(CJXSizeRepository::FONT_LINK_TEXT, LABEL_TEXT_STYLE_BOLD);
    }
    if (!IsFailed(r)) {
        // An address too long for one line goes on over more, the label as high as they are.
        CVKAddressLines::Fit(*pLabel, email, CJXSizeRepository::JX_EMAIL_VERIFICATION_EMAIL_LABEL_H);
    }
    if (!IsFailed(r)) {
        r = pButton->Construct(Rectangle(CJXSizeRepository::JX_EMAIL_VERIFICATION_BUTTON_X,
                                         CJXSizeRepository::JX_EMAIL_VERIFICATION_BUTTON_Y,
                                         CJXSizeRepository::JX_EMAIL_VERIFICATION_BUTTON_W,
                                         CJXSizeRepository::JX_EMAIL_VERIFICATION_BUTTON_H),
                               CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BUTTON_CHECK_VERIFICATION_EMAIL));
    }
    if (!IsFailed(r)) {
        pButton->SetName(L"CheckVerification");
        pButton->SetActionId(ACTION_ID_CHECK_VERIFICATION);
        pButton->AddActionEventListener(*this);
        r = pButton->SetTextSize(CJXSizeRepository::FONT_LINK_TEXT);
    }
    if (!IsFailed(r)) {
        // An empty 1x1 label at x 0; LayOut moves it below the last hint so the panel's content
        // reaches that far.
        r = pMarker->Construct(Rectangle(0, 0, 1, 1), L"");
    }
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return r;
    }
    const Rectangle client = GetClientAreaBounds();
    // The panel covers the whole client area. If no panel comes back, the r filled in by this call
    // is returned and the three controls are freed with their unique pointers.
    __pScrollPanel = AddScrollPanel(Rectangle(0, 0, client.width, client.height), L"TempEmailPanel", r, this);
    if (__pScrollPanel == nullptr) {
        return r;
    }
    r = __pScrollPanel->AddControl(pLabel.get());
    if (!IsFailed(r)) {
        // Each control is released to the panel only after AddControl succeeds; on a later failure
        // the rest are still freed here.
        __pEmailLabel = pLabel.release();
        r = __pScrollPanel->AddControl(pButton.get());
    }
    if (!IsFailed(r)) {
        __pButton = pButton.release();
        r = __pScrollPanel->AddControl(pMarker.get());
    }
    if (!IsFailed(r)) {
        __pBottomMarker = pMarker.release();
    }
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
    }
    return r;
}

result CVKTempEmailForm::CreateLowerTexts() {
    Font hintFont;
    Font linkFont;
    if (SupportedWidth()) {
        // Both fonts share one size; only the link font is underlined.
        hintFont.Construct(FONT_STYLE_PLAIN, 32);
        linkFont.Construct(FONT_STYLE_PLAIN, 32);
        linkFont.SetUnderline(true);
    }

    // Lower texts: the resend hint and the sign-out hint, each ending in a link word.
    __pLowerText1 = NewTextBlockN(TEXT_ALIGNMENT_LEFT);
    __pLowerText2 = NewTextBlockN(TEXT_ALIGNMENT_LEFT);
    if (__pLowerText1 == nullptr || __pLowerText2 == nullptr) {
        return E_FAILURE;
    }
    result r = AddElement(
        *__pLowerText1,
        CJXUtil::GetLocalLanguage(
            TextId::
                IDS_QELMAC_BODY_IF_YOU_CANNOT_FIND_THE_EMAIL_IN_YOUR_INBOX_CHECK_YOUR_SPAM_BOX_OR_RESEND_THE_VERIFICATION_EMAIL),
        hintFont, &kTextColour, nullptr);
    if (!IsFailed(r)) {
        // The link word follows the hint in the same block, so it wraps on as part of that
        // sentence; its link string is "Resend".
        r = AddElement(*__pLowerText1, CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BUTTON_RESEND), linkFont,
                       &kLinkColour, L"Resend");
    }
    if (!IsFailed(r)) {
        r = AddElement(
            *__pLowerText2,
            CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_IF_YOU_WANT_TO_USE_A_DIFFERENT_ACCOUNT_SIGN_OUT),
            hintFont, &kTextColour, nullptr);
    }
    if (!IsFailed(r)) {
        r = AddElement(*__pLowerText2, CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_EMAIL_SIGN_OUT), linkFont,
                       &kLinkColour, L"Signout");
    }
    if (IsFailed(r)) {
        return r;
    }
    __pLowerText1->Refresh();
    __pLowerText2->Refresh();
    return E_SUCCESS;
}

result CVKTempEmailForm::LayOut() {
    VK_LOG_ENTRY();
    if (__pEmailLabel == nullptr || __pButton == nullptr || __pBottomMarker == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    const int x = CJXSizeRepository::JX_EMAIL_VERIFICATION_CANVAS_DEFAULT_X;
    const int width = CJXSizeRepository::JX_EMAIL_VERIFICATION_CANVAS_DEFAULT_W;
    const int lineGap = CJXSizeRepository::JX_EMAIL_VERIFICATION_2LINE;
    const int gap = CJXSizeRepository::JX_EMAIL_UPPER_MARGIN;
    // A text block's area at y: as high as its lines (none without text).
    auto place = [x, width](EnrichedText* pText, int y, int blockHeight, Rectangle& area) -> result {
        area = Rectangle(x, y, width, 0);
        if (pText == nullptr || pText->GetTextLength() == 0) {
            return E_SUCCESS;
        }
        result r = pText->SetSize(width, blockHeight);
        area.height = pText->GetTotalLineHeight();
        if (!IsFailed(r) && area.height > 0) {
            r = pText->SetSize(width, area.height);
        }
        return r;
    };
    // Top to bottom: title, message, address, resend hint, button, sign-out hint. Each
    // keeps its own place unless the one above reaches it; then it follows that one.
    const int textHeight = CJXSizeRepository::JX_EMAIL_VERIFICATION_TEXT_AREA_HEIGHT;
    const int lowerHeight = CJXSizeRepository::JX_EMAIL_VERIFICATION_CANVAS_DEFAULT_H;
    result r =
        place(__pUpperText1, CJXSizeRepository::JX_EMAIL_VERIFICATION_CANVAS_UPPER_Y, textHeight, __upperText1Area);
    if (!IsFailed(r)) {
        // The message follows the title's bottom by lineGap. With, say, the title at 20 and 50
        // high and a lineGap of 10, the message starts at 80.
        r = place(__pUpperText2, __upperText1Area.y + __upperText1Area.height + lineGap, textHeight, __upperText2Area);
    }
    // Continuing that example, a message 100 high ends at 180; with a gap of 30 the label goes to
    // 210, or lower if its fixed y is larger.
    const int labelY = std::max(CJXSizeRepository::JX_EMAIL_VERIFICATION_EMAIL_LABEL_Y,
                                __upperText2Area.y + __upperText2Area.height + gap);
    if (!IsFailed(r)) {
        r = __pEmailLabel->SetPosition(CJXSizeRepository::JX_EMAIL_VERIFICATION_EMAIL_LABEL_X, labelY);
    }
    if (!IsFailed(r)) {
        // The resend hint keeps its own y unless the label, whose height Fit may have grown for a
        // long address, reaches down past it.
        r = place(__pLowerText1,
                  std::max(CJXSizeRepository::JX_EMAIL_VERIFICATION_CANVAS_LOWER_Y,
                           labelY + __pEmailLabel->GetHeight() + gap),
                  lowerHeight, __lowerText1Area);
    }
    const int buttonY =
        std::max(CJXSizeRepository::JX_EMAIL_VERIFICATION_BUTTON_Y, __lowerText1Area.y + __lowerText1Area.height + gap);
    if (!IsFailed(r)) {
        r = __pButton->SetPosition(CJXSizeRepository::JX_EMAIL_VERIFICATION_BUTTON_X, buttonY);
    }
    if (!IsFailed(r)) {
        // The sign-out hint must clear both the resend hint (by lineGap) and the button (by gap);
        // the larger of the two wins.
        r = place(
            __pLowerText2,
            std::max(__lowerText1Area.y + __lowerText1Area.height + lineGap, buttonY + __pButton->GetHeight() + gap),
            lowerHeight, __lowerText2Area);
    }
    // The content ends below the last hint: the panel scrolls that far when the
    // screen is too short for it.
    if (!IsFailed(r)) {
        r = __pBottomMarker->SetPosition(0, __lowerText2Area.y + __lowerText2Area.height + gap);
    }
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
    }
    return r;
}

void CVKTempEmailForm::PlaceAccessibilityElement(const wchar_t* pName, const Rectangle& bounds, const String& label) {
    // Without a container the screen reader gets no element for this text, and painting goes on.
    AccessibilityContainer* pContainer = GetAccessibilityContainer();
    if (pContainer == nullptr) {
        return;
    }
    // Added once; later draws only move it.
    AccessibilityElement* pElement = pContainer->GetElement(pName);
    if (pElement == nullptr) {
        std::unique_ptr<AccessibilityElement> pNew(new (std::nothrow) AccessibilityElement());
        // On any failure the element is logged and left out; once AddElement succeeds the
        // container holds it, so ownership is released below.
        if (!pNew || IsFailed(pNew->Construct(bounds, pName)) || IsFailed(pContainer->AddElement(*pNew))) {
            AppLogException("[VKApp] Failed: %ls", pName);
            return;
        }
        pElement = pNew.release();
    }
    // Bounds and label are set on every draw, so the element follows the scrolling and picks up a
    // changed label.
    pElement->SetBounds(bounds);
    pElement->SetLabel(label);
}

result CVKTempEmailForm::OnDraw() {
    VK_LOG_ENTRY();
    CVKClientCanvas canvas(*this);
    if (!canvas.IsValid()) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    // The canvas is cleared first because the blocks move with scrolling and old pixels would
    // otherwise stay.
    canvas.Clear();
    // The areas lie in the client area, as the address and button do, and move with
    // the panel's scrolling.
    const int clientTop = canvas.GetClientArea().y;
    // Converts layout y to canvas y. For example, with the client top at 100 and the panel
    // scrolled by 150, top is -50, so an area laid out at y 20 is drawn at -30.
    const int top = clientTop - __scrollPosition;
    // Rebuilt on each draw only to label the message's screen-reader element.
    const String message = CVKEmailVerificationForm::FormatAccountCreatedMessage();
    struct Painted {
        EnrichedText* pText;
        const Rectangle* pArea;
        const wchar_t* pElementName;  // a screen reader's element, or null
        const String* pLabel;
    };
    const Painted texts[] = {
        {__pUpperText1, &__upperText1Area, L"TextElementUpTitle", &__title},
        {__pUpperText2, &__upperText2Area, L"TextElementUp", &message},
        {__pLowerText1, &__lowerText1Area, nullptr, nullptr},
        {__pLowerText2, &__lowerText2Area, nullptr, nullptr},
    };
    for (const Painted& painted : texts) {
        if (painted.pText == nullptr || painted.pText->GetTextLength() == 0) {
            continue;
        }
        const Rectangle area(painted.pArea->x, top + painted.pArea->y, painted.pArea->width, painted.pArea->height);
        // Scrolled wholly above the client area: under the header, nothing to paint.
        if (area.y + area.height > clientTop) {
            canvas.DrawText(Point(area.x, area.y), *painted.pText);
        }
        // Only the title and the message have screen-reader elements; the two hints have none.
        if (painted.pElementName != nullptr) {
            PlaceAccessibilityElement(painted.pElementName, area, *painted.pLabel);
        }
    }
    canvas.Show();
    return E_SUCCESS;
}

void CVKTempEmailForm::OnActionPerformed(const Control& source, int actionId) {
    VK_LOG_ENTRY();
    // Both the check-verification button and the footer's Next arrive here and are only logged.
    AppLog("[VKApp][VKTEF] action %d has no effect here", actionId);
    (void)source;
}

void CVKTempEmailForm::OnSceneActivatedN(const Tizen::Ui::Scenes::SceneId& previousSceneId,
                                         const Tizen::Ui::Scenes::SceneId& currentSceneId,
                                         Tizen::Base::Collection::IList* pArgs) {
    VK_LOG_ENTRY();
    (void)previousSceneId;
    (void)currentSceneId;
    // Takes the argument list this callee owns so it is freed on return; it is not read.
    std::unique_ptr<Tizen::Base::Collection::IList> pOwned(pArgs);
}

void CVKTempEmailForm::OnScrollEndReached(Control& source, ScrollEndEvent type) {
    (void)source;
    (void)type;
}

void CVKTempEmailForm::OnScrollPositionChanged(Control& source, int scrollPosition) {
    (void)source;
    // The offset is kept for OnDraw, and invalidating repaints the canvas texts so they move
    // together with the panel's address and button.
    __scrollPosition = scrollPosition;
    Invalidate(true);
}

void CVKTempEmailForm::OnSceneDeactivated(const Tizen::Ui::Scenes::SceneId& currentSceneId,
                                          const Tizen::Ui::Scenes::SceneId& nextSceneId) {
    // Nothing to undo on leaving; the text blocks stay until the destructor.
    VK_LOG_ENTRY();
    (void)currentSceneId;
    (void)nextSceneId;
}
