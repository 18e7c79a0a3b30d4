#pragma once
// Strict UTF-8 <-> UTF-32 conversion.
#include <string>
#include <cstddef>

namespace Sim {

// False on malformed input (overlong, surrogate, out of range, truncated); out untouched then.
bool Utf8ToWide(const char* p, std::size_t n, std::wstring& out);
// Whether Utf8ToWide accepts the text, without converting it.
bool IsValidUtf8(const char* p, std::size_t n);
// Lenient decode: malformed sequences become U+FFFD.
std::wstring Utf8ToWideLenient(const char* p, std::size_t n);
std::string WideToUtf8(const std::wstring& w);
std::string WideToUtf8(const wchar_t* p, std::size_t n);

}  // namespace Sim
