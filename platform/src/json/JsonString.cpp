/*
 * The constructors pass each form of text to the Tizen::Base::String base, which holds the JSON
 * string's text.
 */
#include <Tizen/Web/Json/JsonString.h>

namespace Tizen { namespace Web { namespace Json {

JsonString::JsonString() = default;
JsonString::JsonString(const wchar_t* pValue) : Tizen::Base::String(pValue) {}
JsonString::JsonString(const char* pValue) : Tizen::Base::String(pValue) {}
JsonString::JsonString(const Tizen::Base::String& value) : Tizen::Base::String(value) {}
JsonString::~JsonString() = default;

}}}  // namespace Tizen::Web::Json
