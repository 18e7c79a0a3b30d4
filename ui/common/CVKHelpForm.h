#pragma once
// The help screen: a fixed grouped table of five links in two groups. Help
// ("IDS_QELMAC_BODY_HELP"): find e-mail or password (account web server), contact
// us and support (the support web site). Information ("IDS_QELMAC_OPT_INFORMATION"):
// about (the about screen) and the product's services (account web server). Web
// links open in the in-app browser. Scene "HELPSCENE", form "HELPFORM"; no
// arguments. The form posts no user event.
#include "CVKBaseForm.h"

#include <Tizen/Ui/Controls/IGroupedTableViewItemEventListener.h>
#include <Tizen/Ui/Controls/IGroupedTableViewItemProvider.h>
#include <Tizen/Ui/IOrientationEventListener.h>
#include <Tizen/Ui/IPropagatedKeyEventListener.h>
#include <Tizen/Ui/ITouchEventListener.h>
#include <Tizen/Ui/Scenes/ISceneEventListener.h>

namespace Tizen { namespace Ui { namespace Controls {
class GroupedTableView;
class ScrollPanel;
}}}  // namespace Tizen::Ui::Controls

// The host of the support web site (pages "/support/emailInquiry.as" and
// "/support/support.as", loaded over https).
extern const wchar_t* const CVK_SUPPORT_HOST_NAME;

class CVKHelpForm : public CVKBaseForm,
                    public Tizen::Ui::ITouchEventListener,
                    public Tizen::Ui::IOrientationEventListener,
                    public Tizen::Ui::Scenes::ISceneEventListener,
                    public Tizen::Ui::IPropagatedKeyEventListener,
                    public Tizen::Ui::Controls::IGroupedTableViewItemProvider,
                    public Tizen::Ui::Controls::IGroupedTableViewItemEventListener {
public:
    CVKHelpForm();
    ~CVKHelpForm() override;

    // Header, no footer, turns with the device; true.
    virtual bool Initialize();
    result OnInitializing() override;
    result OnTerminating() override;
    result OnDraw() override;
    void OnActionPerformed(const Tizen::Ui::Control& source, int actionId) override;
    void OnFormBackRequested(Tizen::Ui::Controls::Form& source) override;
    void OnOrientationChanged(const Tizen::Ui::Control& source,
                              Tizen::Ui::OrientationStatus orientationStatus) override;

    int GetGroupCount() override;
    int GetItemCount(int groupIndex) override;
    Tizen::Ui::Controls::TableViewGroupItem* CreateGroupItem(int groupIndex, int itemWidth) override;
    Tizen::Ui::Controls::TableViewItem* CreateItem(int groupIndex, int itemIndex, int itemWidth) override;
    bool DeleteItem(int groupIndex, int itemIndex, Tizen::Ui::Controls::TableViewItem* pItem) override;
    bool DeleteGroupItem(int groupIndex, Tizen::Ui::Controls::TableViewGroupItem* pItem) override;
    void UpdateItem(int groupIndex, int itemIndex, Tizen::Ui::Controls::TableViewItem* pItem) override;
    void UpdateGroupItem(int groupIndex, Tizen::Ui::Controls::TableViewGroupItem* pItem) override;
    int GetDefaultItemHeight() override;
    int GetDefaultGroupItemHeight() override;
    void OnGroupedTableViewGroupItemStateChanged(Tizen::Ui::Controls::GroupedTableView& tableView, int groupIndex,
                                                 Tizen::Ui::Controls::TableViewGroupItem* pItem,
                                                 Tizen::Ui::Controls::TableViewItemStatus status) override;
    // A selected row opens its page or the about screen.
    void OnGroupedTableViewItemStateChanged(Tizen::Ui::Controls::GroupedTableView& tableView, int groupIndex,
                                            int itemIndex, Tizen::Ui::Controls::TableViewItem* pItem,
                                            Tizen::Ui::Controls::TableViewItemStatus status) override;
    void OnGroupedTableViewContextItemActivationStateChanged(Tizen::Ui::Controls::GroupedTableView& tableView,
                                                             int groupIndex, int itemIndex,
                                                             Tizen::Ui::Controls::TableViewContextItem* pContextItem,
                                                             bool activated) override;

    void OnSceneActivatedN(const Tizen::Ui::Scenes::SceneId& previousSceneId,
                           const Tizen::Ui::Scenes::SceneId& currentSceneId,
                           Tizen::Base::Collection::IList* pArgs) override;
    void OnSceneDeactivated(const Tizen::Ui::Scenes::SceneId& currentSceneId,
                            const Tizen::Ui::Scenes::SceneId& nextSceneId) override;

    void OnTouchPressed(const Tizen::Ui::Control& source, const Tizen::Graphics::Point& currentPosition,
                        const Tizen::Ui::TouchEventInfo& touchInfo) override;
    void OnTouchReleased(const Tizen::Ui::Control& source, const Tizen::Graphics::Point& currentPosition,
                         const Tizen::Ui::TouchEventInfo& touchInfo) override;

    bool OnKeyPressed(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    // 157: one scene back (consumed); 52 and every other key are left alone.
    bool OnKeyReleased(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool OnPreviewKeyPressed(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool OnPreviewKeyReleased(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool TranslateKeyEventInfo(Tizen::Ui::Control& source, Tizen::Ui::KeyEventInfo& keyEventInfo) override;

    // The addresses of the four web pages (1: find e-mail or password, 2: contact
    // us, 3: support, 4: the product's services), built from the current country
    // and language.
    static Tizen::Base::String GetPageAddress(int page);

private:
    result CreateScrollPanel();
    result CreateTableView();
    bool SetHeader();
    void CheckLanguageChanged();
    void ControlsLanguageChange();

    Tizen::Base::String __displayLanguage;
    Tizen::Ui::Controls::Label* __pGroupTitleLabel;
    Tizen::Ui::Controls::ScrollPanel* __pScrollPanel;
    Tizen::Ui::Controls::GroupedTableView* __pTableView;
};
