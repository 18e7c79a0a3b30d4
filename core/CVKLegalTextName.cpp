/*
 * Rejects names holding "?", "#" or a backslash, then rejects any empty, "." or ".." segment
 * between slashes.
 */
#include "CVKLegalTextName.h"

#include <string>

using Tizen::Base::String;

bool CVKLegalTextName::IsSafeLegalTextName(const String& fileName) {
    if (fileName.IsEmpty() || fileName.Contains(L"?") || fileName.Contains(L"#") || fileName.Contains(L"\\")) {
        return false;
    }
    // Path segments below the legal-text folder: none empty, none "." or "..".
    const std::wstring& name = fileName.ToStdWString();
    std::size_t start = name[0] == L'/' ? 1 : 0;
    // The <= makes a trailing "/" yield a final empty segment: "a/" gives "a", then start 2 equals
    // the size, so the name fails.
    while (start <= name.size()) {
        std::size_t end = name.find(L'/', start);
        if (end == std::wstring::npos) {
            end = name.size();
        }
        const std::wstring segment = name.substr(start, end - start);
        if (segment.empty() || segment == L"." || segment == L"..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}
