#pragma once
// The signed-in account's menu: a list of three entries, Profile (the password
// check before the profile, or the sign-in screen when no account is stored),
// Terms and conditions, and Help. Scene "ACCOUNTDETAILSCENE", form id
// "ACCOUNTDETAILFORM"; the first scene of an account-configure request for the
// account detail, also reached from the account card of the front page.
//
// On entry for service category 7 or 8 with a stored login id the form marks the
// state store signed in and asks the form manager to verify the account at the
// server (the terms checklist, preceded by the country-zone lookup when no
// country is known). Back answers the caller with "back" (2) for category 8 and
// otherwise goes one scene back, destroying this scene.
#include "CVKBaseForm.h"

#include <Tizen/Ui/IOrientationEventListener.h>
#include <Tizen/Ui/IPropagatedKeyEventListener.h>
#include <Tizen/Ui/Controls/IListViewItemEventListener.h>
#include <Tizen/Ui/Controls/IListViewItemProvider.h>
#include <Tizen/Ui/Scenes/ISceneEventListener.h>

namespace Tizen { namespace Ui { namespace Controls {
class ListView;
}}}  // namespace Tizen::Ui::Controls

class CVKAccountDetailForm : public CVKBaseForm,
                             public Tizen::Ui::IOrientationEventListener,
                             public Tizen::Ui::Scenes::ISceneEventListener,
                             public Tizen::Ui::IPropagatedKeyEventListener,
                             public Tizen::Ui::Controls::IListViewItemProvider,
                             public Tizen::Ui::Controls::IListViewItemEventListener {
public:
    // The list's items, in order.
    enum Item { ITEM_PROFILE = 0, ITEM_TERMS = 1, ITEM_HELP = 2, ITEM_COUNT = 3 };
    static const int ITEM_TEXT_ELEMENT_ID = 100;

    CVKAccountDetailForm();
    ~CVKAccountDetailForm() override;

    bool Initialize();

    result OnInitializing() override;
    result OnTerminating() override;
    result OnDraw() override;
    void OnFormBackRequested(Tizen::Ui::Controls::Form& source) override;
    void OnOrientationChanged(const Tizen::Ui::Control& source,
                              Tizen::Ui::OrientationStatus orientationStatus) override;

    virtual void OnSceneActivatedN(const Tizen::Ui::Scenes::SceneId& previousSceneId,
                                   const Tizen::Ui::Scenes::SceneId& currentSceneId,
                                   Tizen::Base::Collection::IList* pArgs) override;
    virtual void OnSceneDeactivated(const Tizen::Ui::Scenes::SceneId& currentSceneId,
                                    const Tizen::Ui::Scenes::SceneId& nextSceneId) override;
    virtual bool OnKeyPressed(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    virtual bool OnKeyReleased(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    virtual bool OnPreviewKeyPressed(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    virtual bool OnPreviewKeyReleased(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    virtual bool TranslateKeyEventInfo(Tizen::Ui::Control& source, Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    virtual void OnListViewItemStateChanged(Tizen::Ui::Controls::ListView& listView, int index, int elementId,
                                            Tizen::Ui::Controls::ListItemStatus status) override;
    virtual void OnListViewItemSwept(Tizen::Ui::Controls::ListView& listView, int index,
                                     Tizen::Ui::Controls::SweepDirection direction) override;
    virtual void OnListViewContextItemStateChanged(Tizen::Ui::Controls::ListView& listView, int index, int elementId,
                                                   Tizen::Ui::Controls::ListContextItemStatus status) override;
    // Nothing calls it; it only logs.
    virtual void OnItemReordered(Tizen::Ui::Controls::ListView& listView, int oldIndex, int newIndex);
    virtual int GetItemCount() override;
    virtual Tizen::Ui::Controls::ListItemBase* CreateItem(int index, int itemWidth) override;
    virtual bool DeleteItem(int index, Tizen::Ui::Controls::ListItemBase* pItem, int itemWidth) override;

private:
    result CreateMainList();
    int MainListHeight() const;
    // Marks the state store signed in and starts the server's account check
    // (service categories 7 and 8 with a stored login id only).
    void CheckSignInOnEntry();
    void CheckLanguageChanged();
    void ControlsLanguageChange();
    Tizen::Base::String GetStoredLoginId() const;

    Tizen::Base::String __language;
    Tizen::Ui::Controls::ListView* __pMainList;
};
