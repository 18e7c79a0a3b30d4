#pragma once
// A modal window over a form, centred on the screen. While a popup is shown,
// hardware keys and taps go to the popup shown last. Several may be alive;
// a popup belongs to the form that was current when it was constructed (or
// first shown) and the form lists it (Form::GetPopups) until it is deleted.
// When the last shown popup of a form is hidden or deleted, the form gets the
// focus back on the next loop turn (OnFocusGained on the form's listeners).
// Children are placed relative to the client area (below the title).
#include <Tizen/Ui/Container.h>

#include <cstdint>

namespace Tizen { namespace Ui { namespace Controls {

class Form;

class Popup : public Container {
public:
    Popup();
    ~Popup() override;

    // E_INVALID_ARG for a size <= 0; E_INVALID_STATE when constructed already.
    result Construct(bool hasTitle, const Tizen::Graphics::Dimension& dim);
    // Resource-described popups do not exist here: E_FILE_NOT_FOUND.
    result Construct(const Tizen::Base::String& resourceId);

    result SetTitleText(const Tizen::Base::String& title);  // E_SYSTEM without a title
    Tizen::Base::String GetTitleText() const;
    bool HasTitle() const;
    result SetTitleTextColor(const Tizen::Graphics::Color& color);
    Tizen::Graphics::Color GetTitleTextColor() const;
    result SetColor(const Tizen::Graphics::Color& color);
    Tizen::Graphics::Color GetColor() const;
    Tizen::Graphics::Rectangle GetClientAreaBounds() const;

    // Showing puts the popup on top; hiding gives the input back.
    result SetShowState(bool state) override;
    // Shows the popup on top (sets the show state) and draws it.
    result Show() override;
    result SetBounds(const Tizen::Graphics::Rectangle& rect) override;

    // ---- Stand-in ----
    const char* GetTypeName() const override;
    void DescribeTo(nlohmann::json& node) const override;
    bool _IsWindow() const override { return true; }
    Form* GetOwnerForm() const;
    // Order of showing: the larger, the later (0 while hidden).
    std::uint64_t _GetShowSerial() const { return __showSerial; }
    // Every live popup, in construction order.
    static std::vector<Popup*> _GetLivePopups();

protected:
    Tizen::Graphics::Point _GetClientOrigin() const override;
    result _CheckChild(const Control& control) const override;

private:
    void Attach();
    bool __hasTitle;
    Tizen::Base::String __title;
    Tizen::Graphics::Color __titleColor;
    Tizen::Graphics::Color __color;
    Form* __pOwner;
    std::weak_ptr<char> __ownerAlive;
    std::uint64_t __showSerial;
};

}}}  // namespace Tizen::Ui::Controls
