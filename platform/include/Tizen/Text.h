#pragma once
// Tizen::Text: character encodings.
#include <Tizen/Text/Encoding.h>
#include <Tizen/Text/Ksc5601Encoding.h>
#include <Tizen/Text/Utf8Encoding.h>
