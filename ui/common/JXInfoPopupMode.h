#pragma once
// What the buttons and the back key of an information popup do (CVKInformationPopup).
// Every outcome is a user event posted to the form manager, never a call back
// into the form that opened the popup.
//
// | mode | button pressed                                         | back key |
// |------|--------------------------------------------------------|----------|
// | 0    | No (101) posts 26, any other button posts 16; on the    | 16       |
// |      | sign-in scene the repository's closed-on-sign-in flag   |          |
// |      | is set first                                            |          |
// | 2    | signs out through the form manager; nothing is posted   | 16       |
// | 12   | as 0 (buttons read Agree / Cancel)                      | 26       |
// | 13   | only the button with action id 2000 acts: posts 28      | 16       |
// | 14   | posts 29                                                | 16       |
// | 15   | landing or wizard scene: posts 16; any other scene:     | 16       |
// |      | one scene back, nothing posted                          |          |
// | 16   | as 0                                                    | 34       |
// The select key (52) posts 16 on "Normal_Button" / "Button_Yes" and 26 on
// "Button_No", whatever the mode.

enum JX_INFO_POPUP_MODE {
    JX_INFO_POPUP_MODE_DEFAULT = 0,
    JX_INFO_POPUP_MODE_SIGN_OUT = 2,
    JX_INFO_POPUP_MODE_AGREE_CANCEL = 12,
    JX_INFO_POPUP_MODE_SIGN_UP_WITH_JX_DATA = 13,
    JX_INFO_POPUP_MODE_FORWARD_TO_SIGN_FORM = 14,
    JX_INFO_POPUP_MODE_JX_INVALIDATION = 15,
    // A message whose follow-up the user may decline: back closes it and nothing follows.
    JX_INFO_POPUP_MODE_BACK_CLOSES = 16,
};
