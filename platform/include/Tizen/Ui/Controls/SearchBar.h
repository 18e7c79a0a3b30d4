#pragma once
// A search field with a content area below it that shows a control of the
// program's choice (SetContent, which takes ownership). Tapping the bar (or
// typing into it) switches it to input mode, raising OnSearchBarModeChanged,
// and opens its overlay keypad; the driver's CancelSearch returns it to the
// normal mode. Typed text raises text events; the keypad's action key raises
// OnKeypadActionPerformed with the bar's keypad action.
#include <Tizen/Ui/Container.h>
#include <Tizen/Ui/Controls/ControlsTypes.h>

#include <vector>

namespace Tizen { namespace Ui {
class IActionEventListener;
class ITextEventListener;
class IKeypadEventListener;
}}  // namespace Tizen::Ui

namespace Tizen { namespace Ui { namespace Controls {

class ISearchBarEventListener;

class SearchBar : public Container {
public:
    SearchBar();
    ~SearchBar() override;
    result Construct(const Tizen::Graphics::Rectangle& rect, bool searchBarButton = true,
                     KeypadAction keypadAction = KEYPAD_ACTION_SEARCH);

    result SetText(const Tizen::Base::String& text);
    Tizen::Base::String GetText() const;
    result SetGuideText(const Tizen::Base::String& text);
    Tizen::Base::String GetGuideText() const;
    result SetMode(SearchBarMode mode);  // by code: no event
    SearchBarMode GetMode() const;
    result SetModeLocked(bool modeLocked);
    bool IsModeLocked() const;
    result SetLowerCaseModeEnabled(bool enable);
    bool IsLowerCaseModeEnabled() const;
    result SetKeypadAction(KeypadAction keypadAction);
    KeypadAction GetKeypadAction() const;
    result SetKeypadActionEnabled(bool enable);
    bool IsKeypadActionEnabled() const;
    result ShowKeypad();
    result HideKeypad();
    bool IsKeypadOpened() const;

    // The content area lies below the bar.
    result SetContentAreaSize(const Tizen::Graphics::Dimension& size);
    Tizen::Graphics::Dimension GetContentAreaSize() const;
    Tizen::Graphics::Rectangle GetContentAreaBounds() const;
    result SetContentAreaVisible(bool visible);
    bool IsContentAreaVisible() const;
    // Takes ownership of the content (a previous content is deleted). Null removes it.
    result SetContent(const Control* pContent);
    const Control* GetContent() const;

    void AddSearchBarEventListener(ISearchBarEventListener& listener);
    void RemoveSearchBarEventListener(ISearchBarEventListener& listener);
    void AddTextEventListener(ITextEventListener& listener);
    void RemoveTextEventListener(ITextEventListener& listener);
    void AddKeypadEventListener(IKeypadEventListener& listener);
    void RemoveKeypadEventListener(IKeypadEventListener& listener);
    void AddActionEventListener(IActionEventListener& listener);
    void RemoveActionEventListener(IActionEventListener& listener);

    // ---- Stand-in ----
    const char* GetTypeName() const override;
    void DescribeTo(nlohmann::json& node) const override;
    void GetInspectableChildren(std::vector<Control*>& out) const override;
    void _OnTapped(const Tizen::Graphics::Point& position) override;
    void _NotifyKeypad(int what) override;
    // The user enters the search (input mode and keypad) or cancels it.
    result _EnterInputMode();
    result _Cancel();
    result _Type(const Tizen::Base::String& text, bool replace);
    result _PerformKeypadAction();

protected:
    Tizen::Graphics::Point _GetClientOrigin() const override;

private:
    void ChangeMode(SearchBarMode mode);
    Tizen::Base::String __text;
    Tizen::Base::String __guide;
    SearchBarMode __mode;
    bool __modeLocked;
    bool __lowerCase;
    bool __button;
    KeypadAction __keypadAction;
    bool __keypadActionEnabled;
    Tizen::Graphics::Dimension __contentSize;
    bool __contentVisible;
    Control* __pContent;
    std::vector<ISearchBarEventListener*> __searchListeners;
    std::vector<ITextEventListener*> __textListeners;
    std::vector<IKeypadEventListener*> __keypadListeners;
    std::vector<IActionEventListener*> __actionListeners;
};

}}}  // namespace Tizen::Ui::Controls
