#pragma once
// What the theme gives a text button, as the platform lays out and draws it and as a screen that
// sizes a button for its text needs to know it.
namespace Sim { namespace ButtonTheme {

// The side margin a button's text stands inside, at the device's screen width: 16 px on the
// 720-wide screen, in proportion on the 480 one. The text wraps at the button's width less two.
int TextMargin();

}}  // namespace Sim::ButtonTheme
