#pragma once
// The screen on which the user accepts the terms and conditions before an account
// is created, or accepts updated terms. One grouped table: group 0 titled with the
// terms text holds three rows that open the legal documents (terms and
// conditions, special terms, privacy policy) and a check row "I accept all the
// terms above"; on a device for which the Korea rule holds, group 1 holds the
// personal-information consent and its check row. Footer: Cancel (104) and Agree
// (103); Agree is enabled only while every check row shown is checked.
// Scene "TNCSCENE", form "TNCFORM"; during sign-up the scene argument is the
// sign-up list (String items "key:value"), of which the form keeps its own copy.
//
// Agree posts the account creation (JX_RM_CHECK_PLUS_MOBILE with the kept list)
// during a sign-up, else the terms update (JX_RM_TNC_UPDATE); a sign-up without a
// kept list shows the processing-failed popup instead. Cancel and back: the
// account-detail launches answer the caller with a failure; the sign-in flow
// returns to the sign-in scene, the sign-up flow one scene back; otherwise a
// pending caller is answered with "back" (2) and the program ends.
#include "CVKBaseForm.h"

#include <Tizen/Ui/Controls/IGroupedTableViewItemEventListener.h>
#include <Tizen/Ui/Controls/IGroupedTableViewItemProvider.h>
#include <Tizen/Ui/IAccessibilityListener.h>
#include <Tizen/Ui/IOrientationEventListener.h>
#include <Tizen/Ui/IPropagatedKeyEventListener.h>
#include <Tizen/Ui/ITouchEventListener.h>
#include <Tizen/Ui/Scenes/ISceneEventListener.h>

namespace Tizen {
namespace Ui {
class AccessibilityElement;
}
namespace Ui { namespace Controls {
class Footer;
class GroupedTableView;
class ScrollPanel;
}}  // namespace Ui::Controls
}  // namespace Tizen

class CVKTNCForm : public CVKBaseForm,
                   public Tizen::Ui::ITouchEventListener,
                   public Tizen::Ui::IAccessibilityListener,
                   public Tizen::Ui::IOrientationEventListener,
                   public Tizen::Ui::Scenes::ISceneEventListener,
                   public Tizen::Ui::IPropagatedKeyEventListener,
                   public Tizen::Ui::Controls::IGroupedTableViewItemProvider,
                   public Tizen::Ui::Controls::IGroupedTableViewItemEventListener {
public:
    static constexpr int ACTION_ID_TERMS_CHECK = 101;
    static constexpr int ACTION_ID_PERSONAL_CHECK = 102;
    static constexpr int ACTION_ID_AGREE = 103;
    static constexpr int ACTION_ID_CANCEL = 104;

    CVKTNCForm();
    ~CVKTNCForm() override;

    // Header and footer, turns with the device; true.
    bool Initialize();
    result OnInitializing() override;
    result OnTerminating() override;
    result OnDraw() override;
    // Cancel (104) and Agree (103); Agree starts disabled.
    result CreateFooter() override;
    void OnActionPerformed(const Tizen::Ui::Control& source, int actionId) override;
    void OnFormBackRequested(Tizen::Ui::Controls::Form& source) override;
    // The account has been created: the sign-up list kept for Agree loses its password.
    void ForgetSignUpPassword() override;
    void OnOrientationChanged(const Tizen::Ui::Control& source,
                              Tizen::Ui::OrientationStatus orientationStatus) override;

    // IGroupedTableViewItemProvider
    Tizen::Ui::Controls::TableViewGroupItem* CreateGroupItem(int groupIndex, int itemWidth) override;
    Tizen::Ui::Controls::TableViewItem* CreateItem(int groupIndex, int itemIndex, int itemWidth) override;
    bool DeleteGroupItem(int groupIndex, Tizen::Ui::Controls::TableViewGroupItem* pItem) override;
    bool DeleteItem(int groupIndex, int itemIndex, Tizen::Ui::Controls::TableViewItem* pItem) override;
    int GetDefaultGroupItemHeight() override;
    int GetDefaultItemHeight() override;
    int GetGroupCount() override;
    int GetItemCount(int groupIndex) override;
    void UpdateGroupItem(int groupIndex, Tizen::Ui::Controls::TableViewGroupItem* pItem) override;
    // Refreshes a check row's box and its screen-reader labels.
    void UpdateItem(int groupIndex, int itemIndex, Tizen::Ui::Controls::TableViewItem* pItem) override;

    // IGroupedTableViewItemEventListener
    void OnGroupedTableViewContextItemActivationStateChanged(Tizen::Ui::Controls::GroupedTableView& tableView,
                                                             int groupIndex, int itemIndex,
                                                             Tizen::Ui::Controls::TableViewContextItem* pContextItem,
                                                             bool activated) override;
    void OnGroupedTableViewGroupItemStateChanged(Tizen::Ui::Controls::GroupedTableView& tableView, int groupIndex,
                                                 Tizen::Ui::Controls::TableViewGroupItem* pItem,
                                                 Tizen::Ui::Controls::TableViewItemStatus status) override;
    // A document row: the busy popup and the document's request.
    void OnGroupedTableViewItemStateChanged(Tizen::Ui::Controls::GroupedTableView& tableView, int groupIndex,
                                            int itemIndex, Tizen::Ui::Controls::TableViewItem* pItem,
                                            Tizen::Ui::Controls::TableViewItemStatus status) override;

    // ISceneEventListener: a non-empty argument list is kept as the sign-up list.
    void OnSceneActivatedN(const Tizen::Ui::Scenes::SceneId& previousSceneId,
                           const Tizen::Ui::Scenes::SceneId& currentSceneId,
                           Tizen::Base::Collection::IList* pArgs) override;
    void OnSceneDeactivated(const Tizen::Ui::Scenes::SceneId& currentSceneId,
                            const Tizen::Ui::Scenes::SceneId& nextSceneId) override;

    // ITouchEventListener: a released touch on a check row's text toggles it.
    void OnTouchPressed(const Tizen::Ui::Control& source, const Tizen::Graphics::Point& currentPosition,
                        const Tizen::Ui::TouchEventInfo& touchInfo) override;
    void OnTouchReleased(const Tizen::Ui::Control& source, const Tizen::Graphics::Point& currentPosition,
                         const Tizen::Ui::TouchEventInfo& touchInfo) override;

    // IAccessibilityListener: log only.
    void OnAccessibilityFocusIn(const Tizen::Ui::Control& control,
                                const Tizen::Ui::AccessibilityElement& element) override;
    void OnAccessibilityFocusOut(const Tizen::Ui::Control& control,
                                 const Tizen::Ui::AccessibilityElement& element) override;
    void OnAccessibilityActionPerformed(const Tizen::Ui::Control& control,
                                        const Tizen::Ui::AccessibilityElement& element) override;
    void OnAccessibilityScreenReaderStatusChanged(const Tizen::Ui::Control& control,
                                                  const Tizen::Ui::AccessibilityElement& element,
                                                  Tizen::Ui::AccessibilityScreenReaderStatus status) override;

    // IPropagatedKeyEventListener: 52 consumed and nothing else; 157 the back action.
    bool OnKeyPressed(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool OnKeyReleased(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool OnPreviewKeyPressed(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool OnPreviewKeyReleased(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool TranslateKeyEventInfo(Tizen::Ui::Control& source, Tizen::Ui::KeyEventInfo& keyEventInfo) override;

    bool IsKoreanLayout() const { return __korean; }
    bool IsTermsChecked() const { return __termsChecked; }
    bool IsPersonalChecked() const { return __personalChecked; }
    const Tizen::Base::Collection::IList* GetSignUpList() const { return __pSignUpList; }

private:
    void GetBitmap();
    result CreateScrollPanel();
    result CreateTableView();
    Tizen::Ui::Controls::TableViewGroupItem* CreateNormalGroupItem(int groupIndex);
    Tizen::Ui::Controls::TableViewGroupItem* CreateKoreaGroupItem(int groupIndex);
    Tizen::Ui::Controls::TableViewItem* CreateNormalItem(int itemIndex, int width);
    Tizen::Ui::Controls::TableViewItem* CreateKoreaItem(int itemIndex, int width);
    Tizen::Ui::Controls::TableViewItem* CreateTermsItem(int itemIndex, int width);
    Tizen::Ui::Controls::TableViewItem* CreatePersonalItem(int itemIndex, int width);
    Tizen::Ui::Controls::TableViewItem* CreateDocumentRow(const wchar_t* pTextId, int bitmapIndex, int width,
                                                          Tizen::Ui::Controls::Label*& pLabelField);
    Tizen::Ui::Controls::TableViewItem* CreateCheckRow(bool terms, int width);
    void CreateTermsAccessibility();
    void CreatePersonalAccessibility();
    // The check row's box (found in the row) and its screen-reader labels.
    void UpdateCheckRow(bool terms, Tizen::Ui::Controls::TableViewItem* pItem);
    // The table view deletes its rows when it rebuilds them: the pointers into them go.
    void ForgetRowControls();
    void RebuildTable();
    void ToggleCheck(bool terms);
    void ActiveAgreeCheckButton();
    void Agree();
    void ControlsLanguageChange();
    void CheckLanguageChanged();

    bool __korean;
    bool __termsChecked;
    bool __personalChecked;
    Tizen::Base::String __termsCheckedText;
    Tizen::Base::String __termsUncheckedText;
    Tizen::Base::String __personalCheckedText;
    Tizen::Base::String __personalUncheckedText;
    Tizen::Base::String __lastLanguage;
    Tizen::Ui::Controls::Button* __pTermsCheckButton;
    Tizen::Ui::Controls::Button* __pPersonalCheckButton;
    Tizen::Ui::Controls::GroupedTableView* __pTableView;
    Tizen::Ui::Controls::Label* __pGroupTitleLabel;
    Tizen::Ui::Controls::Label* __pTermsRowLabel;
    Tizen::Ui::Controls::Label* __pSpecialTermsRowLabel;
    Tizen::Ui::Controls::Label* __pPersonalRowLabel;
    Tizen::Ui::Controls::Label* __pPrivacyRowLabel;
    Tizen::Ui::Controls::Label* __pTermsCheckLabel;
    Tizen::Ui::Controls::Label* __pPersonalCheckLabel;
    Tizen::Ui::Controls::Footer* __pFooter;
    Tizen::Ui::AccessibilityElement* __pTermsButtonElement;
    Tizen::Ui::AccessibilityElement* __pTermsLabelElement;
    Tizen::Ui::AccessibilityElement* __pPersonalButtonElement;
    Tizen::Ui::AccessibilityElement* __pPersonalLabelElement;
    Tizen::Graphics::Bitmap* __pBitmaps[12];
    Tizen::Base::Collection::IList* __pSignUpList;
    Tizen::Ui::Controls::ScrollPanel* __pScrollPanel;
};
