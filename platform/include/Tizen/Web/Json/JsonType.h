/*
 * The kinds IJsonValue::GetType reports, one for each JSON value kind.
 */
#pragma once

namespace Tizen { namespace Web { namespace Json {

enum JsonType {
    JSON_TYPE_STRING,
    JSON_TYPE_NUMBER,
    JSON_TYPE_OBJECT,
    JSON_TYPE_ARRAY,
    JSON_TYPE_BOOL,
    JSON_TYPE_NULL,
};

}}}  // namespace Tizen::Web::Json
