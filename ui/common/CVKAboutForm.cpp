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

#include <memory>
#include <new>

using namespace Tizen::Ui;
using namespace Tizen::Ui::Controls;
using Tizen::Base::String;
using Tizen::Graphics::Color;
using Tizen::Graphics::Rectangle;

namespace {
const wchar_t* const kTitleId = TextId::IDS_QELMAC_OPT_ABOUT;
const wchar_t* const kSeparator = L"    ";
}  // namespace

CVKAboutForm::CVKAboutForm() : __pVersionLabel(nullptr), __pLastUpdatedLabel(nullptr) { VK_LOG_ENTRY(); }

CVKAboutForm::~CVKAboutForm() { VK_LOG_ENTRY(); }

bool CVKAboutForm::Initialize() {
    VK_LOG_ENTRY();
    const result r = Construct(FORM_STYLE_INDICATOR | FORM_STYLE_HEADER | FORM_STYLE_LANDSCAPE_INDICATOR_AUTO_HIDE);
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return false;
    }
    SetOrientation(ORIENTATION_AUTOMATIC);
    AddOrientationEventListener(*this);
    SetPropagatedKeyEventListener(this);
    return true;
}

bool CVKAboutForm::SetHeader() {
    VK_LOG_ENTRY();
    Header* pHeader = GetHeader();
    if (pHeader == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return true;
    }
    result r = pHeader->SetStyle(HEADER_STYLE_TITLE);
    if (!IsFailed(r)) {
        r = pHeader->SetTitleText(CJXUtil::GetLocalLanguage(kTitleId));
    }
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return true;
    }
    return false;
}

String CVKAboutForm::VersionText() const {
    String text = CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_VERSION);
    text.Append(kSeparator);
    if (Tizen::App::App* pApp = Tizen::App::App::GetInstance()) {
        text.Append(pApp->GetAppVersion());
    }
    return text;
}

bool CVKAboutForm::LastUpdatedText(String& text) const {
    using namespace Tizen::App::Package;
    PackageManager* pManager = PackageManager::GetInstance();
    Tizen::App::App* pApp = Tizen::App::App::GetInstance();
    if (pManager == nullptr || pApp == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return false;
    }
    std::unique_ptr<PackageInfo> pInfo(
        pManager->GetPackageInfoN(PackageManager::GetPackageIdByAppId(pApp->GetAppId())));
    if (!pInfo) {
        AppLogException("[VKApp] Failed: null");
        return false;
    }
    String date;
    std::unique_ptr<Tizen::Locales::DateTimeFormatter> pFormatter(
        Tizen::Locales::DateTimeFormatter::CreateDateFormatterN(Tizen::Locales::DATE_TIME_STYLE_MEDIUM));
    if (pFormatter) {
        pFormatter->Format(pInfo->GetInstallationTime(), date);
    }
    text = CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_LAST_UPDATED);
    text.Append(kSeparator);
    text.Append(date);
    return true;
}

void CVKAboutForm::ApplyTextStyle(Label& label) {
    if (CJXSizeRepository::DEFAULT_FORM_W == 480) {
        label.SetTextConfig(32, LABEL_TEXT_STYLE_NORMAL);
    } else if (CJXSizeRepository::DEFAULT_FORM_W == 720) {
        label.SetTextConfig(CJXSizeRepository::FONT_LIST_SUB_TEXT, LABEL_TEXT_STYLE_NORMAL);
        label.SetTextColor(Color(0xFFFAFAFA, true));
    }
    label.SetTextHorizontalAlignment(ALIGNMENT_LEFT);
    label.SetTextVerticalAlignment(ALIGNMENT_BOTTOM);
}

result CVKAboutForm::OnInitializing() {
    VK_LOG_ENTRY();
    if (SetHeader()) {
        // A header that cannot be set up fails the form (and so the scene change).
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(E_FAILURE));
        return E_FAILURE;
    }
    CVKBaseForm::OnInitializing();

    __pVersionLabel = new (std::nothrow) Label();
    __pLastUpdatedLabel = new (std::nothrow) Label();
    if (__pVersionLabel == nullptr || __pLastUpdatedLabel == nullptr) {
        delete __pVersionLabel;
        delete __pLastUpdatedLabel;
        __pVersionLabel = nullptr;
        __pLastUpdatedLabel = nullptr;
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }

    result r = __pVersionLabel->Construct(
        Rectangle(CJXSizeRepository::JX_ABOUT_VERSION_LABEL_X, CJXSizeRepository::JX_ABOUT_VERSION_LABEL_Y,
                  CJXSizeRepository::JX_ABOUT_VERSION_LABEL_W, CJXSizeRepository::JX_ABOUT_VERSION_LABEL_H),
        VersionText());
    if (!IsFailed(r)) {
        __pVersionLabel->SetName(L"VersionLabel");
        ApplyTextStyle(*__pVersionLabel);
        r = AddControl(__pVersionLabel);
    }
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        delete __pVersionLabel;
        __pVersionLabel = nullptr;
        delete __pLastUpdatedLabel;
        __pLastUpdatedLabel = nullptr;
        return r;
    }

    String lastUpdated;
    if (!LastUpdatedText(lastUpdated)) {
        delete __pLastUpdatedLabel;
        __pLastUpdatedLabel = nullptr;
        return E_FAILURE;
    }
    r = __pLastUpdatedLabel->Construct(
        Rectangle(CJXSizeRepository::JX_ABOUT_LAST_UPDATED_LABEL_X, CJXSizeRepository::JX_ABOUT_LAST_UPDATED_LABEL_Y,
                  CJXSizeRepository::JX_ABOUT_LAST_UPDATED_LABEL_W, CJXSizeRepository::JX_ABOUT_LAST_UPDATED_LABEL_H),
        lastUpdated);
    if (!IsFailed(r)) {
        __pLastUpdatedLabel->SetName(L"LastUpdatedLabel");
        ApplyTextStyle(*__pLastUpdatedLabel);
        r = AddControl(__pLastUpdatedLabel);
    }
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        delete __pLastUpdatedLabel;
        __pLastUpdatedLabel = nullptr;
        return r;
    }

    // The lines take the height of their text; the second starts where the first ends.
    int height = 0;
    const int measureWidth = CJXSizeRepository::JX_ABOUT_LAST_UPDATED_LABEL_W;
    MeasureTextHeight(__pVersionLabel->GetText(), measureWidth, height);
    r = __pVersionLabel->SetBounds(CJXSizeRepository::JX_ABOUT_VERSION_LABEL_X,
                                   CJXSizeRepository::JX_ABOUT_VERSION_LABEL_Y,
                                   CJXSizeRepository::JX_ABOUT_VERSION_LABEL_W, height);
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return r;
    }
    MeasureTextHeight(__pLastUpdatedLabel->GetText(), measureWidth, height);
    r = __pLastUpdatedLabel->SetBounds(CJXSizeRepository::JX_ABOUT_LAST_UPDATED_LABEL_X,
                                       __pVersionLabel->GetY() + __pVersionLabel->GetHeight(),
                                       CJXSizeRepository::JX_ABOUT_LAST_UPDATED_LABEL_W, height);
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return r;
    }
    return E_SUCCESS;
}

result CVKAboutForm::OnTerminating() {
    VK_LOG_ENTRY();
    return E_SUCCESS;
}

result CVKAboutForm::OnDraw() {
    CheckLanguageChanged();
    return E_SUCCESS;
}

void CVKAboutForm::OnOrientationChanged(const Control& source, OrientationStatus orientationStatus) {
    VK_LOG_ENTRY();
    CVKBaseForm::OnOrientationChanged(source, orientationStatus);
    if (__pVersionLabel == nullptr || __pLastUpdatedLabel == nullptr) {
        return;
    }
    const int clientWidth = GetClientAreaBounds().width;
    const int measureWidth = CJXSizeRepository::JX_ABOUT_LAST_UPDATED_LABEL_W;
    int height = 0;
    MeasureTextHeight(__pVersionLabel->GetText(), measureWidth, height);
    result r = __pVersionLabel->SetBounds(CJXSizeRepository::JX_ABOUT_VERSION_LABEL_X,
                                          CJXSizeRepository::JX_ABOUT_VERSION_LABEL_Y,
                                          clientWidth - 2 * CJXSizeRepository::JX_ABOUT_VERSION_LABEL_X, height);
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return;
    }
    MeasureTextHeight(__pLastUpdatedLabel->GetText(), measureWidth, height);
    r = __pLastUpdatedLabel->SetBounds(CJXSizeRepository::JX_ABOUT_LAST_UPDATED_LABEL_X,
                                       __pVersionLabel->GetY() + __pVersionLabel->GetHeight(),
                                       clientWidth - 2 * CJXSizeRepository::JX_ABOUT_LAST_UPDATED_LABEL_X, height);
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return;
    }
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
        __pVersionLabel->SetText(VersionText());
    }
    String lastUpdated;
    if (__pLastUpdatedLabel != nullptr && LastUpdatedText(lastUpdated)) {
        __pLastUpdatedLabel->SetText(lastUpdated);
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
        GoOneSceneBack();
        return true;
    }
    return false;
}

bool CVKAboutForm::OnKeyPressed(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) { return false; }

bool CVKAboutForm::OnPreviewKeyPressed(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) { return false; }

bool CVKAboutForm::OnPreviewKeyReleased(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) { return false; }

bool CVKAboutForm::TranslateKeyEventInfo(Control& /*source*/, KeyEventInfo& /*keyEventInfo*/) { return false; }
