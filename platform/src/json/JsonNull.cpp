/*
 * The JSON null value, whose text form is the literal null.
 */
#include <Tizen/Web/Json/JsonNull.h>

namespace Tizen { namespace Web { namespace Json {

JsonNull::JsonNull() = default;
JsonNull::~JsonNull() = default;
Tizen::Base::String JsonNull::ToString() const { return Tizen::Base::String(L"null"); }

}}}  // namespace Tizen::Web::Json
