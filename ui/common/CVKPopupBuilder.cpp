/*
 * Builds a popup in a fixed order: construct, optional title, early show for the busy and terms
 * layouts, the layout call of the popup's kind, optional resize to content, then the late show.
 * The first failing step stops the rest and its result is returned.
 */
#include "CVKPopupBuilder.h"

#include "CJXSizeRepository.h"
#include "CVKInformationPopup.h"
#include "CVKWaitingPopup.h"

#include <Tizen/Ui/Controls/Popup.h>

using Tizen::Base::String;
using Tizen::Graphics::Dimension;
using Tizen::Ui::Controls::Popup;

CVKPopupBuilder::CVKPopupBuilder(Layout layout, const Dimension& size)
    : __layout(layout), __size(size), __hasTitle(false), __fitWidth(-1) {}

CVKPopupBuilder& CVKPopupBuilder::WithTitle(const String& title) {
    __hasTitle = true;
    __title = title;
    return *this;
}

CVKPopupBuilder& CVKPopupBuilder::FitContent(int width) {
    __fitWidth = width;
    return *this;
}

result CVKPopupBuilder::Build(CVKWaitingPopup& popup) const {
    // No content-height function is passed, so FitContent has no effect on a waiting popup.
    return Assemble(
        popup, [&popup]() { return popup.MakePopupDetail(); }, nullptr);
}

result CVKPopupBuilder::Build(CVKInformationPopup& popup) const {
    const Layout layout = __layout;
    return Assemble(
        popup,
        [&popup, layout]() {
            switch (layout) {
                case LAYOUT_TWO_BUTTONS: return popup.MakeYesNoPopupDetail();
                case LAYOUT_TERMS_VIEW: return popup.MakePopupTermsView();
                // LAYOUT_ONE_BUTTON and LAYOUT_BUSY both land here when an information popup is
                // built.
                default: return popup.MakePopupDetail();
            }
        },
        [&popup]() { return popup.GetPopupHeight(); });
}

result CVKPopupBuilder::Assemble(Popup& popup, const std::function<result()>& layOut,
                                 const std::function<int()>& contentHeight) const {
    const bool showFirst = __layout == LAYOUT_BUSY || __layout == LAYOUT_TERMS_VIEW;
    result r = popup.Construct(__hasTitle, __size);
    if (!IsFailed(r) && __hasTitle) {
        r = popup.SetTitleText(__title);
    }
    if (!IsFailed(r) && showFirst) {
        // The terms view goes on to its layout whatever its first Show answered.
        const result shown = popup.Show();
        if (__layout == LAYOUT_BUSY) {
            r = shown;
        }
    }
    if (!IsFailed(r)) {
        r = layOut();
    }
    if (!IsFailed(r) && __fitWidth >= 0 && contentHeight) {
        // For example, a fit width of 600 and a content height of 300 with a title give a popup
        // 600 wide and 300 plus POPUP_TITLE_H high.
        r = popup.SetSize(__fitWidth, contentHeight() + (__hasTitle ? CJXSizeRepository::POPUP_TITLE_H : 0));
    }
    if (!IsFailed(r) && !showFirst) {
        r = popup.Show();
    }
    return r;
}
