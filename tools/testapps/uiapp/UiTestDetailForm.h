#pragma once
// The second screen of the UI test program: shows the scene arguments it was
// activated with ("args" label) and how often it was activated ("activations");
// the "back" button (401), the footer's back button and the back key return to
// the previous scene. Its "list" holds five items; the one touched last is named
// in the "picked" label.
#include <Tizen/Ui/Controls/Form.h>
#include <Tizen/Ui/Controls/IFormBackEventListener.h>
#include <Tizen/Ui/Controls/IListViewItemEventListener.h>
#include <Tizen/Ui/Controls/IListViewItemProvider.h>
#include <Tizen/Ui/IActionEventListener.h>
#include <Tizen/Ui/Scenes/ISceneEventListener.h>

namespace UiTestApp {

class UiTestDetailForm : public Tizen::Ui::Controls::Form,
                         public Tizen::Ui::IActionEventListener,
                         public Tizen::Ui::Controls::IFormBackEventListener,
                         public Tizen::Ui::Controls::IListViewItemProvider,
                         public Tizen::Ui::Controls::IListViewItemEventListener,
                         public Tizen::Ui::Scenes::ISceneEventListener {
public:
    static constexpr int ID_BACK = 401;

    UiTestDetailForm();
    ~UiTestDetailForm() override;
    result Initialize();

    result OnInitializing() override;
    void OnActionPerformed(const Tizen::Ui::Control& source, int actionId) override;
    void OnFormBackRequested(Tizen::Ui::Controls::Form& source) override;
    void OnSceneActivatedN(const Tizen::Ui::Scenes::SceneId& previousSceneId,
                           const Tizen::Ui::Scenes::SceneId& currentSceneId,
                           Tizen::Base::Collection::IList* pArgs) override;
    void OnSceneDeactivated(const Tizen::Ui::Scenes::SceneId& currentSceneId,
                            const Tizen::Ui::Scenes::SceneId& nextSceneId) override;

    int GetItemCount() override;
    Tizen::Ui::Controls::ListItemBase* CreateItem(int index, int itemWidth) override;
    bool DeleteItem(int index, Tizen::Ui::Controls::ListItemBase* pItem, int itemWidth) override;
    void OnListViewContextItemStateChanged(Tizen::Ui::Controls::ListView&, int, int,
                                           Tizen::Ui::Controls::ListContextItemStatus) override {}
    void OnListViewItemStateChanged(Tizen::Ui::Controls::ListView& listView, int index, int elementId,
                                    Tizen::Ui::Controls::ListItemStatus status) override;
    void OnListViewItemSwept(Tizen::Ui::Controls::ListView&, int, Tizen::Ui::Controls::SweepDirection) override {}

private:
    void GoBack();
    int __activations;
};

}  // namespace UiTestApp
