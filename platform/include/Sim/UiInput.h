#pragma once
// The UI driver's entry points: act on the current screen as a user would, and
// read it back. Everything runs on the calling (main-loop) thread; callbacks
// run inside these calls, and queued work (user events, redraws, focus
// regained after a popup) runs when the loop turns.
//
// The screen is the active frame's current form. While a popup of that form is
// shown, input goes to the popup shown last (modal): controls outside it cannot
// be tapped and keys travel its focus chain.
#include <Tizen/Base/String.h>
#include <Tizen/Graphics/Point.h>
#include <Tizen/Ui/UiTypes.h>

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace Tizen { namespace Ui {
class Control;
namespace Controls {
class Frame;
class Form;
}  // namespace Controls
}}  // namespace Tizen::Ui

namespace Sim {

class UiInput {
public:
    static Tizen::Ui::Controls::Frame* GetFrame();
    static Tizen::Ui::Controls::Form* GetCurrentForm();
    // The window that takes input: the top popup of the current form, else the form.
    static Tizen::Ui::Control* GetInputWindow();
    // The first control of the input window with that name (depth-first, header,
    // footer and list items included); null when none.
    static Tizen::Ui::Control* FindControl(const Tizen::Base::String& name);

    // A touch pressed and released on the named control, then its action (a
    // button fires its action id, an edit field opens its keypad, ...).
    // E_OBJ_NOT_FOUND: no such control in the input window. E_INVALID_STATE:
    // disabled or hidden (nothing happens).
    static result Tap(const Tizen::Base::String& name);
    // The same touch at a point of the named control (relative to its top-left), or, when
    // name is empty, at a point of the input window as a finger there: the top-most shown
    // control under it gets the touch at that point of itself (the window's own touch
    // listeners when no control lies there, e.g. over text the form draws on its canvas). A
    // touch on a table's row selects the row, unless the control touched (or one between it
    // and the row) handles its own touches; one on a list selects the item there.
    static result TapAt(const Tizen::Base::String& name, const Tizen::Graphics::Point& at);
    // Fires the enabled header button, footer item or button with that action id.
    static result TapActionId(int actionId);
    // The footer's soft back button: the form's back request.
    static result TapSoftBack();
    // Moves the focus to the named control (as key navigation would).
    static result Focus(const Tizen::Base::String& name);

    // Types into the named edit field or search bar (empty name: the focused one),
    // opening its keypad first. Characters beyond the limit are dropped.
    static result TypeText(const Tizen::Base::String& text, const Tizen::Base::String& name = L"",
                           bool replace = false);
    // A hardware key: pressed then released through the focused control's
    // propagated-key chain. An unconsumed back key raises the current form's back
    // request; an unconsumed select key fires the focused control's action. Back with a
    // keypad open on the form (no popup over it) closes the keypad and nothing else, as on
    // a phone: no key event, consumed; the next back is the form's.
    static result PressKey(Tizen::Ui::KeyCode keyCode, bool* pConsumed = nullptr);
    static result PressKey(int keyCode, bool* pConsumed = nullptr);
    // The keypad's action key of the field whose keypad is open (or the named one):
    // OnKeypadActionPerformed, then (withEnterKey) the key the action button sends
    // on the device, Enter (52), pressed and released like PressKey (screens
    // swallow that release once after a "next").
    static result KeypadAction(const Tizen::Base::String& name = L"", bool withEnterKey = true);
    // The user closes the open keypad.
    static result HideKeypad();
    // Turns the device.
    static result Rotate(Tizen::Ui::OrientationStatus status);
    // Drags a scroll panel, list or table to a position: the pixels of its content above its
    // top (clamped to its end; E_INVALID_ARG when negative, E_OBJ_NOT_FOUND for another control).
    static result Scroll(const Tizen::Base::String& name, int position);
    // A touch on an item of the named ListView / TableView, or of a GroupedListView /
    // GroupedTableView (itemIndex -1: the group header). elementId -1: outside any element.
    static result TapListItem(const Tizen::Base::String& name, int index, int elementId = -1);
    static result TapGroupedItem(const Tizen::Base::String& name, int groupIndex, int itemIndex, int elementId = -1);
    // A letter of a list's fast-scroll index.
    static result FastScroll(const Tizen::Base::String& name, const Tizen::Base::String& index);
    // A finger on a letter of the fast-scroll index the named list shows along its right edge:
    // the touch at the letter's point of the list (TapAt). E_OBJ_NOT_FOUND: no such list, or it
    // shows no index with that letter; E_INVALID_ARG: the control is no list.
    static result TapFastScrollLetter(const Tizen::Base::String& name, const Tizen::Base::String& letter);
    // The user picks a date in the named EditDate (or cancels its picker).
    static result SetDate(const Tizen::Base::String& name, int year, int month, int day);
    static result CancelDate(const Tizen::Base::String& name);
    // The user leaves the named search bar's input mode.
    static result CancelSearch(const Tizen::Base::String& name);
    // A playing animation ends now (OnAnimationStopped), as after its last repetition.
    static result FinishAnimation(const Tizen::Base::String& name);
    // The screen reader acts on an element of the named control's container (empty
    // name: the input window's own container).
    static result AccessibilityAction(const Tizen::Base::String& controlName, const Tizen::Base::String& elementName);

    // The result MessageBox::ShowAndWait returns (MSGBOX_RESULT_CLOSE by default).
    static void SetMessageBoxResult(int modalResult);
    static int GetMessageBoxResult();

    // The current screen: frame, form (with header, footer, children), popups.
    static nlohmann::json ScreenJson();
    static std::string DumpScreen(int indent = 2);
    // One control and its subtree.
    static nlohmann::json ControlJson(const Tizen::Ui::Control& control);
};

}  // namespace Sim
