/*
 * Frame is the top-level container, which accepts only Form children and tracks which of them is
 * current. Each constructed frame is kept in a static list, and the most recent live one counts as
 * the active frame. Changing the current form closes the old form's keypad and removes its focus
 * before the frame follows the new form. Following a form sets the frame's orientation and swaps
 * screen width and height for landscape. Life tokens are checked after each callback, because a
 * handler may delete a form or switch the current form again.
 */
#include <Tizen/Ui/Controls/Frame.h>

#include <Tizen/Ui/Controls/Form.h>

#include "UiInternal.h"

#include <Sim/AppHooks.h>

namespace Tizen { namespace Ui { namespace Controls {

using namespace Tizen::Graphics;
using namespace Sim::UiDetail;

namespace {
// A function-local static, so the list exists before the first frame is constructed; frames are
// appended in construction order, so the last element is the newest live frame.
std::vector<Frame*>& LiveFrames() {
    static std::vector<Frame*> frames;
    return frames;
}

// UiApp::GetFrame(name) learns frame names through this.
std::wstring FrameName(const Frame* pFrame) {
    // Only frames still in the live list resolve; a destroyed or never-constructed frame yields an
    // empty name.
    for (Frame* p : LiveFrames())
        if (p == pFrame) return p->GetName().ToStdWString();
    return std::wstring();
}

// Only the two automatic orientations follow the device; every other form keeps its own fixed
// orientation.
bool TurnsWithTheDevice(const Form& form) {
    const Orientation o = form.GetOrientation();
    return o == ORIENTATION_AUTOMATIC || o == ORIENTATION_AUTOMATIC_FOUR_DIRECTION;
}
}  // namespace

Frame::Frame()
    : __pCurrentForm(nullptr),
      __orientationStatus(ORIENTATION_STATUS_PORTRAIT),
      __deviceStatus(ORIENTATION_STATUS_PORTRAIT) {}

// The frame leaves the live list first, so FrameName and _GetActiveFrame never return a frame that
// is being torn down. The current form is cleared before the children are removed, so
// _OnChildRemoving's early return fires for each child and no other form is promoted during
// teardown.
Frame::~Frame() {
    RemoveFrom(LiveFrames(), this);
    __pCurrentForm = nullptr;
    RemoveAllControls();
}

// A second call fails with E_INVALID_STATE. An injected failure returns before anything is
// registered. The initial bounds are the upright screen size.
result Frame::Construct() {
    if (IsConstructed()) return E_INVALID_STATE;
    const result r = Injected("Frame::Construct");
    if (r != E_SUCCESS) return r;
    RefreshScreen();
    _SetConstructed(Rectangle(0, 0, ScreenWidth(), ScreenHeight()));
    LiveFrames().push_back(this);
    Sim::SetFrameNameResolver(&FrameName);
    return E_SUCCESS;
}

// Each destructor removes its frame from the list, so the list shrinks on every pass and the loop
// ends.
void Frame::_DeleteAllFrames() {
    while (!LiveFrames().empty()) delete LiveFrames().back();
}

Frame* Frame::_GetActiveFrame() { return LiveFrames().empty() ? nullptr : LiveFrames().back(); }

Dimension Frame::_GetScreenSize() { return Dimension(ScreenWidth(), ScreenHeight()); }

Form* Frame::GetCurrentForm() const { return __pCurrentForm; }

result Frame::SetCurrentForm(const Form& form) { return SetCurrentForm(const_cast<Form*>(&form)); }

// The form must already be a child of this frame. The new form is made current before the old
// form's callbacks run, so those handlers already see it as current.
result Frame::SetCurrentForm(Form* pForm) {
    if (pForm == nullptr || pForm->GetParent() != this) return E_INVALID_ARG;
    if (pForm == __pCurrentForm) return E_SUCCESS;
    Form* pOld = __pCurrentForm;
    __pCurrentForm = pForm;
    std::weak_ptr<char> alive = pForm->GetLifeToken();
    if (pOld != nullptr) {
        if (Control* pOwner = pOld->GetKeypadOwner()) pOld->_CloseKeypad(*pOwner, true);
        pOld->_FireFocus(false);
    }
    // If a keypad or focus handler deleted the new form or picked another one, the switch is
    // treated as done and reports success.
    if (alive.expired() || __pCurrentForm != pForm) return E_SUCCESS;
    _FollowCurrentForm(true);
    if (alive.expired() || __pCurrentForm != pForm) return E_SUCCESS;
    pForm->_FireFocus(true);
    if (!alive.expired()) pForm->RequestRedraw(true);
    return E_SUCCESS;
}

// Any child that is not a Form is rejected, so the static_casts to Form in the hooks below rely on
// this check.
result Frame::_CheckChild(const Control& control) const {
    return dynamic_cast<const Form*>(&control) != nullptr ? E_SUCCESS : E_INVALID_ARG;
}

// An automatic form takes the device's current status before it joins, without notifying it.
void Frame::_OnChildAttaching(Control& child) {
    Form& form = static_cast<Form&>(child);
    if (TurnsWithTheDevice(form)) form._SetOrientationStatus(__deviceStatus, false);
}

// Only the first form added becomes current automatically; forms added later stay in the
// background until they are chosen.
void Frame::_OnChildAdded(Control& child) {
    Form& form = static_cast<Form&>(child);
    std::weak_ptr<char> alive = form.GetLifeToken();
    if (__pCurrentForm == nullptr) {
        __pCurrentForm = &form;
        _FollowCurrentForm(false);
        __pCurrentForm->RequestRedraw(true);
    }
    // A form turned as it attached (before it built its controls) lays them out for that turn
    // now, as it would on a turn while shown.
    if (!alive.expired() && form._IsOrientationUntold()) form._TellOrientation();
}

// Removing a background form changes nothing. When the current form goes, the scan runs from the
// last child down, so the newest other form takes over. For example, with children A, B and C and
// C current, removing C makes B current. If no other form remains, none is current.
void Frame::_OnChildRemoving(Control& child) {
    if (&child != __pCurrentForm) return;
    __pCurrentForm = nullptr;
    // The last other form becomes current.
    for (int i = GetControlCount() - 1; i >= 0; --i) {
        Control* c = GetControl(i);
        if (c != &child) {
            __pCurrentForm = static_cast<Form*>(c);
            _FollowCurrentForm(false);
            __pCurrentForm->RequestRedraw(true);
            break;
        }
    }
}

OrientationStatus Frame::GetOrientationStatus() const { return __orientationStatus; }

OrientationStatus Frame::_GetDeviceOrientationStatus() const { return __deviceStatus; }

// A status outside portrait to reverse landscape is rejected. A current form with a fixed
// orientation keeps the frame's shown orientation even though the device status changes.
result Frame::_Rotate(OrientationStatus status) {
    if (status < ORIENTATION_STATUS_PORTRAIT || status > ORIENTATION_STATUS_LANDSCAPE_REVERSE) return E_INVALID_ARG;
    __deviceStatus = status;
    _FollowCurrentForm(true);
    return E_SUCCESS;
}

// An orientation change on a background form is ignored until that form becomes current.
void Frame::_OnFormOrientationSet(Form& form) {
    if (&form == __pCurrentForm) _FollowCurrentForm(true);
}

// A fixed orientation maps by value onto the status of the same position, so the portrait to
// reverse-landscape orientations must keep the same order as the statuses.
OrientationStatus Frame::_StatusFor(const Form& form) const {
    if (TurnsWithTheDevice(form)) return __deviceStatus;
    const Orientation o = form.GetOrientation();
    // A form fixed to one orientation is shown in it; one that names none, upright.
    return o >= ORIENTATION_PORTRAIT && o <= ORIENTATION_LANDSCAPE_REVERSE ? static_cast<OrientationStatus>(o)
                                                                           : ORIENTATION_STATUS_PORTRAIT;
}

// With no current form, the frame follows the device. The bounds swap for landscape: a 720 by 1280
// screen gives a frame 1280 wide and 720 high. Only automatic forms are told the status, because
// fixed forms already hold their own.
void Frame::_FollowCurrentForm(bool notify) {
    const OrientationStatus status = __pCurrentForm != nullptr ? _StatusFor(*__pCurrentForm) : __deviceStatus;
    __orientationStatus = status;
    const bool landscape = Tizen::Ui::IsLandscape(status);
    SetBounds(Rectangle(0, 0, landscape ? ScreenHeight() : ScreenWidth(), landscape ? ScreenWidth() : ScreenHeight()));
    if (__pCurrentForm != nullptr && TurnsWithTheDevice(*__pCurrentForm))
        __pCurrentForm->_SetOrientationStatus(status, notify);
}

const char* Frame::GetTypeName() const { return "Frame"; }

// When no form is current, currentForm is written as an empty string.
void Frame::DescribeTo(nlohmann::json& node) const {
    Container::DescribeTo(node);
    node["orientationStatus"] = static_cast<int>(__orientationStatus);
    node["currentForm"] = __pCurrentForm != nullptr ? __pCurrentForm->GetName().ToUtf8() : std::string();
}

}}}  // namespace Tizen::Ui::Controls
