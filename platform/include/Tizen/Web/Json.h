#pragma once
// Tizen::Web::Json: a JSON parser and its value types.
#include <Tizen/Web/Json/IJsonValue.h>
#include <Tizen/Web/Json/JsonArray.h>
#include <Tizen/Web/Json/JsonBool.h>
#include <Tizen/Web/Json/JsonEnumerator.h>
#include <Tizen/Web/Json/JsonMapEnumerator.h>
#include <Tizen/Web/Json/JsonNull.h>
#include <Tizen/Web/Json/JsonNumber.h>
#include <Tizen/Web/Json/JsonObject.h>
#include <Tizen/Web/Json/JsonParser.h>
#include <Tizen/Web/Json/JsonString.h>
#include <Tizen/Web/Json/JsonType.h>
