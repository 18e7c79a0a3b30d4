#pragma once
// Process-wide log prefix and test id of both programs.
//
// The prefix of every entry log line (" %ls %s": prefix, then the function's
// full signature). Empty unless the test property file names a test id; the
// program entry then builds it from "SQELOG" and that id.
#include <Tizen/Base/String.h>
#include <Tizen/Base/Log.h>

extern Tizen::Base::String PREFIX_SQELOG;
// "SQELOG": the word of the test-run prefix and the name of the request header
// that carries the test id.
extern const Tizen::Base::String PREFIX_SQELOG_STRING;
// The test id of a test run (empty otherwise); requests carry it in "SQELOG".
extern Tizen::Base::String PREFIX_SQELOG_TESTID;

#define VK_LOG_ENTRY() AppLog(" %ls %s", PREFIX_SQELOG.GetPointer(), __PRETTY_FUNCTION__)
