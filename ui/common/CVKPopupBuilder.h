#pragma once
// How the base form builds each of its popups, in one place: construct (with or
// without a title bar) at a starting size, the title, the layout of the popup's
// kind, the final size from the laid-out content, show. The busy popup and the
// terms view are shown before their layout; the others after it.
//
// A description only: CVKBaseForm makes one per Start, hands it the new popup and
// keeps (or, when building fails, deletes) the popup.
#include <Tizen/Base/String.h>
#include <Tizen/Graphics/Dimension.h>

#include <functional>

namespace Tizen { namespace Ui { namespace Controls {
class Popup;
}}}  // namespace Tizen::Ui::Controls

class CVKInformationPopup;
class CVKWaitingPopup;

class CVKPopupBuilder {
public:
    enum Layout {
        LAYOUT_BUSY,         // CVKWaitingPopup::MakePopupDetail, shown first
        LAYOUT_ONE_BUTTON,   // CVKInformationPopup::MakePopupDetail
        LAYOUT_TWO_BUTTONS,  // CVKInformationPopup::MakeYesNoPopupDetail
        LAYOUT_TERMS_VIEW,   // CVKInformationPopup::MakePopupTermsView, shown first
    };

    CVKPopupBuilder(Layout layout, const Tizen::Graphics::Dimension& size);

    // A title bar with title (shown as given: the caller localizes it).
    CVKPopupBuilder& WithTitle(const Tizen::Base::String& title);
    // After the layout: width wide and as high as the content plus the title bar.
    CVKPopupBuilder& FitContent(int width);

    // Builds popup (not yet constructed); the first failing step's result.
    result Build(CVKInformationPopup& popup) const;
    result Build(CVKWaitingPopup& popup) const;

private:
    result Assemble(Tizen::Ui::Controls::Popup& popup, const std::function<result()>& layOut,
                    const std::function<int()>& contentHeight) const;

    Layout __layout;
    Tizen::Graphics::Dimension __size;
    bool __hasTitle;
    Tizen::Base::String __title;
    int __fitWidth;  // none when negative
};
