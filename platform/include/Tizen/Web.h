#pragma once
// Tizen::Web: the web control and the JSON parser.
#include <Tizen/Web/Controls.h>
#include <Tizen/Web/Json.h>
