/*
 * Holds a key code and a modifier value that can be changed. Listeners that get it by non-const
 * reference, such as TranslateKeyEventInfo, can change the key through the setters.
 */
#pragma once
// The key handed along a propagated-key chain.
#include <Tizen/Base/Object.h>
#include <Tizen/Ui/UiTypes.h>

namespace Tizen { namespace Ui {

class KeyEventInfo : public Tizen::Base::Object {
public:
    KeyEventInfo(KeyCode keyCode, int keyModifiers = 0);
    ~KeyEventInfo() override;
    KeyCode GetKeyCode() const;
    void SetKeyCode(KeyCode keyCode);
    int GetKeyModifier() const;
    void SetKeyModifier(int keyModifiers);

private:
    KeyCode __keyCode;
    int __modifiers;
};

}}  // namespace Tizen::Ui
