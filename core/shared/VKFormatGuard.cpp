#include "VKFormatGuard.h"

#include <cwchar>

using Tizen::Base::String;

bool VKFormatGuard::FitsIntArguments(const String& format, int argCount)
{
    return Fits(format, argCount, false);
}

bool VKFormatGuard::FitsTextArguments(const String& format, int argCount)
{
    return Fits(format, argCount, true);
}

bool VKFormatGuard::Fits(const String& format, int argCount, bool text)
{
    const wchar_t* p = format.GetPointer();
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
        while (*q >= L'0' && *q <= L'9') {
            number = number * 10 + (*q - L'0');
            if (number > 1000) {
                return false;
            }
            ++q;
        }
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
            return false;   // width from an argument: never what the callers pass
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
        while (*p == L'h' || *p == L'l') {
            wide = wide || *p == L'l';
            ++p;
        }
        wchar_t conv = *p;
        if (conv == L'\0') {
            return false;
        }
        ++p;
        bool fits = text ? (conv == L's' || conv == L'S')
                         : (!wide || conv != L'c') && std::wcschr(L"diuxXoc", conv) != nullptr;
        if (!fits) {
            return false;
        }
        int index = position > 0 ? position : ++sequential;
        if (index > argCount) {
            return false;
        }
    }
    return true;
}
