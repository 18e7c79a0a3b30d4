#pragma once
// The list of the special-terms documents the account web server offers for the
// device's country and language (the reply "SpecialTermsList.xml" of the data
// folder, written by the form manager before it enters this scene). A tap on a
// row shows the busy popup and asks the form manager for that document
// (JX_RM_GET_SPECIAL_TERMS_FN with [file name, title]); the legal-text viewer then
// shows it. Scene "SPECIALTERMSSCENE", form "SPECIALTERMSFORM"; no arguments.
//
// Only documents with both a display name and a file name are listed. A file name
// is a path below the server's legal-text folder ("/global/default/general.txt"):
// one holding "?", "#" or a backslash, or an empty, "." or ".." segment, is
// refused (the form shows the processing-failed popup); each segment is
// percent-encoded into the download address.
#include "CVKBaseForm.h"

#include <Tizen/Base/Collection/ArrayList.h>
#include <Tizen/Ui/Controls/IListViewItemEventListener.h>
#include <Tizen/Ui/Controls/IListViewItemProvider.h>
#include <Tizen/Ui/IOrientationEventListener.h>
#include <Tizen/Ui/IPropagatedKeyEventListener.h>
#include <Tizen/Ui/ITouchEventListener.h>
#include <Tizen/Ui/Scenes/ISceneEventListener.h>

#include <memory>
#include <vector>

namespace Tizen { namespace Ui { namespace Controls {
class ListView;
}}}  // namespace Tizen::Ui::Controls

// The reply file the list comes from (in the data folder).
extern const wchar_t* const JX_XML_FILE_SPECIALTERMS_LIST_NAME;  // "SpecialTermsList.xml"

class CVKSpecialTermsForm : public CVKBaseForm,
                            public Tizen::Ui::ITouchEventListener,
                            public Tizen::Ui::IOrientationEventListener,
                            public Tizen::Ui::Scenes::ISceneEventListener,
                            public Tizen::Ui::IPropagatedKeyEventListener,
                            public Tizen::Ui::Controls::IListViewItemProvider,
                            public Tizen::Ui::Controls::IListViewItemEventListener {
public:
    static constexpr int ELEMENT_ID_TEXT = 100;

    CVKSpecialTermsForm();
    ~CVKSpecialTermsForm() override;

    // Header, no footer, turns with the device; true.
    bool Initialize();
    // Reads the list, sets the title "IDS_QELMAC_BODY_SPECIAL_TERMS", builds the list view.
    result OnInitializing() override;
    result OnTerminating() override;
    result OnDraw() override;
    void OnActionPerformed(const Tizen::Ui::Control& source, int actionId) override;
    void OnOrientationChanged(const Tizen::Ui::Control& source,
                              Tizen::Ui::OrientationStatus orientationStatus) override;

    void OnSceneActivatedN(const Tizen::Ui::Scenes::SceneId& previousSceneId,
                           const Tizen::Ui::Scenes::SceneId& currentSceneId,
                           Tizen::Base::Collection::IList* pArgs) override;
    void OnSceneDeactivated(const Tizen::Ui::Scenes::SceneId& currentSceneId,
                            const Tizen::Ui::Scenes::SceneId& nextSceneId) override;

    void OnTouchPressed(const Tizen::Ui::Control& source, const Tizen::Graphics::Point& currentPosition,
                        const Tizen::Ui::TouchEventInfo& touchInfo) override;
    void OnTouchReleased(const Tizen::Ui::Control& source, const Tizen::Graphics::Point& currentPosition,
                         const Tizen::Ui::TouchEventInfo& touchInfo) override;
    void OnTouchMoved(const Tizen::Ui::Control& source, const Tizen::Graphics::Point& currentPosition,
                      const Tizen::Ui::TouchEventInfo& touchInfo) override;

    void OnListViewContextItemStateChanged(Tizen::Ui::Controls::ListView& listView, int index, int elementId,
                                           Tizen::Ui::Controls::ListContextItemStatus state) override;
    // The tap on a row.
    void OnListViewItemStateChanged(Tizen::Ui::Controls::ListView& listView, int index, int elementId,
                                    Tizen::Ui::Controls::ListItemStatus status) override;
    void OnListViewItemSwept(Tizen::Ui::Controls::ListView& listView, int index,
                             Tizen::Ui::Controls::SweepDirection direction) override;
    Tizen::Ui::Controls::ListItemBase* CreateItem(int index, int itemWidth) override;
    bool DeleteItem(int index, Tizen::Ui::Controls::ListItemBase* pItem, int itemWidth) override;
    int GetItemCount() override;

    bool OnKeyPressed(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    // 52: consumed, nothing else; 157: one scene back.
    bool OnKeyReleased(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool OnPreviewKeyPressed(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool OnPreviewKeyReleased(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool TranslateKeyEventInfo(Tizen::Ui::Control& source, Tizen::Ui::KeyEventInfo& keyEventInfo) override;

private:
    void ReadSpecialTermsList();
    result CreateListView();
    void CheckLanguageChanged();
    void ControlsLanguageChange();

    Tizen::Base::String __displayLanguage;
    Tizen::Base::Collection::ArrayList* __pFileNames;
    Tizen::Base::Collection::ArrayList* __pDisplayNames;
    Tizen::Ui::Controls::Header* __pHeader;
    Tizen::Ui::Controls::ListView* __pListView;
    // The argument lists of the requests posted, kept until the form goes (the
    // form manager only reads them while it handles the event).
    std::vector<std::unique_ptr<Tizen::Base::Collection::ArrayList>> __postedArgs;
};
