#pragma once
// The read-only list of the legal documents a signed-in user can open again: terms
// and conditions, special terms, privacy policy, and on a device for which the
// Korea rule holds also the personal-information consent. A tapped row shows the
// busy popup and asks the form manager for that document (the legal-text viewer or
// the special-terms list follows). Scene "TNCINFOSCENE", form "TNCINFOFORM"; the
// account-detail screen opens it. Header, no footer, no scene argument.
#include "CVKBaseForm.h"

#include <Tizen/Ui/Controls/IListViewItemEventListener.h>
#include <Tizen/Ui/Controls/IListViewItemProvider.h>
#include <Tizen/Ui/IAccessibilityListener.h>
#include <Tizen/Ui/IOrientationEventListener.h>
#include <Tizen/Ui/IPropagatedKeyEventListener.h>
#include <Tizen/Ui/ITouchEventListener.h>
#include <Tizen/Ui/Scenes/ISceneEventListener.h>

namespace Tizen { namespace Ui { namespace Controls {
class ListView;
}}}  // namespace Tizen::Ui::Controls

class CVKTNCInfoForm : public CVKBaseForm,
                       public Tizen::Ui::ITouchEventListener,
                       public Tizen::Ui::IAccessibilityListener,
                       public Tizen::Ui::IOrientationEventListener,
                       public Tizen::Ui::Scenes::ISceneEventListener,
                       public Tizen::Ui::IPropagatedKeyEventListener,
                       public Tizen::Ui::Controls::IListViewItemProvider,
                       public Tizen::Ui::Controls::IListViewItemEventListener {
public:
    // Rows of the Korean layout.
    enum {
        INDEX_KOR_TERMS_AND_CONDITIONS = 0,
        INDEX_KOR_SPECIAIL_TERMS = 1,
        INDEX_KOR_PRIVACY_POLICY = 2,
        INDEX_KOR_INDEX_PERSONAL_TERMS = 3,
    };
    static constexpr int ELEMENT_ID_TEXT = 100;

    CVKTNCInfoForm();
    ~CVKTNCInfoForm() override;

    // Header, no footer, turns with the device; true.
    bool Initialize();
    result OnInitializing() override;
    result OnTerminating() override;
    result OnDraw() override;
    void OnActionPerformed(const Tizen::Ui::Control& source, int actionId) override;
    void OnOrientationChanged(const Tizen::Ui::Control& source,
                              Tizen::Ui::OrientationStatus orientationStatus) override;

    int GetItemCount() override;
    Tizen::Ui::Controls::ListItemBase* CreateItem(int index, int itemWidth) override;
    bool DeleteItem(int index, Tizen::Ui::Controls::ListItemBase* pItem, int itemWidth) override;
    void OnListViewItemStateChanged(Tizen::Ui::Controls::ListView& listView, int index, int elementId,
                                    Tizen::Ui::Controls::ListItemStatus status) override;
    void OnListViewContextItemStateChanged(Tizen::Ui::Controls::ListView& listView, int index, int elementId,
                                           Tizen::Ui::Controls::ListContextItemStatus state) override;
    void OnListViewItemSwept(Tizen::Ui::Controls::ListView& listView, int index,
                             Tizen::Ui::Controls::SweepDirection direction) override;

    void OnSceneActivatedN(const Tizen::Ui::Scenes::SceneId& previousSceneId,
                           const Tizen::Ui::Scenes::SceneId& currentSceneId,
                           Tizen::Base::Collection::IList* pArgs) override;
    void OnSceneDeactivated(const Tizen::Ui::Scenes::SceneId& currentSceneId,
                            const Tizen::Ui::Scenes::SceneId& nextSceneId) override;

    void OnTouchPressed(const Tizen::Ui::Control& source, const Tizen::Graphics::Point& currentPosition,
                        const Tizen::Ui::TouchEventInfo& touchInfo) override;
    void OnTouchReleased(const Tizen::Ui::Control& source, const Tizen::Graphics::Point& currentPosition,
                         const Tizen::Ui::TouchEventInfo& touchInfo) override;

    void OnAccessibilityFocusIn(const Tizen::Ui::Control& control,
                                const Tizen::Ui::AccessibilityElement& element) override;
    void OnAccessibilityFocusOut(const Tizen::Ui::Control& control,
                                 const Tizen::Ui::AccessibilityElement& element) override;
    void OnAccessibilityActionPerformed(const Tizen::Ui::Control& control,
                                        const Tizen::Ui::AccessibilityElement& element) override;
    void OnAccessibilityScreenReaderStatusChanged(const Tizen::Ui::Control& control,
                                                  const Tizen::Ui::AccessibilityElement& element,
                                                  Tizen::Ui::AccessibilityScreenReaderStatus status) override;

    bool OnKeyPressed(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    // 52: consumed, nothing else; 157: one scene back.
    bool OnKeyReleased(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool OnPreviewKeyPressed(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool OnPreviewKeyReleased(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool TranslateKeyEventInfo(Tizen::Ui::Control& source, Tizen::Ui::KeyEventInfo& keyEventInfo) override;

    bool IsKoreanLayout() const { return __korean; }

private:
    void GetBitmap();
    result CreateMainList();
    int MainListHeight() const;
    Tizen::Ui::Controls::ListItemBase* CreateTermsItem(int index);
    Tizen::Ui::Controls::ListItemBase* CreateKoreaTermsItem(int index);
    Tizen::Ui::Controls::ListItemBase* CreateRow(const wchar_t* pTextId, int position);
    void CheckLanguageChanged();
    void ControlsLanguageChange();

    bool __korean;
    Tizen::Base::String __lastLanguage;
    Tizen::Ui::Controls::ListView* __pMainList;
    // top, centre, bottom (normal "_ef" images), then top, centre, bottom (pressed)
    Tizen::Graphics::Bitmap* __pBitmaps[6];
};
