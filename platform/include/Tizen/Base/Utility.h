#pragma once
// Tizen::Base::Utility: text conversions, URI, tokenizer, arithmetic and
// regular expressions.
#include <Tizen/Base/Utility/Math.h>
#include <Tizen/Base/Utility/RegularExpression.h>
#include <Tizen/Base/Utility/StringTokenizer.h>
#include <Tizen/Base/Utility/StringUtil.h>
#include <Tizen/Base/Utility/Uri.h>
#include <Tizen/Base/Utility/UrlDecoder.h>
#include <Tizen/Base/Utility/UrlEncoder.h>
