#pragma once

namespace Tizen { namespace Locales {

enum DateTimeStyle {
    DATE_TIME_STYLE_FULL = 0,    // "Saturday, January 12, 1952"
    DATE_TIME_STYLE_LONG = 1,    // "January 12, 1952"
    DATE_TIME_STYLE_MEDIUM = 2,  // "Jan 12, 1952"
    DATE_TIME_STYLE_SHORT = 3,   // "1/12/52"
    DATE_TIME_STYLE_NONE = 4,    // no date part: Format gives an empty text
    DATE_TIME_STYLE_DEFAULT = DATE_TIME_STYLE_MEDIUM,
};

}}  // namespace Tizen::Locales
