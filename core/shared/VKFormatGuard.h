#pragma once
// Checks a localized format text against the arguments a caller is about to
// pass, so that a translation with other conversions than the code expects is
// shown unformatted instead of reading arguments that are not there.
#include <Tizen/Base/String.h>

class VKFormatGuard {
public:
    // True when every conversion takes an int (d i u x X o c) and refers to one
    // of the first argCount arguments ("%%" is plain text).
    static bool FitsIntArguments(const Tizen::Base::String& format, int argCount);
    // The same for conversions that take one text argument (s, ls, S).
    static bool FitsTextArguments(const Tizen::Base::String& format, int argCount);
    // Only UTF-8 text conversions (s), or only wide ones (ls, S).
    static bool FitsUtf8TextArguments(const Tizen::Base::String& format, int argCount);
    static bool FitsWideTextArguments(const Tizen::Base::String& format, int argCount);

private:
    enum Kind { KIND_INT, KIND_TEXT, KIND_UTF8_TEXT, KIND_WIDE_TEXT };
    static bool Fits(const Tizen::Base::String& format, int argCount, Kind kind);
};
