/*
 * Wraps a bool as a JSON value through Base::Boolean.
 */
#include <Tizen/Web/Json/JsonBool.h>

namespace Tizen { namespace Web { namespace Json {

JsonBool::JsonBool(bool value) : Tizen::Base::Boolean(value) {}
JsonBool::~JsonBool() = default;

}}}  // namespace Tizen::Web::Json
