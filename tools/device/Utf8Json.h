#pragma once
// Stored texts go into the JSON output as valid UTF-8: a malformed sequence
// becomes U+FFFD instead of failing the whole document.
#include <Sim/Utf8.h>

#include <string>

namespace VarnekDevice {

inline std::string ValidUtf8(const std::string& bytes) {
    std::wstring wide;
    if (Sim::Utf8ToWide(bytes.data(), bytes.size(), wide)) return bytes;
    return Sim::WideToUtf8(Sim::Utf8ToWideLenient(bytes.data(), bytes.size()));
}

}  // namespace VarnekDevice
