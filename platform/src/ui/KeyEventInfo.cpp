/*
 * Holds a key code and an integer of modifiers as plain values, read and replaced through getters
 * and setters with no checking.
 */
#include <Tizen/Ui/KeyEventInfo.h>

namespace Tizen { namespace Ui {

KeyEventInfo::KeyEventInfo(KeyCode keyCode, int keyModifiers) : __keyCode(keyCode), __modifiers(keyModifiers) {}
KeyEventInfo::~KeyEventInfo() = default;
KeyCode KeyEventInfo::GetKeyCode() const { return __keyCode; }
void KeyEventInfo::SetKeyCode(KeyCode keyCode) { __keyCode = keyCode; }
int KeyEventInfo::GetKeyModifier() const { return __modifiers; }
void KeyEventInfo::SetKeyModifier(int keyModifiers) { __modifiers = keyModifiers; }

}}  // namespace Tizen::Ui
