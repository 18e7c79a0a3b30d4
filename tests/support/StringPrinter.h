#pragma once
// Lets GoogleTest print platform strings as text in failure messages.
#include <Tizen/Base/String.h>

#include <ostream>

namespace Tizen { namespace Base {

inline void PrintTo(const String& value, std::ostream* os) { *os << '"' << value.ToUtf8() << '"'; }

}}  // namespace Tizen::Base
