#pragma once
// Tizen::Media: image decoding.
#include <Tizen/Media/Image.h>
