#pragma once
// Constants every source of the UI program shares: the six colours of its visual
// style and the user names nobody may use as the name part of an e-mail address.
// They have internal linkage: each source that includes the header holds its own,
// equal copy.
//
// The e-mail checks compare the part before "@" with each reserved name in this
// order, ignoring case, and stop at the first equal entry; only whole equality
// counts ("admin1" is not refused).
#include <Tizen/Base/String.h>
#include <Tizen/Graphics/Color.h>

static const Tizen::Graphics::Color COMMON_COLOR_1(59, 115, 182, 255);   // text of a text-only custom header title
static const Tizen::Graphics::Color COMMON_COLOR_2(248, 246, 239, 255);  // custom header panel
static const Tizen::Graphics::Color COMMON_COLOR_3(128, 128, 128, 255);
static const Tizen::Graphics::Color COMMON_COLOR_4(239, 237, 229, 255);
static const Tizen::Graphics::Color COMMON_COLOR_5(87, 135, 194, 255);
static const Tizen::Graphics::Color COMMON_COLOR_6(185, 184, 174, 255);

static const int RESERVED_USER_NAME_COUNT = 7;
static const Tizen::Base::String RESERVED_USER_NAMES[RESERVED_USER_NAME_COUNT] = {
    L"admin", L"administrator", L"dravik", L"dravikapps", L"supervisor", L"tizen", L"varnekstore",
};
