/*
 * Builds the about screen: a title header and two caption–value label pairs (the app version and
 * the package installation date) laid out as two columns. Initialize constructs the form and
 * registers it as its own orientation and propagated-key listener. OnInitializing then sets the
 * header, reads the date, creates the four labels in order and calls LayOut. LayOut runs again on
 * an orientation change with the client width, and on a display-language change with the current
 * line width, so the column split follows the new text widths. The four label pointers stay null
 * until their label has been added, and LayOut places nothing until all four exist.
 */
#include "CVKAboutForm.h"

#include "CJXSizeRepository.h"
#include "CJXUtil.h"
#include "CommonFormConstants.h"
#include "PrefixSqelog.h"
#include "TextIds.h"

#include <Tizen/App/App.h>
#include <Tizen/App/Package/PackageInfo.h>
#include <Tizen/App/Package/PackageManager.h>
#include <Tizen/Base/Log.h>
#include <Tizen/Locales/DateTimeFormatter.h>
#include <Tizen/Ui/Controls/Header.h>
#include <Tizen/Ui/Controls/Label.h>

#include <algorithm>
#include <memory>
#include <new>

using namespace Tizen::Ui;
using namespace Tizen::Ui::Controls;
using Tizen::Base::String;
using Tizen::Graphics::Color;
using Tizen::Graphics::Rectangle;

namespace {
const wchar_t* const kTitleId = TextId::IDS_QELMAC_OPT_ABOUT;
// What separates a caption from its value (its width in the label's text size).
const wchar_t* const kSeparator = L"    ";

// Measures the text's pixel width at textSize with the help-text extent helper. It returns 0 when
// no CJXUtil instance exists, so LayOut then treats that text as empty.
int TextWidth(const String& text, int textSize) {
    Tizen::Graphics::Dimension extent(0, 0);
    if (CJXUtil* pUtil = CJXUtil::GetInstance()) {
        pUtil->GetHelpTextExtent(extent, text, textSize);
    }
    return extent.width;
}
}  // namespace

CVKAboutForm::CVKAboutForm()
    : __pVersionLabel(nullptr),
      __pVersionValueLabel(nullptr),
      __pLastUpdatedLabel(nullptr),
      __pLastUpdatedValueLabel(nullptr) {
    VK_LOG_ENTRY();
}

CVKAboutForm::~CVKAboutForm() { VK_LOG_ENTRY(); }

bool CVKAboutForm::Initialize() {
    VK_LOG_ENTRY();
    const result r = Construct(FORM_STYLE_INDICATOR | FORM_STYLE_HEADER | FORM_STYLE_LANDSCAPE_INDICATOR_AUTO_HIDE);
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return false;
    }
    // Automatic orientation is what makes the form receive OnOrientationChanged, which is
    // registered next and rebuilds the layout for the new width.
    SetOrientation(ORIENTATION_AUTOMATIC);
    AddOrientationEventListener(*this);
    // Routes key events to this form's IPropagatedKeyEventListener methods, of which only
    // OnKeyReleased acts.
    SetPropagatedKeyEventListener(this);
    return true;
}

bool CVKAboutForm::SetHeader() {
    VK_LOG_ENTRY();
    Header* pHeader = GetHeader();
    if (pHeader == nullptr) {
        AppLogException("[VKApp] Failed: null");
        // A missing header counts as a failure, the same as a failed style or title.
        return true;
    }
    result r = pHeader->SetStyle(HEADER_STYLE_TITLE);
    // The title is set only when the style was applied; either failure reaches the same log and
    // return.
    if (!IsFailed(r)) {
        r = pHeader->SetTitleText(CJXUtil::GetLocalLanguage(kTitleId));
    }
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return true;
    }
    return false;
}

String CVKAboutForm::VersionValue() {
    Tizen::App::App* pApp = Tizen::App::App::GetInstance();
    // The version is empty when no App instance exists.
    return pApp != nullptr ? pApp->GetAppVersion() : String();
}

bool CVKAboutForm::LastUpdatedValue(String& date) {
    using namespace Tizen::App::Package;
    PackageManager* pManager = PackageManager::GetInstance();
    Tizen::App::App* pApp = Tizen::App::App::GetInstance();
    if (pManager == nullptr || pApp == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return false;
    }
    // The returned package info is owned here; the unique_ptr frees it on every return path.
    std::unique_ptr<PackageInfo> pInfo(
        pManager->GetPackageInfoN(PackageManager::GetPackageIdByAppId(pApp->GetAppId())));
    if (!pInfo) {
        AppLogException("[VKApp] Failed: null");
        return false;
    }
    // The date is cleared first, so when no formatter can be created the call still succeeds and
    // the value label shows an empty date.
    date = L"";
    std::unique_ptr<Tizen::Locales::DateTimeFormatter> pFormatter(
        Tizen::Locales::DateTimeFormatter::CreateDateFormatterN(Tizen::Locales::DATE_TIME_STYLE_MEDIUM));
    if (pFormatter) {
        pFormatter->Format(pInfo->GetInstallationTime(), date);
    }
    return true;
}

void CVKAboutForm::ApplyTextStyle(Label& label) {
    // Only the 480 and 720 default form widths get an explicit text size, and only the 720 case
    // sets a color; any other width keeps the label's defaults.
    if (CJXSizeRepository::DEFAULT_FORM_W == 480) {
        label.SetTextConfig(32, LABEL_TEXT_STYLE_NORMAL);
    } else if (CJXSizeRepository::DEFAULT_FORM_W == 720) {
        label.SetTextConfig(CJXSizeRepository::FONT_LIST_SUB_TEXT, LABEL_TEXT_STYLE_NORMAL);
        label.SetTextColor(Color(0xFFFAFAFA, true));
    }
    label.SetTextHorizontalAlignment(ALIGNMENT_LEFT);
    label.SetTextVerticalAlignment(ALIGNMENT_BOTTOM);
}

Label* CVKAboutForm::AddLabel(const wchar_t* pName, const String& text) {
    // With nothrow new, an allocation failure gives null instead of throwing.
    std::unique_ptr<Label> pLabel(new (std::nothrow) Label());
    if (!pLabel) {
        AppLogException("[VKApp] Failed: null");
        return nullptr;
    }
    // Placed by LayOut.
    result r = pLabel->Construct(
        Rectangle(CJXSizeRepository::JX_ABOUT_VERSION_LABEL_X, CJXSizeRepository::JX_ABOUT_VERSION_LABEL_Y,
                  CJXSizeRepository::JX_ABOUT_VERSION_LABEL_W, CJXSizeRepository::JX_ABOUT_VERSION_LABEL_H),
        text);
    if (!IsFailed(r)) {
        pLabel->SetName(pName);
        ApplyTextStyle(*pLabel);
        r = AddControl(pLabel.get());
    }
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return nullptr;
    }
    // Ownership passes to the form only once AddControl has succeeded; on any earlier failure the
    // unique_ptr deletes the label.
    return pLabel.release();
}

result CVKAboutForm::OnInitializing() {
    VK_LOG_ENTRY();
    if (SetHeader()) {
        // A header that cannot be set up fails the form (and so the scene change).
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(E_FAILURE));
        return E_FAILURE;
    }
    CVKBaseForm::OnInitializing();

    String date;
    // The date is read before any label exists, so a missing package leaves the form with no
    // labels at all.
    if (!LastUpdatedValue(date)) {
        return E_FAILURE;
    }
    // Each label is added only when the one before it was, so a null last value label means one of
    // the four failed. Labels already added stay on the form while the result is E_FAILURE.
    __pVersionLabel = AddLabel(L"VersionLabel", CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_VERSION));
    if (__pVersionLabel != nullptr) __pVersionValueLabel = AddLabel(L"VersionValueLabel", VersionValue());
    if (__pVersionValueLabel != nullptr)
        __pLastUpdatedLabel =
            AddLabel(L"LastUpdatedLabel", CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_LAST_UPDATED));
    if (__pLastUpdatedLabel != nullptr) __pLastUpdatedValueLabel = AddLabel(L"LastUpdatedValueLabel", date);
    if (__pLastUpdatedValueLabel == nullptr) {
        return E_FAILURE;
    }
    // The first layout uses the repository's label width as the line width; OnOrientationChanged
    // later replaces it with the client width less both margins.
    return LayOut(CJXSizeRepository::JX_ABOUT_VERSION_LABEL_W);
}

result CVKAboutForm::LayOut(int lineWidth) {
    // Returns success without placing anything when a label is missing, so ControlsLanguageChange
    // can call it after a failed initialization.
    if (__pVersionLabel == nullptr || __pVersionValueLabel == nullptr || __pLastUpdatedLabel == nullptr ||
        __pLastUpdatedValueLabel == nullptr) {
        return E_SUCCESS;
    }
    const int x = CJXSizeRepository::JX_ABOUT_VERSION_LABEL_X;
    // All four labels get the same text style, so the version caption's size serves for measuring
    // every text.
    const int textSize = __pVersionLabel->GetTextSize();
    // The caption column: the wider caption and the gap, yet no more than leaves the wider value
    // its room, or half the line where the line cannot hold both.
    int captionWidth =
        std::max(TextWidth(__pVersionLabel->GetText(), textSize), TextWidth(__pLastUpdatedLabel->GetText(), textSize)) +
        TextWidth(kSeparator, textSize);
    const int valueNeeded = std::max(TextWidth(__pVersionValueLabel->GetText(), textSize),
                                     TextWidth(__pLastUpdatedValueLabel->GetText(), textSize));
    // Worked example: lineWidth 400, captions 100 and 150 wide and a gap of 20 give 170; values
    // 200 and 300 wide give valueNeeded 300. The cap is max(200, 100) = 200, so captionWidth stays
    // 170 and valueWidth is 230. A 250-wide caption (270 with the gap) would be cut to 200.
    captionWidth = std::min(captionWidth, std::max(lineWidth / 2, lineWidth - valueNeeded));
    // captionWidth plus valueWidth always equals lineWidth, which ControlsLanguageChange relies on
    // to recover the line width from the version labels.
    const int valueWidth = lineWidth - captionWidth;
    int y = CJXSizeRepository::JX_ABOUT_VERSION_LABEL_Y;
    const struct {
        Label* pCaption;
        Label* pValue;
    } lines[] = {{__pVersionLabel, __pVersionValueLabel}, {__pLastUpdatedLabel, __pLastUpdatedValueLabel}};
    for (const auto& line : lines) {
        // Each line as high as the taller of its two texts.
        int captionHeight = 0;
        int valueHeight = 0;
        // Heights are measured at the widths the labels will get, so text that wraps makes its
        // line taller.
        MeasureLabelTextHeight(*line.pCaption, captionWidth, captionHeight);
        MeasureLabelTextHeight(*line.pValue, valueWidth, valueHeight);
        const int height = std::max(captionHeight, valueHeight);
        result r = line.pCaption->SetBounds(x, y, captionWidth, height);
        // The value is placed only when its caption was. The first failure stops the layout and
        // leaves later lines where they were.
        if (!IsFailed(r)) r = line.pValue->SetBounds(x + captionWidth, y, valueWidth, height);
        if (IsFailed(r)) {
            AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
            return r;
        }
        // Lines are stacked with no gap between them.
        y += height;
    }
    return E_SUCCESS;
}

result CVKAboutForm::OnTerminating() {
    VK_LOG_ENTRY();
    return E_SUCCESS;
}

result CVKAboutForm::OnDraw() {
    // Every draw checks for a language change, so the texts refresh the next time the form is
    // drawn after the language is switched.
    CheckLanguageChanged();
    return E_SUCCESS;
}

void CVKAboutForm::OnOrientationChanged(const Control& source, OrientationStatus orientationStatus) {
    VK_LOG_ENTRY();
    CVKBaseForm::OnOrientationChanged(source, orientationStatus);
    LayOut(GetClientAreaBounds().width - 2 * CJXSizeRepository::JX_ABOUT_VERSION_LABEL_X);
    Invalidate(true);
}

void CVKAboutForm::CheckLanguageChanged() {
    if (HasDisplayLanguageChanged(__displayLanguage)) {
        ControlsLanguageChange();
    }
}

void CVKAboutForm::ControlsLanguageChange() {
    VK_LOG_ENTRY();
    if (Header* pHeader = GetHeader()) {
        pHeader->SetTitleText(CJXUtil::GetLocalLanguage(kTitleId));
    }
    if (__pVersionLabel != nullptr) {
        __pVersionLabel->SetText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_VERSION));
    }
    if (__pLastUpdatedLabel != nullptr) {
        __pLastUpdatedLabel->SetText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_LAST_UPDATED));
    }
    String date;
    // The label is updated only when the date can be read again; otherwise the previous date
    // stays.
    if (__pLastUpdatedValueLabel != nullptr && LastUpdatedValue(date)) {
        __pLastUpdatedValueLabel->SetText(date);
    }
    // The captions' widths changed: the value column moves.
    if (__pVersionLabel != nullptr) {
        // The version caption and value widths add up to the line width LayOut last used, so the
        // same width is reused with the new caption widths.
        LayOut(__pVersionLabel->GetWidth() + (__pVersionValueLabel != nullptr ? __pVersionValueLabel->GetWidth() : 0));
    }
    Invalidate(true);
}

void CVKAboutForm::OnSceneActivatedN(const Tizen::Ui::Scenes::SceneId& /*previousSceneId*/,
                                     const Tizen::Ui::Scenes::SceneId& /*currentSceneId*/,
                                     Tizen::Base::Collection::IList* pArgs) {
    VK_LOG_ENTRY();
    // The scene manager hands each listener its own copy of the arguments.
    delete pArgs;
}

void CVKAboutForm::OnSceneDeactivated(const Tizen::Ui::Scenes::SceneId& /*currentSceneId*/,
                                      const Tizen::Ui::Scenes::SceneId& /*nextSceneId*/) {
    VK_LOG_ENTRY();
}

bool CVKAboutForm::OnKeyReleased(Control& /*source*/, const KeyEventInfo& keyEventInfo) {
    VK_LOG_ENTRY();
    if (keyEventInfo.GetKeyCode() == KEY_BACK) {
        // The back key is consumed; other keys return false and go on to normal handling.
        GoOneSceneBack();
        return true;
    }
    return false;
}

bool CVKAboutForm::OnKeyPressed(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) { return false; }

bool CVKAboutForm::OnPreviewKeyPressed(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) { return false; }

bool CVKAboutForm::OnPreviewKeyReleased(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) { return false; }

bool CVKAboutForm::TranslateKeyEventInfo(Control& /*source*/, KeyEventInfo& /*keyEventInfo*/) { return false; }
