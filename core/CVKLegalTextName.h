#pragma once
// The check on a legal-text file name from the server (the special-terms list)
// before it goes into the download address below the legal-text folder. Used by
// the special-terms screen and the form manager (pure).
#include <Tizen/Base/String.h>

class CVKLegalTextName {
public:
    // Whether fileName can go into the address: not empty; no "?", "#" or
    // backslash; no empty, "." or ".." segment between its "/".
    static bool IsSafeLegalTextName(const Tizen::Base::String& fileName);

private:
    CVKLegalTextName() = delete;
};
