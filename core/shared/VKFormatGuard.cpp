/*
 * Scans a wide printf-style format one conversion at a time and fails on the first that takes
 * another argument kind or refers past argCount.
 */
#include "VKFormatGuard.h"

#include <cwchar>

using Tizen::Base::String;

bool VKFormatGuard::FitsIntArguments(const String& format, int argCount) { return Fits(format, argCount, KIND_INT); }

bool VKFormatGuard::FitsTextArguments(const String& format, int argCount) { return Fits(format, argCount, KIND_TEXT); }

bool VKFormatGuard::FitsUtf8TextArguments(const String& format, int argCount) {
    return Fits(format, argCount, KIND_UTF8_TEXT);
}

bool VKFormatGuard::FitsWideTextArguments(const String& format, int argCount) {
    return Fits(format, argCount, KIND_WIDE_TEXT);
}

bool VKFormatGuard::Fits(const String& format, int argCount, Kind kind) {
    const wchar_t* p = format.GetPointer();
    // Counts conversions without an explicit position; each one takes the next argument in order.
    int sequential = 0;
    while (*p != L'\0') {
        if (*p != L'%') {
            ++p;
            continue;
        }
        ++p;
        if (*p == L'%') {
            ++p;
            continue;
        }
        int position = 0;
        const wchar_t* q = p;
        int number = 0;
        // A digit run right after '%' above 1000, whether a position or a width, rejects the
        // format; the cap also keeps number from overflowing.
        while (*q >= L'0' && *q <= L'9') {
            number = number * 10 + (*q - L'0');
            if (number > 1000) {
                return false;
            }
            ++q;
        }
        // Digits followed by '$' give an explicit position, so "%2$s" refers to argument 2;
        // otherwise p stays before the digits and they are skipped again as a width.
        if (*q == L'$' && number > 0) {
            position = number;
            p = q + 1;
        }
        while (*p != L'\0' && std::wcschr(L"-+ #0", *p) != nullptr) {
            ++p;
        }
        while (*p >= L'0' && *p <= L'9') {
            ++p;
        }
        if (*p == L'*') {
            return false;  // width from an argument: never what the callers pass
        }
        if (*p == L'.') {
            ++p;
            if (*p == L'*') {
                return false;
            }
            while (*p >= L'0' && *p <= L'9') {
                ++p;
            }
        }
        bool wide = false;
        // Any 'l' among the modifiers makes the conversion wide, so "%ls" is wide text and "%lc"
        // is refused as an int.
        while (*p == L'h' || *p == L'l') {
            wide = wide || *p == L'l';
            ++p;
        }
        wchar_t conv = *p;
        if (conv == L'\0') {
            return false;
        }
        ++p;
        const bool narrowText = conv == L's' && !wide;
        const bool wideText = conv == L'S' || (conv == L's' && wide);
        bool fits = false;
        switch (kind) {
            case KIND_INT: fits = (!wide || conv != L'c') && std::wcschr(L"diuxXoc", conv) != nullptr; break;
            case KIND_TEXT: fits = narrowText || wideText; break;
            case KIND_UTF8_TEXT: fits = narrowText; break;
            case KIND_WIDE_TEXT: fits = wideText; break;
        }
        if (!fits) {
            return false;
        }
        // Example with argCount 1: "%s %1$s" uses indexes 1 and 1 and fits, while "%s %s" reaches
        // index 2 and fails.
        int index = position > 0 ? position : ++sequential;
        if (index > argCount) {
            return false;
        }
    }
    return true;
}
