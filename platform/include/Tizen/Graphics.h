#pragma once
// Tizen::Graphics: colours, geometry, bitmaps, fonts and enriched text.
#include <Tizen/Graphics/Bitmap.h>
#include <Tizen/Graphics/Canvas.h>
#include <Tizen/Graphics/BitmapPixelFormat.h>
#include <Tizen/Graphics/Color.h>
#include <Tizen/Graphics/Dimension.h>
#include <Tizen/Graphics/EnrichedText.h>
#include <Tizen/Graphics/Font.h>
#include <Tizen/Graphics/Point.h>
#include <Tizen/Graphics/Rectangle.h>
#include <Tizen/Graphics/TextElement.h>
