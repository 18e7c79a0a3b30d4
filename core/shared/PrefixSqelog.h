#pragma once
// The prefix of every entry log line (" %ls %s": prefix, then the function's
// full signature). Empty unless the test property file names a test id; the
// program entry then builds it from "SQELOG" and that id.
#include <Tizen/Base/String.h>
#include <Tizen/Base/Log.h>

extern Tizen::Base::String PREFIX_SQELOG;

#define VK_LOG_ENTRY() AppLog(" %ls %s", PREFIX_SQELOG.GetPointer(), __PRETTY_FUNCTION__)
