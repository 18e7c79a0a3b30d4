#pragma once
// printf-style formatting that does not depend on the C locale: %s takes
// UTF-8 char*, %ls / %S take wchar_t*. Supports flags, width, precision,
// length modifiers (hh h l ll z j t L), %d %i %u %x %X %o %c %lc %f %F %e %E %g %G %p %%
// and positional arguments (%1$d). An unknown conversion is copied verbatim.
#include <cstdarg>
#include <string>

namespace Sim {

std::wstring FormatWide(const wchar_t* fmt, va_list ap);
std::string FormatNarrow(const char* fmt, va_list ap);  // output UTF-8

}  // namespace Sim
