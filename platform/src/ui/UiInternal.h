#pragma once
// Helpers shared by the UI sources: screen metrics, listener lists, JSON pieces.
#include <Tizen/Base/String.h>
#include <Tizen/Graphics/Bitmap.h>
#include <Tizen/Graphics/Color.h>
#include <Tizen/Graphics/Rectangle.h>
#include <Tizen/Ui/Control.h>
#include <Tizen/Ui/Controls/IFastScrollListener.h>
#include <Tizen/Ui/IKeypadEventListener.h>
#include <Tizen/Ui/ITextEventListener.h>
#include <Sim/ButtonTheme.h>
#include <Sim/Faults.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace Sim { namespace UiDetail {

// Screen metrics scale with the device's screen width (480 or 720 px).
// Reads the device's screen width again (frames and forms do at construction).
void RefreshScreen();
int ScreenWidth();      // portrait width
int ScreenHeight();     // portrait height
int Scaled(int px720);  // a 720-layout size at this width
inline int IndicatorHeight() { return Scaled(60); }
inline int HeaderHeight() { return Scaled(111); }
inline int FooterHeight() { return Scaled(98); }
inline int PopupTitleHeight() { return Scaled(76); }
// The side margin a button's text stands inside (its text wraps at the button's width less two).
inline int ButtonTextMargin() { return ButtonTheme::TextMargin(); }
inline int KeypadHeight(bool landscape) { return landscape ? Scaled(316) : Scaled(444); }

template <class T>
void AddUnique(std::vector<T*>& list, T* p) {
    if (p != nullptr && std::find(list.begin(), list.end(), p) == list.end()) list.push_back(p);
}
template <class T>
void RemoveFrom(std::vector<T*>& list, T* p) {
    list.erase(std::remove(list.begin(), list.end(), p), list.end());
}

inline std::string ColorText(const Tizen::Graphics::Color& c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%08X", c.GetRGB32());
    return buf;
}
inline nlohmann::json RectJson(const Tizen::Graphics::Rectangle& r) {
    return nlohmann::json::array({r.x, r.y, r.width, r.height});
}
inline nlohmann::json BitmapJson(const Tizen::Graphics::Bitmap* p) {
    if (p == nullptr) return nullptr;
    nlohmann::json j;
    j["source"] = p->GetSourceName().ToUtf8();
    j["size"] = nlohmann::json::array({p->GetWidth(), p->GetHeight()});
    return j;
}
inline std::unique_ptr<Tizen::Graphics::Bitmap> CopyBitmap(const Tizen::Graphics::Bitmap* p) {
    if (p == nullptr || p->GetWidth() <= 0) return nullptr;
    std::unique_ptr<Tizen::Graphics::Bitmap> copy(new Tizen::Graphics::Bitmap());
    if (copy->Construct(*p) != E_SUCCESS) return nullptr;
    copy->SetSourceName(p->GetSourceName());
    return copy;
}

// Listener calls of the text controls. Each works on a copy of the list and stops when a
// listener deletes source.
// A keypad change: what is 0 (will open), 1 (opened), 2 (closed) or else bounds changed.
inline void NotifyKeypadListeners(Tizen::Ui::Control& source, std::vector<Tizen::Ui::IKeypadEventListener*> listeners,
                                  int what) {
    std::weak_ptr<char> alive = source.GetLifeToken();
    for (Tizen::Ui::IKeypadEventListener* l : listeners) {
        if (alive.expired()) return;
        switch (what) {
            case 0: l->OnKeypadWillOpen(source); break;
            case 1: l->OnKeypadOpened(source); break;
            case 2: l->OnKeypadClosed(source); break;
            default: l->OnKeypadBoundsChanged(source); break;
        }
    }
}
inline void NotifyKeypadAction(Tizen::Ui::Control& source, std::vector<Tizen::Ui::IKeypadEventListener*> listeners,
                               Tizen::Ui::KeypadAction action) {
    std::weak_ptr<char> alive = source.GetLifeToken();
    for (Tizen::Ui::IKeypadEventListener* l : listeners) {
        if (alive.expired()) return;
        l->OnKeypadActionPerformed(source, action);
    }
}
inline void NotifyTextChanged(const Tizen::Ui::Control& source, std::vector<Tizen::Ui::ITextEventListener*> listeners) {
    std::weak_ptr<char> alive = source.GetLifeToken();
    for (Tizen::Ui::ITextEventListener* l : listeners) {
        if (alive.expired()) return;
        l->OnTextValueChanged(source);
    }
}

// The lists' shared steps.
// A tap on an item shows as a press and a release at the list's top middle; false when a
// touch listener deleted the list.
inline bool FireItemTap(Tizen::Ui::Control& list) {
    std::weak_ptr<char> alive = list.GetLifeToken();
    const Tizen::Graphics::Point at(list.GetWidth() / 2, 0);
    list._FireTouch(Tizen::Ui::TOUCH_PRESSED, at);
    if (alive.expired()) return false;
    list._FireTouch(Tizen::Ui::TOUCH_RELEASED, at);
    return !alive.expired();
}
// A letter of a list's fast-scroll index chosen: its fast-scroll listeners hear it.
inline void NotifyFastScroll(Tizen::Ui::Control& list, std::vector<Tizen::Ui::Controls::IFastScrollListener*> listeners,
                             const Tizen::Base::String& index) {
    Tizen::Base::String copy = index;
    std::weak_ptr<char> alive = list.GetLifeToken();
    for (Tizen::Ui::Controls::IFastScrollListener* l : listeners) {
        if (alive.expired()) return;
        l->OnFastScrollIndexSelected(list, copy);
    }
}

// An injected failure for the named call, or E_SUCCESS (Sim/Faults.h).
inline result Injected(const char* call) { return Sim::TakeInjectedFailure(call); }

}}  // namespace Sim::UiDetail
