/*
 * Caches the screen width read from the device fact "screen_width", where any value but "480"
 * counts as 720, and derives the height and 720-layout scaling from it.
 */
#include "UiInternal.h"

#include <Sim/ButtonTheme.h>
#include <Sim/Device.h>

namespace Sim { namespace UiDetail {

namespace {
int gWidth = 0;
}

void RefreshScreen() {
    const std::string w = Sim::Device::GetFact("screen_width", "720");
    gWidth = w == "480" ? 480 : 720;
}

int ScreenWidth() {
    if (gWidth == 0) RefreshScreen();
    return gWidth;
}

int ScreenHeight() { return ScreenWidth() == 480 ? 800 : 1280; }

// Integer division truncates, so at 480 wide Scaled(111) is 111 * 480 / 720 = 74.
int Scaled(int px720) { return px720 * ScreenWidth() / 720; }

}}  // namespace Sim::UiDetail

namespace Sim { namespace ButtonTheme {

int TextMargin() { return UiDetail::Scaled(16); }

}}  // namespace Sim::ButtonTheme
