/*
 * Manages popup windows. Each constructed popup is registered in a process-wide list, starts
 * hidden, is centred on the screen, and is tied to the active frame's current form. The owner is
 * held through the form's life token, so a deleted form reads as no owner. __showSerial is
 * non-zero only while the popup is shown through SetShowState, and it takes a fresh value from a
 * global counter at each showing. Showing closes the owner form's keypad; hiding, or destroying a
 * shown popup, tells the owner through _PopupClosed.
 */
#include <Tizen/Ui/Controls/Popup.h>

#include <Tizen/Ui/Controls/Form.h>
#include <Tizen/Ui/Controls/Frame.h>

#include "UiInternal.h"

namespace Tizen { namespace Ui { namespace Controls {

using Tizen::Base::String;
using namespace Tizen::Graphics;
using namespace Sim::UiDetail;

namespace {
std::vector<Popup*>& LivePopups() {
    // A function-local static, so the list exists before any popup uses it, whatever the order of
    // static initialisation.
    static std::vector<Popup*> popups;
    return popups;
}
// Increases with every showing, so a later showing gets a larger serial.
std::uint64_t gShowCounter = 0;
}  // namespace

Popup::Popup()
    : __hasTitle(false), __titleColor(0xFFFFFFFFu), __color(0xFF000000u), __pOwner(nullptr), __showSerial(0) {}

// The popup leaves the list first. wasShown is read before __showSerial is cleared, so the owner
// hears _PopupClosed only if the popup was shown at that moment.
Popup::~Popup() {
    RemoveFrom(LivePopups(), this);
    Form* pOwner = GetOwnerForm();
    const bool wasShown = __showSerial > 0 && GetShowState();
    __showSerial = 0;
    if (wasShown && pOwner != nullptr) pOwner->_PopupClosed();
}

// Returns a copy, so callers may iterate over it while popups are created or destroyed.
std::vector<Popup*> Popup::_GetLivePopups() { return LivePopups(); }

void Popup::Attach() {
    // The owner is the active frame's current form at the time of the call; with no frame or no
    // form, the popup has no owner.
    Frame* pFrame = Frame::_GetActiveFrame();
    Form* pForm = pFrame != nullptr ? pFrame->GetCurrentForm() : nullptr;
    __pOwner = pForm;
    __ownerAlive = pForm != nullptr ? pForm->GetLifeToken() : std::weak_ptr<char>();
}

Form* Popup::GetOwnerForm() const {
    if (__pOwner == nullptr || __ownerAlive.expired()) return nullptr;
    return __pOwner;
}

result Popup::Construct(bool hasTitle, const Dimension& dim) {
    if (IsConstructed()) return E_INVALID_STATE;
    if (dim.width <= 0 || dim.height <= 0) return E_INVALID_ARG;
    const result r = Injected("Popup::Construct");
    if (r != E_SUCCESS) return r;
    _SetConstructed(Rectangle(0, 0, dim.width, dim.height));
    __hasTitle = hasTitle;
    // Hidden without the show logic, so no serial is taken and no owner is notified.
    _SetShowStateRaw(false);
    Attach();
    LivePopups().push_back(this);
    // SetBounds ignores the given position and centres the popup.
    SetBounds(Rectangle(0, 0, dim.width, dim.height));
    // The popup is its own window: the focus starts on itself.
    _SetFocusedControl(this);
    return E_SUCCESS;
}

// Construction from a resource id always fails with E_FILE_NOT_FOUND.
result Popup::Construct(const String&) { return E_FILE_NOT_FOUND; }

result Popup::SetTitleText(const String& title) {
    // A popup built without a title refuses title text with E_SYSTEM.
    if (!__hasTitle) return E_SYSTEM;
    __title = title;
    return E_SUCCESS;
}
String Popup::GetTitleText() const { return __title; }
bool Popup::HasTitle() const { return __hasTitle; }
result Popup::SetTitleTextColor(const Color& color) {
    __titleColor = color;
    return E_SUCCESS;
}
Color Popup::GetTitleTextColor() const { return __titleColor; }
result Popup::SetColor(const Color& color) {
    __color = color;
    return E_SUCCESS;
}
Color Popup::GetColor() const { return __color; }

Rectangle Popup::GetClientAreaBounds() const {
    const int title = __hasTitle ? PopupTitleHeight() : 0;
    // The client area starts below the title. For example, height 400 and a title height of 80
    // give (0, 80, width, 320). A popup shorter than its title gets height 0.
    return Rectangle(0, title, GetWidth(), std::max(0, GetHeight() - title));
}

Point Popup::_GetClientOrigin() const { return Point(0, __hasTitle ? PopupTitleHeight() : 0); }

// Window controls cannot be children of a popup.
result Popup::_CheckChild(const Control& control) const { return control._IsWindow() ? E_INVALID_ARG : E_SUCCESS; }

result Popup::SetBounds(const Rectangle& rect) {
    if (rect.width < 0 || rect.height < 0) return E_INVALID_ARG;
    // A popup stays centred on the screen.
    Frame* pFrame = Frame::_GetActiveFrame();
    const Dimension screen = pFrame != nullptr ? pFrame->GetSize() : Frame::_GetScreenSize();
    // The rectangle's x and y are dropped. On a 720×1280 screen, a 600×400 popup is placed at (60,
    // 440). The active frame's size is used when there is one.
    return Container::SetBounds(
        Rectangle((screen.width - rect.width) / 2, (screen.height - rect.height) / 2, rect.width, rect.height));
}

result Popup::SetShowState(bool state) {
    if (!IsConstructed()) return E_INVALID_STATE;
    // Read before the base call changes the show state, so the hide branch knows whether the popup
    // was shown.
    const bool wasShown = __showSerial > 0 && GetShowState();
    const result r = Container::SetShowState(state);
    if (r != E_SUCCESS) return r;
    if (state) {
        // A popup whose owner form is gone is re-attached to the form that is current now.
        if (GetOwnerForm() == nullptr) Attach();
        __showSerial = ++gShowCounter;
        Form* pOwner = GetOwnerForm();
        // The popup takes the input: an open keypad of the form closes.
        if (pOwner != nullptr) {
            if (Control* pKeypadOwner = pOwner->GetKeypadOwner()) pOwner->_CloseKeypad(*pKeypadOwner, true);
        }
    } else {
        __showSerial = 0;
        if (wasShown) {
            if (Form* pOwner = GetOwnerForm()) pOwner->_PopupClosed();
        }
    }
    return E_SUCCESS;
}

result Popup::Show() {
    if (!IsConstructed()) return E_INVALID_STATE;
    // SetShowState runs only if the popup is hidden or is visible without a serial; an already
    // shown popup is just drawn again.
    if (!GetShowState() || __showSerial == 0) {
        const result r = SetShowState(true);
        if (r != E_SUCCESS) return r;
    }
    return Draw();
}

const char* Popup::GetTypeName() const { return "Popup"; }

void Popup::DescribeTo(nlohmann::json& node) const {
    Container::DescribeTo(node);
    node["hasTitle"] = __hasTitle;
    node["title"] = __title.ToUtf8();
    node["clientArea"] = RectJson(GetClientAreaBounds());
    // Shown means shown through SetShowState and still visible.
    node["shown"] = __showSerial > 0 && GetShowState();
}

}}}  // namespace Tizen::Ui::Controls
