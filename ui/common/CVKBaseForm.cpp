/*
 * Implements the base screen form. It builds either the platform header or a custom header panel,
 * styles the footer, and sends the back key one scene back. It owns one slot for each popup kind.
 * Each Start fills a slot through StartPopup, which builds the popup with a CVKPopupBuilder, or
 * only re-shows a live one through ShowAgain. Each Stop hides and deletes the popup through
 * ClosePopup, and __popupFlag follows these steps. The values of the last information, yes/no or
 * terms-view Start are kept so that OnLanguageChange can stop that popup and start it again in the
 * new language. Run and OnUserEventReceivedN hand control from a worker thread back to the UI
 * thread through user event 0.
 */
#include "CVKBaseForm.h"

#include "CJXSizeRepository.h"
#include "CJXUtil.h"
#include "CVKAppRepository.h"
#include "CVKInformationPopup.h"
#include "CVKPopupBuilder.h"
#include "CVKWaitingPopup.h"
#include "CommonFormConstants.h"
#include "PrefixSqelog.h"
#include "TextIds.h"

#include <Tizen/App/IAppFrame.h>
#include <Tizen/App/UiApp.h>
#include <Tizen/Base/Log.h>
#include <Tizen/Base/Runtime/Thread.h>
#include <Tizen/Graphics/Bitmap.h>
#include <Tizen/System/SettingInfo.h>
#include <Tizen/Ui/Controls/Button.h>
#include <Tizen/Ui/Controls/Footer.h>
#include <Tizen/Ui/Controls/Frame.h>
#include <Tizen/Ui/Controls/Header.h>
#include <Tizen/Ui/Controls/Label.h>
#include <Tizen/Ui/Controls/Panel.h>
#include <Tizen/Ui/Controls/ScrollPanel.h>
#include <Tizen/Ui/Scenes/SceneManager.h>

#include <memory>
#include <new>

using namespace Tizen::Ui;
using namespace Tizen::Ui::Controls;
using Tizen::Base::String;
using Tizen::Graphics::Bitmap;
using Tizen::Graphics::Color;
using Tizen::Graphics::Dimension;
using Tizen::Graphics::Point;
using Tizen::Graphics::Rectangle;

namespace {

// Image names handed to LoadBitmapN. The product icon serves both the platform and the custom icon
// header, and the back pair serves the TITLE_STYLE_BACK button.
const wchar_t* const kProductIcon = L"A01-16_icon_varnek.png";
const wchar_t* const kBackIcon = L"00_icon_Back_02.png";
const wchar_t* const kBackIconPressed = L"00_icon_Back_02_press.png";
// The setting key from which HasDisplayLanguageChanged reads the display language.
const wchar_t* const kLanguageSettingKey = L"http://tizen.org/setting/locale.language";

// Wraps LoadBitmapN so the new bitmap is deleted when the pointer leaves scope. A missing image
// gives an empty pointer, which the custom header tests before use.
std::unique_ptr<Bitmap> LoadBitmap(const wchar_t* pName) {
    return std::unique_ptr<Bitmap>(CVKBaseForm::LoadBitmapN(pName));
}

// A label of the custom header, added to pPanel; null (logged) on failure.
Label* AddHeaderLabel(Panel& panel, const Rectangle& bounds, const String& text, const Color& background, result& r) {
    // With nothrow, a failed allocation yields null instead of an exception, and r is set so the
    // caller can return it as its own result.
    Label* pLabel = new (std::nothrow) Label();
    if (pLabel == nullptr) {
        AppLogException("[VKApp] Failed: null");
        r = E_FAILURE;
        return nullptr;
    }
    r = pLabel->Construct(bounds, text);
    if (!IsFailed(r)) {
        pLabel->SetBackgroundColor(background);
        r = panel.AddControl(pLabel);
    }
    // A failed Construct and a failed AddControl both end here: the label is deleted and null is
    // returned, with r holding the failing result.
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        delete pLabel;
        return nullptr;
    }
    return pLabel;
}

// The application's frame (null without a UI app or frame).
Frame* AppFrame() {
    // Each link of the app, app frame and frame chain may be null, and any null ends the chain
    // with null.
    Tizen::App::UiApp* pApp = Tizen::App::UiApp::GetInstance();
    Tizen::App::IAppFrame* pAppFrame = pApp != nullptr ? pApp->GetAppFrame() : nullptr;
    return pAppFrame != nullptr ? pAppFrame->GetFrame() : nullptr;
}

}  // namespace

// A new form starts with no popups, no worker, no header controls and the popup flag lowered.
CVKBaseForm::CVKBaseForm()
    : __popupMode(JX_INFO_POPUP_MODE_DEFAULT),
      __fromServer(false),
      __popupFlag(false),
      __skipNextOrientation(false),
      __pWorker(nullptr),
      __pBackButton(nullptr),
      __pTitleLabel(nullptr),
      __pIconLabel(nullptr),
      __pHeaderPanel(nullptr),
      __pWaitingPopup(nullptr),
      __pYesNoPopup(nullptr),
      __pInfoPopup(nullptr),
      __pTermsViewPopup(nullptr),
      __pAgreeCancelPopup(nullptr) {
    VK_LOG_ENTRY();
}

CVKBaseForm::~CVKBaseForm() {
    VK_LOG_ENTRY();
    // Every popup the form still holds goes with it.
    DeletePopup(__pWaitingPopup);
    DeletePopup(__pInfoPopup);
    DeletePopup(__pYesNoPopup);
    DeletePopup(__pTermsViewPopup);
    DeletePopup(__pAgreeCancelPopup);
    // The worker is joined before its Thread is deleted, so Run has ended by then.
    // OnUserEventReceivedN clears the pointer when it has already done this.
    if (__pWorker != nullptr) {
        __pWorker->Join();
        delete __pWorker;
        __pWorker = nullptr;
    }
}

template <class T>
void CVKBaseForm::DeletePopup(T*& pPopup) {
    // Deleting null does nothing, so empty slots pass through. The slot is cleared so later Start
    // calls see the kind as absent.
    delete pPopup;
    pPopup = nullptr;
}

template <class T>
void CVKBaseForm::ClosePopup(T*& pPopup) {
    if (pPopup == nullptr) {
        return;
    }
    // When hiding fails, the popup stays in its slot undeleted, so the next Start of that kind
    // only shows this one again through ShowAgain.
    const result r = pPopup->SetShowState(false);
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return;
    }
    DeletePopup(pPopup);
}

Form* CVKBaseForm::GetAppCurrentForm() {
    Frame* pFrame = AppFrame();
    return pFrame != nullptr ? pFrame->GetCurrentForm() : nullptr;
}

bool CVKBaseForm::IsLandscape() const {
    // Both landscape statuses count; the portrait ones and any other status do not.
    const OrientationStatus status = GetOrientationStatus();
    return status == ORIENTATION_STATUS_LANDSCAPE || status == ORIENTATION_STATUS_LANDSCAPE_REVERSE;
}

Bitmap* CVKBaseForm::LoadBitmapN(const String& name) {
    CJXUtil* pUtil = CJXUtil::GetInstance();
    return pUtil != nullptr ? pUtil->GetBitmapN(name, 2) : nullptr;
}

result CVKBaseForm::MeasureTextHeight(const String& text, int width, int& height) {
    CJXUtil* pUtil = CJXUtil::GetInstance();
    if (pUtil == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    return pUtil->GetTotalStringHeight(text, width, height);
}

result CVKBaseForm::MeasureLabelTextHeight(const Label& label, int width, int& height) {
    CJXUtil* pUtil = CJXUtil::GetInstance();
    if (pUtil == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    // The bold flag is set from the label's text style, so the measured height uses the weight the
    // label draws with.
    return pUtil->GetTotalStringHeight(label.GetText(), width, label.GetTextSize(),
                                       label.GetTextStyle() == Tizen::Ui::Controls::LABEL_TEXT_STYLE_BOLD, height);
}

result CVKBaseForm::GoOneSceneBack() {
    return Tizen::Ui::Scenes::SceneManager::GetInstance()->GoBackward(Tizen::Ui::Scenes::BackwardSceneTransition());
}

int CVKBaseForm::PopupWidth(int portraitWidth) const {
    // In landscape a popup is widened by a fixed margin. For example, a portrait width of 600 with
    // a margin of 40 gives 640 in landscape and stays 600 in portrait.
    return IsLandscape() ? portraitWidth + CJXSizeRepository::INFORMATIONPOPUP_DEFAULT_LANDSCAPE_MARGIN : portraitWidth;
}

bool CVKBaseForm::HasDisplayLanguageChanged(String& lastLanguage, int uiStateGate) {
    String language;
    const result r = Tizen::System::SettingInfo::GetValue(kLanguageSettingKey, language);
    // A failed read is logged and treated as an empty language, which is then compared like any
    // other value.
    if (IsFailed(r)) {
        AppLogException("[%s] Cannot get the current language setting", GetErrorMessage(r));
        language = L"";
    }
    // The first call only records the language, so it reports no change. With lastLanguage empty
    // and the setting A, lastLanguage becomes A and the comparison below is equal.
    if (lastLanguage.IsEmpty()) {
        lastLanguage = language;
    }
    Tizen::App::UiApp* pApp = Tizen::App::UiApp::GetInstance();
    // Outside the gate state nothing is stored. With lastLanguage A, setting B and another state,
    // the result is false and A is kept, so the change is reported by the first call made in the
    // gate state.
    if (pApp == nullptr || static_cast<int>(pApp->GetAppUiState()) != uiStateGate) {
        return false;
    }
    if (lastLanguage == language) {
        return false;
    }
    lastLanguage = language;
    return true;
}

void CVKBaseForm::FollowDisplayLanguage() {
    Frame* pFrame = AppFrame();
    if (pFrame == nullptr) return;
    // Every form of the frame, the current one and those kept for going back.
    for (int i = 0; i < pFrame->GetControlCount(); ++i) {
        // The dynamic_cast skips frame controls that are not a CVKBaseForm. Each form relabels its
        // own busy popup, whether it is the current form or not.
        if (CVKBaseForm* pForm = dynamic_cast<CVKBaseForm*>(pFrame->GetControl(i))) pForm->RelabelWaitingPopup();
    }
}

// ---- Form -----------------------------------------------------------------

result CVKBaseForm::OnInitializing() {
    VK_LOG_ENTRY();
    // Derived forms must reach this call so that the back key arrives at OnFormBackRequested.
    SetFormBackEventListener(this);
    return E_SUCCESS;
}

void CVKBaseForm::OnFormBackRequested(Form& /*source*/) {
    VK_LOG_ENTRY();
    // The result of the scene change is not checked here.
    GoOneSceneBack();
}

void CVKBaseForm::OnActionPerformed(const Control& /*source*/, int /*actionId*/) { VK_LOG_ENTRY(); }

void CVKBaseForm::SetFocusReplace() { VK_LOG_ENTRY(); }

// Runs on the worker thread. The terms text is set there, and SendUserEvent posts request 0 to the
// form so the rest happens on the UI thread in OnUserEventReceivedN.
Tizen::Base::Object* CVKBaseForm::Run() {
    VK_LOG_ENTRY();
    if (__pTermsViewPopup != nullptr) {
        __pTermsViewPopup->SetTermsText();
    }
    SendUserEvent(0, nullptr);
    return nullptr;
}

void CVKBaseForm::OnUserEventReceivedN(RequestId requestId, Tizen::Base::Collection::IList* /*pArgs*/) {
    VK_LOG_ENTRY();
    if (requestId != 0) {
        return;
    }
    // Run posts the event as its last step, so this join only waits for the thread to end. The
    // Thread is then deleted and the slot cleared so the destructor does not join it again.
    if (__pWorker != nullptr) {
        __pWorker->Join();
        delete __pWorker;
        __pWorker = nullptr;
    }
    // The busy popup is closed first, which also lowers the popup flag. Then the terms-view popup
    // is shown and given the focus.
    StopWaitingPopup();
    if (__pTermsViewPopup != nullptr) {
        __pTermsViewPopup->Show();
        __pTermsViewPopup->SetFocus();
    }
}

// ---- Header and footer ----------------------------------------------------------

result CVKBaseForm::CreateHeader(TitleStyle style, String titleId, bool /*unused*/) {
    VK_LOG_ENTRY();
    Header* pHeader = GetHeader();
    if (pHeader == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    // A failed style is logged, but the title and icon are still set. The style's result is what
    // the method returns.
    const result r = pHeader->SetStyle(HEADER_STYLE_TITLE);
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
    }
    pHeader->SetTitleText(CJXUtil::GetLocalLanguage(titleId));
    if (style == TITLE_STYLE_ICON) {
        // The icon bitmap is deleted when pIcon leaves this block, right after SetTitleIcon. A
        // missing image passes null.
        std::unique_ptr<Bitmap> pIcon = LoadBitmap(kProductIcon);
        pHeader->SetTitleIcon(pIcon.get());
    }
    return r;
}

result CVKBaseForm::CreateHeader(TitleStyle style, String title) {
    VK_LOG_ENTRY();
    // The panel stays in pPanel until it is added to the form, so each early return below deletes
    // it, together with any control already added to it.
    std::unique_ptr<Panel> pPanel(new (std::nothrow) Panel());
    if (!pPanel) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    result r =
        pPanel->Construct(Rectangle(CJXSizeRepository::STYLE_HEADER_PANEL_X, CJXSizeRepository::STYLE_HEADER_PANEL_Y,
                                    CJXSizeRepository::STYLE_HEADER_PANEL_W, CJXSizeRepository::STYLE_HEADER_PANEL_H));
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return r;
    }
    // The panel takes COMMON_COLOR_2, while its labels take the form's background colour read on
    // the next line.
    pPanel->SetBackgroundColor(COMMON_COLOR_2);
    const Color background = GetBackgroundColor();

    // TITLE_STYLE_NONE gives a title label, TITLE_STYLE_ICON an icon label and a title label, and
    // TITLE_STYLE_BACK a back button. Any other style leaves the panel empty but still adds it to
    // the form.
    switch (style) {
        case TITLE_STYLE_NONE:
            __pTitleLabel = AddHeaderLabel(
                *pPanel,
                Rectangle(CJXSizeRepository::STYLE_NONE_TITLE_LABEL_X, CJXSizeRepository::STYLE_NONE_TITLE_LABEL_Y,
                          CJXSizeRepository::STYLE_NONE_TITLE_LABEL_W, CJXSizeRepository::STYLE_NONE_TITLE_LABEL_H),
                title, background, r);
            // r already holds the failing result set by AddHeaderLabel.
            if (__pTitleLabel == nullptr) {
                return r;
            }
            __pTitleLabel->SetTextColor(COMMON_COLOR_1);
            __pTitleLabel->SetTextHorizontalAlignment(ALIGNMENT_LEFT);
            __pTitleLabel->SetTextVerticalAlignment(ALIGNMENT_MIDDLE);
            __pTitleLabel->SetTextConfig(CJXSizeRepository::FONT_TITLE_TEXT, LABEL_TEXT_STYLE_BOLD);
            break;
        case TITLE_STYLE_ICON: {
            __pIconLabel = AddHeaderLabel(*pPanel,
                                          Rectangle(CJXSizeRepository::STYLE_ICON_TITLE_ICON_LABEL_X,
                                                    CJXSizeRepository::STYLE_ICON_TITLE_ICON_LABEL_Y,
                                                    CJXSizeRepository::STYLE_ICON_TITLE_ICON_LABEL_W,
                                                    CJXSizeRepository::STYLE_ICON_TITLE_ICON_LABEL_H),
                                          L"", background, r);
            if (__pIconLabel == nullptr) {
                return r;
            }
            // The icon label shows the product image as its background. Without the image it stays
            // an empty label.
            if (std::unique_ptr<Bitmap> pIcon = LoadBitmap(kProductIcon)) {
                __pIconLabel->SetBackgroundBitmap(*pIcon);
            }
            __pTitleLabel = AddHeaderLabel(
                *pPanel,
                Rectangle(CJXSizeRepository::STYLE_ICON_TITLE_LABEL_X, CJXSizeRepository::STYLE_ICON_TITLE_LABEL_Y,
                          CJXSizeRepository::STYLE_ICON_TITLE_LABEL_W, CJXSizeRepository::STYLE_ICON_TITLE_LABEL_H),
                title, background, r);
            if (__pTitleLabel == nullptr) {
                // The icon label is already on the panel, which pPanel deletes on this return, so
                // its pointer is cleared too.
                __pIconLabel = nullptr;
                return r;
            }
            __pTitleLabel->SetTextColor(Color(93, 131, 255, 255));
            __pTitleLabel->SetTextHorizontalAlignment(ALIGNMENT_LEFT);
            __pTitleLabel->SetTextVerticalAlignment(ALIGNMENT_MIDDLE);
            __pTitleLabel->SetTextConfig(CJXSizeRepository::FONT_TITLE_TEXT, LABEL_TEXT_STYLE_BOLD);
            break;
        }
        case TITLE_STYLE_BACK: {
            Button* pButton = new (std::nothrow) Button();
            if (pButton == nullptr) {
                AppLogException("[VKApp] Failed: null");
                return E_FAILURE;
            }
            r = pButton->Construct(
                Rectangle(CJXSizeRepository::STYLE_HEADER_BACK_BUTTON_X, CJXSizeRepository::STYLE_HEADER_BACK_BUTTON_Y,
                          CJXSizeRepository::STYLE_HEADER_BACK_BUTTON_W, CJXSizeRepository::STYLE_HEADER_BACK_BUTTON_H),
                L"");
            if (!IsFailed(r)) {
                // Each image serves both as the background and as the button's bitmap at its
                // top-left corner. A missing image leaves that state without one.
                if (std::unique_ptr<Bitmap> pNormal = LoadBitmap(kBackIcon)) {
                    pButton->SetNormalBackgroundBitmap(*pNormal);
                    pButton->SetNormalBitmap(Point(0, 0), *pNormal);
                }
                if (std::unique_ptr<Bitmap> pPressed = LoadBitmap(kBackIconPressed)) {
                    pButton->SetPressedBackgroundBitmap(*pPressed);
                    pButton->SetPressedBitmap(Point(0, 0), *pPressed);
                }
                pButton->SetName(L"HeaderBackButton");
                // Presses reach this form's OnActionPerformed with ACTION_ID_HEADER_BACK.
                pButton->SetActionId(ACTION_ID_HEADER_BACK);
                pButton->AddActionEventListener(*this);
                r = pPanel->AddControl(pButton);
            }
            // Reached after a failed Construct or a failed AddControl; in both cases the button is
            // deleted here.
            if (IsFailed(r)) {
                AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
                delete pButton;
                return r;
            }
            __pBackButton = pButton;
            break;
        }
        default: break;
    }

    // Ownership passes to the form through AddControl. On failure the panel is deleted here along
    // with the controls saved above, so every header pointer is cleared.
    Panel* pRaw = pPanel.release();
    r = AddControl(pRaw);
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        delete pRaw;
        __pHeaderPanel = nullptr;
        __pTitleLabel = nullptr;
        __pIconLabel = nullptr;
        __pBackButton = nullptr;
        return r;
    }
    __pHeaderPanel = pRaw;
    return E_SUCCESS;
}

result CVKBaseForm::CreateFooter() {
    VK_LOG_ENTRY();
    Footer* pFooter = GetFooter();
    if (pFooter == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    // As with the header, a failed style is logged and returned.
    const result r = pFooter->SetStyle(FOOTER_STYLE_BUTTON_TEXT);
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
    }
    return r;
}

// ---- The client scroll panel ----------------------------------------------------

Rectangle CVKBaseForm::GetScrollPanelBounds() const {
    Rectangle bounds = GetClientAreaBounds();
    // For example, a client area of height 900 gives a panel at y 0 with height 899.
    bounds.y = 0;
    bounds.height -= 1;
    return bounds;
}

ScrollPanel* CVKBaseForm::AddScrollPanel(const Rectangle& bounds, const wchar_t* pName, result& r,
                                         Tizen::Ui::IScrollEventListener* pScrollListener,
                                         Tizen::Ui::ITouchEventListener* pTouchListener) {
    // pPanel deletes the panel on any failure, so nothing is left on the form. release hands the
    // panel over only after AddControl has succeeded.
    std::unique_ptr<ScrollPanel> pPanel(new (std::nothrow) ScrollPanel());
    if (!pPanel) {
        AppLogException("[VKApp] Failed: null");
        r = E_FAILURE;
        return nullptr;
    }
    r = pPanel->Construct(bounds);
    if (!IsFailed(r)) {
        if (pName != nullptr) {
            pPanel->SetName(pName);
        }
        if (pTouchListener != nullptr) {
            pPanel->AddTouchEventListener(*pTouchListener);
        }
        if (pScrollListener != nullptr) {
            pPanel->AddScrollEventListener(*pScrollListener);
        }
        r = AddControl(pPanel.get());
    }
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return nullptr;
    }
    return pPanel.release();
}

result CVKBaseForm::FitScrollPanelToClientArea(ScrollPanel* pPanel) {
    if (pPanel == nullptr) return E_INVALID_ARG;
    const Rectangle client = GetClientAreaBounds();
    const result r = pPanel->SetSize(client.width, client.height);
    // The panel is redrawn even when the resize fails, and the resize result is what returns.
    pPanel->Invalidate(true);
    return r;
}

// ---- Orientation and language ------------------------------------------------------

void CVKBaseForm::OnOrientationChanged(const Control& source, OrientationStatus orientationStatus) {
    VK_LOG_ENTRY();
    // Set by OnLanguageChange: exactly one event is swallowed, and then the flag is cleared.
    if (__skipNextOrientation) {
        __skipNextOrientation = false;
        return;
    }
    // The busy popup is handled on its own because its type differs from the four information-kind
    // slots walked below.
    if (__pWaitingPopup != nullptr) {
        __pWaitingPopup->OnOrientationChanged(source, orientationStatus);
    }
    for (CVKInformationPopup* pPopup : {__pInfoPopup, __pTermsViewPopup, __pYesNoPopup, __pAgreeCancelPopup}) {
        if (pPopup != nullptr) {
            pPopup->OnOrientationChanged(source, orientationStatus);
        }
    }
}

void CVKBaseForm::OnLanguageChange() {
    VK_LOG_ENTRY();
    // Raised first, so the next orientation event after this change reaches no popup.
    __skipNextOrientation = true;
    // The busy popup has followed already (FollowDisplayLanguage).
    if (__pInfoPopup != nullptr) {
        // Stopping first empties the slot, so StartInfoPopup builds a new popup instead of only
        // showing the old one again.
        StopInfoPopup();
        if (__fromServer) {
            // The repository is given back its own stored id, limit, value and arguments, so its
            // message is set anew before StartInfoPopup reads it with GetInfoPopupMessage.
            if (CVKAppRepository* pRepository = CVKAppRepository::GetInstance()) {
                pRepository->SetInfoPopupMessage(
                    pRepository->GetInfoPopupMessageId(), pRepository->GetInfoPopupMessageMaxLength(),
                    pRepository->GetInfoPopupMessageValue(), pRepository->GetInfoPopupMessageArgCount(),
                    pRepository->GetInfoPopupMessageArg1(), pRepository->GetInfoPopupMessageArg2(),
                    pRepository->GetInfoPopupMessageArg3());
            }
        }
        // The stored members are passed as by-value copies, and StartInfoPopup stores the same
        // values again.
        StartInfoPopup(__message, __popupMode, __title, __button, __fromServer);
    } else if (__pTermsViewPopup != nullptr) {
        StopTermsViewPopup();
        StartTermsViewPopup(__title, __message, __popupMode);
    } else if (__pYesNoPopup != nullptr) {
        StopYesNoPopup();
        StartYesNoPopup(__message, __popupMode, __title);
    }
}

// ---- Popups ------------------------------------------------------------------------

template <class T>
bool CVKBaseForm::ShowAgain(T* pPopup) {
    if (pPopup == nullptr) {
        return false;
    }
    // A live popup keeps its content: it is only made visible again, and the flag is raised.
    pPopup->SetShowState(true);
    pPopup->Show();
    __popupFlag = true;
    return true;
}

template <class T>
void CVKBaseForm::StartPopup(T*& pSlot, T* pNew, const CVKPopupBuilder& builder) {
    // The slot takes the new popup before the null test, so a failed allocation leaves the slot
    // null.
    pSlot = pNew;
    if (pSlot == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return;
    }
    const result r = builder.Build(*pSlot);
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        // Not kept half built: the next Start of the kind builds it anew.
        pSlot->SetShowState(false);
        DeletePopup(pSlot);
        return;
    }
    // Focus and the raised flag mark only a popup that was built successfully.
    pSlot->SetFocus();
    __popupFlag = true;
}

bool CVKBaseForm::BeginMessagePopup(const String& text) {
    // The busy popup closes, and the flag is lowered, even when text is empty and nothing else is
    // then shown.
    StopWaitingPopup();
    if (text.IsEmpty()) {
        AppLogException("[VKApp][VKBF] ErrorString is empty");
        return false;
    }
    return true;
}

void CVKBaseForm::StartWaitingPopup(String textId) {
    VK_LOG_ENTRY();
    // An empty id returns before anything is touched. A live busy popup is shown again with its
    // old text, and the new id is not stored.
    if (textId.IsEmpty() || ShowAgain(__pWaitingPopup)) {
        return;
    }
    // Stored for RelabelWaitingPopup, which reads the text of this id again when the display
    // language changes.
    __waitingTextId = textId;
    StartPopup(
        __pWaitingPopup, new (std::nothrow) CVKWaitingPopup(CJXUtil::GetLocalLanguage(textId)),
        CVKPopupBuilder(CVKPopupBuilder::LAYOUT_BUSY, Dimension(PopupWidth(CJXSizeRepository::DEFAULT_WAITINGPOPUP_W),
                                                                CJXSizeRepository::DEFAULT_WAITINGPOPUP_H)));
}

void CVKBaseForm::RelabelWaitingPopup() {
    if (__pWaitingPopup != nullptr && !__waitingTextId.IsEmpty()) {
        __pWaitingPopup->SetText(CJXUtil::GetLocalLanguage(__waitingTextId));
    }
}

void CVKBaseForm::StopWaitingPopup() {
    VK_LOG_ENTRY();
    // The flag is lowered before closing, even when no busy popup is live.
    __popupFlag = false;
    ClosePopup(__pWaitingPopup);
}

void CVKBaseForm::StartInfoPopup(String msgId, JX_INFO_POPUP_MODE mode, String titleId, String buttonId,
                                 bool fromServer) {
    VK_LOG_ENTRY();
    if (!BeginMessagePopup(msgId)) {
        return;
    }
    // Stored before ShowAgain, so a popup that is only shown again still leaves these values for a
    // language-change rebuild.
    __message = msgId;
    __popupMode = mode;
    __title = titleId;
    __button = buttonId;
    __fromServer = fromServer;
    if (ShowAgain(__pInfoPopup)) {
        return;
    }
    String text;
    // With fromServer, the text is taken as the repository holds it, and msgId only has to be
    // non-empty. Without a repository instance the text stays empty.
    if (fromServer) {
        if (CVKAppRepository* pRepository = CVKAppRepository::GetInstance()) {
            text = pRepository->GetInfoPopupMessage();
        }
    } else {
        text = CJXUtil::GetLocalLanguage(msgId);
    }
    // One width serves both the builder's size and FitContent.
    const int width = PopupWidth(CJXSizeRepository::DEFAULT_INFORMATION_POPUP_W);
    CVKPopupBuilder builder(CVKPopupBuilder::LAYOUT_ONE_BUTTON,
                            Dimension(width, CJXSizeRepository::DEFAULT_INFORMATION_POPUP_H));
    if (!titleId.IsEmpty()) {
        builder.WithTitle(CJXUtil::GetLocalLanguage(titleId));
    }
    StartPopup(__pInfoPopup, new (std::nothrow) CVKInformationPopup(text, mode, CJXUtil::GetLocalLanguage(buttonId)),
               builder.FitContent(width));
}

void CVKBaseForm::StopInfoPopup() {
    VK_LOG_ENTRY();
    // The flag is raised, not lowered, when the popup closes; the next StopWaitingPopup lowers it.
    __popupFlag = true;
    ClosePopup(__pInfoPopup);
    // SetFocusReplace runs only when no busy popup is live.
    if (__pWaitingPopup == nullptr) {
        SetFocusReplace();
    }
}

void CVKBaseForm::StartYesNoPopup(String msgId, JX_INFO_POPUP_MODE mode, String titleId) {
    VK_LOG_ENTRY();
    if (!BeginMessagePopup(msgId)) {
        return;
    }
    __message = msgId;
    __popupMode = mode;
    __title = titleId;
    if (ShowAgain(__pYesNoPopup)) {
        return;
    }
    // Yes/no uses the information popup's width but has its own default height.
    const int width = PopupWidth(CJXSizeRepository::DEFAULT_INFORMATION_POPUP_W);
    CVKPopupBuilder builder(CVKPopupBuilder::LAYOUT_TWO_BUTTONS,
                            Dimension(width, CJXSizeRepository::DEFAULT_YESNO_POPUP_H));
    if (!titleId.IsEmpty()) {
        builder.WithTitle(CJXUtil::GetLocalLanguage(titleId));
    }
    StartPopup(__pYesNoPopup, new (std::nothrow) CVKInformationPopup(CJXUtil::GetLocalLanguage(msgId), mode),
               builder.FitContent(width));
}

void CVKBaseForm::StopYesNoPopup() {
    VK_LOG_ENTRY();
    __popupFlag = true;
    ClosePopup(__pYesNoPopup);
}

void CVKBaseForm::StartTermsViewPopup(String titleId, String url, JX_INFO_POPUP_MODE mode) {
    VK_LOG_ENTRY();
    if (!BeginMessagePopup(url)) {
        return;
    }
    __message = url;
    __popupMode = mode;
    __title = titleId;
    if (ShowAgain(__pTermsViewPopup)) {
        return;
    }
    // The url becomes the popup's text, with an OK button. The size is the form's default width by
    // a fixed height, not widened in landscape.
    StartPopup(__pTermsViewPopup,
               new (std::nothrow)
                   CVKInformationPopup(url, mode, CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BUTTON_OK)),
               CVKPopupBuilder(CVKPopupBuilder::LAYOUT_TERMS_VIEW, Dimension(CJXSizeRepository::DEFAULT_FORM_W, 720))
                   .WithTitle(CJXUtil::GetLocalLanguage(titleId)));
}

void CVKBaseForm::StopTermsViewPopup() {
    VK_LOG_ENTRY();
    __popupFlag = true;
    ClosePopup(__pTermsViewPopup);
}

void CVKBaseForm::StartAgreeCancelPopup(String msg, JX_INFO_POPUP_MODE mode, String title) {
    VK_LOG_ENTRY();
    // No values are stored for this kind, so OnLanguageChange has nothing to rebuild it from. The
    // message and title go in unlocalized.
    if (!BeginMessagePopup(msg) || ShowAgain(__pAgreeCancelPopup)) {
        return;
    }
    CVKPopupBuilder builder(CVKPopupBuilder::LAYOUT_TWO_BUTTONS,
                            Dimension(PopupWidth(CJXSizeRepository::DEFAULT_YESNO_POPUP_W),
                                      CJXSizeRepository::INFORMATIONPOPUP_DETAIPOPUP_H));
    if (!title.IsEmpty()) {
        builder.WithTitle(title);
    }
    // Content is fitted to the client area's width, not to the popup's own width as for the other
    // kinds.
    StartPopup(__pAgreeCancelPopup, new (std::nothrow) CVKInformationPopup(msg, mode),
               builder.FitContent(GetClientAreaBounds().width));
}

void CVKBaseForm::StopAgreeCancelPopup() {
    VK_LOG_ENTRY();
    __popupFlag = true;
    ClosePopup(__pAgreeCancelPopup);
}

// Returns the flag as the last Start, Stop or ShowAgain left it.
bool CVKBaseForm::GetPopupStatus() const { return __popupFlag; }
