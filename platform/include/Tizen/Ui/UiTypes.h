/*
 * Fixes every Tizen::Ui enumeration to explicit numbers, so an int received from a program maps
 * back to the same enumerator; one inline helper classifies orientation statuses.
 */
#pragma once
// Enumerations of Tizen::Ui with the platform's numeric values (programs pass
// some of them as plain numbers).

namespace Tizen { namespace Ui {

enum Orientation {
    ORIENTATION_NONE = 0,
    ORIENTATION_PORTRAIT = 1,
    ORIENTATION_LANDSCAPE = 2,
    ORIENTATION_PORTRAIT_REVERSE = 3,
    ORIENTATION_LANDSCAPE_REVERSE = 4,
    // The automatic modes are 8 and 9, so the values 5 to 7 are unused; code that indexes by
    // Orientation must not assume the values run without gaps.
    ORIENTATION_AUTOMATIC = 8,
    ORIENTATION_AUTOMATIC_FOUR_DIRECTION = 9
};

enum OrientationStatus {
    ORIENTATION_STATUS_NONE = 0,
    ORIENTATION_STATUS_PORTRAIT = 1,
    ORIENTATION_STATUS_LANDSCAPE = 2,
    ORIENTATION_STATUS_PORTRAIT_REVERSE = 3,
    ORIENTATION_STATUS_LANDSCAPE_REVERSE = 4
};

// True only for 2 and 4; ORIENTATION_STATUS_NONE (0) and both portrait statuses give false.
inline bool IsLandscape(OrientationStatus s) {
    return s == ORIENTATION_STATUS_LANDSCAPE || s == ORIENTATION_STATUS_LANDSCAPE_REVERSE;
}

enum InputStyle { INPUT_STYLE_FULLSCREEN = 0, INPUT_STYLE_OVERLAY = 1 };

enum KeypadAction {
    KEYPAD_ACTION_ENTER = 0,
    KEYPAD_ACTION_GO = 1,
    KEYPAD_ACTION_NEXT = 2,
    KEYPAD_ACTION_SEND = 3,
    KEYPAD_ACTION_SEARCH = 4,
    KEYPAD_ACTION_LOGIN = 5,
    KEYPAD_ACTION_SIGN_IN = 6,
    KEYPAD_ACTION_JOIN = 7,
    KEYPAD_ACTION_DONE = 8
};

// Hardware keys. The programs compare against 52 (select / enter) and 157 (back).
enum KeyCode { KEY_INVALID = 0, KEY_ENTER = 52, KEY_SELECT = 52, KEY_BACK = 157 };

// Each state is its own bit (1, 2, 4), unlike the zero-based enumerations around it, so values can
// be tested with a mask.
enum KeyState { KEY_PRESSED = 0x0001, KEY_RELEASED = 0x0002, KEY_LONGPRESSED = 0x0004 };

enum TouchStatus {
    TOUCH_PRESSED = 0,
    TOUCH_LONG_PRESSED = 1,
    TOUCH_RELEASED = 2,
    TOUCH_MOVED = 3,
    TOUCH_DOUBLE_PRESSED = 4,
    TOUCH_FOCUS_IN = 5,
    TOUCH_FOCUS_OUT = 6,
    TOUCH_CANCELED = 7
};

enum FocusStatus { FOCUS_GAINED = 0, FOCUS_LOST = 1 };

enum AccessibilityScreenReaderStatus {
    ACCESSIBILITY_SCREEN_READER_STATUS_ERROR = 0,
    ACCESSIBILITY_SCREEN_READER_STATUS_READY = 1,
    ACCESSIBILITY_SCREEN_READER_STATUS_PLAYING = 2
};

// Values of ScrollPanel / list end notifications.
enum ScrollEndEvent {
    SCROLL_END_EVENT_END_TOP = 0,
    SCROLL_END_EVENT_END_BOTTOM = 1,
    SCROLL_END_EVENT_END_LEFT = 2,
    SCROLL_END_EVENT_END_RIGHT = 3
};

}}  // namespace Tizen::Ui
